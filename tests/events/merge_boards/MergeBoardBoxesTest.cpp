// Where a new item lands and what the box button hands out: the egg's first good cell beside a
// light but not a heavy cover, the door's random choice by id, then by type, then the first free
// cell, the dispense order and the shown count; on composed boards the box taps (stash runs first,
// then boxes, then the rest), the empty-handed offers, the door's refusal, the farm's plots with
// their stash flights, generators that find only covered cells, and the jump list.
#include "BoardFixture.h"
#include "events/merge_boards/MergeBoardBoxes.h"
#include "events/merge_boards/door/OpenDoorMergeView.h"
#include "events/merge_boards/egg/EasterMergeView.h"
#include "events/merge_boards/farm/NewMergeView.h"
#include "framework/TimeUtility.h"
#include "home/HomePanelServices.h"
#include "framework/ui/CountAnim.h"
#include "gameui/rewards/RewardContent.h"

namespace tessavel::testing {
namespace {

using mergeboard::Dispense;

// An open cell without a cover by default. Unlock is true whatever the area, so the rule tests
// close a cell through its area number alone.
NewMergeCellData Cell(int id, int cover = 0, int area = 1) {
    NewMergeCellData c;
    c.AreaId = area;
    c.CoverCount = cover;
    c.ItemId = id;
    c.Unlock = true;
    return c;
}

// A draw that always answers the given index (clamped by the caller's range).
mergeboard::Draw Fixed(int k) {
    // Takes the place of the random choice, so results can be repeated. With k = 1 and n = 2 it
    // answers 1, with n = 1 it answers 0. It needs n of at least 1, since 0 would give -1.
    return [k](int n) { return std::min(k, n - 1); };
}

// Cells 0 and 47 are the only free ones, and cell 1 beside cell 0 holds id 1. While its cover is 0
// or 1, cell 0 counts as good and wins although it comes later in the list. With cover 2 no cell
// is good, and the first free one, 47, is taken.
TEST(MergeBoardBoxRules, TheEggTakesTheFirstGoodCellBesideALightCoverButNotAHeavyOne) {
    struct Case {
        int coverOnCellOne;
        int expected;
    };
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{2, 47}}) {
        // Id 5 fills all the other cells, so that cell 47 has no neighbour that could make it a
        // good cell.
        std::vector<NewMergeCellData> cells(48, Cell(5));
        cells[47] = Cell(-1);
        cells[0] = Cell(-1);
        cells[1] = Cell(1, c.coverOnCellOne);
        const std::vector<int> free = mergeboard::FreeCellsInSearchOrder(cells, mergeboard::kEggGrid, 1);
        ASSERT_EQ(free, (std::vector<int>{47, 0})) << "the top row comes first";
        EXPECT_EQ(mergeboard::FirstGoodPosition(free, cells, mergeboard::kEggGrid, 1), c.expected)
            << "cover " << c.coverOnCellOne;
    }
}

TEST(MergeBoardBoxRules, TheFreeCellTestRefusesCoversItemsAndClosedAreas) {
    // One cell for each reason to be refused: 1 has a cover, 2 holds an item, 3 is in area 2.
    // Cells 0 and 4 are free in any case.
    const std::vector<NewMergeCellData> cells{Cell(-1), Cell(-1, 1), Cell(3), Cell(-1, 0, 2), Cell(-1)};
    EXPECT_EQ(mergeboard::FreeCellsInIndexOrder(cells, 1), (std::vector<int>{0, 4}));
    // With area 2 open as well, cell 3 joins the list in its place by index.
    EXPECT_EQ(mergeboard::FreeCellsInIndexOrder(cells, 2), (std::vector<int>{0, 3, 4}));
}

