// The tray's hint (bring one piece home, paid with an item or gold) and clear (send every loose
// single piece on the board back into the tray), with the report of a paid hint.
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
int StateOf(const Piece* p) {
    return p && p->LevelData ? p->LevelData->PieceState : int(PieceStateID::Normal);
}

int HintPrice() {
    auto it = ConstData::ItemBuyCostMap.find(ItemType::Hint);
    return it != ConstData::ItemBuyCostMap.end() ? it->second : 350;
}
}  // namespace

void PieceBox::OnHintPiece(const HintData& hint) {
    LevelGameData* lv = level();
    if (!lv || !lv->PieceTable || !lv->CurrInBoxPieceData) return;
    float t = 0;
    // The first tray entry that is not the reserved template of a piece now held: that piece is
    // on the board already, and a second one for its cell would share its record.
    const PieceMaskData* entry = nullptr;
    for (const PieceMaskData& e : *lv->CurrInBoxPieceData)
        if (!hasReservation() || !(e.Pos == _pickOutPieceMaskData.Pos)) {
            entry = &e;
            break;
        }
    if (!entry) {
        // A loose piece from the board: never one being dragged or already home.
        Piece* chosen = traytools::PickBoardPieceForHint<Piece>(*lv->PieceTable, AppConst::CueBorderFirst);
        if (!chosen) {
            EventManager::Instance().FireValueEvent(EventName::HintOver, false);
            return;
        }
        lv->CurrPiecePos = chosen->TemplateData.Pos;
        lv->PutPiece = chosen;
        lv->PutBackBorderPiece = chosen;
        t = chosen->Hint(nullptr);
    } else {
        const PieceMaskData e = *entry;
        engine::GameObject* go =
            ObjectPoolManager::Instance().GetObj(kPieceTemplate, LevelGameData::PiecePoolName);
        Piece* p = go ? go->GetComponent<Piece>() : nullptr;
        if (!p || !lv->LevelGameSaveData || !lv->LevelGameSaveData->PieceDataMap) {
            EventManager::Instance().FireValueEvent(EventName::HintOver, false);
            return;
        }
        p->TemplateData = e;
        auto& records = *lv->LevelGameSaveData->PieceDataMap;
        auto it = records.find(e.Pos);
        if (it == records.end()) it = records.emplace(e.Pos, PieceGameData{}).first;
        p->LevelData = &it->second;
        (*lv->PieceTable)[e.Pos] = p;
        lv->CurrPiecePos = e.Pos;
        p->LoadPiece();
        if (p->StateMachine) p->StateMachine->SwitchState(PieceStateID::Drag, 0);
        // Just above the tray's first slot.
        if (firstPiecePos && rectBox && p->RectParent) {
            const float c = CanvasScale();
            const Vector2 first = ScreenOf(firstPiecePos.get());
            Vector2 screen{std::min(first.x, float(engine::Screen::width()) + pieceSize / c),
                           first.y + rectBox->rect().height * 0.5f / c};
            auto* parent = dynamic_cast<engine::RectTransform*>(p->RectParent->parent());
            Vector2 local = screen;
            if (parent)
                engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, screen, UiCamera(),
                                                                                 local);
            p->RectParent->SetLocalPosition({local.x, local.y, 0});
        }
        lv->PutPiece = p;
        lv->PutBackBorderPiece = p;
        t = p->Hint(nullptr);
        RemoveBoth(e);
        ReloadKeepNormalized();
        for (int i = 0; i < int(lv->CurrInBoxPieceData->size()); ++i)
            if (PieceInBoxCell* c = VisibleCell(i)) c->PlayMoveLeftAnim();
    }
    const float T = std::max(t, 0.0f);
    PlayInputLock(T + 0.5f);
    DelayTaskManager::Instance().DelayToDo(T, [handle = lv->Handle()] {
        if (LevelGameData* l = handle.get()) l->AddCombo();
    });
    PayAndReport(hint);
    EventManager::Instance().FireValueEvent(EventName::HintOver, true);
}

void PieceBox::PayAndReport(const HintData& hint) {
    traytools::PayAndReportHint(level(), hint);
}

