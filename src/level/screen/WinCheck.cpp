/*
 * Works out the results of a win from board tables and plain facts, keeping no state between
 * calls. GridCompletion and RoundCompletion pick a test by level kind and share the template
 * helpers, with the CellOf overloads hiding how each piece type names its cell. The remaining
 * functions map a level kind to coins, a panel name or a list of reports, and do not depend on the
 * completion test having run.
 */
#include "level/screen/WinCheck.h"

#include <algorithm>

#include "board/core/BoardProgress.h"
#include "board/core/LevelGameData.h"
#include "board/core/Piece.h"
#include "board/modes/RingPiece.h"
#include "board/modes/TukuaiPiece.h"
#include "base/data/CollectionCaches.h"

namespace tessavel::WinCheck {

namespace {
using T = ActivityLevelType;

// The recorded cells of a join-progress walk: a pooled list, as large boards have hundreds.
constexpr int kRecordedCapacity = 512;
// A shaped board's progress is measured against its piece total minus 4, as the level lists do.
constexpr int kRoundProgressOffset = 4;

// Missing level data counts as not complete.
bool Complete(const PieceGameData* data) { return data && data->PieceState == int(PieceStateID::Complete); }

engine::Vector2 CellOf(const Piece& piece) { return piece.TemplateData.Pos; }
engine::Vector2 CellOf(const PieceForRound& piece) { return piece.Key(); }

// Counts a complete piece as 1 and an unplaced group as its size minus one. Take one complete
// piece and a loose group of three whose lists each name all three members: the first member
// visited records every cell and adds 2, the other two find only recorded cells, and the total is
// 3.
template <class P, class Table>
int JoinProgress(Table& table) {
    if (!table) return 0;
    auto recorded = ListCache::GetFreeVector2List(kRecordedCapacity);
    auto seen = [&recorded](engine::Vector2 cell) {
        return std::find(recorded->begin(), recorded->end(), cell) != recorded->end();
    };
    int progress = 0;
    for (auto& [key, ref] : *table) {
        P* piece = ref.get();
        if (!piece) continue;
        const engine::Vector2 own = CellOf(*piece);
        if (Complete(piece->LevelData)) {
            ++progress;
            // Recorded so that a group walked later does not count this cell again.
            recorded->push_back(own);
            continue;
        }
        for (const auto& [cell, memberRef] : piece->JointPieces()) {
            const P* member = memberRef.get();
            if (!member) continue;
            const engine::Vector2 at = CellOf(*member);
            if (seen(at)) continue;
            recorded->push_back(at);
            if (at != own) ++progress;
        }
    }
    ListCache::RecycleVector2List(std::move(recorded));
    return progress;
}

template <class Table>
int CompleteCount(const Table& table) {
    int count = 0;
    if (table)
        for (const auto& [key, ref] : *table)
            if (const auto* piece = ref.get(); piece && piece->IsComplete()) ++count;
    return count;
}

// Rings and tiles: complete when every one is; the count is stored otherwise.
template <class Table>
Completion ByCompleteCount(const Table& table) {
    Completion c;
    const int total = table ? int(table->size()) : 0;
    const int complete = CompleteCount(table);
    // An empty or null table is never a win; it reports progress 0. With 11 of 12 pieces complete
    // the result is 11, while a full board leaves progressCount unset.
    if (total == 0 || complete < total) {
        c.progressCount = complete;
        return c;
    }
    c.complete = true;
    c.borderRibbon = true;
    return c;
}

// The table must not be null, and an empty one would pass, so callers check the table and its size
// first.
template <class Table>
bool EveryPieceComplete(const Table& table) {
    for (const auto& [key, ref] : *table) {
        const auto* piece = ref.get();
        if (!piece || !Complete(piece->LevelData)) return false;
    }
    return true;
}
}  // namespace

int GridJoinProgress(LevelGameData& level) { return JoinProgress<Piece>(level.PieceTable); }

int RoundJoinProgress(LevelGameData& level) { return JoinProgress<PieceForRound>(level.PieceTableForRound); }

Completion GridCompletion(LevelGameData& level) {
    const T type = level.ActivityLevelType;
    if (type == T::Ring || type == T::CompAllLevelGamePlayRing) return ByCompleteCount(level.RingPieceTable);
    if (type == T::Tukuai) return ByCompleteCount(level.TukuaiPieceTable);
    Completion c;
    // Set before the completeness test, so these kinds report progress for a complete board too,
    // unlike rings and tiles.
    if (type != T::Normal) c.progressCount = GridJoinProgress(level);
    if (!level.PieceTable || int(level.PieceTable->size()) != GameTools::GetPieceTotalCount(&level)) return c;
    c.complete = EveryPieceComplete(level.PieceTable);
    return c;
}

Completion RoundCompletion(LevelGameData& level) {
    Completion c;
    // A join progress of 30 is reported as 26. There is no lower limit, so 3 gives -1.
    if (level.ActivityLevelType != T::Normal) c.progressCount = RoundJoinProgress(level) - kRoundProgressOffset;
    // 28, 44 or 64 by difficulty id; 0 (never complete) for any other.
    const int needed = GameTools::GetPieceTotalCount(&level);
    // Without the test on needed, an empty table would match a total of 0 and count as complete.
    if (needed <= 0 || !level.PieceTableForRound || int(level.PieceTableForRound->size()) != needed) return c;
    c.complete = EveryPieceComplete(level.PieceTableForRound);
    return c;
}

// Rotation matters only for Normal levels; a path level pays the same either way.
int CoinAward(ActivityLevelType type, bool rotated, const LevelDifficultyData& row,
              const LevelInfoActivityData* pathLevel) {
    if (type == T::CompAllLevelGamePlayBlank || type == T::CompAllLevelGamePlayRing) return 0;
    if (type == T::Normal) return rotated ? row.RotateAward : row.NormalAward;
    return pathLevel ? pathLevel->CoinAward : 0;
}

const LevelInfoActivityData* AsPathLevel(const LevelInfoBaseData* info) {
    // The main level path keeps its levels as path descriptors, marked by their level type.
    if (!info || info->LevelType != int(LevelType::Activity)) return nullptr;
    return static_cast<const LevelInfoActivityData*>(info);
}

const char* ContinuePanelOf(ActivityLevelType type) {
    if (type == T::CompAllLevelGamePlayBlank || type == T::CompAllLevelGamePlayRing)
        return "CompAllLevelContinueUIPanel";
    if (type == T::Normal) return "ContinueUIPanel";
    return "ActivityContinueUIPanel";
}

// One parameter map is edited between sends, and each send stores a copy, so later changes leave
// earlier reports untouched. The order of the assignments and erases therefore decides which keys
// each report carries.
std::vector<Report> FinishReports(const FinishFacts& f) {
    std::vector<Report> out;
    EventParameters p;
    auto send = [&out, &p](const char* name) { out.push_back({name, p}); };
    const bool stage = f.type == T::CompAllLevelGamePlayBlank || f.type == T::CompAllLevelGamePlayRing;
    if (f.type == T::Normal) {
        p["pieces_num"] = std::to_string(f.piecesNum);
        if (!f.pictureType.empty()) p["type"] = f.pictureType;
        if (!f.date.empty()) p["date"] = f.date;
        send("puzzle_pass");
        p["time"] = std::to_string(f.totalTime);
        send("puzzle_time");
        p.erase("time");
        p["sum_combo"] = std::to_string(f.sumCombo);
        send("puzzle_sumcombo");
        p.erase("sum_combo");
        // Type and date come off here, so the calendar report carries only pieces_num.
        p.erase("type");
        p.erase("date");
        if (f.firstCalendarPass) send("calendar_firstpuzzlepass");
        return out;
    }
    p["level_num"] = std::to_string(f.levelNum);
    p["home"] = f.home ? "1" : "0";
    send("pass_level");
    // Only pass_level carries home.
    p.erase("home");
    if (stage) {
        p["stage"] = std::to_string(f.stage);
        p["image_id"] = std::to_string(f.levelId);
    }
    // Added after pass_level, so the three reports that follow have it. For a path level with
    // abTest 1, level_time ends up with level_num, max_combo, test and time.
    p["max_combo"] = std::to_string(f.maxCombo);
    if (f.abTest == 0 || f.abTest == 1) p["test"] = std::to_string(f.abTest);
    send(stage ? "stagelevel_pass" : "level_pass");
    p["sum_combo"] = std::to_string(f.sumCombo);
    send(stage ? "stagelevel_sumcombo" : "level_sumcombo");
    p.erase("sum_combo");
    p["time"] = std::to_string(f.totalTime);
    send(stage ? "stagelevel_time" : "level_time");
    return out;
}

}  // namespace tessavel::WinCheck