TEST(MergeBoardBoxRules, TheDoorChoosesByIdThenByTypeThenTheFirstFreeCell) {
    // A 5 × 5 room: ids 10 and 11 share a type, 20 is of another.
    auto typeOf = [](int id) { return id >= 20 ? 2 : 1; };
    // Cells 12 and 13 are neighbours in the middle row, and 0 and 1 in the bottom one.
    const mergeboard::Grid room{5, 5};
    struct Case {
        const char* what;
        int neighbourOf12;  // the item right of cell 12 (cell 13)
        int neighbourOf0;   // the item right of cell 0 (cell 1)
        // Matters only when several cells are equally good.
        int draw;
        int expected;
    };
    // Item 10 is being placed. In the first case cell 12 has the same type beside it (11) and cell
    // 0 the same id (10), so 0 wins. With 11 beside both, the choice is between 12 and 0 in that
    // order, and draw 0 or 1 picks one of them. With 20 beside both nothing matches, and 24 is
    // simply first.
    const Case cases[] = {
        {"the same id beats the same type", 11, 10, 0, 0},
        {"two same-type cells: the first draw", 11, 11, 0, 12},
        {"two same-type cells: the second draw", 11, 11, 1, 0},
        {"the same type when no id matches", 11, 20, 0, 12},
        {"nothing alike: the first free cell", 20, 20, 0, 24},
    };
    for (const Case& c : cases) {
        // 30 belongs to the other type, so the filling can never count as a match for item 10.
        std::vector<NewMergeCellData> cells(25, Cell(30));
        for (int i : {24, 12, 0}) cells[size_t(i)] = Cell(-1);
        cells[13] = Cell(c.neighbourOf12);
        cells[1] = Cell(c.neighbourOf0);
        const std::vector<int> free = mergeboard::FreeCellsInSearchOrder(cells, room, 1);
        // The search starts at the top row. No two of these cells touch, so each is judged by its
        // own neighbours.
        ASSERT_EQ(free, (std::vector<int>{24, 12, 0}));
        EXPECT_EQ(mergeboard::GetAvaliableIndex(free, cells, room, 10, typeOf, Fixed(c.draw)), c.expected) << c.what;
    }
}

TEST(MergeBoardBoxRules, StashRunsComeFirstThenBoxesThenTheRestAndTheCountLeavesPendingRewardsOut) {
    struct Case {
        size_t first, second, stash;
        int boxes;
        Dispense expected;
    };
    // The numbers are the first list, the second list, the stash and the boxes. Each case removes
    // what won the one before: a waiting run beats a box, a box beats the second list, and the
    // stash itself is used only when both lists are empty.
    const Case cases[] = {{1, 2, 3, 5, Dispense::FirstList}, {0, 2, 2, 1, Dispense::Box},
                          {0, 2, 2, 0, Dispense::SecondList}, {0, 0, 1, 0, Dispense::Stash},
                          {0, 0, 0, 0, Dispense::Nothing}};
    for (const Case& c : cases)
        EXPECT_EQ(mergeboard::NextDispense(c.first, c.second, c.stash, c.boxes), c.expected)
            << c.first << " " << c.second << " " << c.stash << " " << c.boxes;
    // Boxes plus stash minus pending rewards: 2 + 5 - 3 = 4. With 2 stashed and 3 pending the
    // stash part would be negative and counts as zero, which leaves the 2 boxes.
    EXPECT_EQ(mergeboard::ShownBoxCount(2, 5, 3), 4);
    EXPECT_EQ(mergeboard::ShownBoxCount(2, 2, 3), 2);
    EXPECT_EQ(mergeboard::ShownBoxCount(0, 0, 0), 0);
}

// ---- Composed boards -------------------------------------------------------------------------------

