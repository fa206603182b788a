/*
 * Holds the combo bar's arithmetic and the counting of pieces that feeds it. ComboBarRules works
 * on plain numbers, while GameTools reads the level, picks the threshold set and passes both in.
 * Position and Cycle split a count into its place within a cycle and the cycle's number, and the
 * coin amounts follow from the cycle. The award depends on how many pieces the board has, how many
 * are unfinished and whether a further area waits.
 */
#include "level/screen/ComboBarRules.h"

#include <algorithm>

#include "base/const/AppConst.h"
#include "board/core/AreaData.h"
#include "board/core/BoardProgress.h"
#include "board/core/LevelGameData.h"
#include "board/core/Piece.h"
#include "board/core/PutDecision.h"
#include "board/modes/RingPiece.h"
#include "board/modes/TukuaiPiece.h"
#include "framework/LogUtility.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"

namespace tessavel {

namespace ComboBarRules {

ComboABTestData NewSet() { return {7, 9, 5, 7}; }
ComboABTestData OldSet() { return {10, 12, 10, 10}; }

// The smaller value wins: a largest combo of 6 under a limit of 10 gives 6 segments. Negative
// input gives 0, which hides the bar.
int Segments(int maxComboCount, const ComboABTestData& set) {
    return std::max(0, std::min(maxComboCount, set.TotalProgress));
}

// The order of the tests matters. A board with few pieces offers coins at most, whatever its
// areas. On a larger one, a limit of 4 gives a magnet for 5 unfinished pieces and coins for 1 to
// 4. With nothing unfinished, a magnet is still offered if areas are locked and the current index
// is not the last.
int AwardType(const AwardInput& in, const ComboABTestData& set) {
    const int t = in.pieces.total, u = in.pieces.unfinished;
    if (t <= set.SpecialPieceCount) return u >= 1 ? kAwardCoins : kAwardNone;
    if (u > set.MagnetMinPieceCount) return kAwardMagnet;
    if (u >= 1) return kAwardCoins;
    if (!in.areaLocked || in.lockAreaIndex == in.areaCount) return kAwardNone;
    return kAwardMagnet;
}

// Places run from 1 to segments, and 0 means no bar or no count. Subtracting one first keeps
// multiples on the last segment: with 7 segments, count 7 gives 7 and count 8 gives 1.
int Position(int count, int segments) {
    if (segments <= 0 || count <= 0) return 0;
    return (count - 1) % segments + 1;
}

int Cycle(int count, int segments) {
    if (segments <= 0 || count <= 0) return 0;
    return (count - 1) / segments + 1;
}

int CoinsOfCycle(int cycle, const ComboABTestData& set) { return cycle * set.GoldAwwardBaseCount; }

// The number is held between 1 and 5, so cycle 8 still uses IconGold_05 and cycle 0 uses
// IconGold_01.
std::string CoinIconOf(int cycle) {
    return "IconGold_0" + std::to_string(std::clamp(cycle, 1, 5));
}

// Counts completed cycles, and is called when the bar is full. Count 14 with 7 segments pays two
// base amounts, the same as CoinsOfCycle shows for cycle 2.
int CoinsPaid(int count, int segments, const ComboABTestData& set) {
    if (segments <= 0) return 0;
    return count / segments * set.GoldAwwardBaseCount;
}

}  // namespace ComboBarRules

namespace GameTools {

namespace {
using T = ActivityLevelType;

template <class P>
bool Finished(const P* piece) {
    return piece && piece->LevelData && piece->LevelData->PieceState == int(PieceStateID::Complete);
}

template <class Table>
int FinishedIn(const Table& table) {
    int done = 0;
    if (table)
        for (const auto& [cell, piece] : *table)
            if (Finished(piece.get())) ++done;
    return done;
}

// A cell missing from the table counts as not finished.
template <class Table>
bool FinishedAt(const Table& table, engine::Vector2 cell) {
    auto* found = table ? table->find(cell) : nullptr;
    return found && Finished(found->get());
}

template <class Table>
ComboBarRules::PieceCounts CutBoard(const Table& table) {
    ComboBarRules::PieceCounts c;
    c.total = table ? int(table->size()) : 0;
    c.unfinished = c.total - FinishedIn(table);
    return c;
}
}  // namespace

// The set follows the current level, not one passed in: the old set without a level or with the
// switch off, the new one for Normal levels and for others with a badge above 0.
ComboABTestData GetComboAbTestData() {
    GameDataManager& data = GameDataManager::Instance();
    const LevelGameData* level = CurrentLevelGameData();
    if (!level || !data.KeepGameData.UseNewComboData) return ComboBarRules::OldSet();
    if (level->ActivityLevelType == T::Normal) return ComboBarRules::NewSet();
    // The main-path descriptor's badge; -1 when the index has none.
    const int badge = GameDataServices::Instance().mainLevelPath().GetLevelDifficulty(level->ActivityLevelIndex);
    if (badge > 0) return ComboBarRules::NewSet();
    return ComboBarRules::OldSet();
}

int GetComboProgressMaxValue(const LevelGameData& levelGameData) {
    const int maxCombo = levelGameData.LevelGameSaveData ? levelGameData.LevelGameSaveData->MaxComboCount : 0;
    return ComboBarRules::Segments(maxCombo, GetComboAbTestData());
}

// Total and unfinished are counted by the level's type; a type not listed leaves the counts as
// PieceCounts starts them.
ComboBarRules::PieceCounts CountComboPieces(const LevelGameData& level) {
    ComboBarRules::PieceCounts c;
    const bool round = level.IsRound();
    switch (level.ActivityLevelType) {
        case T::Normal:
        case T::Canju:
        case T::Blank:
        case T::CompAllLevelGamePlayBlank: {
            const AreaData* areas = level.AreaData.get();
            // With locked areas only the current area's cells count, so the award follows what can
            // be finished now.
            if (areas && areas->LockArea()) {
                const auto& cells = areas->CurrentAreaPoses();
                c.total = int(cells.size());
                int done = 0;
                for (const engine::Vector2& cell : cells)
                    if (round ? FinishedAt(level.PieceTableForRound, cell) : FinishedAt(level.PieceTable, cell)) ++done;
                c.unfinished = c.total - done;
            } else {
                c.total = GetPieceTotalCount(&level);
                c.unfinished = c.total - (round ? FinishedIn(level.PieceTableForRound) : FinishedIn(level.PieceTable));
            }
            break;
        }
        case T::Tukuai:
            c = CutBoard(level.TukuaiPieceTable);
            break;
        case T::Block:
        case T::CanjuBlock: {
            c.total = level.LevelGameSaveData ? level.LevelGameSaveData->XuanxiangCount : 0;
            // Block boards have no fixed set of pieces to check off, so the unfinished ones are
            // added up from groups on the board, blocks in the box and filled slots among the
            // three. The group count is read before the list goes back to its pool.
            PieceGroupList groups = GetNormalPieceList({}, level, false);
            int u = groups ? int(groups->size()) : 0;
            RecycleGroups(std::move(groups));
            if (level.BlockBoxList) u += int(level.BlockBoxList->size());
            if (level.BlockShowMap)
                for (int slot = 0; slot < 3; ++slot) {
                    auto* held = level.BlockShowMap->find(slot);
                    if (held && *held && !(*held)->empty()) ++u;
                }
            c.unfinished = u;
            if (AppConst::LogOpen)
                LogUtility::Log("未完成区域数量为=>" + std::to_string(u) + " 总的数量为=>" + std::to_string(c.total));
            break;
        }
        case T::Ring:
        case T::CompAllLevelGamePlayRing:
            c = CutBoard(level.RingPieceTable);
            break;
        default:
            break;
    }
    return c;
}

int GetComboProgressAwardType(const LevelGameData& level) {
    ComboBarRules::AwardInput in;
    in.pieces = CountComboPieces(level);
    // Without area data the input keeps the defaults of AwardInput.
    if (const AreaData* areas = level.AreaData.get()) {
        in.areaLocked = areas->LockArea();
        in.lockAreaIndex = areas->GetLockAreaIndex();
        in.areaCount = areas->GetAreaCount();
    }
    return ComboBarRules::AwardType(in, GetComboAbTestData());
}

}  // namespace GameTools

}  // namespace tessavel