namespace {
void ReportHint(LevelGameData* lv, bool gold);
}  // namespace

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
    const int type = lv->LevelGameSaveData ? lv->LevelGameSaveData->ActivityLevelType : 0;
    const int abTest = GameDataManager::Instance().KeepGameData.ABTestValue;
    const std::string way = gold ? "1" : "0";
    const int maxCombo = lv->LevelGameSaveData ? lv->LevelGameSaveData->MaxComboCount : 0;
    GameTools::PreSendEvent([&](EventParameters& params, StringBuilder&) {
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
    const bool added = !layer;
    if (!layer) layer = go->AddComponent<engine::Canvas>();
    layer->SetOverrideSorting(true);
    layer->SetSortingOrder(PieceBox::kClearSortingOrder);
    auto* parent = dynamic_cast<engine::RectTransform*>(p->transform()->parent());
    engine::Ref<P> ref(p);
    auto land = [ref, added] {
        P* piece = ref.get();
        if (!piece) return;
        engine::Tween::Kill(piece->transform());
        if (auto* c = piece->gameObject()->template GetComponent<engine::Canvas>()) {
            if (added)
                engine::DestroyImmediate(c);
            else
                c->SetOverrideSorting(false);
        }
        piece->transform()->SetLocalScale({1, 1, 1});
        ObjectPoolManager::Instance().RecycleObj(piece->gameObject(), LevelGameData::PiecePoolName);
    };
    if (!parent) {
        land();
        return;
    }
    Vector2 local;
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, targetScreen, UiCamera(), local);
    engine::Sequence seq = engine::Tween::Sequence();
    seq.AppendInterval(wait);
    seq.Append(engine::Tween::DOLocalMove(p->transform(), {local.x, local.y, 0}, PieceBox::kClearFlight)
                   .SetEase(engine::Ease::InQuint));
    seq.Join(engine::Tween::DOScale(p->transform(), {scale, scale, 1}, PieceBox::kClearFlight));
    seq.AppendCallback(land);
}
}  // namespace

void traytools::FlyIntoTray(Piece* p, Vector2 targetScreen, float scale, float wait) {
    FlyIntoTrayOf(p, targetScreen, scale, wait);
}
void traytools::FlyIntoTray(PieceForRound* p, Vector2 targetScreen, float scale, float wait) {
    FlyIntoTrayOf(p, targetScreen, scale, wait);
}

void PieceBox::OnClearPiece(const EventObject&) {
    LevelGameData* lv = level();
    if (!lv || !lv->PieceTable) return;
    std::vector<Piece*> queue;
    queue.reserve(LevelGameData::GridCapacity);
    for (auto& [cell, ref] : *lv->PieceTable) {
        Piece* p = ref.get();
        if (!p || StateOf(p) == int(PieceStateID::Complete)) continue;
        if (p->JointPieces().size() > 1) continue;
        queue.push_back(p);
    }
    if (queue.empty()) {
        GameDataServices::Instance().tips().ShowTip(kNothingToClearToast, TipShowTime::Middle);
        return;
    }
    ClearQueued(queue);
}

void PieceBox::ClearQueued(const std::vector<Piece*>& queue) {
    LevelGameData* lv = level();
    const int n = lv->CurrInBoxPieceData ? int(lv->CurrInBoxPieceData->size()) : 0;
    engine::Transform* target = nullptr;
    for (int i = 0; i < n && !target; ++i)
        if (PieceInBoxCell* c = VisibleCell(i)) target = c->transform();
    if (!target) target = firstPiecePos.get();
    const Vector2 targetScreen = target ? ScreenOf(target) : Vector2();
    for (int i = 0; i < n; ++i)
        if (PieceInBoxCell* c = VisibleCell(i)) c->PlayWaitOtherIn();
    const float S = TrayScale();
    int cleared = 0;
    for (Piece* p : queue) {
        if (!GameTools::CanClearPiece(p->TemplateData)) continue;
        ++cleared;
        const PieceMaskData t = p->TemplateData;
        lv->PieceTable->erase(t.Pos);
        if (p->LevelData) p->LevelData->PieceState = int(PieceStateID::InBox);
        // Border pieces join the tray's border run; the others go to its end.
        auto& list = *lv->CurrInBoxPieceData;
        InsertAt(t, traytools::ClearedPieceSlot(list, t));
        const float wait = std::uniform_real_distribution<float>(0.0f, kClearWaitMax)(clearRandom_);
        traytools::FlyIntoTray(p, targetScreen, S, wait);
    }
    if (cleared == 0) return;
    engine::Ref<PieceBox> self(this);
    const int m = int(queue.size());
    DelayTaskManager::Instance().DelayToDo(kClearReload, [self, m] {
        PieceBox* box = self.get();
        if (!box || !box->scroller) return;
        box->ReloadData(true, box->scroller->NormalizedScrollPosition(), true);
        for (int i = 0; i < m; ++i)
            if (PieceInBoxCell* c = box->VisibleCell(i)) c->PlayAnim();
    });
}

}  // namespace tessavel
