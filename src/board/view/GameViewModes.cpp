// The board view's share of tile and ring levels: the slot backgrounds, the finished tiles and
// rings of a reopened level, taking tiles and rings onto the board layer, and on ring levels the
// hint, the hand guide that shows how to turn a ring and the stars over a finished ring.
#include <vector>

#include "board/core/BoardPlayServices.h"
#include "board/core/LevelGameData.h"
#include "board/core/PieceParticles.h"
#include "board/modes/RingPieces.h"
#include "board/modes/TukuaiBgItem.h"
#include "board/modes/TukuaiBox.h"
#include "board/modes/TukuaiTiles.h"
#include "board/tray/PieceBoxShared.h"
#include "board/view/GameView.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/assets/ObjectPoolManager.h"
#include "framework/widgets/GameToolsUi.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

using engine::Vector2;

namespace {

// Hangs a tile or a ring under `layer` where it stands on screen.
template <class T>
void MoveUnder(T* t, engine::RectTransform* layer) {
    // RectParent is set even when the piece already hangs under the layer. SetParent runs only on
    // a real change and keeps the world position, so nothing jumps on screen.
    if (!t || !layer) return;
    t->RectParent = layer;
    if (t->transform()->parent() != layer) t->transform()->SetParent(layer, true);
}

bool IsRingLevel(const LevelGameData* level) {
    return level && (level->ActivityLevelType == ActivityLevelType::Ring ||
                     level->ActivityLevelType == ActivityLevelType::CompAllLevelGamePlayRing);
}

// A missing ring counts as upright, so a hint turning onto it aims at 0.
float AngleOf(const RingPiece* r) {
    return r ? r->Angle() : 0.0f;
}

}  // namespace

// ---- Tiles ---------------------------------------------------------------------------------------

void GameView::LoadTukuaiBg() {
    LevelGameData* level = _levelGameData.get();
    engine::RectTransform* slots = _rectTukuaiBg.get();
    if (!level || !level->TukuaiPieceTable || !slots) return;
    // Loaded once and kept for later calls. If it fails, the loop below still runs and hides the
    // finished tiles; only the slot backgrounds are left out.
    if (!_tukuaiBgItemHandle) {
        _tukuaiBgItemHandle = engine::AssetStore::Instance().Load<engine::Template>(kTukuaiBgItemTemplate);
        if (!_tukuaiBgItemHandle)
            LogUtility::LogError(std::string("The slot background ") + kTukuaiBgItemTemplate +
                                 " did not load");
    }
    ForEachTile(level, [&](TukuaiPiece* t) {
        // A finished tile is hidden and gets no slot background, and so no entry in TukuaiBgMap.
        if (t->IsComplete()) {
            t->gameObject()->SetActive(false);
            return;
        }
        engine::GameObject* go =
            _tukuaiBgItemHandle ? _tukuaiBgItemHandle->Instantiate(slots, false) : nullptr;
        TukuaiBgItem* item = go ? go->GetComponent<TukuaiBgItem>() : nullptr;
        if (!item) return;
        // The background takes the tile's current local position, so this has to run while the
        // tiles stand in their slots. It starts hidden and is entered in the map under the tile's
        // slot.
        item->LoadData(t->Index, t->transform()->localPosition(), t);
        item->SetVisible(false);
        (*level->TukuaiBgMap)[t->Slot()] = item;
    });
}

void GameView::OnPlaceTukuaiGameView(const engine::Ref<TukuaiPiece>& tile) {
    MoveUnder(tile.get(), _rectLayerDown.get());
}

// ---- Tables ------------------------------------------------------------------------------------

RingGuideStroke GetRingGuideStroke(int ringCount, int ring) {
    // Picks the circle and the two angles between which the guide hand moves. On a board of 6,
    // ring 2 gives radius 210 from 330 to 310 degrees. Each table lists one ring fewer than its
    // board has, so ring 5 of 6 runs past the rows and gets the outer stroke: 451, from 320 to
    // 300.
    struct Rows {
        std::vector<float> radius, start, end;
        RingGuideStroke outer;
    };
    static const Rows six{
        {60, 136, 210, 291, 369}, {350, 340, 330, 320, 320}, {290, 300, 310, 300, 300}, {451, 320, 300}};
    static const Rows seven{{60, 128, 193, 254, 323, 393},
                            {350, 340, 330, 320, 320, 320},
                            {290, 300, 310, 300, 300, 300},
                            {454, 320, 300}};
    static const Rows other{{60, 118, 176, 234, 290, 347, 400},
                            {350, 340, 330, 320, 320, 320, 320},
                            {290, 300, 310, 300, 300, 300, 300},
                            {458, 320, 300}};
    // Any count other than 6 or 7 uses the last table.
    const Rows& rows = ringCount == 6 ? six : ringCount == 7 ? seven : other;
    // A negative index is treated as the innermost row; without this the cast to size_t would turn
    // it into a huge number and pick the outer stroke.
    if (ring < 0) ring = 0;
    if (size_t(ring) >= rows.radius.size()) return rows.outer;
    const size_t i = size_t(ring);
    return {rows.radius[i], rows.start[i], rows.end[i]};
}

