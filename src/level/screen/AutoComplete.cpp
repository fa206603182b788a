/*
 * Answers two events by marking pieces complete through the same data the board itself uses, then
 * leaves the verdict to the ordinary win check. The whole-board path branches on the board's shape
 * and type, clears the tray's lists where there is a tray, and reloads the tray a frame later. The
 * area path handles just the locked area's cells and then asks whether anything is left. The
 * handlers are registered only while the component is enabled, and each looks up the current level
 * afresh, doing nothing without one.
 */
#include "level/screen/AutoComplete.h"

#include <vector>

#include "board/core/AreaData.h"
#include "board/core/BoardProgress.h"
#include "board/core/LevelGameData.h"
#include "board/core/Piece.h"
#include "board/core/PieceCompletion.h"
#include "board/modes/RingPiece.h"
#include "board/modes/TukuaiPiece.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventName.h"

namespace tessavel {

namespace {

void PostCheckWin() { EventManager::Instance().PostNameEvent(EventName::CheckWin, true); }

// A tile or ring put home: Complete, untouchable, faded out after a moment.
template <class P>
void Retire(P& piece) {
    // The caller must have checked LevelData already. The piece object itself stays in its table
    // and is only made invisible.
    piece.LevelData->PieceState = int(PieceStateID::Complete);
    if (piece.TouchRect) piece.TouchRect->gameObject()->SetActive(false);
    // With a delay of 0.2 s and a fade of 0.5 s the piece is gone 0.7 s after this call. A piece
    // without a canvas group is still complete, but does not fade.
    if (engine::CanvasGroup* group = piece.canvasGroup.get())
        engine::Tween::DOFade(group, 0.0f, AutoComplete::kFadeSeconds).SetDelay(AutoComplete::kFadeDelay).SetTarget(group);
}

// Missing data counts as not done, so callers test the data pointer separately before they use it.
bool Done(const PieceGameData* data) { return data && data->PieceState == int(PieceStateID::Complete); }

}  // namespace

void AutoComplete::OnEnable() {
    EventManager& events = EventManager::Instance();
    events.RegisterEvent(EventName::AutoComplateGame, this, &AutoComplete::OnAutoComplateGame);
    events.RegisterEvent(EventName::AutoComplateGameArea, this, &AutoComplete::OnAutoComplateGameArea);
    events.RegisterEvent(EventName::WillExitGame, this, &AutoComplete::OnWillExitGame);
}

void AutoComplete::OnDisable() {
    EventManager& events = EventManager::Instance();
    events.UnRegisterEvent(EventName::AutoComplateGame, this, &AutoComplete::OnAutoComplateGame);
    events.UnRegisterEvent(EventName::AutoComplateGameArea, this, &AutoComplete::OnAutoComplateGameArea);
    events.UnRegisterEvent(EventName::WillExitGame, this, &AutoComplete::OnWillExitGame);
}

// Stops the repeating check only. The single delayed check runs under its own name and is not
// cancelled here.
void AutoComplete::OnWillExitGame(const EventObject&) { CancelInvoke(kLoopCheckWin); }

void AutoComplete::LoopCheckWin() { PostCheckWin(); }

void AutoComplete::CheckWinLater() {
    // Bound to this screen: nothing is posted once it is gone.
    Invoke("CheckWinLater", [] { PostCheckWin(); }, kCheckWinDelay);
}

void AutoComplete::OnAutoComplateGame(const EventObject&) {
    LevelGameData* level = CurrentLevelGameData();
    if (!level || !level->LevelGameSaveData) return;
    // Set before the first piece is put home, so anything the placing sets off already finds it
    // true.
    level->ProgressOver = true;
    if (level->IsRound()) {
        CompleteShaped(*level);
    } else {
        CompleteGrid(*level);
        // The first repeat comes after a full interval, so together with the single check below a
        // grid board is checked at about 0.5, 2, 4 and 6 s. A shaped board gets only the one at
        // 0.5 s.
        InvokeRepeating(kLoopCheckWin, &AutoComplete::LoopCheckWin, kLoopSeconds, kLoopSeconds);
    }
    CheckWinLater();
    level->LevelGameSaveData->TotalComoboCount = level->LevelGameSaveData->MaxComboCount;
}

void AutoComplete::CompleteGrid(LevelGameData& level) {
    // Tiles and rings return from inside the switch, so the clearing and reloading of the tray
    // further down is reached only by the other types.
    switch (level.ActivityLevelType) {
        case ActivityLevelType::Tukuai:
            if (level.TukuaiPieceTable)
                for (auto& [cell, ref] : *level.TukuaiPieceTable) {
                    TukuaiPiece* tile = ref.get();
                    // Finished tiles are passed over, so their fade is not started a second time.
                    if (!tile || !tile->LevelData || Done(tile->LevelData)) continue;
                    // Both halves of the position become the tile's index: tile 5 is stored as {5,
                    // 5}. The data is written before the transform is set from the saved position;
                    // keep that order.
                    tile->LevelData->Position = {float(tile->Index), float(tile->Index)};
                    tile->transform()->SetLocalPosition(tile->GetLocalSavePosition());
                    Retire(*tile);
                }
            return;
        case ActivityLevelType::Ring:
        case ActivityLevelType::CompAllLevelGamePlayRing:
            if (level.RingPieceTable)
                for (auto& [cell, ref] : *level.RingPieceTable) {
                    RingPiece* ring = ref.get();
                    if (!ring || !ring->LevelData || Done(ring->LevelData)) continue;
                    if (ring->rawIcon) ring->rawIcon->transform()->SetLocalEulerAngles({0, 0, 0});
                    ring->LevelData->Position = {1, 0};
                    Retire(*ring);
                }
            return;
        default:
            break;
    }
    const int rows = level.LevelDifficultyData.RowCount, columns = level.LevelDifficultyData.ColumnCount;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x) {
            const engine::Vector2 cell{float(x), float(y)};
            // Stays null when the board has no mask table or the cell has no entry; the cell is
            // completed either way.
            const PieceMaskData* t = nullptr;
            if (level.LevelDifficultyMaskData)
                if (auto it = level.LevelDifficultyMaskData->find(cell); it != level.LevelDifficultyMaskData->end())
                    t = &it->second;
            GameTools::CompleteGridPiece(level, cell, t);
        }
    if (level.CurrInBoxPieceData) level.CurrInBoxPieceData->clear();
    if (level.AllInBoxPieceData) level.AllInBoxPieceData->clear();
    // Children are walked from last to first, so the indices still to come stay right even if a
    // destroyed child leaves its holder at once.
    if (level.BlockShowItemRootParentlist)
        for (auto& holder : *level.BlockShowItemRootParentlist)
            if (holder)
                for (int i = holder->childCount() - 1; i >= 0; --i) engine::Destroy(holder->GetChild(i)->gameObject());
    DelayTaskManager::Instance().DoNextFrame(
        [] { EventManager::Instance().FireValueEvent<bool>(EventName::ReloadPieceBox, false); }, this);
}

