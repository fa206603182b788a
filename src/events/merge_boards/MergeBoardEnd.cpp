// The end of the event on the board: once the time is up the player may play on with what is
// left; leaving the board then offers the last chance or shows the final pop-up, reports the end
// and moves the schedule on.
#include "base/data/CollectionCaches.h"
#include "events/loop_merge/LoopActivityManager.h"
#include "events/loop_merge/NewMergeManager.h"
#include "events/merge_boards/MergeBoardPanel.h"
#include "events/merge_boards/MergeBoardStripRules.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/ui/UIManager.h"
#include "gamedata/seams/GameToolsEvents.h"

namespace tessavel {

namespace {

NewMergeManager& Merge() {
    return NewMergeManager::Instance();
}

constexpr const char* kEndPanel = "NewMergeEndUIPanel";
constexpr const char* kBuyBoxPanel = "NewMergeBuyBoxUIPanel";

// The home icon keeps the event, and with it the end, until the final pop-up has paid what the
// book and the board's gold still owe: the pop-up's payment takes the icon in the same write, so a
// kill before then finds the end again at the next start.
void HideEventIcon() {
    ListCache::List<ItemData> owed = Merge().GetWaitGetRewardList();
    const bool owes = !owed->empty();
    ListCache::RecycleList(std::move(owed));
    if (owes) return;
    Merge().SetEndCanShowIcon(false);
    EventManager::Instance().FireNameEvent(EventName::UpdateNewMergeIconShow);
}

// The event is over: the schedule moves on and, while it is still there, the board closes.
void EndAndClose(const engine::Ref<MergeBoardPanel>& board) {
    LoopActivityManager::Instance().SetCurrentLoopActivityEnd();
    if (MergeBoardPanel* p = board.get()) p->ClosePanel();
}

}  // namespace

bool MergeBoardPanel::CheckActivityEnd(bool canUseLeft) {
    const mergeboard::Variant variant = _strategy->variant();
    const bool farm = variant == mergeboard::Variant::Farm;
    if (LoopActivityManager::Instance().GetEndTime() >= LoopActivityManager::NowMs()) {
        if (!farm) Merge().SetEndCanShowIcon(true);
        return false;
    }
    UIManager& ui = UIManager::Instance();
    if (ui.CheckPanelIsShow(kBuyBoxPanel)) ui.RemovePanel(kBuyBoxPanel);
    if (farm) HideEventIcon();
    if (ui.CheckPanelIsShow(kSingleHandGuide)) {
        ui.RemovePanel(kSingleHandGuide);
        _inAutoGuide = false;
    }
    if (!canUseLeft && CheckCanMerge()) {
        ResetTouch(0.1f);
        return true;
    }
    engine::Ref<MergeBoardPanel> self(this);
    if (mergeboard::EndSomethingLeft(variant, Merge().BoxCount(), _canGetProgressAwardCount)) {
        if (!canUseLeft) return false;
        const bool haveBox = mergeboard::EndHaveBox(variant, Merge().BoxCount(), Merge().GetSaveCellDataCount(),
                                                    Merge().GetCanGetProgressAwardCount());
        OpenEndPopup(haveBox, [self, haveBox](bool useLeft) {
            // Playing on: the next leave asks again.
            if (useLeft) return;
            if (MergeBoardPanel* p = self.get()) p->GiveUpLeft(haveBox);
            else LoopActivityManager::Instance().SetCurrentLoopActivityEnd();
        });
        return true;
    }
    if (!farm) HideEventIcon();
    OpenEndPopup(false, [self](bool) { EndAndClose(self); });
    SendEndEvent();
    _stopUpdate = true;
    return true;
}

void MergeBoardPanel::GiveUpLeft(bool haveBox) {
    if (_strategy->variant() != mergeboard::Variant::Farm) HideEventIcon();
    SendEndEvent();
    engine::Ref<MergeBoardPanel> self(this);
    if (!haveBox) {
        EndAndClose(self);
        return;
    }
    // The first pop-up is still closing under its name: the final one opens on the next frame.
    UIManager::Instance().ShowPanel(kIgnoreTouchPanel);
    DelayFrameToDo(1, [self] {
        if (MergeBoardPanel* p = self.get()) p->OpenEndPopup(false, [self](bool) { EndAndClose(self); });
    });
}

void MergeBoardPanel::OpenEndPopup(bool lastChance, std::function<void(bool)> onClose) {
    UIManager& ui = UIManager::Instance();
    if (!ui.CheckPanelIsShow(kIgnoreTouchPanel)) ui.ShowPanel(kIgnoreTouchPanel);
    ui.ShowPanelAsync(
        kEndPanel, [] { UIManager::Instance().RemovePanel(kIgnoreTouchPanel); }, true, {}, {},
        [lastChance](UIPanel*) { EventManager::Instance().FireValueEvent(EventName::NewMergeEndShowState, lastChance); },
        std::move(onClose),
        // Without its pop-up the board stays usable: the next leave tries again.
        [] { UIManager::Instance().RemovePanel(kIgnoreTouchPanel); });
}

void MergeBoardPanel::SendEndEvent() {
    NewMergeManager& merge = Merge();
    const int theme = LoopActivityManager::Instance().GetThemeId();
    const mergeboard::EndEvent event =
        mergeboard::BuildEndEvent(_strategy->variant(), merge.LevelIndex(), merge.GetMaxLevel(), merge.LockAreaCount(),
                                  mergeboard::DoorShowAreaId(theme, merge.HaveUnlockAreaId()),
                                  merge.GetMaxUnlockIdWithType(2));
    GameTools::PreSendEvent([&event](EventParameters& parameters, StringBuilder&) {
        for (const auto& [key, value] : event.keys) parameters[key] = value;
        GameTools::LogNameValueEvent(event.name, parameters, false);
    });
}

}  // namespace tessavel