class EggBoxTest : public MergeBoardTest {
protected:
    // Sets up an event that still runs for a day and a player past the first item, so that no
    // tutorial or daily pop-up gets in the way. Tests that need either one change these values
    // before opening the board.
    EggBoxTest() : MergeBoardTest(20002, 48, 48) {
        for (const char* name : {MergeBoardPanel::kBuyBoxPanel, MergeBoardPanel::kProgressGiftPanel,
                                 MergeBoardPanel::kIgnoreTouchPanel})
            engine::AssetStore::Instance().RegisterTemplate(
                std::string("Main/") + name, [name](engine::Transform* parent) { return BuildStandIn(parent, name); });
        SetEventEnd(LoopActivityManager::NowMs() + 24 * kHourMs);
        // Level 0 would make the next box the player's very first item, which has its own
        // handling.
        Merge().SetLevelIndex(3);
        // The day's pass pop-up already seen: the board opens alone.
        Merge().SetLastShowProgressGiftTime(TimeUtility::GetTodayStartTimestamp());
    }
    static void SetEventEnd(std::int64_t end) {
        // Works on a copy of the current record with only the end changed, then hands the copy
        // over. A record must already exist, since it is read without a test.
        auto schedule = std::make_unique<LoopActivitySaveData>(*LoopActivityManager::Instance().record());
        schedule->EndTime = end;
        LoopActivityManager::Instance().SetRecordForTests(std::move(schedule));
    }
    // Everything occupied by id 30 except the given empty cells.
    static void OnlyEmpty(std::initializer_list<int> empty) {
        // Writes items only and leaves covers and areas alone. The tests call it before Open(), so
        // that the views are built from the result.
        for (auto& c : Merge().GetCells()) c.ItemId = 30;
        for (int i : empty) Raw(i).ItemId = -1;
    }
    // Looks up the lowest id from 2 on whose type is 1 and gives -1 if the table has none.
    int NormalId() const {
        // Not 1: a stashed 1 goes back to the boxes.
        for (int id = 2; id <= 33; ++id)
            if (newmerge::ItemType(20002, id) == 1) return id;
        return -1;
    }
    EasterMergeView* Open() {
        EasterMergeView* board = OpenAs<EasterMergeView>("EasterMergeView");
        // Always drawing the first candidate makes the landing cell predictable.
        if (board) board->draw = Fixed(0);
        Advance(0.6f);
        return board;
    }
    // A tap locks the board for a while, so this first waits until touch is back. The step after
    // the click lets the board react before the test looks at the record.
    void Tap(MergeBoardPanel* board) {
        StepUntil([board] { return board->CanTouchAndDrag(); }, 2.0f);
        board->ClickBox();
        Step();
    }
};

TEST_F(EggBoxTest, StashedRunsComeOutBeforeTheBoxWhichComesBeforeTheRest) {
    const int normal = NormalId();
    ASSERT_GE(normal, 0);
    // Four free cells for four taps, all in the top row, which is searched from left to right.
    OnlyEmpty({42, 43, 44, 45});
    Merge().SetBoxCount(1);
    // The two equal items form a run and go to the first list. The single 30 has no partner and
    // has to wait until the boxes are spent.
    Merge().AddSaveCellData(mergeboard::ParkedRecord(normal), false);
    Merge().AddSaveCellData(mergeboard::ParkedRecord(normal), false);
    Merge().AddSaveCellData(mergeboard::ParkedRecord(30), false);
    EasterMergeView* board = Open();
    ASSERT_TRUE(board);
    EXPECT_EQ(board->boxFirstList().size(), 2u);
    // Two taps hand out the run, the third spends the box and gives id 1, and the fourth gives the
    // 30. The box count therefore drops only at the third tap: 1, 1, 0, 0.
    const int expected[] = {normal, normal, 1, 30};
    const int boxesAfter[] = {1, 1, 0, 0};
    for (int k = 0; k < 4; ++k) {
        Tap(board);
        EXPECT_EQ(Raw(42 + k).ItemId, expected[k]) << "tap " << k << " fills the next top-row cell";
        EXPECT_EQ(Merge().BoxCount(), boxesAfter[k]) << "tap " << k;
    }
    EXPECT_EQ(Merge().GetSaveCellDataCount(), 0);
}

TEST_F(EggBoxTest, AStashEntryTakenElsewhereIsNotHandedOutAgain) {
    const int normal = NormalId();
    OnlyEmpty({42, 43, 44});
    Merge().SetBoxCount(1);
    Merge().AddSaveCellData(mergeboard::ParkedRecord(normal), false);
    Merge().AddSaveCellData(mergeboard::ParkedRecord(normal), false);
    EasterMergeView* board = Open();
    ASSERT_TRUE(board);
    ASSERT_EQ(board->boxFirstList().size(), 2u);
    // The board built its list of two as it opened. Taking one from the stash behind its back
    // leaves that list one entry too long.
    Merge().RemoveFirstSaveCellData();
    Tap(board);
    Tap(board);
    EXPECT_EQ(Raw(42).ItemId, normal);
    // An entry has to be looked up in the stash again before it is handed out, otherwise the item
    // would be given twice.
    EXPECT_EQ(Raw(43).ItemId, 1) << "the list's second entry is gone from the stash: the box comes next";
    EXPECT_EQ(Merge().BoxCount(), 0);
    EXPECT_EQ(Merge().GetSaveCellDataCount(), 0);
}