// Rings beyond the list, and negative ones, get 8: on a board of 6 that means rings 4 and 5. The
// star handler divides 360 by this result, so every entry must stay above zero.
int RingCompleteStarCount(int ringCount, int ring) {
    static const std::vector<int> six{4, 5, 7, 7}, seven{4, 6, 6, 7, 7}, other{4, 5, 6, 6, 7, 7};
    const std::vector<int>& counts = ringCount == 7 ? seven : ringCount == 6 ? six : other;
    return ring >= 0 && size_t(ring) < counts.size() ? counts[size_t(ring)] : 8;
}

// ---- Rings: loading and placing --------------------------------------------------------------

void GameView::LoadRingBg() {
    ForEachRing(_levelGameData.get(), [](RingPiece* r) {
        if (r->IsComplete()) r->gameObject()->SetActive(false);
    });
}

void GameView::OnPlaceRingGameView(const engine::Ref<RingPiece>& ring) {
    MoveUnder(ring.get(), _rectLayerDown.get());
}

// ---- Hint --------------------------------------------------------------------------------------

void GameView::OnHintPiece(const HintData& hint) {
    // Finishes one ring for the player. The model changes at once, while the turn, the fade, the
    // combo and the win check follow on timers.
    LevelGameData* level = _levelGameData.get();
    // Other boards answer the hint with their own tray or box.
    if (!IsRingLevel(level)) return;
    EventManager& events = EventManager::Instance();
    RingPiece* ring = nullptr;
    ForEachRing(level, [&](RingPiece* r) {
        // Keeps the first unfinished ring in ForEachRing's order and ignores the rest.
        if (!ring && !r->IsComplete()) ring = r;
    });
    // Nothing is paid or saved on this path; listeners are told that the hint ended without
    // success.
    if (!ring || !ring->LevelData) {
        events.FireValueEvent(EventName::HintOver, false);
        return;
    }
    const int n = int(level->RingPieceTable->size());
    const int i = ring->Index;
    // Turned onto the ring above, or upright for the outer ring; the stars when it is there.
    const float target = i == n - 1 ? 0.0f : AngleOf(FindRing(level, i + 1));
    if (engine::RawImage* icon = ring->rawIcon.get()) {
        // A turn still running on this icon would compete with the new one for the same rotation.
        engine::Tween::Kill(icon->transform());
        // The callback captures only the index and speaks through an event, so it does not depend
        // on this view or the ring still existing.
        engine::Tween::DOLocalRotate(icon->transform(), {0, 0, target}, kRingHintTurn).OnComplete([i] {
            EventManager::Instance().FireValueEvent(EventName::ShowRingComplateParticle, i);
        });
    } else {
        events.FireValueEvent(EventName::ShowRingComplateParticle, i);
    }
    // Finished at once; the fade follows the turn.
    ring->LevelData->Position = {1, 0};
    // Marked before the animation has played, so that a second hint moves on to another ring and
    // the save below records this one as finished.
    ring->LevelData->PieceState = int(PieceStateID::Complete);
    // Stops the player from turning the ring while it rotates and fades.
    if (ring->TouchRect) ring->TouchRect->gameObject()->SetActive(false);
    if (engine::CanvasGroup* group = ring->canvasGroup.get())
        engine::Tween::DOFade(group, 0.0f, kRingFadeTime).SetDelay(kRingHintTurn);
    // Both coordinates carry the ring index: ring 3 is stored as (3, 3).
    level->CurrPiecePos = {float(i), float(i)};
    BoardPlayServices::Instance().inputLock().PlayAnim(kRingHintLock);
    // The delayed task takes a handle instead of a pointer, because the level may be closed before
    // it runs.
    LevelHandle handle = level->Handle();
    DelayTaskManager::Instance().DelayToDo(
        kRingHintStep,
        [handle] {
            LevelGameData* lv = handle.get();
            if (!lv) return;
            lv->AddCombo();
            // Started from inside the first task, so the win check comes two steps after the hint,
            // with the combo counted before it.
            DelayTaskManager::Instance().DelayToDo(
                kRingHintStep, [] { EventManager::Instance().PostNameEvent(EventName::CheckWin, true); },
                lv->taskOwner());
        },
        level->taskOwner());
    traytools::PayAndReportHint(level, hint);
    // The finished ring is written with the payment, so a closed app keeps both or neither.
    GameDataManager::Instance().SaveLevelData(false);
    events.FireValueEvent(EventName::HintOver, true);
}

