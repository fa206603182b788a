/*
 * Tells how far the level in play is finished, walks from cell to neighbouring cell, and shows or
 * hides pieces, for grid boards and, in the ForRound variants, for shaped boards linked through
 * their templates. Where the running counts in CompletePieces can rule out a finished board, they
 * are compared first and the pieces are read only afterwards. The walkers extend the caller's
 * lists by one step per call and rely on the record list to keep a cell from being taken twice. An
 * area lock narrows the border checks, the line walkers and the hiding to the locked area.
 */
#include "board/core/BoardProgress.h"

#include <algorithm>
#include <cmath>

#include "board/core/LevelGameData.h"
#include "engine/core/GameObject.h"
#include "base/data/CollectionCaches.h"

namespace tessavel::GameTools {

using engine::Vector2;

namespace {
constexpr int kHiddenListCapacity = 512;

// Cells are float pairs, so they match within a distance of 0.00001 (1e-10 squared) instead of by
// exact equality.
bool SameCell(Vector2 a, Vector2 b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy < 1e-10f;
}

bool HasCell(const std::vector<Vector2>& cells, Vector2 cell) {
    return std::any_of(cells.begin(), cells.end(), [cell](Vector2 c) { return SameCell(c, cell); });
}

// Compares ids, not addresses, because the same template can be reached through the level's table
// or through a piece's own TemplateData. Neither t nor an entry of the list may be null.
bool HasTemplate(const TemplateRefs& list, const PieceMaskDataForRound* t) {
    return std::any_of(list.begin(), list.end(),
                       [t](const PieceMaskDataForRound* e) { return e->Id == t->Id; });
}

template <class P>
bool IsComplete(const P* piece) {
    // A null piece or one without LevelData counts as not complete, so a lookup result can be
    // passed straight in.
    return piece && piece->LevelData && piece->LevelData->PieceState == int(PieceStateID::Complete);
}

// Null stands for three cases: no table, no entry for the cell, or an entry whose reference is
// empty.
template <class Table>
auto* PieceIn(const Table& table, Vector2 cell) {
    auto* found = table ? table->find(cell) : nullptr;
    return found ? found->get() : nullptr;
}

bool IsBlockLevel(ActivityLevelType type) {
    return type == ActivityLevelType::Block || type == ActivityLevelType::CanjuBlock;
}

// The cells of the grid on its frame.
int FrameCellCount(int rows, int columns) {
    // All cells less the inner rectangle: 10 by 10 gives 100 - 8 * 8 = 36. The clamps keep thin
    // boards right, so 1 by 5 gives 5 - 0 * 3 = 5.
    if (rows <= 0 || columns <= 0) return 0;
    return rows * columns - std::max(rows - 2, 0) * std::max(columns - 2, 0);
}

bool LockedArea(const LevelGameData& level) {
    return level.AreaData && level.AreaData->LockArea();
}

Vector2 CellOf(const PieceMaskDataForRound& t) {
    return {float(t.ImagePos.x), float(t.ImagePos.y)};
}
}  // namespace

// A level without save data counts as Normal. Modes other than Normal and Round give 0.
int GetPieceTotalCount(const LevelGameData* levelGameData) {
    if (!levelGameData) return 0;
    const int mode =
        levelGameData->LevelGameSaveData ? levelGameData->LevelGameSaveData->GameMode : int(GameMode::Normal);
    const LevelDifficultyData& d = levelGameData->LevelDifficultyData;
    if (mode == int(GameMode::Normal))
        return d.RowCount > 0 && d.ColumnCount > 0 ? d.RowCount * d.ColumnCount : 0;
    if (mode != int(GameMode::Round)) return 0;
    switch (d.ID) {
        case 0:
            return 28;
        case 1:
            return 44;
        case 2:
            return 64;
        default:
            return 0;
    }
}

// A piece in PieceTable settles the answer even when it is not complete; the block table is asked
// only when PieceTable has no piece at the cell.
bool CheckPieceComplete(Vector2 pos, const LevelGameData* levelGameData) {
    if (!levelGameData) return false;
    if (const Piece* piece = PieceIn(levelGameData->PieceTable, pos)) return IsComplete(piece);
    if (IsBlockLevel(levelGameData->ActivityLevelType))
        if (const Piece* piece = PieceIn(levelGameData->BlockPieceTable, pos)) return IsComplete(piece);
    return false;
}

bool CheckAllOver() {
    const LevelGameData* level = CurrentLevelGameData();
    if (!level) return false;
    if (LockedArea(*level)) {
        // The lock does not narrow this question: all areas have to be complete, not just the
        // locked one.
        const int n = std::max(level->LevelDifficultyData.AreaRow * level->LevelDifficultyData.AreaColumn, 0);
        for (int i = 1; i <= n; ++i)
            if (!level->AreaData->CheckAreaComplete(i)) return false;
        return true;
    }
    // Every piece that reads Complete is counted, so fewer counted than the board holds is an
    // unfinished board: only a board that may be finished is walked.
    const int total = GetPieceTotalCount(level);
    if (level->IsRound()) {
        if (!level->PieceTableForRound || int(level->PieceTableForRound->size()) < total) return false;
        if (level->CompletePieces.pieces() < int(level->PieceTableForRound->size())) return false;
        // The count can only rule a board out; the state of the pieces themselves decides.
        for (const auto& [cell, piece] : *level->PieceTableForRound)
            if (!IsComplete(piece.get())) return false;
        return true;
    }
    if (level->CompletePieces.pieces() < total) return false;
    const bool block = level->ActivityLevelType == ActivityLevelType::Block;
    const int rows = level->LevelDifficultyData.RowCount, columns = level->LevelDifficultyData.ColumnCount;
    if (rows <= 0 || columns <= 0) return true;
    if (!block) {
        // Each cell is at most one key of the table: every cell holds a locked piece when as many
        // keys on the grid do as it has cells, counted in one pass over the table.
        if (!level->PieceTable) return false;
        // Keys off the grid or between cells must not count, or they could make up for an
        // unfinished cell. On a 10 by 10 board (3, 9) counts, while (3.5, 9) and (10, 0) do not.
        auto onGrid = [](float v, int n) { return v >= 0 && v < float(n) && v == std::floor(v); };
        int locked = 0;
        for (const auto& [cell, piece] : *level->PieceTable)
            if (onGrid(cell.x, columns) && onGrid(cell.y, rows) && IsComplete(piece.get())) ++locked;
        return locked == rows * columns;
    }
    // A block level is walked cell by cell because a cell may be finished in either table, and
    // adding up both tables could count one cell twice.
    for (int x = 0; x < columns; ++x)
        for (int y = 0; y < rows; ++y) {
            const Vector2 cell{float(x), float(y)};
            if (IsComplete(PieceIn(level->PieceTable, cell))) continue;
            if (block && IsComplete(PieceIn(level->BlockPieceTable, cell))) continue;
            return false;
        }
    return true;
}

bool CheckAllBorderOrUnBorderOver(bool border, bool ignoreLockArea) {
    const LevelGameData* level = CurrentLevelGameData();
    if (!level) return false;
    const int rows = level->LevelDifficultyData.RowCount, columns = level->LevelDifficultyData.ColumnCount;
    auto ofKind = [&](Vector2 cell) { return CheckBorderPositionValid(cell, rows, columns) == border; };
    // The running counts cover the whole board, so under the lock the area's cells are read one by
    // one. An area without a cell of the asked kind reads as over.
    if (LockedArea(*level) && !ignoreLockArea) {
        for (Vector2 cell : level->AreaData->CurrentAreaPoses())
            if (ofKind(cell) && !IsComplete(PieceIn(level->PieceTable, cell))) return false;
        return true;
    }
    const int frameCells = FrameCellCount(rows, columns);
    // Cells of the asked kind, to be held against the complete pieces of that kind. A 12 by 12
    // board has 44 frame cells and 100 inner ones, so 43 complete frame pieces answer false for
    // the border without a walk.
    const int kindCells = border ? frameCells : std::max(rows, 0) * std::max(columns, 0) - frameCells;
    const int counted = border ? level->CompletePieces.framePieces()
                               : level->CompletePieces.pieces() - level->CompletePieces.framePieces();
    if (counted < kindCells) return false;
    for (int x = 0; x < columns; ++x)
        for (int y = 0; y < rows; ++y) {
            const Vector2 cell{float(x), float(y)};
            if (ofKind(cell) && !CheckPieceComplete(cell, level)) return false;
        }
    return true;
}

bool CheckAllBorderOrUnBorderOverForRound(bool border, bool ignoreLockArea) {
    const LevelGameData* level = CurrentLevelGameData();
    if (!level || !level->LevelDifficultyMaskDataForRound) return false;
    const PieceMaskTableForRound& templates = *level->LevelDifficultyMaskDataForRound;
    if (LockedArea(*level) && !ignoreLockArea) {
        for (Vector2 cell : level->AreaData->CurrentAreaPoses()) {
            auto t = templates.find(cell);
            // Cells without a template and cells of the other kind do not hold the answer back.
            if (t == templates.end() || t->second.IsBorder() != border) continue;
            if (!IsComplete(PieceIn(level->PieceTableForRound, cell))) return false;
        }
        return true;
    }
    for (const auto& [key, t] : templates) {
        if (t.IsBorder() != border) continue;
        // The piece is looked up by the template's ImagePos, not by the key the template is stored
        // under.
        if (!IsComplete(PieceIn(level->PieceTableForRound, CellOf(t)))) return false;
    }
    return true;
}

// The row count comes first, although x is the column. With 10 rows and 8 columns, (7, 4) lies on
// the last column and passes, while (7, 12) is beyond the rows and fails.
bool CheckBorderPositionValid(Vector2 pos, int rowCount, int columnCount) {
    const float lastColumn = float(columnCount - 1), lastRow = float(rowCount - 1);
    const bool inColumns = pos.x >= 0 && pos.x <= lastColumn, inRows = pos.y >= 0 && pos.y <= lastRow;
    if ((pos.x == 0 || pos.x == lastColumn) && inRows) return true;
    return (pos.y == 0 || pos.y == lastRow) && inColumns;
}

bool CheckAvailable(Vector2 position, const PieceCells& totalMap, const std::vector<Vector2>& recordList,
                    int rowCount, int columnCount) {
    if (position.x < 0 || position.x >= float(columnCount) || position.y < 0 || position.y >= float(rowCount))
        return false;
    return totalMap.contains(position) && !HasCell(recordList, position);
}

// One ring of a breadth-first walk; new cells are appended, and list is not cleared. The start
// cells belong in recordList beforehand, or the next ring can step back onto them.
void GetStepPosition(std::vector<Vector2>& list, const std::vector<Vector2>& preStepList,
                     std::vector<Vector2>& recordList, const PieceCells& totalMap, int rowCount,
                     int columnCount) {
    // A copy: the caller may hand the list it also fills.
    const std::vector<Vector2> ring = preStepList;
    for (Vector2 cell : ring) {
        const Vector2 neighbours[] = {
            {cell.x - 1, cell.y}, {cell.x + 1, cell.y}, {cell.x, cell.y + 1}, {cell.x, cell.y - 1}};
        for (Vector2 n : neighbours) {
            if (!CheckAvailable(n, totalMap, recordList, rowCount, columnCount)) continue;
            list.push_back(n);
            // Recorded at once, so a cell that touches two cells of the ring is added a single
            // time.
            recordList.push_back(n);
        }
    }
}

// The same step along LinkImagePoses instead of the four sides. The appended pointers lead into
// the level's template table, so they must not outlive its entries.
void GetStepPositionForRound(TemplateRefs& list, const TemplateRefs& preStepList, TemplateRefs& recordList,
                             const PieceForRoundCells& totalMap, const LevelGameData& levelGameData) {
    if (!levelGameData.LevelDifficultyMaskDataForRound) return;
    const PieceMaskTableForRound& templates = *levelGameData.LevelDifficultyMaskDataForRound;
    const TemplateRefs ring = preStepList;
    for (const PieceMaskDataForRound* from : ring) {
        if (!from || !from->LinkImagePoses) continue;
        for (Vector2 cell : *from->LinkImagePoses) {
            auto t = templates.find(cell);
            if (t == templates.end()) continue;
            if (!totalMap.contains(CellOf(t->second)) || HasTemplate(recordList, &t->second)) continue;
            list.push_back(&t->second);
            recordList.push_back(&t->second);
        }
    }
}

// Takes one step along the frame: straight on if possible, otherwise to one of the two sides,
// never back. The returned direction can be passed to the next call to continue the line. None
// ends it: the start is off the frame, no direction was given, or no candidate is free.
CheckDirection GetNextPosition(Vector2 startPosition, std::vector<Vector2>& line,
                               std::vector<Vector2>& allList, int maxX, int maxY, CheckDirection direction) {
    const LevelGameData* level = CurrentLevelGameData();
    const std::vector<Vector2>* area =
        level && LockedArea(*level) ? &level->AreaData->CurrentAreaPoses() : nullptr;
    const float x = startPosition.x, y = startPosition.y;
    if (x != 0 && x != float(maxX - 1) && y != 0 && y != float(maxY - 1)) return CheckDirection::None;
    auto step = [&](CheckDirection d) {
        switch (d) {
            case CheckDirection::Left:
                return Vector2(x - 1, y);
            case CheckDirection::Up:
                return Vector2(x, y + 1);
            case CheckDirection::Right:
                return Vector2(x + 1, y);
            default:
                return Vector2(x, y - 1);
        }
    };
    std::vector<CheckDirection> order;
    switch (direction) {
        case CheckDirection::Left:
            order = {CheckDirection::Left, CheckDirection::Up, CheckDirection::Down};
            break;
        case CheckDirection::Up:
            order = {CheckDirection::Up, CheckDirection::Left, CheckDirection::Right};
            break;
        case CheckDirection::Right:
            order = {CheckDirection::Right, CheckDirection::Up, CheckDirection::Down};
            break;
        case CheckDirection::Down:
            order = {CheckDirection::Down, CheckDirection::Left, CheckDirection::Right};
            break;
        default:
            return CheckDirection::None;
    }
    for (CheckDirection d : order) {
        const Vector2 next = step(d);
        // maxX is the column count and maxY the row count, hence their order here. On a 5 by 5
        // board, from (4, 4) heading Right, (5, 4) and (4, 5) fail and (4, 3) passes unless
        // already taken, so the line turns Down.
        if (!CheckBorderPositionValid(next, maxY, maxX) || HasCell(allList, next)) continue;
        if (area && !HasCell(*area, next)) continue;
        allList.push_back(next);
        line.push_back(next);
        return d;
    }
    return CheckDirection::None;
}

// Unlike the grid version, one call takes all free border pieces linked to the previous ones, so
// the line can grow at both ends at once. False means that nothing was left to add.
bool GetNextPositionForRound(const TemplateRefs& preList, TemplateRefs& returnList, TemplateRefs& allList,
                             const LevelGameData& levelGameData, const PieceForRoundCells& pieceTable) {
    const std::vector<Vector2>* area =
        LockedArea(levelGameData) ? &levelGameData.AreaData->CurrentAreaPoses() : nullptr;
    bool added = false;
    const TemplateRefs previous = preList;
    for (const PieceMaskDataForRound* from : previous) {
        if (!from || !from->LinkImagePoses) continue;
        for (Vector2 cell : *from->LinkImagePoses) {
            const engine::Ref<PieceForRound>* found = pieceTable.find(cell);
            const PieceForRound* piece = found ? found->get() : nullptr;
            if (!piece || (area && !HasCell(*area, cell))) continue;
            // Points into the piece itself, so the entry is valid only as long as that piece
            // exists.
            const PieceMaskDataForRound* t = &piece->TemplateData;
            if (HasTemplate(allList, t) || !t->IsBorder()) continue;
            returnList.push_back(t);
            allList.push_back(t);
            added = true;
        }
    }
    return added;
}

namespace {
// Hides each loose group of `table` lying wholly outside `area`; Complete pieces stay.
template <class P, class Table>
void HideOutside(const Table& table, const std::vector<Vector2>& area) {
    // Returns before a list is borrowed from the cache; past this point each path has to reach the
    // recycling at the end.
    if (!table) return;
    ListCache::List<Vector2> hidden = ListCache::GetFreeVector2List(kHiddenListCapacity);
    // Pieces first: hiding a group does not change the table, but a copy keeps the walk plain.
    std::vector<P*> pieces;
    for (const auto& [cell, ref] : *table)
        if (P* p = ref.get()) pieces.push_back(p);
    for (P* piece : pieces) {
        const Vector2 key = piece->Key();
        // hidden holds the cells of groups already dealt with, so their other members are skipped.
        if (HasCell(area, key) || HasCell(*hidden, key) || IsComplete(piece)) continue;
        const auto& members = piece->JointPieces();
        // A single member inside the area keeps its whole group on screen.
        if (std::any_of(members.begin(), members.end(),
                        [&](const auto& m) { return HasCell(area, m.first); }))
            continue;
        for (const auto& [cell, member] : members) {
            hidden->push_back(cell);
            if (P* m = member.get()) m->gameObject()->SetActive(false);
        }
    }
    ListCache::RecycleVector2List(std::move(hidden));
}

template <class Table>
void SetActiveAll(const Table& table, bool visible) {
    if (!table) return;
    for (const auto& [cell, ref] : *table)
        if (auto* p = ref.get()) p->gameObject()->SetActive(visible);
}
}  // namespace

// Pieces are only deactivated here and stay in their table. SetAllPieceVisible(true) shows them
// again, so under a lock this call has to come after it for the other areas to stay hidden.
void RecycleOtherAreaPieces() {
    LevelGameData* level = CurrentLevelGameData();
    if (!level || !LockedArea(*level)) return;
    const std::vector<Vector2>& area = level->AreaData->CurrentAreaPoses();
    if (level->IsRound())
        HideOutside<PieceForRound>(level->PieceTableForRound, area);
    else
        HideOutside<Piece>(level->PieceTable, area);
}

// Ignores the area lock and reaches each piece in the level's table, including those hidden by the
// function above.
void SetAllPieceVisible(bool visible) {
    LevelGameData* level = CurrentLevelGameData();
    if (!level) return;
    if (level->IsRound())
        SetActiveAll(level->PieceTableForRound, visible);
    else
        SetActiveAll(level->PieceTable, visible);
}

}  // namespace tessavel::GameTools