void AutoComplete::CompleteShaped(LevelGameData& level) {
    if (level.LevelDifficultyMaskDataForRound)
        for (auto& [key, t] : *level.LevelDifficultyMaskDataForRound) {
            // The cell comes from the template's image position, not from the map's key.
            // CurrPiecePos follows along and ends on the last template's cell.
            const engine::Vector2 cell{float(t.ImagePos.x), float(t.ImagePos.y)};
            GameTools::CompleteShapedPiece(level, cell, &t);
            level.CurrPiecePos = cell;
        }
    if (level.CurrInBoxPieceDataForRound) level.CurrInBoxPieceDataForRound->clear();
    if (level.AllInBoxPieceDataForRound) level.AllInBoxPieceDataForRound->clear();
    DelayTaskManager::Instance().DoNextFrame(
        [] { EventManager::Instance().FireValueEvent<bool>(EventName::ReloadPieceBox, false); }, this);
}

void AutoComplete::OnAutoComplateGameArea(const EventObject&) {
    LevelGameData* level = CurrentLevelGameData();
    // Without a locked area there is nothing to complete, and no event is posted.
    if (!level || !level->AreaData || !level->AreaData->LockArea()) return;
    // Held as a separate vector, so the loop does not depend on the area data staying unchanged
    // while pieces are completed.
    const std::vector<engine::Vector2> cells = level->AreaData->GetTargetAreaPoses(level->AreaData->GetLockAreaIndex());
    if (!cells.empty()) level->CurrPiecePos = cells.front();
    const bool shaped = level->IsRound();
    for (engine::Vector2 cell : cells) {
        if (shaped) {
            const PieceMaskDataForRound* t = nullptr;
            // The templates are searched by image position because the map is not looked up by
            // cell here. The scan runs to the end, so if two entries shared a position the later
            // one would be used.
            if (level->LevelDifficultyMaskDataForRound)
                for (auto& [key, entry] : *level->LevelDifficultyMaskDataForRound)
                    if (entry.ImagePos.x == int(cell.x) && entry.ImagePos.y == int(cell.y)) t = &entry;
            GameTools::CompleteShapedPiece(*level, cell, t);
        } else {
            const PieceMaskData* t = nullptr;
            if (level->LevelDifficultyMaskData)
                if (auto it = level->LevelDifficultyMaskData->find(cell); it != level->LevelDifficultyMaskData->end())
                    t = &it->second;
            GameTools::CompleteGridPiece(*level, cell, t);
        }
    }
    if (shaped && level->CurrInBoxPieceDataForRound) level->CurrInBoxPieceDataForRound->clear();
    if (!shaped && level->CurrInBoxPieceData) level->CurrInBoxPieceData->clear();
    // With every piece home the area is unlocked first and the win check follows 0.5 s later;
    // otherwise the flash is requested and no win check is made.
    if (GameTools::CheckAllOver()) {
        EventManager::Instance().PostNameEvent(EventName::ForceUnLockArea);
        CheckWinLater();
    } else {
        EventManager::Instance().PostNameEvent(EventName::WaitShowAreaComplete);
    }
}

}  // namespace tessavel