TEST_F(EggBoxTest, TheBoxLandsOnTheFirstGoodCellCountsDownAndAnnouncesTheFirstItem) {
    // Cell 47 comes first in the search, but cell 0 has a matching item under a light cover beside
    // it and wins.
    OnlyEmpty({47, 0});
    Raw(1).ItemId = 1;
    Raw(1).CoverCount = 1;
    Merge().SetBoxCount(3);
    // Only at level 0 does a box count as the first item and raise the level to 1.
    Merge().SetLevelIndex(0);
    EasterMergeView* board = Open();
    ASSERT_TRUE(board);
    Tap(board);
    EXPECT_EQ(Raw(0).ItemId, 1);
    EXPECT_EQ(Raw(47).ItemId, -1);
    EXPECT_EQ(Merge().BoxCount(), 2);
    EXPECT_EQ(Merge().LevelIndex(), 1) << "the very first item";
    // Tap() ran one step after the click, so one kDt of the 0.1 s lock is already used up and is
    // added back here.
    EXPECT_FLOAT_EQ(board->lockLeft() + kDt, 0.1f) << "the tutorial is done";
    // The count on the button runs to its new value, so the text is read only once it has settled.
    Advance(1.0f);
    EXPECT_EQ(board->_boxCountText->text(), "2");
}

TEST_F(EggBoxTest, EmptyHandedTheTapOffersTheShopWhileTheEventRunsAndNothingAfter) {
    // One cell stays free, so a full board cannot be the reason that nothing is placed.
    OnlyEmpty({5});
    Merge().SetBoxCount(0);
    EasterMergeView* board = Open();
    ASSERT_TRUE(board);
    // Without boxes or stash the button shows the shop icon in place of the count.
    EXPECT_TRUE(board->_buyBoxIcon->activeSelf());
    EXPECT_FALSE(board->_boxCountTrans->activeSelf());
    Tap(board);
    EXPECT_TRUE(StepUntil([] { return Shown(MergeBoardPanel::kBuyBoxPanel); }, 1.0f));
    EXPECT_EQ(Raw(5).ItemId, -1);
    // The shop has to be closed, or the check after the second tap would find the old panel.
    UIManager::Instance().RemovePanel(MergeBoardPanel::kBuyBoxPanel, {}, false);
    ASSERT_TRUE(StepUntil([] { return !Shown(MergeBoardPanel::kBuyBoxPanel); }, 1.0f));
    // An end one millisecond ago is enough for the event to count as over.
    SetEventEnd(LoopActivityManager::NowMs() - 1);
    Tap(board);
    Advance(0.3f);
    EXPECT_FALSE(Shown(MergeBoardPanel::kBuyBoxPanel)) << "the event is over";
    EXPECT_EQ(Raw(5).ItemId, -1);
}

TEST_F(EggBoxTest, TheTapThatEmptiesEverythingOpensThePassOnceADayAndTheShopAfterIt) {
    // Two free cells, so the board is not full after the tap and only the empty button can cause
    // what follows.
    OnlyEmpty({5, 6});
    Merge().SetBoxCount(1);
    EasterMergeView* board = Open();
    ASSERT_TRUE(board);
    Tap(board);
    EXPECT_EQ(Merge().BoxCount(), 0);
    ASSERT_TRUE(StepUntil([] { return Shown(MergeBoardPanel::kProgressGiftPanel); }, 1.0f));
    // The start of today is stored as the mark, so the same day does not open the pass by itself a
    // second time.
    EXPECT_EQ(Merge().LastAutoShowBuyBoxTime(), TimeUtility::GetTodayStartTimestamp());
    // The pass panel runs its close action when the player closes it.
    UIPanel* pass = UIManager::Instance().GetPanel(MergeBoardPanel::kProgressGiftPanel);
    ASSERT_TRUE(pass && pass->CloseCallback);
    // The callback is moved out before the panel is removed, because the panel and its member may
    // be gone afterwards. It is then run by hand, as the player's closing of the panel would do.
    auto closed = std::move(pass->CloseCallback);
    UIManager::Instance().RemovePanel(MergeBoardPanel::kProgressGiftPanel, {}, false);
    closed();
    EXPECT_TRUE(StepUntil([] { return Shown(MergeBoardPanel::kBuyBoxPanel); }, 1.0f)) << "the shop follows";
    EXPECT_TRUE(Merge().HaveShowSaveOverBuyBox());
}

