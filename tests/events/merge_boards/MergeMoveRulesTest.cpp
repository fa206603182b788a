// The rules of play as plain functions: which drops a cell takes by variant and cover, what a drop
// does, the correction of a drop beside its target (ties keep the earlier, rows not checked), the
// neighbours a merge takes covers from (no row wrap), what acts on the first tap, one step of a
// reward list (a count at or past the end is used up), how a new item is announced, whether a
// merge is left, and the reward item's arc.
#include <gtest/gtest.h>

#include "events/merge_boards/MergeBoardMoveRules.h"

namespace tessavel::mergeboard {
namespace {

// Each row changes one thing against a drop that would be accepted, so a failure points at a
// single condition. The target reads as item id (-1 for empty), area, cover count, type and top
// flag. Cover matters before identity: with none another item is accepted, with one only the same
// id is, and with two not even that.
TEST(MergeMoveRules, CanDragEndByVariantCoverAndArea) {
    struct Case {
        const char* what;
        Variant variant;
        DropCell target;
        int dragged;
        std::int64_t bubble;
        bool accepted;
    };
    // The limit is inclusive: with 2 open, targets in areas 1 and 2 are accepted and area 3 is
    // refused, even when empty or holding the dragged id.
    const int open = 2;
    const Case cases[] = {
        {"empty open cell", Variant::Farm, {-1, 1, 0, -1, false}, 5, 0, true},
        {"another item, no cover", Variant::Egg, {7, 2, 0, 1, false}, 5, 0, true},
        {"locked area", Variant::Farm, {-1, 3, 0, -1, false}, 5, 0, false},
        {"locked area, same id", Variant::Door, {5, 3, 0, 1, false}, 5, 0, false},
        {"two covers, same id", Variant::Egg, {5, 1, 2, 1, false}, 5, 0, false},
        {"one cover, same id", Variant::Egg, {5, 1, 1, 1, false}, 5, 0, true},
        {"one cover, same id, dragged bubble", Variant::Farm, {5, 1, 1, 1, false}, 5, 99, false},
        {"one cover, other id", Variant::Door, {6, 1, 1, 1, false}, 5, 0, false},
        {"door item", Variant::Door, {0, 1, 0, 0, false}, 5, 0, false},
        {"id 0 is no door on the farm", Variant::Farm, {0, 1, 0, 0, false}, 5, 0, true},
        {"top gold, egg", Variant::Egg, {31, 1, 0, 4, true}, 5, 0, false},
        {"top gold, door", Variant::Door, {31, 1, 0, 4, true}, 31, 0, false},
        {"top gold, farm", Variant::Farm, {31, 1, 0, 4, true}, 5, 0, true},
        {"lower gold, egg", Variant::Egg, {29, 1, 0, 4, false}, 5, 0, true},
    };
    // One loop runs the whole table, and EXPECT rather than ASSERT lets the later rows run after a
    // mismatch; the streamed text names the row that failed.
    for (const Case& c : cases)
        EXPECT_EQ(CanDragEnd(c.variant, c.target, open, c.dragged, c.bubble), c.accepted) << c.what;
}

// The arguments after the variant are item id, area, cover count and open area. A single cover
// already blocks a start, while CanDragEnd still accepts a matching item onto a cell with one
// cover.
TEST(MergeMoveRules, ADragStartsOnlyOnAnUncoveredItemOfAnOpenArea) {
    EXPECT_TRUE(CanDragStart(Variant::Farm, 3, 1, 0, 1));
    EXPECT_FALSE(CanDragStart(Variant::Farm, -1, 1, 0, 1)) << "empty";
    EXPECT_FALSE(CanDragStart(Variant::Egg, 3, 1, 1, 1)) << "covered";
    EXPECT_FALSE(CanDragStart(Variant::Egg, 3, 2, 0, 1)) << "locked";
    EXPECT_FALSE(CanDragStart(Variant::Door, 0, 1, 0, 1)) << "the door";
    EXPECT_TRUE(CanDragStart(Variant::Egg, 0, 1, 0, 1)) << "id 0 is an item off the door board";
}

// A DropSide holds the item id, a bubble flag, the type, a top flag and a flag for a full
// container. Equal ids alone do not make a merge: a bubble on either side turns it into Swap, and
// two top items give SwapTop.
TEST(MergeMoveRules, ADropMovesSwapsOrMerges) {
    struct Case {
        const char* what;
        Variant variant;
        DropSide current, target;
        DropAction action;
    };
    // The order of the checks shows in the twins: both 12s have equal ids and no bubble, so a
    // merge test placed ahead of the top test would return Merge for them. The 21 and 22 rows
    // differ only in the full flag or the variant, and losing either condition drops the pair back
    // to Swap.
    const Case cases[] = {
        {"onto an empty cell",
         Variant::Farm,
         {3, false, 1, false, false},
         {-1, false, -1, false, false},
         DropAction::Move},
        {"different ids",
         Variant::Farm,
         {3, false, 1, false, false},
         {4, false, 1, false, false},
         DropAction::Swap},
        {"a bubble onto its twin",
         Variant::Egg,
         {3, true, 1, false, false},
         {3, false, 1, false, false},
         DropAction::Swap},
        {"onto a bubble twin",
         Variant::Door,
         {3, false, 1, false, false},
         {3, true, 1, false, false},
         DropAction::Swap},
        {"two top items",
         Variant::Egg,
         {12, false, 1, true, false},
         {12, false, 1, true, false},
         DropAction::SwapTop},
        {"twins", Variant::Egg, {3, false, 1, false, false}, {3, false, 1, false, false}, DropAction::Merge},
        {"egg into an empty container",
         Variant::Egg,
         {21, false, 0, false, false},
         {22, false, 3, false, false},
         DropAction::EggIntoContainer},
        {"egg onto a full container",
         Variant::Egg,
         {21, false, 0, false, false},
         {22, false, 3, false, true},
         DropAction::Swap},
        {"no egg rule off the egg board",
         Variant::Door,
         {21, false, 0, false, false},
         {22, false, 3, false, false},
         DropAction::Swap},
    };
    for (const Case& c : cases) EXPECT_EQ(DecideDrop(c.variant, c.current, c.target), c.action) << c.what;
}

TEST(MergeMoveRules, TheDropCorrectionLooksLeftRightDownUpAndKeepsTheEarlierOnATie) {
    // Row width 6, 48 cells: cell 12 starts row 2, so -1 is the end of row 1 (rows not checked).
    EXPECT_EQ(NearCandidates(12, 30, 6, 48), (std::vector<int>{11, 13, 18, 6}));
    // The cell the item came from is filtered out of the neighbours only. As the target itself it
    // changes nothing, so all four neighbours of 13 remain.
    EXPECT_EQ(NearCandidates(13, 13, 6, 48), (std::vector<int>{12, 14, 19, 7})) << "the own cell as target";
    // The left neighbour of 14 is 13, the item's own cell, so it is dropped and the rest keep
    // their order.
    EXPECT_EQ(NearCandidates(14, 13, 6, 48), (std::vector<int>{15, 20, 8})) << "the own cell is no candidate";
    // From cell 0, left is -1 and up is -6; both fall off the board and are left out rather than
    // clamped.
    EXPECT_EQ(NearCandidates(0, 30, 6, 48), (std::vector<int>{1, 6}));
    // From cell 47, right is 48 and down is 53, both past the 48 cells.
    EXPECT_EQ(NearCandidates(47, 30, 6, 48), (std::vector<int>{46, 41}));
    // The squared distances to the origin are 100, 100 and 16, so the last entry wins although it
    // comes latest.
    const std::vector<engine::Vector3> at{{-10, 0, 0}, {10, 0, 0}, {0, 4, 0}};
    EXPECT_EQ(NearestIndex(at, {0, 0, 0}), 2);
    EXPECT_EQ(NearestIndex({{-10, 0, 0}, {10, 0, 0}}, {0, 0, 0}), 0) << "a tie keeps the earlier";
    // Here 9 is strictly closer than 10, so the later entry replaces the earlier one; only a
    // strict improvement may do so.
    EXPECT_EQ(NearestIndex({{-10, 0, 0}, {9, 0, 0}}, {0, 0, 0}), 1);
    // An empty list gives -1, so a caller has to test the result before using it as an index.
    EXPECT_EQ(NearestIndex({}, {0, 0, 0}), -1);
}

// The slot tells the direction: 0 left, 1 right, 2 next row, 3 previous row. A neighbour that is
// left out does not shift the others, so cell 6 yields slots 0 and 2, not 0 and 1. Unlike
// NearCandidates, this one does check rows.
TEST(MergeMoveRules, CoverNeighboursStayInTheirRowAndOnTheBoard) {
    // Flattens each neighbour into an index and slot pair, so that order, index and direction are
    // compared together against a literal list.
    auto indices = [](int index, Grid g, int count) {
        std::vector<std::pair<int, int>> out;
        for (const CoverNeighbour& n : CoverNeighbours(index, g, count)) out.push_back({n.index, n.slot});
        return out;
    };
    using V = std::vector<std::pair<int, int>>;
    EXPECT_EQ(indices(8, kFarmGrid, 49), (V{{7, 0}, {9, 1}, {15, 2}, {1, 3}}));
    // Index 7 is on the board but begins the next row of seven, so a bounds check alone would
    // wrongly let it in.
    EXPECT_EQ(indices(6, kFarmGrid, 49), (V{{5, 0}, {13, 2}}))
        << "the last column does not reach the next row";
    EXPECT_EQ(indices(7, kFarmGrid, 49), (V{{8, 1}, {14, 2}, {0, 3}})) << "the first column";
    EXPECT_EQ(indices(2, kEggGrid, 48), (V{{1, 0}, {3, 1}, {8, 2}})) << "the first row has no previous row";
    EXPECT_EQ(indices(45, kEggGrid, 48), (V{{44, 0}, {46, 1}, {39, 3}}));
    // Rows are five wide here, as 21 - 5 = 16 shows. Index 22 would share the row with 21 but lies
    // past the 22 cells, so the count must be checked as well as the row.
    EXPECT_EQ(indices(21, DoorRoom(1), 22), (V{{20, 0}, {16, 3}})) << "the last row, and past the cell list";
}

// Farm seeds and boxes act at any level, and grass and gold only at the highest. The Normal type
// differs by board: at the highest level it acts on the egg board but not on the farm.
TEST(MergeMoveRules, WhatActsOnTheFirstTap) {
    struct Case {
        Variant variant;
        int type;
        bool highest;
        bool acts;
    };
    const Case cases[] = {
        {Variant::Farm, farmtype::Seed, false, true},       {Variant::Farm, farmtype::Box, false, true},
        {Variant::Farm, farmtype::Grass, false, false},     {Variant::Farm, farmtype::Grass, true, true},
        {Variant::Farm, farmtype::Gold, false, false},      {Variant::Farm, farmtype::Gold, true, true},
        {Variant::Farm, farmtype::Normal, true, false},     {Variant::Egg, eggtype::Normal, true, true},
        {Variant::Egg, eggtype::Normal, false, false},      {Variant::Egg, eggtype::Carrot, true, true},
        {Variant::Egg, eggtype::Gold, true, true},          {Variant::Door, doortype::Gift, true, true},
        {Variant::Door, doortype::Cosmetics, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ActsOnFirstClick(c.variant, c.type, c.highest), c.acts)
            << int(c.variant) << " type " << c.type << " highest " << c.highest;
    // ClickAllowed takes id, area, cover count and open area. Egg and door accept one cover but
    // not two, and a locked area or an empty cell is refused on the egg board even without covers.
    EXPECT_FALSE(ClickAllowed(Variant::Farm, 3, 1, 1, 1)) << "the farm refuses a covered cell";
    EXPECT_TRUE(ClickAllowed(Variant::Egg, 3, 1, 1, 1)) << "the egg and door select under one cover";
    EXPECT_FALSE(ClickAllowed(Variant::Door, 3, 1, 2, 1));
    EXPECT_FALSE(ClickAllowed(Variant::Egg, 3, 2, 0, 1));
    EXPECT_FALSE(ClickAllowed(Variant::Egg, -1, 1, 0, 1));
}

// The count is how many entries were already paid, so entry size - 1 is the last: 2 of 3 gives
// GenerateLast. The used-up check comes before the free cell check, as 5 of 3 without a blank cell
// is UsedUp, not NoFreeCell. An empty list and a negative count also end as UsedUp.
TEST(MergeMoveRules, ARewardListPaysOneEntryATapAndACountPastItsEndIsUsedUp) {
    struct Case {
        int count, size;
        bool blank;
        PayoutStep step;
    };
    const Case cases[] = {
        {0, 3, true, PayoutStep::Generate},     {1, 3, true, PayoutStep::Generate},
        {2, 3, true, PayoutStep::GenerateLast}, {0, 1, true, PayoutStep::GenerateLast},
        {1, 3, false, PayoutStep::NoFreeCell},  {3, 3, true, PayoutStep::UsedUp},
        {5, 3, false, PayoutStep::UsedUp},      {0, 0, true, PayoutStep::UsedUp},
        {-1, 3, true, PayoutStep::UsedUp},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NextPayout(c.count, c.size, c.blank), c.step)
            << c.count << " of " << c.size << " blank " << c.blank;
}

// The farm rows pin both sides of a boundary that depends on the type: grass turns to Page between
// 13 and 14, food between 18 and 19. The id alone does not decide, since 23 is BookStar for an egg
// container and Page for a door gift.
TEST(MergeMoveRules, ANewItemIsAnnouncedByItsPageOrTheBookStar) {
    EXPECT_EQ(NewItemAnnouncement(Variant::Farm, farmtype::Grass, 13), NewItemShow::BookStar);
    EXPECT_EQ(NewItemAnnouncement(Variant::Farm, farmtype::Grass, 14), NewItemShow::Page);
    EXPECT_EQ(NewItemAnnouncement(Variant::Farm, farmtype::Food, 18), NewItemShow::BookStar);
    EXPECT_EQ(NewItemAnnouncement(Variant::Farm, farmtype::Food, 19), NewItemShow::Page);
    EXPECT_EQ(NewItemAnnouncement(Variant::Farm, farmtype::Gold, 30), NewItemShow::Nothing);
    EXPECT_EQ(NewItemAnnouncement(Variant::Egg, eggtype::Container, 23), NewItemShow::BookStar);
    EXPECT_EQ(NewItemAnnouncement(Variant::Egg, eggtype::Carrot, 15), NewItemShow::Page);
    EXPECT_EQ(NewItemAnnouncement(Variant::Door, doortype::Door, 0), NewItemShow::BookStar);
    EXPECT_EQ(NewItemAnnouncement(Variant::Door, doortype::Gift, 23), NewItemShow::Page);
}

TEST(MergeMoveRules, AMergeIsLeftOnlyForTwinsOrAnUncoveredItemOverItsCoveredTwin) {
    const int open = 1;
    // Every unlocked, uncovered id once; the covered-once cell holds an id nobody else has.
    std::vector<ScanCell> board = {
        {3, 1, 0, 1, false},   {4, 1, 0, 1, false}, {5, 1, 1, 1, false},
        {-1, 1, 0, -1, false}, {4, 1, 2, 1, false},  // two covers: never counts
        {3, 2, 0, 1, false},                         // locked area: never counts
        {12, 1, 0, 1, true},   {12, 1, 0, 1, true},  // top items never merge
    };
    // The base board must come out false, or the true results below would prove nothing. It holds
    // near misses: the second 4 has two covers, the second 3 is in area 2, and the 12s are top
    // items.
    EXPECT_FALSE(CanMergeAny(Variant::Egg, board, open, {}));
    EXPECT_FALSE(CanMergeAny(Variant::Farm, board, open, {}));
    // The covered-once twin of an uncovered item.
    std::vector<ScanCell> under = board;
    // Cell 2 has one cover, and its new id matches the uncovered 3 in cell 0. That single change
    // flips the result.
    under[2].itemId = 3;
    EXPECT_TRUE(CanMergeAny(Variant::Egg, under, open, {}));
    // Two uncovered twins.
    std::vector<ScanCell> twins = board;
    // Fills the empty cell with a 4, the twin of the uncovered 4 in cell 1.
    twins[3] = {4, 1, 0, 1, false};
    EXPECT_TRUE(CanMergeAny(Variant::Door, twins, open, {}));
    // A stash item, gold, the farm's cow and its guided taps.
    EXPECT_TRUE(CanMergeAny(Variant::Egg, board, open, {1, 0, 0}));
    std::vector<ScanCell> gold = board;
    // Id 28 occurs once, so no pair is involved: the gold type of an open, uncovered cell is
    // enough by itself.
    gold[3] = {28, 1, 0, kGoldType, false};
    EXPECT_TRUE(CanMergeAny(Variant::Egg, gold, open, {}));
    EXPECT_TRUE(CanMergeAny(Variant::Farm, board, open, {0, 0, 1}));
    EXPECT_TRUE(CanMergeAny(Variant::Farm, board, open, {0, 1, 0}));
    // Both counts that were each enough on the farm are set here, and the egg board ignores them.
    EXPECT_FALSE(CanMergeAny(Variant::Egg, board, open, {0, 1, 1})) << "no cow off the farm";
    // The door item is no action.
    std::vector<ScanCell> door = board;
    // The door is open, uncovered and without a twin, like the gold item above, yet it must not
    // count, or a stuck door board would look playable.
    door[3] = {0, 1, 0, doortype::Door, false};
    EXPECT_FALSE(CanMergeAny(Variant::Door, door, open, {}));
}

// The middle point steers the curve without lying on it: at t = 0.5 the weights are 0.25, 0.5 and
// 0.25, so x = 25 + 50 + 0 = 75 and y = 0.5 * 200 = 100, half the height of p2.
TEST(MergeMoveRules, TheRewardItemRisesAndDropsIntoItsCell) {
    const engine::Vector3 p1{100, 0, 0}, p2{100, 200, 0}, p3{0, 0, 0};
    const engine::Vector3 mid = QuadraticArc(p1, p2, p3, 0.5f);
    EXPECT_FLOAT_EQ(mid.x, 75.0f);
    EXPECT_FLOAT_EQ(mid.y, 100.0f);
    // At both ends the other weights are zero, so the item lands exactly on its cell and exact
    // equality can be asked for.
    EXPECT_EQ(QuadraticArc(p1, p2, p3, 1.0f), p3);
    EXPECT_EQ(QuadraticArc(p1, p2, p3, 0.0f), p1);
    // A zero second argument means the time is worked out from the first, 500 giving 0.5; a
    // nonzero one is returned as given.
    EXPECT_FLOAT_EQ(StashFlightTime(500, 0), 0.5f);
    EXPECT_FLOAT_EQ(StashFlightTime(500, 0.2f), 0.2f);
}

}  // namespace
}  // namespace tessavel::mergeboard
