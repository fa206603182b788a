// The door board's own rules of the box button: a door ready to open comes first, and the boxes
// spent in the first area are reported once the third is gone.
#include "events/loop_merge/NewMergeManager.h"
#include "events/merge_boards/door/OpenDoorMergeView.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventName.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/AnimWidgets.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/seams/GameToolsEvents.h"

namespace tessavel {

namespace {

constexpr int kDoorReadyTip = 4070017;
constexpr const char* kZoneUnlockEvent = "valentine_zone_unlock";

}  // namespace

// Returns false, having changed nothing, unless there is a door and it is ready. Otherwise the tap
// is answered here with the lock animation, hand, short touch lock and tip, even if no item
// matches below.
bool OpenDoorMergeViewBase::RefuseBoxTap() {
    NewMergeManager& merge = NewMergeManager::Instance();
    if (!merge.HaveDoor() || !merge.CheckDoorUnlock()) return false;
    if (LockAnim* lock = boxBtnLockAnim()) lock->PlayClickAnim();
    for (const auto& view : newMergeItems) {
        // Skips empty views and negative ids; the hand points at the first item of type 0 only.
        if (!view || view->GetId() < 0 || merge.GetItemType(view->GetId()) != 0) continue;
        UIManager::Instance().ShowPanel(kSingleHandGuide);
        const engine::Vector3 at = view->transform()->position();
        // Waits a frame so the guide panel just requested can be listening. The position is
        // captured by value, so the item may change meanwhile.
        DelayTaskManager::Instance().DoNextFrame(
            [at] { EventManager::Instance().FireValueEvent(EventName::SingleHandGuidePosition, at); }, this);
        break;
    }
    LockTouch(0.5f);
    GameDataServices::Instance().tips().ShowTip(kDoorReadyTip, TipShowTime::Middle);
    return true;
}

void OpenDoorMergeViewBase::OnBoxSpent() {
    NewMergeManager& merge = NewMergeManager::Instance();
    merge.SetCurrStageUseMagnetWandCount(merge.CurrStageUseMagnetWandCount() + 1);
    // Tested after the increment and for equality: a count going from 2 to 3 reports, a fourth box
    // does not.
    if (merge.HaveUnlockAreaId() != 1 || merge.CurrStageUseMagnetWandCount() != 3) return;
    const std::string zone = std::to_string(ShowAreaId());
    GameTools::PreSendEvent([&](EventParameters& parameters, StringBuilder&) {
        parameters["zone"] = zone;
        GameTools::LogNameValueEvent(kZoneUnlockEvent, parameters, false);
    });
}

}  // namespace tessavel
