/*
 * Plays the end of a finished area as one coroutine: it blinks pieces wave by wave, loads the
 * masks of complete areas it does not hold yet, waits for them and opens the area panel. The event
 * handler only starts the coroutine, and BoardOf turns the level into the three questions the wave
 * rules ask. The level is held by handle and looked up again after waits, since it can go while
 * the coroutine sleeps. The mask map is shared with the panel, but its handles are released here,
 * in OnDestroy.
 */
#include "level/screen/AreaCompleteFlash.h"

#include <algorithm>

#include "board/core/AreaData.h"
#include "board/core/LevelGameData.h"
#include "board/core/Piece.h"
#include "engine/core/Time.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/ui/UIManager.h"

namespace tessavel {

std::string AreaCompleteFlash::MaskKey(int difficultyId, int area) {
    return "Area/" + std::to_string(difficultyId) + "_" + std::to_string(area);
}

void AreaCompleteFlash::OnEnable() {
    EventManager::Instance().RegisterEvent(EventName::PlayAreaCompleteAllScreenFlash, this,
                                           &AreaCompleteFlash::OnPlayAreaCompleteAllScreenFlash);
}

void AreaCompleteFlash::OnDisable() {
    EventManager::Instance().UnRegisterEvent(EventName::PlayAreaCompleteAllScreenFlash, this,
                                             &AreaCompleteFlash::OnPlayAreaCompleteAllScreenFlash);
}

void AreaCompleteFlash::OnPlayAreaCompleteAllScreenFlash(const EventObject&) { StartCoroutine(AllScreenFlash()); }

// The functions capture the handle and not the level, so a question asked after the level has gone
// gets false or an empty list. The grid's size is copied as plain numbers for the same reason.
areacomplete::WaveBoard AreaCompleteFlash::BoardOf(const LevelGameData& level) {
    areacomplete::WaveBoard board;
    LevelHandle handle = level.Handle();
    board.inLock = [handle](engine::Vector2 cell) {
        const LevelGameData* l = handle.get();
        if (!l || !l->AreaData) return false;
        const auto& cells = l->AreaData->CurrentAreaPoses();
        return std::find(cells.begin(), cells.end(), cell) != cells.end();
    };
    if (level.IsRound()) {
        board.holds = [handle](engine::Vector2 cell) {
            const LevelGameData* l = handle.get();
            return l && l->PieceTableForRound && l->PieceTableForRound->contains(cell);
        };
        board.neighbours = [handle](engine::Vector2 cell) {
            std::vector<engine::Vector2> out;
            LevelGameData* l = handle.get();
            // Three things can be absent: the table, the cell's entry and the piece in it. Each of
            // them, like a piece without links, gives no neighbours, so the wave does not spread
            // from that cell.
            auto* piece = l && l->PieceTableForRound ? l->PieceTableForRound->find(cell) : nullptr;
            if (piece && *piece && (*piece)->TemplateData.LinkImagePoses)
                out = *(*piece)->TemplateData.LinkImagePoses;
            return out;
        };
        return board;
    }
    const int columns = level.LevelDifficultyData.ColumnCount, rows = level.LevelDifficultyData.RowCount;
    board.holds = [handle](engine::Vector2 cell) {
        const LevelGameData* l = handle.get();
        return l && l->PieceTable && l->PieceTable->contains(cell);
    };
    board.neighbours = [columns, rows](engine::Vector2 cell) {
        return areacomplete::GridNeighbours(cell, columns, rows);
    };
    return board;
}

// The piece is looked up when its wave blinks, so a cell that has become empty since the waves
// were worked out is skipped.
void AreaCompleteFlash::Blink(LevelGameData& level, engine::Vector2 cell) {
    if (level.IsRound()) {
        if (auto* piece = level.PieceTableForRound ? level.PieceTableForRound->find(cell) : nullptr; piece && *piece)
            (*piece)->BlinkEnd(0);
        return;
    }
    if (auto* piece = level.PieceTable ? level.PieceTable->find(cell) : nullptr; piece && *piece)
        (*piece)->BlinkEnd(0);
}

engine::Routine AreaCompleteFlash::AllScreenFlash() {
    LevelGameData* start = CurrentLevelGameData();
    if (!start) co_return;
    const LevelHandle handle = start->Handle();
    // All waves are fixed before the first blink; changes to the board during the flash do not
    // alter its path.
    lastWaves_ = areacomplete::Waves(start->CurrPiecePos, BoardOf(*start));
    for (size_t i = 0; i < lastWaves_.size(); ++i) {
        LevelGameData* level = handle.get();
        if (!level) co_return;
        for (engine::Vector2 cell : lastWaves_[i]) Blink(*level, cell);
        // There is no wait after the last wave: three waves take 2 x 0.03 = 0.06 s.
        if (i + 1 < lastWaves_.size()) co_await engine::Wait::Seconds(areacomplete::kWaveSeconds);
    }
    LevelGameData* level = handle.get();
    if (!level || !level->AreaData) co_return;
    // This refers into the level itself, so the loop below must check the handle after each wait
    // before it reads the row again.
    const LevelDifficultyData& row = level->LevelDifficultyData;
    const int areas = row.AreaColumn * row.AreaRow;
    if (areas < 2) co_return;

    lastLoads_ = 0;
    for (int area = 1; area <= areas; ++area) {
        // Any entry in the map counts, even one whose load failed, so a failed mask is not
        // requested again by a later flash.
        if (!level->AreaData->CheckAreaComplete(area) || masks_->count(area)) continue;
        (*masks_)[area] = engine::AssetStore::Instance().LoadAsync<engine::Texture2D>(MaskKey(row.ID, area));
        ++lastLoads_;
        // Spreads the requests out, one new load per frame.
        co_await engine::Wait::NextFrame();
        level = handle.get();
        if (!level) co_return;
    }
    const float loadStart = engine::Time::time();
    // More loads mean a shorter pause, as each has already cost a frame: three give 0.5 - 3/30 =
    // 0.4 s, while sixteen give a negative pace and wait a single frame.
    const float pace = areacomplete::kPreloadSeconds - float(lastLoads_) * areacomplete::kPreloadStepSeconds;
    if (pace > 0)
        co_await engine::Wait::Seconds(pace);
    else
        co_await engine::Wait::NextFrame();
    // The panel sets the masks' textures: it opens once every load has ended, or the limit passed.
    const AreaMaskHandles* masks = masks_.get();
    const float* from = &loadStart;
    // The condition holds bare pointers to the map and to a local of this coroutine, so both must
    // outlast the wait. With no masks at all it is true at once. The time limit counts from the
    // last request, so the pause above uses up part of it.
    co_await engine::Wait::Until([masks, from] {
        if (engine::Time::time() - *from >= areacomplete::kMaxLoadSeconds) return true;
        return std::all_of(masks->begin(), masks->end(), [](const auto& entry) { return entry.second.IsDone(); });
    });
    if (!handle) co_return;
    for (const auto& [area, mask] : *masks_)
        if (!mask.Succeeded())
            LogUtility::LogWarning("the mask of area " + std::to_string(area) + " has not loaded (" +
                                   (mask.IsDone() ? mask.Error() : std::string("still loading")) + ")");
    // The any carries the shared pointer itself, and the panel has to cast to exactly that type to
    // get the map.
    UIManager::Instance().ShowPanelAsync(AreaCompleteUIPanel::kPanelName, {}, true, std::any(masks_));
}

// The map is emptied after the release, so another holder of the shared pointer finds no entries
// instead of released handles.
void AreaCompleteFlash::OnDestroy() {
    for (auto& [area, mask] : *masks_) mask.Release();
    masks_->clear();
    Behaviour::OnDestroy();
}

}  // namespace tessavel
