#pragma once
// Where a new item lands on a merge board and what the box button hands out next: the free-cell
// test, the search order (top row first, each row left to right), good positions next to an equal
// item (or, on the door board, an item of the same type), the door's random choice among them,
// the order of the stash's dispense lists and boxes, and the count the box button shows. Plain
// functions over cell records: the panels and the tests call them alike.
#include <functional>
#include <vector>

#include "events/loop_merge/NewMergeData.h"
#include "events/merge_boards/MergeBoardRules.h"

namespace tessavel::mergeboard {

// A draw in [0, n) (n ≥ 1); the boards pass the game's random source, tests their own.
using Draw = std::function<int(int n)>;
Draw GameDraw();

// Free for a box, a stashed item or a generator: uncovered, empty and in an open area.
bool IsFreeCell(const NewMergeCellData& cell, int haveUnlockAreaId);

// The indices of `grid` from the top row (highest indices) down to row 0, each row by rising column.
std::vector<int> SearchOrder(Grid grid);
// The free cells among the first `cells.size()` of `grid`, in search order.
std::vector<int> FreeCellsInSearchOrder(const std::vector<NewMergeCellData>& cells, Grid grid, int haveUnlockAreaId);
// The free cells in index order (the farm's list).
std::vector<int> FreeCellsInIndexOrder(const std::vector<NewMergeCellData>& cells, int haveUnlockAreaId);

// Whether a neighbour of `index` (left, above in index, right, below in index; each only inside the
// grid) under at most a light cover holds `itemId`.
bool GoodPositionById(const std::vector<NewMergeCellData>& cells, Grid grid, int index, int itemId);
// The same for any item whose type (by `typeOf`) is `itemType`.
bool GoodPositionByType(const std::vector<NewMergeCellData>& cells, Grid grid, int index, int itemType,
                        const std::function<int(int)>& typeOf);

// Egg: the first free cell (of `freeCells`, in their order) that is a good position by id, else the
// first free cell; -1 when there is none.
int FirstGoodPosition(const std::vector<int>& freeCells, const std::vector<NewMergeCellData>& cells, Grid grid,
                      int itemId);
// Door: a random good position by id, else a random good position by the item's type, else the
// first free cell; -1 when there is none.
int GetAvaliableIndex(const std::vector<int>& freeCells, const std::vector<NewMergeCellData>& cells, Grid grid,
                      int itemId, const std::function<int(int)>& typeOf, const Draw& draw);

// What the egg and door box button hands out next.
enum class Dispense { FirstList, SecondList, Stash, Box, Nothing };
Dispense NextDispense(size_t firstList, size_t secondList, size_t stash, int boxCount);
// The count on the egg and door box button: the claimed pass rewards still on their way into the
// stash are not counted yet.
int ShownBoxCount(int boxCount, int stashCount, int progressAwardCount);

// A stashed or jump-listed record of an item that a reward could not place.
NewMergeCellData ParkedRecord(int itemId);

}  // namespace tessavel::mergeboard