TEST_F(EggBoxTest, NoFreeCellSpendsNothing) {
    OnlyEmpty({});
    Raw(7).ItemId = -1;
    // The one empty cell has a cover, so for a box there is no free cell at all.
    Raw(7).CoverCount = 1;
    Merge().SetBoxCount(2);
    EasterMergeView* board = Open();
    ASSERT_TRUE(board);
    Tap(board);
    EXPECT_EQ(Merge().BoxCount(), 2);
    EXPECT_EQ(Raw(7).ItemId, -1);
    // Asked right after the tap, when even a short lock would still be running.
    EXPECT_TRUE(board->CanTouchAndDrag()) << "no lock for a refused tap";
}

TEST_F(EggBoxTest, AGeneratorPlacesNothingWhenEveryEmptyCellIsCoveredOrClosed) {
    // Each of the two empty cells is refused for its own reason: 10 for a cover, 11 for an area
    // that is not open.
    OnlyEmpty({10, 11});
    Raw(10).CoverCount = 1;
    Raw(11).AreaId = 2;
    EasterMergeView* board = Open();
    ASSERT_TRUE(board);
    // This test looks only at the views and finds an empty one, so the placing must check covers
    // and areas for itself and cope with finding no cell.
    ASSERT_TRUE(board->HaveBlankCell()) << "the tap's own test sees an empty view";
    board->ItemGenerateItem(board->newMergeItems[0].get(), 2);
    EXPECT_EQ(Raw(10).ItemId, -1);
    EXPECT_EQ(Raw(11).ItemId, -1);
    // With its area open again, cell 11 is the only valid place and takes the item.
    Raw(11).AreaId = 1;
    board->ItemGenerateItem(board->newMergeItems[0].get(), 2);
    EXPECT_EQ(Raw(11).ItemId, 2);
}

TEST_F(EggBoxTest, TwoQueuedJumpsAndOneFreeCellLetOneJumpAndTheMarkerGoesWithTheLastCount) {
    OnlyEmpty({20});
    // Cell 9 is the source that both waiting items came from. Its count says how many of them are
    // still to jump.
    Raw(9).WaitJumpCount = 2;
    Merge().AddAutoJumpCellData(mergeboard::ParkedRecord(6));
    // Added last, so 7 is at the front of the queue and jumps before 6.
    Merge().AddAutoJumpCellData(mergeboard::ParkedRecord(7));
    UIManager::Instance().ShowPanel("HelpGameUIPanel", {}, false);
    EasterMergeView* board = Open();
    ASSERT_TRUE(board);
    MergeItemView* source = board->newMergeItems[9].get();
    ASSERT_TRUE(source->transform()->Find(MergeBoardPanel::kWaitJumpName)) << "marked as the board opens";
    Advance(0.5f);
    EXPECT_EQ(Raw(20).ItemId, 7) << "the front entry jumps";
    // One free cell allows one jump. The second item must stay in the queue and the marker on its
    // source, with the count down from 2 to 1.
    EXPECT_EQ(Merge().GetAutoJumpCellDataCount(), 1) << "the other waits for a cell";
    EXPECT_EQ(Raw(9).WaitJumpCount, 1);
    EXPECT_TRUE(source->transform()->Find(MergeBoardPanel::kWaitJumpName));
    // Emptying a cell on the open board is enough to let the waiting item go, without another tap.
    board->newMergeItems[33]->ItemInit();
    Advance(0.5f);
    EXPECT_EQ(Raw(33).ItemId, 6);
    EXPECT_EQ(Merge().GetAutoJumpCellDataCount(), 0);
    EXPECT_EQ(Raw(9).WaitJumpCount, 0);
    EXPECT_FALSE(source->transform()->Find(MergeBoardPanel::kWaitJumpName)) << "back in the pool";
}

