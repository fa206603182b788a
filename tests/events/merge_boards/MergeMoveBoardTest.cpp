// Moves, swaps and merges on boards built like the shipped ones: the icons and the record after a
// move, a swap with a bubble, two top items and a merge (jump counts summed off the farm), the
// reward count travelling with its item; the egg into an empty container; the covers a merge takes
// (its own, a neighbour's second, none across a row end or in a locked area, the egg's eggs freed
// at once, the second door board's bulk removal); the follow-ups (the farm's level 12 leaving
// after its reward only when not new, the big-gold tutorial once); taps (selection, the locked
// area's notice, gold, eggs, the door); reward lists paid a tap at a time; the removal owned by
// the board; the merge lights; the stash flights' length.
#include "MoveFixture.h"
#include "events/merge_boards/MergeBoardMoveRules.h"
#include "events/merge_boards/door/OpenDoorMergeView.h"

#include <algorithm>

#include "engine/render/Texture.h"
#include "framework/widgets/ImageWidgets.h"

namespace tessavel::testing {
namespace {

// The names under which the two recording boards are registered. They are also used to open and
// remove the panels and, in the case tables, to choose the board.
constexpr const char* kFarmName = "RecordingFarm";
constexpr const char* kEggName = "RecordingEgg";

// Registers a farm and an egg board that write down their calls, whatever the theme, so a table
// can run the same case on both. The default theme and 49 cells are the farm's; derived fixtures
// pass their own.
class MoveBoardTest : public MergeBoardTest {
protected:
    explicit MoveBoardTest(int theme = 20000, int cells = 49) : MergeBoardTest(theme, cells, cells) {
        RegisterRecordingBoard<RecordingFarm, NewMergeItem>(kFarmName, mergeboard::kFarmGrid);
        RegisterRecordingBoard<RecordingEgg, EasterMergeItem>(kEggName, mergeboard::kEggGrid);
        // Both panels are opened by boards during these tests and need a template to be shown. The
        // name is captured by value, since the loop variable is gone by the time a template is
        // built.
        for (const char* name : {"NewMergeForceGuideUIPanel", "SingleHandGuideUIPanel"})
            engine::AssetStore::Instance().RegisterTemplate(
                std::string("Main/") + name,
                [name](engine::Transform* parent) { return BuildStandIn(parent, name); });
        // An empty board unless a case says otherwise.
        for (int i = 0; i < cells; ++i) Raw(i).ItemId = -1;
    }
    // Gives write access to the item table so that a test can set rewards or mark an item as the
    // highest. The id must exist, as the pointer is followed unchecked. A change applies to the
    // table itself, so boards opened later in the test see it too.
    static NewMergeItemData& Row(int id) {
        return const_cast<NewMergeItemData&>(*Merge().GetMergeItemData(id));
    }
    // Replaces the item's whole reward list, one entry with a count of 1 for each id. The length
    // matters as much as the ids: it decides on which tap the item is used up.
    static void Rewards(int id, std::vector<int> ids) {
        std::vector<ItemData> list;
        for (int each : ids) list.push_back({each, 1, 0});
        Row(id).Reward = list;
    }
    // The 0.6 s let the opening finish before a test acts on the board. Records should be filled
    // before this call, as the views are built from them; a cell changed later needs its `Init`
    // again.
    template <class B>
    B* OpenBoard(const char* name) {
        B* board = OpenAs<B>(name);
        Advance(0.6f);
        return board;
    }
    // The board owns the view, so the pointer is good only until the panel is removed. Tests that
    // reopen a board fetch it again.
    static MergeItemView* At(MergeBoardPanel* b, int i) { return b->newMergeItems[size_t(i)].get(); }
    static bool Has(const std::vector<std::string>& calls, const std::string& c) {
        return std::find(calls.begin(), calls.end(), c) != calls.end();
    }
};

class EggMoveTest : public MoveBoardTest {
protected:
    // For rules that depend on the egg theme's data, not just on the egg board's class.
    EggMoveTest() : MoveBoardTest(20002, 48) {}
};

// Cell 10 is dropped on cell 11. The row for different ids reads: item 3 with count 2 onto item 5
// with count 1 leaves 5 with count 1 in the first cell and 3 with count 2 in the second. A merge
// starts the count at 0 on both sides, and on the egg board the jumps add up, 1 and 2 giving 3.
TEST_F(MoveBoardTest, ADropMovesSwapsOrMergesAndTheRewardCountGoesWithTheItem) {
    struct Case {
        const char* what;
        const char* board;
        int idA, idB;
        bool bubbleB;
        int jumpA, jumpB;
        int wantA, wantB, wantJumpB;
        int countA, countB, wantCountA, wantCountB;
    };
    // Where both ids are equal, the ids cannot show whether anything moved, so the counts are
    // chosen to differ: the bubble twin's 0 and 1 come out as 1 and 0, the top items' 2 and 1 as 1
    // and 2.
    const Case cases[] = {
        {"move onto an empty cell", kFarmName, 3, -1, false, 0, 0, -1, 3, 0, 2, 0, 0, 2},
        {"swap of different ids", kFarmName, 3, 5, false, 0, 0, 5, 3, 0, 2, 1, 1, 2},
        {"swap with a bubble twin", kFarmName, 5, 5, true, 0, 0, 5, 5, 0, 0, 1, 1, 0},
        {"two top items swap", kFarmName, 12, 12, false, 0, 0, 12, 12, 0, 2, 1, 1, 2},
        {"merge on the farm", kFarmName, 4, 4, false, 0, 0, -1, 5, 0, 2, 1, 0, 0},
        {"egg move keeps the jumps", kEggName, 3, -1, false, 2, 0, -1, 3, 2, 0, 0, 0, 0},
        {"egg merge sums the jumps", kEggName, 4, 4, false, 1, 2, -1, 5, 3, 0, 0, 0, 0},
    };
    // A record whose `Time` lies ahead holds a bubble. An hour is far more than the test takes, so
    // it does not run out midway.
    const std::int64_t later = LoopActivityManager::NowMs() + kHourMs;
    for (const Case& c : cases) {
        const bool farm = std::string(c.board) == kFarmName;
        // Assigning an empty record wipes what the case before left behind, such as jumps or a
        // bubble time. The area is then set back to 1 so that the cell is open.
        Raw(10) = {};
        Raw(10).AreaId = 1;
        Raw(10).ItemId = c.idA;
        Raw(10).WaitJumpCount = c.jumpA;
        Raw(10).GetAwardCount = c.countA;
        Raw(11) = {};
        Raw(11).AreaId = 1;
        Raw(11).ItemId = c.idB;
        Raw(11).Time = c.bubbleB ? later : 0;
        Raw(11).WaitJumpCount = c.jumpB;
        Raw(11).GetAwardCount = c.countB;
        // The two calls return different pointer types, so one branch is cast to the shared base
        // to make the conditional compile.
        MergeBoardPanel* board = farm ? static_cast<MergeBoardPanel*>(OpenBoard<RecordingFarm>(kFarmName))
                                      : OpenBoard<RecordingEgg>(kEggName);
        ASSERT_TRUE(board) << c.what;
        MergeItemView* a = At(board, 10);
        MergeItemView* b = At(board, 11);
        // Fetched before the drop, because the two views exchange their icons during it. Asking
        // afterwards would return the icons already swapped and the checks below would compare a
        // thing with itself.
        engine::RectTransform* iconA = a->childTransform();
        engine::RectTransform* iconB = b->childTransform();
        board->ChangeTwoItem(a, b);
        EXPECT_EQ(Raw(10).ItemId, c.wantA) << c.what;
        EXPECT_EQ(Raw(11).ItemId, c.wantB) << c.what;
        EXPECT_EQ(Raw(11).WaitJumpCount, c.wantJumpB) << c.what;
        EXPECT_EQ(Raw(10).GetAwardCount, c.wantCountA) << c.what;
        EXPECT_EQ(Raw(11).GetAwardCount, c.wantCountB) << c.what;
        EXPECT_EQ(b->childTransform(), iconA) << c.what << ": the dragged icon ends in the target";
        EXPECT_EQ(a->childTransform(), iconB) << c.what;
        EXPECT_EQ(iconA->parent(), b->parentTransform.get()) << c.what;
        EXPECT_TRUE(board->side->activeSelf()) << c.what << ": the frame stands on the target";
        // With equal ids the record alone would not show it, so the view of the first cell is
        // asked: the bubble has to travel with its item.
        if (c.bubbleB) {
            EXPECT_TRUE(a->isHaveAD()) << c.what << ": the bubble moved";
        }
        // The panel takes time to go. Waiting until it is no longer shown makes the next case open
        // a board built from its own records.
        UIManager::Instance().RemovePanel(c.board, {}, false);
        ASSERT_TRUE(StepUntil([&] { return !Shown(c.board); }, 1.0f));
    }
}

// The same drop twice: onto container 22 while empty, the egg is used up and the container becomes
// 23 with its flag set and its count back at 0; onto one that is already full, the two change
// places and the flag moves along with the container.
TEST_F(EggMoveTest, AnEggFillsAnEmptyContainerAndSwapsWithAFullOne) {
    for (bool full : {false, true}) {
        Raw(0).ItemId = 21;
        Raw(0).HaveContainInfo = false;
        Raw(1).ItemId = 22;
        Raw(1).HaveContainInfo = full;
        Raw(1).GetAwardCount = 2;
        // Entered as unlocked beforehand, so turning 22 into 23 is not a first find in this test.
        Merge().AddNewUnlockId(23);
        RecordingEgg* board = OpenBoard<RecordingEgg>(kEggName);
        ASSERT_TRUE(board);
        board->ChangeTwoItem(At(board, 0), At(board, 1));
        if (!full) {
            EXPECT_EQ(Raw(0).ItemId, -1);
            EXPECT_EQ(Raw(1).ItemId, 23);
            EXPECT_TRUE(Raw(1).HaveContainInfo);
            EXPECT_EQ(Raw(1).GetAwardCount, 0) << "the filled container starts its list again";
            // Nothing is left in cell 0, yet its icon node has to be back under its own cell,
            // ready for the next item.
            EXPECT_EQ(At(board, 0)->childTransform()->parent(), At(board, 0)->parentTransform.get());
        } else {
            EXPECT_EQ(Raw(0).ItemId, 22);
            EXPECT_TRUE(Raw(0).HaveContainInfo);
            EXPECT_EQ(Raw(1).ItemId, 21);
        }
        UIManager::Instance().RemovePanel(kEggName, {}, false);
        ASSERT_TRUE(StepUntil([&] { return !Shown(kEggName); }, 1.0f));
    }
}

// A merge takes the last cover from its own cell, but from a neighbour only one of two. On the
// farm's seven columns the target 16 touches 15, 17, 9 and 23: those under two covers go to one,
// while 17, already at one, keeps it. The source, cell 30, lies far away so that it does not
// disturb the counts.
TEST_F(MoveBoardTest, AMergeTakesItsOwnCoverAndOneOfTwoFromEachNeighbourInItsRow) {
    struct Case {
        const char* what;
        const char* board;
        int from, to;
        std::vector<std::pair<int, int>> covers;  // cell, count before
        std::vector<std::pair<int, int>> after;   // cell, count after
        int lockedCell;
    };
    // Cell 13 is the last of the farm's second row (13 = 1 × 7 + 6), so cell 14 follows it in
    // number but starts the next row and keeps both covers. The third and fourth rows use the same
    // target, 8, and differ in the area of cell 9, which decides between 2 and 1 there.
    const Case cases[] = {
        {"own cover and neighbours",
         kFarmName,
         30,
         16,
         {{16, 1}, {15, 2}, {17, 1}, {23, 2}, {9, 2}},
         {{16, 0}, {15, 1}, {17, 1}, {23, 1}, {9, 1}},
         -1},
        {"the last column does not reach the next row",
         kFarmName,
         30,
         13,
         {{14, 2}, {12, 2}},
         {{14, 2}, {12, 1}},
         -1},
        {"a locked area keeps its covers", kEggName, 30, 8, {{9, 2}, {7, 2}}, {{9, 2}, {7, 1}}, 9},
        {"an empty neighbour under two covers loses one", kEggName, 30, 8, {{9, 2}}, {{9, 1}}, -1},
    };
    for (const Case& c : cases) {
        const bool farm = std::string(c.board) == kFarmName;
        // Every cell is rewritten as empty, uncovered and in area 1, since covers and the locked
        // area of the previous case would otherwise change the counts of this one.
        for (int i = 0; i < (farm ? 49 : 48); ++i) Raw(i) = NewMergeCellData{1, 0, -1, true, 0, 0, 0, false};
        Raw(c.from).ItemId = 4;
        Raw(c.to).ItemId = 4;
        // Covers are set without an item where the case has none: the cover rules apply to empty
        // cells as well.
        for (auto [cell, count] : c.covers) Raw(cell).CoverCount = count;
        if (c.lockedCell >= 0) Raw(c.lockedCell).AreaId = 2;
        MergeBoardPanel* board = farm ? static_cast<MergeBoardPanel*>(OpenBoard<RecordingFarm>(kFarmName))
                                      : OpenBoard<RecordingEgg>(kEggName);
        ASSERT_TRUE(board);
        board->ChangeTwoItem(At(board, c.from), At(board, c.to));
        for (auto [cell, count] : c.after)
            EXPECT_EQ(Raw(cell).CoverCount, count) << c.what << " cell " << cell;
        EXPECT_EQ(Raw(c.to).ItemId, 5) << c.what;
        UIManager::Instance().RemovePanel(c.board, {}, false);
        ASSERT_TRUE(StepUntil([&] { return !Shown(c.board); }, 1.0f));
    }
    // A second neighbouring merge leaves the last cover, which a merge on the cell itself takes.
    for (int i = 0; i < 49; ++i) Raw(i) = NewMergeCellData{1, 0, -1, true, 0, 0, 0, false};
    // Cell 9 lies under cell 2 and to the right of cell 8. Merging onto 2 takes it from two covers
    // to one; merging onto 8 leaves that one; dropping its twin from cell 31 straight onto it
    // removes the last cover and turns 6 into 7.
    Raw(9).CoverCount = 2;
    Raw(9).ItemId = 6;
    for (int i : {1, 2, 8, 16}) Raw(i).ItemId = 4;
    Raw(31).ItemId = 6;
    RecordingFarm* board = OpenBoard<RecordingFarm>(kFarmName);
    board->ChangeTwoItem(At(board, 1), At(board, 2));
    EXPECT_EQ(Raw(9).CoverCount, 1);
    // The slots stand for directions from the merged cell: in these tests slot 0 is the left
    // neighbour, slot 1 the right one and slot 2 the cell a row further. From target 2 that last
    // cell is 2 + 7 = 9.
    EXPECT_TRUE(board->particleShowing(2)) << "the puff of the cell a row further";
    board->ChangeTwoItem(At(board, 16), At(board, 8));
    EXPECT_EQ(Raw(9).CoverCount, 1) << "one cover is left";
    Advance(1.1f);
    EXPECT_FALSE(board->particleShowing(2)) << "a puff shows for a second";
    // A cell under two covers takes no part in a merge, so this holds only because the first
    // neighbouring merge has already brought the count down to one.
    EXPECT_TRUE(At(board, 31)->CanDragEnd(At(board, 9))) << "the same item may drop on the last cover";
    board->ChangeTwoItem(At(board, 31), At(board, 9));
    EXPECT_EQ(Raw(9).CoverCount, 0);
    EXPECT_EQ(Raw(9).ItemId, 7);
    EXPECT_TRUE(board->particleShowing(0)) << "the farm's merged cell shows slot 0";
}

// The first puff starts at 0 s and the second, in the same slot, at 0.6 s. At 1.1 s the farm's is
// already off, because the first puff's second has run out, while the egg board's restarted one
// still shows. At 1.7 s both are off.
TEST_F(MoveBoardTest, ASecondPuffInTheSameDirectionRestartsOnTheEggBoardOnly) {
    struct Case {
        const char* board;
        bool showingAfterFirstSecond;
    };
    for (const Case c : {Case{kFarmName, false}, Case{kEggName, true}}) {
        const bool farm = std::string(c.board) == kFarmName;
        // Cells 7 and 15 are the left neighbours of 8 and 16 in rows of seven and in rows of six
        // alike, so the same records serve both boards.
        for (int i = 0; i < 48; ++i) Raw(i) = NewMergeCellData{1, 0, -1, true, 0, 0, 0, false};
        // Two cells, each the left neighbour of a later merge.
        Raw(7).CoverCount = 2;
        Raw(15).CoverCount = 2;
        MergeBoardPanel* board = farm ? static_cast<MergeBoardPanel*>(OpenBoard<RecordingFarm>(kFarmName))
                                      : OpenBoard<RecordingEgg>(kEggName);
        ASSERT_TRUE(board);
        // The cover step is called directly instead of through a merge, so the test needs no items
        // and controls the moment at which each puff starts.
        board->CheckRemoveCover2(8);
        EXPECT_TRUE(board->particleShowing(0)) << c.board;
        Advance(0.6f);
        board->CheckRemoveCover2(16);
        EXPECT_EQ(Raw(15).CoverCount, 1) << c.board;
        Advance(0.5f);
        EXPECT_EQ(board->particleShowing(0), c.showingAfterFirstSecond) << c.board;
        Advance(0.6f);
        EXPECT_FALSE(board->particleShowing(0)) << c.board;
        UIManager::Instance().RemovePanel(c.board, {}, false);
        ASSERT_TRUE(StepUntil([&] { return !Shown(c.board); }, 1.0f));
    }
}

// The merge on cell 1 reaches cell 2 on its right and cell 7 a row further, the egg board having
// six columns. Both start under two covers: the egg is freed of both and queued, while item 14
// follows the usual rule and keeps one, so the queue holds a single entry.
TEST_F(EggMoveTest, AnEggOrContainerBesideAMergeIsFreedAtOnceAndQueuedForItsAnnouncement) {
    Raw(0).ItemId = 4;
    Raw(1).ItemId = 4;
    Raw(2).ItemId = 21;
    Raw(2).CoverCount = 2;
    Raw(7).ItemId = 14;
    Raw(7).CoverCount = 2;
    RecordingEgg* board = OpenBoard<RecordingEgg>(kEggName);
    ASSERT_TRUE(board);
    board->ChangeTwoItem(At(board, 0), At(board, 1));
    EXPECT_EQ(Raw(2).CoverCount, 0) << "the egg loses both covers";
    EXPECT_EQ(Raw(7).CoverCount, 1) << "a carrot keeps one";
    EXPECT_EQ(board->unlockQueueSize(), 1u);
    // Slot 1 belongs to the egg on the right and slot 2 to the cell a row further; both lost a
    // cover, so both puff, whatever number they lost.
    EXPECT_TRUE(board->particleShowing(1));
    EXPECT_TRUE(board->particleShowing(2));
}

class SecondDoorMoveTest : public MoveBoardTest {
protected:
    // The second door board has its own theme and 30 cells, unlike the first one's 25.
    SecondDoorMoveTest() : MoveBoardTest(20003, 30) {}
};

// Unlike a merge, this removal is started by an event, ignores areas and clears cells under one
// cover and under two in a single go. Cell 12 sits in locked area 2 to prove the second point.
TEST_F(SecondDoorMoveTest, TheRoomChangeTakesEveryCoverOffLockedAreasIncluded) {
    Raw(3).CoverCount = 2;
    Raw(8).CoverCount = 1;
    Raw(12).AreaId = 2;
    Raw(12).CoverCount = 2;
    auto* board = OpenAs<OpenDoorMergeView2>(OpenDoorMergeView2::kPanelNames[0]);
    ASSERT_TRUE(board);
    // Checked before the event as well, so that the later false is a real change and not the
    // answer the board gives anyway.
    EXPECT_TRUE(board->CheckHaveCover());
    EventManager::Instance().FireNameEvent(EventName::OpenDoorRemoveCover);
    for (int i : {3, 8, 12}) EXPECT_EQ(Raw(i).CoverCount, 0) << i;
    EXPECT_FALSE(board->CheckHaveCover());
    // Five covers go but three cells are uncovered, and the pool gets three puffs back: one for
    // each cell, not for each cover.
    EXPECT_EQ(board->_coverParticlePool.freeCount(), 0u) << "three puffs out";
    Advance(1.1f);
    EXPECT_EQ(board->_coverParticlePool.freeCount(), 3u) << "and back in the pool after a second";
}

// Two elevens make a twelve. With the level already at 12 it is not new, so it leaves the board
// once its reward has been shown; with the level at 11 it is a first and stays. The level ends at
// 12 either way.
TEST_F(MoveBoardTest, TheFarmsLevelTwelveLeavesAfterItsRewardOnlyWhenItIsNotNew) {
    Rewards(12, {1});
    for (bool reachedBefore : {true, false}) {
        Raw(0).ItemId = 11;
        Raw(1).ItemId = 11;
        // Set on each pass, since the merge of the pass before raised it. The first pass starts
        // from 12, the second goes back to 11.
        Merge().SetLevelIndex(reachedBefore ? 12 : 11);
        RecordingFarm* board = OpenBoard<RecordingFarm>(kFarmName);
        ASSERT_TRUE(board);
        board->ChangeTwoItem(At(board, 0), At(board, 1));
        EXPECT_TRUE(board->isNeedCreateAniReward);
        ASSERT_EQ(board->rewardDone.size(), 1u);
        EXPECT_TRUE(Has(board->calls, reachedBefore ? "CreateAniReward 12" : "CreateAniReward new 12"));
        EXPECT_EQ(Merge().LevelIndex(), 12);
        // The recording board stores what should run when the reward animation ends instead of
        // playing it. Calling it here stands for that end; the 0.4 s after it cover the delay with
        // which an item is removed.
        board->rewardDone[0]();
        Advance(0.4f);
        EXPECT_EQ(Raw(1).ItemId, reachedBefore ? -1 : 12) << "reached before: " << reachedBefore;
        EXPECT_EQ(Has(board->calls, "CheckQipaoGuide"), reachedBefore);
        UIManager::Instance().RemovePanel(kFarmName, {}, false);
        ASSERT_TRUE(StepUntil([&] { return !Shown(kFarmName); }, 1.0f));
    }
}

// The tutorial is marked as done the moment it starts, in the merge itself, while its panel
// appears a frame later. That early mark is what keeps the second 31 from opening it again.
TEST_F(MoveBoardTest, TheBigGoldTutorialOpensOnceOnTheFirstGoldThirtyOne) {
    Raw(0).ItemId = 30;
    Raw(1).ItemId = 30;
    Raw(2).ItemId = 30;
    Raw(3).ItemId = 30;
    RecordingFarm* board = OpenBoard<RecordingFarm>(kFarmName);
    ASSERT_TRUE(board);
    board->ChangeTwoItem(At(board, 0), At(board, 1));
    EXPECT_TRUE(Merge().GuideBigGoldOver());
    EXPECT_TRUE(Merge().InGuideBigGold());
    EXPECT_TRUE(Merge().CheckUnlock(31));
    Step();
    EXPECT_TRUE(Shown("NewMergeForceGuideUIPanel"));
    // Its close ends the tutorial.
    UIPanel* guide = UIManager::Instance().GetPanel("NewMergeForceGuideUIPanel");
    // The test runs the close action itself, because that action, and not the removal of the
    // panel, is what ends the tutorial state.
    ASSERT_TRUE(guide && guide->CloseCallback);
    guide->CloseCallback();
    EXPECT_FALSE(Merge().InGuideBigGold());
    UIManager::Instance().RemovePanel("NewMergeForceGuideUIPanel", {}, false);
    ASSERT_TRUE(StepUntil([] { return !Shown("NewMergeForceGuideUIPanel"); }, 1.0f));
    board->ChangeTwoItem(At(board, 2), At(board, 3));
    Step();
    EXPECT_FALSE(Merge().InGuideBigGold()) << "never again";
    EXPECT_FALSE(Shown("NewMergeForceGuideUIPanel"));
}

// The stored count is the index of the next entry to pay: taps one and two raise it to 1 and 2,
// and the third pays the last entry, empties the cell and sets the count back to 0. Boxes and
// generators act on the first tap, without being selected beforehand.
TEST_F(MoveBoardTest, RewardListsPayOneEntryATapAndTheCountTravelsWithTheItem) {
    struct Case {
        const char* what;
        const char* board;
        int item;
        const char* call;
    };
    const Case cases[] = {{"a farm box", kFarmName, 32, "BoxGenerateItem "},
                          {"an egg generator", kEggName, 12, "ItemGenerateItem "}};
    for (const Case& c : cases) {
        const bool farm = std::string(c.board) == kFarmName;
        Rewards(c.item, {1, 2, 3});
        // The first six records are cleared, as the board before left its items and counts in
        // them.
        for (int i = 0; i < 6; ++i) Raw(i) = NewMergeCellData{1, 0, -1, true, 0, 0, 0, false};
        Raw(0).ItemId = c.item;
        Raw(1).ItemId = c.item;
        // An empty cell that still holds an earlier item's count.
        Raw(2).GetAwardCount = 2;
        MergeBoardPanel* board = farm ? static_cast<MergeBoardPanel*>(OpenBoard<RecordingFarm>(kFarmName))
                                      : OpenBoard<RecordingEgg>(kEggName);
        ASSERT_TRUE(board);
        // The return type is spelled out as a reference; a plain lambda would return a copy, and
        // clearing it would leave the board's own list as it was.
        auto calls = [&]() -> std::vector<std::string>& {
            return farm ? static_cast<RecordingFarm*>(board)->calls
                        : static_cast<RecordingEgg*>(board)->calls;
        };
        At(board, 0)->OnClick();
        EXPECT_EQ(Raw(0).GetAwardCount, 1) << c.what;
        At(board, 0)->OnClick();
        EXPECT_EQ(Raw(0).GetAwardCount, 2) << c.what;
        At(board, 0)->OnClick();
        EXPECT_EQ(Raw(0).ItemId, -1) << c.what << ": the third entry was the last";
        EXPECT_EQ(Raw(0).GetAwardCount, 0) << c.what << ": an empty cell holds no count";
        EXPECT_EQ(calls(), (std::vector<std::string>{std::string(c.call) + "1", std::string(c.call) + "2",
                                                     std::string(c.call) + "3"}))
            << c.what;
        // The second one pays once, moves onto the cell with the stale count and carries on from its own.
        calls().clear();
        At(board, 1)->OnClick();
        // The item brings its count of 1 along and replaces the stale 2 of the empty cell. The
        // next tap therefore pays entry 2; had the stale count stayed, it would have paid entry 3.
        board->ChangeTwoItem(At(board, 1), At(board, 2));
        EXPECT_EQ(Raw(2).GetAwardCount, 1) << c.what;
        At(board, 2)->OnClick();
        EXPECT_EQ(calls(), (std::vector<std::string>{std::string(c.call) + "1", std::string(c.call) + "2"}))
            << c.what;
        // A count past the list's end: used up, nothing read past it.
        Raw(3).ItemId = c.item;
        Raw(3).GetAwardCount = 7;
        // The record was changed while the board was open, so the view is set up again from it.
        // The count of 7 lies beyond the three entries: the tap pays nothing and the item leaves
        // as if used up.
        At(board, 3)->Init(board, 3, c.item, 0);
        calls().clear();
        At(board, 3)->OnClick();
        EXPECT_TRUE(calls().empty()) << c.what;
        EXPECT_EQ(Raw(3).ItemId, -1) << c.what;
        UIManager::Instance().RemovePanel(c.board, {}, false);
        ASSERT_TRUE(StepUntil([&] { return !Shown(c.board); }, 1.0f));
    }
}

// Follows the tap rules one cell at a time on one board. Chain items and gold need a tap to be
// selected and a second one to act, the seed acts at once, and a tap in a locked area selects
// nothing and clears the earlier selection.
TEST_F(MoveBoardTest, AFirstTapSelectsASecondActsAndALockedAreaNotifies) {
    Raw(0).ItemId = 3;
    Raw(5).ItemId = 3;
    Raw(5).AreaId = 2;
    Raw(6).ItemId = 27;
    // Two entries, so that collecting shows up as two recorded flights: gold pays its whole list
    // on one tap, unlike a box, which pays an entry at a time.
    Rewards(27, {0, 0});
    Raw(7).ItemId = 0;
    int notices = 0;
    EventManager::Handler onLock = Callback<const EventObject&>::From([&](const EventObject&) { ++notices; });
    EventManager::Instance().RegisterEvent(EventName::MergeLockClick, onLock);
    RecordingFarm* board = OpenBoard<RecordingFarm>(kFarmName);
    ASSERT_TRUE(board);
    At(board, 0)->OnClick();
    EXPECT_EQ(board->selectItem(), At(board, 0));
    EXPECT_TRUE(board->side->activeSelf());
    At(board, 0)->OnClick();
    EXPECT_EQ(Raw(0).ItemId, 3) << "a chain item acts by bouncing only";
    EXPECT_TRUE(board->calls.empty());
    At(board, 5)->OnClick();
    // The notice is checked after one more frame, which gives the event time to arrive.
    Step();
    EXPECT_EQ(notices, 1) << "the next locked area blinks";
    EXPECT_FALSE(board->side->activeSelf());
    EXPECT_EQ(board->selectItem(), nullptr);
    // Gold: selected, then collected with its rewards.
    At(board, 6)->OnClick();
    EXPECT_EQ(Raw(6).ItemId, 27);
    At(board, 6)->OnClick();
    EXPECT_EQ(Raw(6).ItemId, -1);
    EXPECT_EQ(board->calls, (std::vector<std::string>{"FlyReward 0", "FlyReward 0"}));
    // A seed acts at once and makes an earth plot.
    const int earth = Merge().EarthCount();
    At(board, 7)->OnClick();
    EXPECT_EQ(Raw(7).ItemId, -1);
    EXPECT_EQ(Merge().EarthCount(), earth + 1);
    EXPECT_EQ(board->calls.back(), "UseSeed");
    // Nothing while the board is locked.
    Raw(8).ItemId = 0;
    // Cell 8 was empty when the board opened, so its view has to be set up for the seed. Otherwise
    // the untouched record would prove nothing about the lock.
    At(board, 8)->Init(board, 8, 0, 0);
    board->LockTouch(1.0f);
    At(board, 8)->OnClick();
    EXPECT_EQ(Raw(8).ItemId, 0);
    // The handler writes to a local counter, so it must be out of the event manager before the
    // test returns.
    EventManager::Instance().UnRegisterEvent(EventName::MergeLockClick, onLock);
}

// The same tap has two outcomes, depending on the cow: with an item still waiting there, an event
// is fired and the grass stays; at zero, the cow is fed and the cell empties. The bubble in cell 1
// opens its offer and is neither selected nor removed.
TEST_F(MoveBoardTest, TheTopGrassFeedsTheCowUnlessItIsBusyAndABubbleOffersItself) {
    // The grass feeds the cow as the top of its chain, so the row is marked as highest here and
    // the test does not depend on the loaded table.
    Row(17).Highest = true;
    Raw(0).ItemId = 17;
    Raw(1).ItemId = 4;
    Raw(1).Time = LoopActivityManager::NowMs() + kHourMs;
    int busy = 0;
    EventManager::Handler onBusy = Callback<const EventObject&>::From([&](const EventObject&) { ++busy; });
    EventManager::Instance().RegisterEvent(EventName::GuideCowClick, onBusy);
    RecordingFarm* board = OpenBoard<RecordingFarm>(kFarmName);
    ASSERT_TRUE(board);
    Merge().SetCowHaveItemCount(1);
    At(board, 0)->OnClick();
    EXPECT_EQ(busy, 1) << "the cow is still busy";
    EXPECT_EQ(Raw(0).ItemId, 17);
    Merge().SetCowHaveItemCount(0);
    At(board, 0)->OnClick();
    EXPECT_EQ(Raw(0).ItemId, -1);
    EXPECT_EQ(board->calls, (std::vector<std::string>{"FeedCow"}));
    board->calls.clear();
    At(board, 1)->OnClick();
    EXPECT_EQ(board->calls, (std::vector<std::string>{"ShowGetTip 4"}));
    EXPECT_FALSE(board->side->activeSelf());
    EXPECT_EQ(Raw(1).ItemId, 4);
    EventManager::Instance().UnRegisterEvent(EventName::GuideCowClick, onBusy);
}

// A recorded call "ItemFlyTo 0 2" names the egg's cell and then the container's. Cell 1 comes
// first in order but is covered, so cell 2 is chosen. Once that one is full no container is left
// to take the egg, and the tap shows a tip.
TEST_F(EggMoveTest, EggsGoToTheFirstUncoveredContainerAndTheSmallestGoldIgnoresTaps) {
    Raw(0).ItemId = 21;
    Raw(1).ItemId = 22;
    Raw(1).CoverCount = 1;
    Raw(2).ItemId = 22;
    Raw(3).ItemId = 27;
    Raw(4).ItemId = 28;
    Rewards(28, {0});
    RecordingEgg* board = OpenBoard<RecordingEgg>(kEggName);
    ASSERT_TRUE(board);
    At(board, 0)->OnClick();
    EXPECT_EQ(board->calls, (std::vector<std::string>{"ItemFlyTo 0 2"}))
        << "the covered container is passed over";
    board->calls.clear();
    // The record is changed without a new `Init`, and the tap still sees it: the search for a
    // container goes by the records. The egg is still in cell 0, as the recording board notes the
    // flight without carrying it out.
    Raw(2).HaveContainInfo = true;
    At(board, 0)->OnClick();
    EXPECT_EQ(board->calls, (std::vector<std::string>{"ShowEggTip 0"})) << "the first container is full";
    board->calls.clear();
    // Two taps each for 27 and 28, since the first one merely selects gold. 28 is collected on the
    // second; 27 stays and records nothing on either.
    At(board, 3)->OnClick();
    At(board, 3)->OnClick();
    EXPECT_EQ(Raw(3).ItemId, 27);
    EXPECT_TRUE(board->calls.empty());
    At(board, 4)->OnClick();
    At(board, 4)->OnClick();
    EXPECT_EQ(Raw(4).ItemId, -1);
    EXPECT_EQ(board->calls, (std::vector<std::string>{"FlyReward 0"}));
}

// Both containers pay their two entries on two taps, the first of which already acts. After the
// last entry, 23 stays in its cell with the flag cleared and the count at 0, while 26 is removed.
TEST_F(EggMoveTest, AFilledContainerPaysItsEggsAndEmptiesOrLeavesWhenItIsTheLast) {
    struct Case {
        int container;
        int wantId;
    };
    for (const Case c : {Case{23, 23}, Case{26, -1}}) {
        Rewards(c.container, {1, 2});
        // The last value marks the container as holding its egg. Without it a tap would find
        // nothing to pay out.
        Raw(0) = NewMergeCellData{1, 0, c.container, true, 0, 0, 0, true};
        RecordingEgg* board = OpenBoard<RecordingEgg>(kEggName);
        ASSERT_TRUE(board);
        At(board, 0)->OnClick();
        EXPECT_EQ(Raw(0).GetAwardCount, 1) << c.container << ": acts on the first tap";
        At(board, 0)->OnClick();
        EXPECT_EQ(board->calls, (std::vector<std::string>{"ItemGenerateItem 1", "ItemGenerateItem 2"}))
            << c.container;
        EXPECT_EQ(Raw(0).ItemId, c.wantId) << c.container;
        EXPECT_FALSE(Raw(0).HaveContainInfo) << c.container;
        EXPECT_EQ(Raw(0).GetAwardCount, 0) << c.container;
        UIManager::Instance().RemovePanel(kEggName, {}, false);
        ASSERT_TRUE(StepUntil([&] { return !Shown(kEggName); }, 1.0f));
    }
}

// Finding the egg does several things at different times: the unlock, the star and the hand are
// there as soon as the call returns, the book's update is checked a frame later, and the star is
// gone within about 0.6 s.
TEST_F(EggMoveTest, AFoundEggFliesAStarToTheBookAndStartsTheHandGuide) {
    Raw(3).ItemId = 21;
    Raw(9).ItemId = 22;
    int bookUpdates = 0;
    EventManager::Handler onBook =
        Callback<const EventObject&>::From([&](const EventObject&) { ++bookUpdates; });
    EventManager::Instance().RegisterEvent(EventName::UpdateBookProgress, onBook);
    RecordingEgg* board = OpenBoard<RecordingEgg>(kEggName);
    ASSERT_TRUE(board);
    // The star is a direct child of the board, so the test follows it through the number of
    // children. The number is taken before the call, as the board already has children of its own.
    const int before = board->transform()->childCount();
    board->ShowGetNewItem(21, At(board, 3)->transform()->position());
    EXPECT_TRUE(Merge().CheckUnlock(21));
    EXPECT_EQ(board->transform()->childCount(), before + 1) << "the star";
    EXPECT_TRUE(Shown("SingleHandGuideUIPanel")) << "an uncovered egg and container: the hand shows the way";
    Step();
    EXPECT_EQ(bookUpdates, 1);
    Advance(0.6f);
    EXPECT_EQ(board->transform()->childCount(), before) << "the star is gone once it reached the book";
    EventManager::Instance().UnRegisterEvent(EventName::UpdateBookProgress, onBook);
}

// The order matters here: the merge raises the level and holds touches, the page for the new item
// opens some time later, and the guide is marked and started only when that page closes. Starting
// it earlier would put two panels over each other.
TEST_F(EggMoveTest, ANewTopItemGetsItsGuideAfterItsPageAndATopGoldIsCollected) {
    Raw(0).ItemId = 11;
    Raw(1).ItemId = 11;
    Raw(2).ItemId = 30;
    Raw(3).ItemId = 30;
    // Marks 31 as the top of its chain, which is what makes the second merge collect it at once.
    Row(31).Highest = true;
    Merge().SetLevelIndex(11);
    RecordingEgg* board = OpenBoard<RecordingEgg>(kEggName);
    ASSERT_TRUE(board);
    board->ChangeTwoItem(At(board, 0), At(board, 1));
    EXPECT_EQ(Merge().LevelIndex(), 12);
    EXPECT_FALSE(board->CanTouchAndDrag()) << "the page holds touches";
    // The page does not open in the same frame as the merge, so the test waits for up to 2 s. The
    // guide is then checked as still unmarked, which ties its start to the closing of the page.
    ASSERT_TRUE(StepUntil([] { return Shown("NewMergeNewItem"); }, 2.0f));
    EXPECT_FALSE(Merge().CheckBigGuideOver(12));
    UIPanel* page = UIManager::Instance().GetPanel("NewMergeNewItem");
    ASSERT_TRUE(page && page->CloseCallback);
    page->CloseCallback();
    EXPECT_TRUE(Merge().CheckBigGuideOver(12)) << "the top item's guide, once";
    EXPECT_TRUE(Merge().CheckBigInGuide(12));
    Step();
    EXPECT_TRUE(Shown("NewMergeForceGuideUIPanel"));
    // Calls the board directly instead of going through the mouse, so this step does not depend on
    // touches being allowed again.
    board->ChangeTwoItem(At(board, 2), At(board, 3));
    EXPECT_TRUE(Has(board->calls, "AutoGetBigGold 31"));
    EXPECT_TRUE(Merge().CheckUnlock(31));
    EXPECT_FALSE(board->side->activeSelf()) << "the egg board hides its frame for the collection";
}

class DoorMoveTest : public MoveBoardTest {
protected:
    DoorMoveTest() : MoveBoardTest(20001, 25) {}
};

// In this theme item 0 is the door, while on the farm the same id is the seed. Tapped before its
// level, the door stays, is not framed and asks for its key to be pointed at with one event.
TEST_F(DoorMoveTest, TheDoorBeforeItsKeyLevelTipsAndPointsAtItsKey) {
    Raw(12).ItemId = 0;
    Raw(13).ItemId = 0;
    int keys = 0;
    EventManager::Handler onKey = Callback<const EventObject&>::From([&](const EventObject&) { ++keys; });
    EventManager::Instance().RegisterEvent(EventName::RotateKey, onKey);
    auto* board = OpenAs<OpenDoorMergeView>(OpenDoorMergeView::kPanelName);
    ASSERT_TRUE(board);
    // The rest holds only before the key level is reached, so the test stops here if the fixture's
    // data already unlock the door.
    ASSERT_FALSE(Merge().CheckDoorUnlock());
    At(board, 12)->OnClick();
    EXPECT_EQ(keys, 1);
    EXPECT_EQ(Raw(12).ItemId, 0);
    EXPECT_FALSE(board->side->activeSelf());
    // The door neither lifts nor takes a drop.
    Raw(14).ItemId = 3;
    EXPECT_FALSE(At(board, 14)->CanDragEnd(At(board, 13)));
    EventManager::Instance().UnRegisterEvent(EventName::RotateKey, onKey);
}

// `Die` empties the cell after a delay, between 0.2 and 0.4 s by the checks below. If the board
// closes first, the pending removal goes with it and the record keeps its item, even after 0.5 s.
TEST_F(MoveBoardTest, ARemovalWaitingWhenTheBoardClosesNeverTouchesTheCell) {
    Raw(0).ItemId = 12;
    RecordingFarm* board = OpenBoard<RecordingFarm>(kFarmName);
    ASSERT_TRUE(board);
    At(board, 0)->Die();
    UIManager::Instance().RemovePanel(kFarmName, {}, false);
    Advance(0.5f);
    EXPECT_FALSE(Shown(kFarmName));
    EXPECT_EQ(Raw(0).ItemId, 12) << "the board took its removal with it";
    // The earlier pointer belongs to the closed board, so it is replaced. The second run leaves
    // the board open, which shows that the removal does happen and that the first result came from
    // the closing.
    board = OpenBoard<RecordingFarm>(kFarmName);
    At(board, 0)->Die();
    Advance(0.2f);
    EXPECT_EQ(Raw(0).ItemId, 12);
    Advance(0.2f);
    EXPECT_EQ(Raw(0).ItemId, -1);
}

// One item at a time is lit. Passing the lights on to another cell turns off the glow of the first
// but leaves its first light playing the named over-light; turning them off without a name hides
// that one too.
TEST_F(MoveBoardTest, ThePartnersLightsComeOnOnceFadeInAndLeaveTheirOverLight) {
    RecordingFarm* board = OpenBoard<RecordingFarm>(kFarmName);
    ASSERT_TRUE(board);
    MergeItemView* a = At(board, 0);
    MergeItemView* b = At(board, 1);
    board->ShowItemLight(a, true, "idle", true);
    ASSERT_TRUE(a->light1() && a->light2());
    EXPECT_TRUE(a->lightOpen());
    engine::GameObject* first = a->light1();
    // Reads the glow's colour afresh on each call. The value is 0 at the start and still 0 at 0.2
    // s, and has reached 1 at 0.7 s, which fits a wait of a quarter second followed by a fade.
    auto alpha = [&] { return a->light2()->GetComponent<engine::Graphic>()->color().a; };
    EXPECT_FLOAT_EQ(alpha(), 0.0f);
    Advance(0.2f);
    EXPECT_FLOAT_EQ(alpha(), 0.0f) << "the glow waits a quarter second";
    Advance(0.5f);
    EXPECT_NEAR(alpha(), 1.0f, 1e-3);
    // The item is already lit, so entering it again must not take another pair of lights; the
    // pointer saved above shows that the same object is still in use.
    a->OnItemIn();
    EXPECT_EQ(a->light1(), first) << "a second call takes nothing more";
    board->ShowItemLight(b, true, "idle", true);
    EXPECT_FALSE(a->lightOpen());
    EXPECT_TRUE(a->light1()->activeSelf()) << "the over-light plays on the one left";
    EXPECT_FALSE(a->light2()->activeSelf());
    EXPECT_EQ(board->showLightMergeItem(), b);
    board->ShowItemLight(nullptr, false, "", false);
    EXPECT_FALSE(b->light1()->activeSelf()) << "no over-light without a name";
    EXPECT_EQ(board->showLightMergeItem(), nullptr);
}

TEST_F(MoveBoardTest, AStashFlightTakesItsOwnTimeOrATenthOfTheDistanceInSeconds) {
    for (float moveTime : {0.0f, 0.2f}) {
        RecordingFarm* board = OpenBoard<RecordingFarm>(kFarmName);
        ASSERT_TRUE(board);
        MergeItemView* copy = At(board, 3);
        copy->OnlyInitIcon(2);
        // The copy is destroyed on arrival, so its raw pointer cannot be asked. This reference
        // turns false once the object is gone.
        engine::Ref<engine::GameObject> alive(copy->gameObject());
        bool arrived = false;
        // The end point is worked out from the cell's own space, so the distance is 500 local
        // units however the board is scaled on the screen.
        const engine::Vector3 end = copy->parentTransform->TransformPoint({500, 0, 0});
        copy->MoveToSaveData(
            end, 0.0f, [&] { arrived = true; }, true, moveTime);
        const float expected = moveTime > 0 ? moveTime : 0.5f;
        Advance(expected - 0.08f);
        EXPECT_FALSE(arrived) << moveTime;
        Advance(0.16f);
        EXPECT_TRUE(arrived) << moveTime;
        EXPECT_FALSE(alive) << "the copy is gone once it arrives";
        UIManager::Instance().RemovePanel(kFarmName, {}, false);
        ASSERT_TRUE(StepUntil([&] { return !Shown(kFarmName); }, 1.0f));
    }
}

// The record is complete as soon as the reward is created, before the icon has moved: id, bubble
// time, and a count of 0 in place of the stale 2. The flight is over by 0.45 s, then the landing
// bounce runs, and the light goes back to its pool later still.
TEST_F(MoveBoardTest, ARewardItemArcsIntoItsCellAndABubbleOneIsListed) {
    RecordingFarm* board = OpenBoard<RecordingFarm>(kFarmName);
    ASSERT_TRUE(board);
    struct Case {
        int cell;
        std::int64_t bubble;
    };
    const std::int64_t later = LoopActivityManager::NowMs() + kHourMs;
    for (const Case c : {Case{5, 0}, Case{6, later}}) {
        Raw(c.cell).GetAwardCount = 2;
        MergeItemView* item = At(board, c.cell);
        // Taken before each reward, because the first case leaves a light in the pool that the
        // second one starts with.
        const size_t freeLights = board->createLightPool.freeCount();
        item->CreateReward(3, c.bubble, At(board, 40)->transform()->position());
        EXPECT_EQ(Raw(c.cell).ItemId, 3);
        EXPECT_EQ(Raw(c.cell).Time, c.bubble);
        EXPECT_EQ(Raw(c.cell).GetAwardCount, 0) << "a new item starts its list";
        EXPECT_EQ(Merge().ContainQipao(3), c.bubble > 0);
        Advance(0.2f);
        EXPECT_GT(item->childTransform()->localPosition().y, 0.0f) << "it rises on its way";
        Advance(0.25f);
        EXPECT_NEAR(item->childTransform()->localPosition().magnitude(), 0.0f, 0.5f);
        // Then its landing bounce, at full size when it ends.
        Advance(0.4f);
        EXPECT_NEAR(item->childTransform()->localScale().x, 1.0f, 1e-3);
        // Only an item without a bubble lands with the light, which goes back a second later.
        EXPECT_EQ(board->createLightPool.freeCount(), freeLights) << c.bubble;
        Advance(0.7f);
        // The plain item in cell 5 ends with one more free light than before, the one made for its
        // landing. The bubble in cell 6 takes none, so the number stays the same.
        EXPECT_EQ(board->createLightPool.freeCount(), freeLights + (c.bubble > 0 ? 0u : 1u)) << c.bubble;
    }
}

// Cell 1 lies to the right of cell 0, so a positive x shows the direction. At 0.9 s the nudge is
// over and the icon has to be exactly at its origin, not merely near it, or repeated nudges could
// leave it off centre.
TEST_F(EggMoveTest, TheNudgePointsAtItsTargetAndSettlesAfterPointEightSeconds) {
    Raw(0).ItemId = 21;
    RecordingEgg* board = OpenBoard<RecordingEgg>(kEggName);
    ASSERT_TRUE(board);
    MergeItemView* egg = At(board, 0);
    egg->Guide(At(board, 1)->transform()->position());
    Advance(0.2f);
    EXPECT_GT(egg->childTransform()->localPosition().x, 0.0f) << "towards the cell on its right";
    EXPECT_TRUE(egg->guiding());
    Advance(0.7f);
    EXPECT_FALSE(egg->guiding());
    EXPECT_EQ(egg->childTransform()->localPosition(), (engine::Vector3{0, 0, 0}));
    // A tap stops a nudge at once.
    egg->Guide(At(board, 1)->transform()->position());
    // The tap comes straight after the nudge starts, with no time passing in between, so it is the
    // tap and not the end of the animation that stops it.
    egg->OnClick();
    EXPECT_FALSE(egg->guiding());
}

// The picture changes at the smallest point, where the change is hardest to see: by 0.3 s the icon
// is below 0.3 of its size, at 0.35 s it shows the second sprite, and by 0.7 s it is back at full
// size and the callback has run.
TEST_F(MoveBoardTest, AProgressIconShrinksTurnsToItsSecondPictureAndGrowsBack) {
    RecordingFarm* board = OpenBoard<RecordingFarm>(kFarmName);
    ASSERT_TRUE(board);
    // The slider's effect (the slider's layer puts it in the template).
    board->sliderEff = RectNode("SliderEff", board->transform(), {40, 40})->gameObject();
    // Switched off first, so that finding it active at the end shows that the icon change turned
    // it on.
    board->sliderEff->SetActive(false);
    auto* node = RectNode("Icon", board->transform(), {80, 80});
    auto* image = node->gameObject()->AddComponent<engine::Image>();
    auto* icon = node->gameObject()->AddComponent<ChangeSprite>();
    icon->image = image;
    auto texture = std::make_shared<engine::PixelTexture>(8, 8);
    auto first = engine::Sprite::Create(texture);
    auto second = engine::Sprite::Create(texture);
    // The array holds plain pointers. `first` and `second` own the sprites and must live until the
    // animation is over.
    icon->SpriteArray = {first.get(), second.get()};
    image->SetSprite(first.get());
    bool done = false;
    board->ChangeNewIcon(icon, [&] { done = true; });
    Advance(0.3f);
    EXPECT_LT(node->localScale().x, 0.3f) << "down towards a fifth of its size";
    Advance(0.05f);
    EXPECT_EQ(image->sprite(), second.get());
    EXPECT_FALSE(done);
    Advance(0.35f);
    EXPECT_TRUE(done);
    EXPECT_TRUE(board->sliderEff->activeSelf());
    EXPECT_NEAR(node->localScale().x, 1.0f, 0.03f);
}

// The two threes are the only equal items. Under two covers the second one cannot be reached, so
// no merge is left; with a single cover it can take its twin. The answer follows the record at
// once, with no new `Init` of the cell.
TEST_F(MoveBoardTest, TheBoardTellsWhetherAMergeIsLeft) {
    Raw(0).ItemId = 3;
    Raw(1).ItemId = 4;
    Raw(2).ItemId = 3;
    Raw(2).CoverCount = 2;
    RecordingFarm* board = OpenBoard<RecordingFarm>(kFarmName);
    ASSERT_TRUE(board);
    EXPECT_FALSE(board->CheckCanMerge());
    Raw(2).CoverCount = 1;
    EXPECT_TRUE(board->CheckCanMerge());
}

}  // namespace
}  // namespace tessavel::testing
