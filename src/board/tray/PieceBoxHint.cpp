// What the trays' hint and clear share with the other boards: the payment and report of a hint, and
// the clear's flight of one loose piece into the tray.
#include <algorithm>
#include <cmath>
#include <random>

#include "base/const/AppConst.h"
#include "gamedata/seams/GameToolsEvents.h"
#include "board/core/LevelReport.h"
#include "board/core/BoardPlayServices.h"
#include "board/core/LevelGameData.h"
#include "board/core/Piece.h"
#include "board/core/PiecePositionRecalc.h"
#include "board/tray/PieceBox.h"
#include "board/tray/PieceBoxShared.h"
#include "board/tray/PieceInBoxCell.h"
#include "board/tray/TrayScreen.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventName.h"
#include "framework/assets/ObjectPoolManager.h"
#include "framework/ui/UIRoot.h"
#include "base/data/ConstData.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"

namespace tessavel {

using tray::CanvasScale;
using tray::ScreenOf;
using tray::UiCamera;

using engine::Vector2;
using engine::Vector3;

namespace {
// Falls back to 350 when the cost map has no entry for Hint.
int HintPrice() {
    auto it = ConstData::ItemBuyCostMap.find(ItemType::Hint);
    return it != ConstData::ItemBuyCostMap.end() ? it->second : 350;
}
}  // namespace

namespace {
void ReportHint(LevelGameData* lv, bool gold);
}  // namespace

// UseItem is looked at first, so a hint with both flags set costs an item and no gold. Without
// user data nothing is deducted, but the report is still sent.
void traytools::PayAndReportHint(LevelGameData* lv, const HintData& hint) {
    UserData* user = GameDataManager::Instance().UserData.get();
    if (hint.UseItem) {
        const ItemType item =
            user && user->GetItemCount(ItemType::HintFree) >= 1 ? ItemType::HintFree : ItemType::Hint;
        if (user) user->UpdateItemCount(item, -1, true, true, 0);
        ReportHint(lv, false);
    } else if (hint.UseGold) {
        const int price = HintPrice();
        if (user) user->UpdateItemCount(ItemType::Gold, -price, false, true, 0);
        // The price is captured by value, since this call has returned by the time the task runs.
        // Listeners get the change as a negative number, such as -350.
        DelayTaskManager::Instance().DoNextFrame(
            [price] { EventManager::Instance().FireValueEvent(EventName::CostRefreshGold, -price); });
        ReportHint(lv, true);
    }
    // A repeated free hint is neither paid nor reported.
}

namespace {
void ReportHint(LevelGameData* lv, bool gold) {
    if (!lv) return;
    if (gold) GameTools::LogNameEvent("get_hint", false);
    // Without save data the type is 0, so the hint is reported as puzzle_use_hint.
    const int type = lv->LevelGameSaveData ? lv->LevelGameSaveData->ActivityLevelType : 0;
    const int abTest = GameDataManager::Instance().KeepGameData.ABTestValue;
    const std::string way = gold ? "1" : "0";
    const int maxCombo = lv->LevelGameSaveData ? lv->LevelGameSaveData->MaxComboCount : 0;
    // The callback captures the locals above by reference, so it is valid only while this call
    // lasts.
    GameTools::PreSendEvent([&](EventParameters& params, StringBuilder&) {
        // The test parameter is sent only for the values 0 and 1, and the puzzle report leaves it
        // out altogether.
        const bool test = abTest == 0 || abTest == 1;
        if (type == 20 || type == 21) {
            GameTools::AddLevelReportParams(params, *lv);
            params["max_combo"] = std::to_string(maxCombo);
            params["way"] = way;
            if (test) params["test"] = std::to_string(abTest);
            GameTools::LogNameValueEvent("stagelevel_use_hint", params, false);
        } else if (type == 0) {
            GameTools::AddLevelReportParams(params, *lv);
            params["way"] = way;
            GameTools::LogNameValueEvent("puzzle_use_hint", params, false);
        } else {
            // The index counts from 0 and the report from 1: index 4 is sent as "5".
            params["level_num"] = std::to_string(lv->ActivityLevelIndex + 1);
            params["max_combo"] = std::to_string(maxCombo);
            params["way"] = way;
            if (test) params["test"] = std::to_string(abTest);
            GameTools::LogNameValueEvent("level_use_hint", params, false);
        }
    });
}
}  // namespace

namespace {
// The clear's flight of one piece: on a drawing layer of its own above the board it waits, flies
// to the tray's point and shrinks to the tray scale, then goes back to the pool.
template <class P>
void FlyIntoTrayOf(P* p, Vector2 targetScreen, float scale, float wait) {
    // Its own drawing layer above the board while it flies.
    engine::GameObject* go = p->gameObject();
    auto* layer = go->GetComponent<engine::Canvas>();
    // Remembers whether the canvas was added here, so that landing removes only a canvas of its
    // own and merely switches off the sorting override on one that was already there.
    const bool added = !layer;
    if (!layer) layer = go->AddComponent<engine::Canvas>();
    layer->SetOverrideSorting(true);
    layer->SetSortingOrder(PieceBox::kClearSortingOrder);
    auto* parent = dynamic_cast<engine::RectTransform*>(p->transform()->parent());
    // The callback runs after the wait and the flight, when the piece may be gone, so it holds a
    // Ref and checks it instead of keeping the raw pointer.
    engine::Ref<P> ref(p);
    auto land = [ref, added] {
        P* piece = ref.get();
        if (!piece) return;
        engine::Tween::Kill(piece->transform());
        if (auto* c = piece->gameObject()->template GetComponent<engine::Canvas>()) {
            // Destroyed at once, so that the canvas is off the object before the pool can hand it
            // out again.
            if (added)
                engine::DestroyImmediate(c);
            else
                c->SetOverrideSorting(false);
        }
        // The flight has shrunk the piece to the tray scale; the pooled object must go back at
        // full size for its next user.
        piece->transform()->SetLocalScale({1, 1, 1});
        ObjectPoolManager::Instance().RecycleObj(piece->gameObject(), LevelGameData::PiecePoolName);
    };
    // Without a RectTransform parent the target cannot be turned into a local position, so the
    // piece goes back to the pool at once, with neither wait nor flight.
    if (!parent) {
        land();
        return;
    }
    Vector2 local;
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, targetScreen, UiCamera(), local);
    engine::Sequence seq = engine::Tween::Sequence();
    seq.AppendInterval(wait);
    // Move and scale run side by side after the wait: with a wait of 0.2 and a flight of 0.5 the
    // piece lands at 0.7 s. The ease is set on the move alone.
    seq.Append(engine::Tween::DOLocalMove(p->transform(), {local.x, local.y, 0}, PieceBox::kClearFlight)
                   .SetEase(engine::Ease::InQuint));
    seq.Join(engine::Tween::DOScale(p->transform(), {scale, scale, 1}, PieceBox::kClearFlight));
    seq.AppendCallback(land);
}
}  // namespace

// Both overloads forward to the one template, which is visible only in this source, so another
// piece kind needs an overload of its own here.
void traytools::FlyIntoTray(Piece* p, Vector2 targetScreen, float scale, float wait) {
    FlyIntoTrayOf(p, targetScreen, scale, wait);
}
void traytools::FlyIntoTray(PieceForRound* p, Vector2 targetScreen, float scale, float wait) {
    FlyIntoTrayOf(p, targetScreen, scale, wait);
}

}  // namespace tessavel