TEST_F(EggBoxTest, TheCounterLeavesPendingPassRewardsOutAndShowsTheNextItem) {
    const int normal = NormalId();
    OnlyEmpty({42});
    Merge().SetBoxCount(2);
    // Five entries, alternating between two ids. The first and the last added are both the normal
    // id, so that id is at either end of the stash.
    for (int i = 0; i < 5; ++i) Merge().AddSaveCellData(mergeboard::ParkedRecord(normal + (i % 2)), false);
    Merge().SetProgressAwardCount(3);
    EasterMergeView* board = Open();
    ASSERT_TRUE(board);
    // 2 boxes + 5 stashed - 3 pending = 4.
    EXPECT_EQ(board->_boxCountText->text(), "4");
    Merge().SetProgressAwardCount(6);
    // Setting the pending count does not refresh the button by itself here. The event makes the
    // board read the record again, and the second after it lets the number settle.
    EventManager::Instance().FireNameEvent(EventName::UpdateNewMergeItemCount);
    Advance(1.0f);
    EXPECT_EQ(board->_boxCountText->text(), "2") << "more pending than stashed: the boxes alone";
    EXPECT_EQ(board->boxIconId(), 1) << "boxes left: the box's item comes next";
    // With no box left the icon has to change to the item that the stash would give next.
    Merge().SetBoxCount(0);
    EventManager::Instance().FireNameEvent(EventName::UpdateNewMergeItemCount);
    EXPECT_EQ(board->boxIconId(), normal) << "no box: the stash's next entry";
}

