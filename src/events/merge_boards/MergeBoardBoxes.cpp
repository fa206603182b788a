/*
 * Picks cell indices and counts from the records it is given and changes none of them. A caller
 * first builds a list of free cells, then passes it to one of the two position pickers, which test
 * the neighbours of its entries. Both pickers fall back to the front of that list, so its order
 * decides where an item with no match lands. Randomness enters through the `Draw` argument alone.
 */
#include "events/merge_boards/MergeBoardBoxes.h"

#include <algorithm>

#include "framework/RandomU.h"

namespace tessavel::mergeboard {

namespace {

NewMergeCellData CellAt(const std::vector<NewMergeCellData>& cells, int index) {
    // A grid may have more cells than there are records; those indices read as the fallback
    // record.
    if (index < 0 || size_t(index) >= cells.size()) return NewMergeCellData::Fallback();
    return cells[size_t(index)];
}

// The neighbours of `index` in the order the search looks at them.
std::vector<int> Neighbours(Grid grid, int index) {
    std::vector<int> out;
    if (grid.columns <= 0) return out;
    // With 7 columns and 9 rows, index 13 is column 6 of row 1: it yields 12, 20 and 6, but not
    // 14, which starts the next row.
    const int column = index % grid.columns, row = index / grid.columns;
    if (column > 0) out.push_back(index - 1);
    if (row < grid.rows - 1) out.push_back(index + grid.columns);
    if (column < grid.columns - 1) out.push_back(index + 1);
    if (row > 0) out.push_back(index - grid.columns);
    return out;
}

}  // namespace

Draw GameDraw() {
    // A single choice returns 0 without using up a random number.
    return [](int n) { return n <= 1 ? 0 : RandomU::randomInt(n - 1); };
}

bool IsFreeCell(const NewMergeCellData& cell, int haveUnlockAreaId) {
    // Areas open in rising order: with 3 unlocked, a cell of area 3 passes and one of area 4 does
    // not.
    return cell.CoverCount == 0 && cell.ItemId == -1 && cell.AreaId <= haveUnlockAreaId;
}

std::vector<int> SearchOrder(Grid grid) {
    std::vector<int> order;
    order.reserve(size_t(std::max(0, grid.cells())));
    // 3 rows of 2 columns give 4, 5, 2, 3, 0, 1.
    for (int row = grid.rows - 1; row >= 0; --row)
        for (int column = 0; column < grid.columns; ++column) order.push_back(row * grid.columns + column);
    return order;
}

std::vector<int> FreeCellsInSearchOrder(const std::vector<NewMergeCellData>& cells, Grid grid, int haveUnlockAreaId) {
    std::vector<int> out;
    for (int i : SearchOrder(grid))
        if (size_t(i) < cells.size() && IsFreeCell(cells[size_t(i)], haveUnlockAreaId)) out.push_back(i);
    return out;
}

std::vector<int> FreeCellsInIndexOrder(const std::vector<NewMergeCellData>& cells, int haveUnlockAreaId) {
    std::vector<int> out;
    for (size_t i = 0; i < cells.size(); ++i)
        if (IsFreeCell(cells[i], haveUnlockAreaId)) out.push_back(int(i));
    return out;
}

bool GoodPositionById(const std::vector<NewMergeCellData>& cells, Grid grid, int index, int itemId) {
    for (int n : Neighbours(grid, index)) {
        const NewMergeCellData cell = CellAt(cells, n);
        if (cell.CoverCount <= 1 && cell.ItemId == itemId) return true;
    }
    return false;
}

bool GoodPositionByType(const std::vector<NewMergeCellData>& cells, Grid grid, int index, int itemType,
                        const std::function<int(int)>& typeOf) {
    for (int n : Neighbours(grid, index)) {
        const NewMergeCellData cell = CellAt(cells, n);
        // The id test comes first so that `typeOf` is not asked about an empty cell's -1.
        if (cell.ItemId >= 0 && cell.CoverCount <= 1 && typeOf(cell.ItemId) == itemType) return true;
    }
    return false;
}

int FirstGoodPosition(const std::vector<int>& freeCells, const std::vector<NewMergeCellData>& cells, Grid grid,
                      int itemId) {
    for (int i : freeCells)
        if (GoodPositionById(cells, grid, i, itemId)) return i;
    return freeCells.empty() ? -1 : freeCells.front();
}

int GetAvaliableIndex(const std::vector<int>& freeCells, const std::vector<NewMergeCellData>& cells, Grid grid,
                      int itemId, const std::function<int(int)>& typeOf, const Draw& draw) {
    if (freeCells.empty()) return -1;
    std::vector<int> candidates;
    // A cell listed twice is taken once, which keeps the draw even.
    for (int i : freeCells)
        if (GoodPositionById(cells, grid, i, itemId) && std::find(candidates.begin(), candidates.end(), i) == candidates.end())
            candidates.push_back(i);
    // Type matches count only when no cell matches by id; the two kinds are never mixed in one
    // draw.
    if (candidates.empty()) {
        const int type = typeOf(itemId);
        for (int i : freeCells)
            if (GoodPositionByType(cells, grid, i, type, typeOf) &&
                std::find(candidates.begin(), candidates.end(), i) == candidates.end())
                candidates.push_back(i);
    }
    if (candidates.empty()) return freeCells.front();
    // The clamp guards the index against any `Draw`: with 3 candidates, a draw of 5 takes the last
    // one.
    return candidates[size_t(std::clamp(draw(int(candidates.size())), 0, int(candidates.size()) - 1))];
}

Dispense NextDispense(size_t firstList, size_t secondList, size_t stash, int boxCount) {
    // The first list goes out even while boxes remain; the second list and the stash wait until
    // the boxes are used up. Sizes 0, 2, 1 with 3 boxes give `Box`, and with 0 boxes `SecondList`.
    if (firstList > 0) return Dispense::FirstList;
    if (boxCount < 1) {
        if (secondList > 0) return Dispense::SecondList;
        if (stash > 0) return Dispense::Stash;
        return Dispense::Nothing;
    }
    return Dispense::Box;
}

int ShownBoxCount(int boxCount, int stashCount, int progressAwardCount) {
    // 4 boxes, 5 stashed and 2 awards show 7; with 1 stashed the count stays 4 instead of dropping
    // to 3.
    if (stashCount < progressAwardCount) return boxCount;
    return boxCount + stashCount - progressAwardCount;
}

NewMergeCellData ParkedRecord(int itemId) {
    NewMergeCellData cell;
    cell.AreaId = 1;
    cell.ItemId = itemId;
    cell.Unlock = true;
    return cell;
}

}  // namespace tessavel::mergeboard