// ---- Guide -------------------------------------------------------------------------------------

void GameView::OnShowRingClickGuide(const EventObject&) {
    // Shows the hand sweeping along the arc of one unfinished ring. Unlike the hint, it searches
    // from the outermost ring inwards and opens nothing when all rings are finished.
    LevelGameData* level = _levelGameData.get();
    engine::RectTransform* down = _rectLayerDown.get();
    if (!level || !level->RingPieceTable || !down) return;
    const int n = int(level->RingPieceTable->size());
    int ring = -1;
    for (int i = n - 1; i >= 0 && ring < 0; --i)
        if (RingPiece* r = FindRing(level, i); r && !r->IsComplete()) ring = i;
    if (ring < 0) return;
    const RingGuideStroke stroke = GetRingGuideStroke(level->RingDifficultyData.RingCount, ring);
    // Both ends are computed in the board layer's local space and converted to world space below,
    // so they follow the layer's present zoom and scroll. They are then captured by value and do
    // not track later movement.
    const Vector2 a = GameTools::GetPositionInRing(stroke.radius, stroke.startAngle);
    const Vector2 b = GameTools::GetPositionInRing(stroke.radius, stroke.endAngle);
    const FirstLevelGuidePositions positions{down->TransformPoint({a.x, a.y, 0}),
                                             down->TransformPoint({b.x, b.y, 0})};
    LevelHandle handle = level->Handle();
    // The first callback publishes the stroke for the hand. The second switches off the automatic
    // hint, provided the level still exists.
    TukuaiModeServices::Instance().handGuide().Open(
        [positions] {
            EventManager::Instance().FireValueEvent(EventName::FirstLevelHandPintPangGuidePosition,
                                                    positions);
        },
        [handle] {
            if (LevelGameData* lv = handle.get()) lv->CanAutoHint = false;
        });
}

// ---- Stars -------------------------------------------------------------------------------------

void GameView::OnShowRingComplateParticle(const int& ring) {
    // Low quality skips the stars altogether; nothing else waits for them.
    if (GameDataManager::Instance().QualityType == QualityType::Low) return;
    const LevelGameData* level = _levelGameData.get();
    engine::RectTransform* up = _rectLayerUp.get();
    if (!level || !up) return;
    const RingDifficultyData& row = level->RingDifficultyData;
    // The index comes from an event and is used to read ImageWidth, so it is checked against that
    // list and not against the ring count.
    if (ring < 0 || size_t(ring) >= row.ImageWidth.size()) return;
    const int k = RingCompleteStarCount(row.RingCount, ring);
    // Half the ring image's width, drawn in by the inset so that the stars sit inside its edge.
    const float radius = float(row.ImageWidth[size_t(ring)] / 2 - kRingStarInset);
    const float step = 360.0f / float(k);
    auto& pools = ObjectPoolManager::Instance();
    for (int j = 0; j < k; ++j) {
        engine::GameObject* star = pools.GetObj(kPieceCompleteStarKey, kPieceCompleteStarPool);
        if (!star) return;
        star->transform()->SetParent(up, false);
        // The half step centres each star in its share of the circle. Four stars have a step of 90
        // and stand at 45, 135, 225 and 315 degrees; eight start at 22.5 and follow every 45.
        const Vector2 p = GameTools::GetPositionInRing(radius, step * 0.5f + step * float(j));
        star->transform()->SetLocalPosition({p.x, p.y, 0});
        // A pooled star may still carry values from its last use, so position and scale are set
        // each time.
        star->transform()->SetLocalScale({1, 1, 1});
        GameTools::PlayParticleAnim(star->transform());
        // The star can be destroyed along with its layer before the timer ends; the Ref then reads
        // null and nothing is recycled.
        engine::Ref<engine::GameObject> ref(star);
        DelayTaskManager::Instance().DelayToDo(
            kRingStarLife,
            [ref] {
                if (ref) ObjectPoolManager::Instance().RecycleObj(ref.get(), kPieceCompleteStarPool);
            },
            nullptr);
    }
}

}  // namespace tessavel