TEST_F(EggBoxTest, BoughtBoxesPulseTheIconAndCountUpAndThePadlockOnlyShows) {
    OnlyEmpty({42});
    Merge().SetBoxCount(1);
    EasterMergeView* board = Open();
    ASSERT_TRUE(board);
    // The record goes from 1 to 6 in silence, so that the event with the 5 bought boxes is what
    // starts the animation.
    Merge().UpdateBoxCountWithoutNotify(6);
    EventManager::Instance().FireValueEvent(EventName::NewMergeReceiveBox, 5);
    Advance(0.2f);
    EXPECT_GT(board->_boxIconImage->transform()->localScale().x, 0.9f) << "growing towards 1.2";
    // The pulse is over by now: the icon rests at 0.78 and the text has counted up to the record's
    // 6.
    Advance(1.2f);
    EXPECT_NEAR(board->_boxIconImage->transform()->localScale().x, 0.78f, 1e-3);
    EXPECT_EQ(board->_boxCountText->text(), "6");
    board->UpdateBoxBtnLocked(true);
    ASSERT_TRUE(board->boxBtnLockAnim());
    EXPECT_TRUE(board->boxBtnLockAnim()->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(board->boxBtnLockAnim()->transform()->localScale().x, 1.2f);
    board->UpdateBoxBtnLocked(false);
    EXPECT_FALSE(board->boxBtnLockAnim()->gameObject()->activeSelf());
    Tap(board);
    EXPECT_EQ(Raw(42).ItemId, 1) << "the padlock does not refuse";
}

TEST_F(EggBoxTest, AnEggFliesIntoItsContainerWhichHoldsItFromTheStart) {
    // The ids come from the item table: the first of the container type and the first of type 0.
    int container = -1, egg = -1;
    for (int id = 1; id <= 33; ++id) {
        if (container < 0 && newmerge::ItemType(20002, id) == EasterMergeItem::kContainerType) container = id;
        if (egg < 0 && newmerge::ItemType(20002, id) == 0) egg = id;
    }
    ASSERT_GE(container, 0);
    ASSERT_GE(egg, 0);
    OnlyEmpty({});
    Raw(5).ItemId = egg;
    Raw(9).ItemId = container;
    // A count left over from before, to show that filling the container sets it back to 0.
    Raw(9).GetAwardCount = 2;
    Merge().AddNewUnlockId(container + 1);
    RegisterRewardTemplates(engine::AssetStore::Instance(), false);
    EasterMergeView* board = Open();
    ASSERT_TRUE(board);
    // The egg leaves cell 5 and the container in cell 9 becomes the next id, both in the record at
    // once. Only the view waits for the flight, so closing the board on the way loses nothing.
    board->ItemFlyTo(5, 9);
    EXPECT_EQ(Raw(5).ItemId, -1);
    EXPECT_EQ(Raw(9).ItemId, container + 1) << "saved before the flight lands";
    EXPECT_TRUE(Raw(9).HaveContainInfo);
    EXPECT_EQ(Raw(9).GetAwardCount, 0);
    // Touch is held off while the record is already ahead of the picture.
    EXPECT_TRUE(Shown(MergeBoardPanel::kIgnoreTouchPanel));
    Advance(0.6f);
    EXPECT_EQ(board->newMergeItems[9]->GetId(), container + 1);
    EXPECT_FALSE(Shown(MergeBoardPanel::kIgnoreTouchPanel));
    EXPECT_TRUE(board->newMergeItems[9]->transform()->Find("ani_getmergeitem")) << "the landing sparkles";
    Advance(1.1f);
    EXPECT_FALSE(board->newMergeItems[9]->transform()->Find("ani_getmergeitem")) << "gone after a second";
}

class DoorBoxTest : public MergeBoardTest {
protected:
    DoorBoxTest() : MergeBoardTest(20001, 25, 25) {
        engine::AssetStore::Instance().RegisterTemplate(
            std::string("Main/") + MergeBoardPanel::kSingleHandGuide,
            [](engine::Transform* parent) { return BuildStandIn(parent, MergeBoardPanel::kSingleHandGuide); });
        // Key level 6 opens area 2 and key level 9 opens area 3, so level 5 opens nothing.
        Merge().SetAreaUnlockForTests(std::make_unique<NewMergeManager::AreaUnlockTable>(
            NewMergeManager::AreaUnlockTable{{6, 2}, {9, 3}}));
    }
};

TEST_F(DoorBoxTest, ADoorReadyToOpenRefusesTheBoxWhateverTheCount) {
    for (auto& c : Merge().GetCells()) c.ItemId = 30;
    Raw(3).ItemId = -1;
    // Id 0 is the door. It stands on the board while cell 3 stays free, so a refused box cannot be
    // put down to a full board.
    Raw(12).ItemId = 0;
    Merge().SetBoxCount(4);
    // Exactly a key level, which makes the door ready to open.
    Merge().SetLevelIndex(6);
    OpenDoorMergeViewBase* board = OpenAs<OpenDoorMergeViewBase>(OpenDoorMergeView::kPanelName);
    ASSERT_TRUE(board);
    // The hand that points at the door is taken away, so the refusal has to come from the board's
    // own check.
    UIManager::Instance().RemovePanel(MergeBoardPanel::kSingleHandGuide, {}, false);
    Advance(1.0f);
    board->ClickBox();
    EXPECT_EQ(Merge().BoxCount(), 4);
    EXPECT_EQ(Raw(3).ItemId, -1);
    EXPECT_FALSE(board->CanTouchAndDrag()) << "locked for the hand on the door";
    Merge().SetLevelIndex(5);
    // The refused tap locked the board, and the second tap must come after that lock has run out.
    Advance(1.0f);
    board->ClickBox();
    EXPECT_EQ(Merge().BoxCount(), 3) << "the door cannot open yet: the box is spent";
    EXPECT_EQ(Raw(3).ItemId, 1);
    // The spent box is also counted for the current stage. The refused tap did not count.
    EXPECT_EQ(Merge().CurrStageUseMagnetWandCount(), 1);
}

class FarmBoxTest : public MergeBoardTest {
protected:
    FarmBoxTest() : MergeBoardTest(20000, 49, 49) {}
};

TEST_F(FarmBoxTest, ThreePlotsAndOneFreeCellSendTwoItemsToTheStashAtOnceAndFlyThemAfter) {
    for (auto& c : Merge().GetCells()) c.ItemId = 30;
    // One free cell for three items: one is placed and the other two have to go to the stash.
    Raw(8).ItemId = -1;
    Merge().SetEarthCount(3);
    Merge().SetBoxCount(2);
    Merge().SetLevelIndex(3);
    NewMergeView* board = OpenAs<NewMergeView>(NewMergeView::kPanelName);
    ASSERT_TRUE(board);
    board->draw = Fixed(0);
    Advance(0.6f);
    // The stash is empty at first, so its button is hidden and has to appear before anything can
    // fly to it.
    ASSERT_FALSE(board->_saveCellBtn->gameObject()->activeSelf());
    board->ClickBox();
    EXPECT_EQ(Merge().BoxCount(), 1) << "spent at the tap";
    EXPECT_FLOAT_EQ(board->lockLeft(), 1.0f);
    Advance(0.25f);
    // 0.25 s after the tap, just short of the 0.3 s. The next 0.1 s goes past it.
    EXPECT_EQ(Raw(8).ItemId, -1) << "the plots give after 0.3 s";
    Advance(0.1f);
    EXPECT_EQ(Raw(8).ItemId, 1);
    // Both items are saved before a flight begins, so the flights are only for show.
    EXPECT_EQ(Merge().GetSaveCellDataCount(), 2) << "parked when decided, not when the flights land";
    EXPECT_TRUE(board->_saveCellBtn->gameObject()->activeSelf());
    auto flying = [&] { return Named(board->_flyItemRoot.get(), "FlyItem", true); };
    EXPECT_EQ(flying(), 0) << "the stash button appears first";
    // About 0.75 s after the tap the first item is in the air, and 0.1 s later the second. They
    // start one after the other.
    Advance(0.4f);
    EXPECT_EQ(flying(), 1);
    Advance(0.1f);
    EXPECT_EQ(flying(), 2);
    // Closed mid-flight: the stash keeps both.
    board->ClosePanel();
    // Closing cuts both flights short, and the stash must still hold exactly two, neither fewer
    // nor counted again.
    ASSERT_TRUE(StepUntil([] { return !Shown(NewMergeView::kPanelName); }, 2.0f));
    EXPECT_EQ(Merge().GetSaveCellDataCount(), 2);
}

TEST_F(FarmBoxTest, BoughtBoxesFlyToTheBuyButtonFromTheLeft) {
    engine::AssetStore::Instance().RegisterTemplate(
        "Main/FinishGetNewMergeBoxUIPanel",
        [](engine::Transform* parent) { return BuildStandIn(parent, "FinishGetNewMergeBoxUIPanel"); });
    NewMergeView* board = OpenAs<NewMergeView>(NewMergeView::kPanelName);
    ASSERT_TRUE(board);
    std::optional<NewMergeGetBoxStruct> heard;
    // The handler is kept in a variable because the same one is needed to unregister it at the
    // end. It writes to a local, so it must not stay registered after the test returns.
    EventManager::ValueHandler<NewMergeGetBoxStruct> hear =
        Callback<const NewMergeGetBoxStruct&>::From([&](const NewMergeGetBoxStruct& s) { heard = s; });
    EventManager::Instance().RegisterEvent(EventName::FinishGetNewMergeBoxEndPosition, hear);
    EventManager::Instance().FireValueEvent(EventName::NewMergeReceiveBox, 5);
    ASSERT_TRUE(StepUntil([&] { return heard.has_value(); }, 1.0f));
    EXPECT_EQ(heard->Count, 5);
    // The boxes start 250 units to the left of the target, which is the box button.
    EXPECT_FLOAT_EQ(heard->StartOffset.x, -250.0f);
    EXPECT_EQ(heard->Target.get(), board->_boxBtn->transform());
    EXPECT_FALSE(heard->InSaveData);
    EventManager::Instance().UnRegisterEvent(EventName::FinishGetNewMergeBoxEndPosition, hear);
}

TEST_F(FarmBoxTest, AGeneratorTakesAnyEmptyView) {
    for (auto& c : Merge().GetCells()) c.ItemId = 30;
    Raw(8).ItemId = -1;
    // Even a cover of 2 does not keep the item out. The egg board's generator leaves a covered
    // cell alone.
    Raw(8).CoverCount = 2;
    NewMergeView* board = OpenAs<NewMergeView>(NewMergeView::kPanelName);
    ASSERT_TRUE(board);
    // The cell is empty in its view, and that is the only thing this generator asks for.
    board->BoxGenerateItem(board->newMergeItems[0].get(), 13);
    EXPECT_EQ(Raw(8).ItemId, 13) << "the farm's generator does not look at covers";
}

}  // namespace
}  // namespace tessavel::testing
