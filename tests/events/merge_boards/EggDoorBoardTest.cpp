// The egg and door boards opened by name: each name bound to its class and closing by its own
// name; the egg's checkerboard reversed at area 2 and its Container markers (the container flag
// saved, the waiting marker shrunk away once filled, back at full size once emptied); the door's
// rooms taken from its pool, the gold of an ended bubble by class, its door pictures before and
// after the key level with the small light, and 20004's step once the last covered cell of its
// group opens.
#include "BoardFixture.h"
#include "events/merge_boards/door/OpenDoorMergeView.h"
#include "events/merge_boards/egg/EasterMergeView.h"

namespace tessavel::testing {
namespace {

// Theme 20002 on 48 cells. The tests write their cells through Raw before the board opens, because
// the views take their first state from the record at that moment.
class EggBoardTest : public MergeBoardTest {
protected:
    EggBoardTest() : MergeBoardTest(20002, 48, 12) {}
    // Looks up the first id from 1 to 33 whose type in the theme's item table is the container
    // type, so the test follows the table instead of a fixed id. It gives -1 when there is none,
    // and the caller must stop on that before writing the id into a cell.
    static int ContainerId() {
        for (int id = 1; id <= 33; ++id)
            if (newmerge::ItemType(20002, id) == EasterMergeItem::kContainerType) return id;
        return -1;
    }
};

TEST_F(EggBoardTest, EachEggNameOpensTheEggBoardAndClosesByItsOwnName) {
    for (const char* name : EasterMergeView::kPanelNames) {
        EasterMergeView* board = OpenAs<EasterMergeView>(name);
        ASSERT_TRUE(board) << name;
        EXPECT_EQ(board->newMergeItems.size(), 48u);
        Advance(0.1f);
        board->ClosePanel();
        // Closing takes some frames, so the loop waits up to 1 s for the panel to go. Opening the
        // next name earlier would leave two egg boards over one record.
        ASSERT_TRUE(StepUntil([name] { return !Shown(name); }, 1.0f)) << name;
    }
}

TEST_F(EggBoardTest, TheCheckerboardIsReversedWhileAreaTwoIsTheLastOpen) {
    for (int area : {1, 2}) {
        // The area is set before the board opens so that the tiles are laid with it. Tile 0 is
        // then expected in the first colour for area 1 and in the second colour for area 2.
        Merge().SetHaveUnlockAreaId(area);
        EasterMergeView* board = OpenAs<EasterMergeView>("EasterMergeView");
        ASSERT_TRUE(board);
        engine::Color first, second;
        board->GetBgColors(first, second);
        const engine::Color tile0 = board->_moveBgRoot->GetChild(0)->gameObject()->GetComponent<engine::Image>()->color();
        const engine::Color expected = area == 2 ? second : first;
        EXPECT_NEAR(tile0.r, expected.r, 1e-4) << "area " << area;
        EXPECT_NEAR(tile0.g, expected.g, 1e-4) << "area " << area;
        UIManager::Instance().RemovePanel("EasterMergeView", {}, false);
        // The old board has to be gone before the next pass, which needs tiles laid afresh for the
        // other area.
        ASSERT_TRUE(StepUntil([] { return !Shown("EasterMergeView"); }, 1.0f));
    }
}

TEST_F(EggBoardTest, AContainersEggIsSavedAndItsMarkersFollowIt) {
    const int container = ContainerId();
    ASSERT_GE(container, 0);
    Raw(0).ItemId = container;
    EasterMergeView* board = OpenAs<EasterMergeView>("EasterMergeView");
    ASSERT_TRUE(board);
    auto* item = dynamic_cast<EasterMergeItem*>(board->newMergeItems[0].get());
    ASSERT_TRUE(item && item->waitEggMarker());
    EXPECT_TRUE(item->waitEggMarker()->gameObject()->activeSelf()) << "an empty Container waits for an egg";
    EXPECT_FALSE(item->highState()->gameObject()->activeSelf());
    // The view is put back to "not filled" first, so the next call differs from it in the last
    // argument alone: the id, time and jump count are those it already has. The write to the
    // record can then come only from the container flag.
    item->SetHaveContainer(false);
    item->ChangeIcon(container, 0, false, 0, true);
    EXPECT_TRUE(Raw(0).HaveContainInfo) << "the flag alone is a change";
    EXPECT_TRUE(item->highState()->gameObject()->activeSelf());
    EXPECT_TRUE(item->glow());
    // The marker is still active during its 0.2 s shrink, so the check comes at 0.25 s.
    Advance(0.25f);
    EXPECT_FALSE(item->waitEggMarker()->gameObject()->activeSelf()) << "shrunk away in 0.2 s";
    item->ChangeIcon(container, 0, false, 0, false);
    EXPECT_FALSE(Raw(0).HaveContainInfo);
    EXPECT_TRUE(item->waitEggMarker()->gameObject()->activeSelf());
    // The shrink left the marker's scale near zero. Switching it active without restoring the
    // scale would pass the check above and still show nothing.
    EXPECT_FLOAT_EQ(item->waitEggMarker()->localScale().x, 1.0f);
    EXPECT_FALSE(item->highState()->gameObject()->activeSelf());
    EXPECT_FALSE(item->glow());
    // Items 12 and 20 always carry the marker and the glow; another item hides the egg marker.
    item->ChangeIcon(20, 0, false, 0, false);
    EXPECT_TRUE(item->highState()->gameObject()->activeSelf());
    EXPECT_TRUE(item->glow());
    EXPECT_FALSE(item->waitEggMarker()->gameObject()->activeSelf());
}

TEST_F(EggBoardTest, AnEggBubbleThatEndedWhileClosedBecomesTwentyEight) {
    Raw(3).ItemId = 4;
    // An end time one hour in the past makes this a bubble that ran out while the board was
    // closed. Opening the board turns item 4 into 28 and clears the time.
    Raw(3).Time = LoopActivityManager::NowMs() - kHourMs;
    Raw(3).WaitJumpCount = 2;
    EasterMergeView* board = OpenAs<EasterMergeView>("EasterMergeView");
    ASSERT_TRUE(board);
    EXPECT_EQ(Raw(3).ItemId, 28);
    EXPECT_EQ(Raw(3).Time, 0);
    EXPECT_EQ(Raw(3).WaitJumpCount, 2) << "the jump count is the egg's own and stays";
}

class DoorBoardTest : public MergeBoardTest {
protected:
    // Theme and cell count are parameters so that the later door boards can reuse this fixture.
    // The table maps a key level to the area it opens: level 6 opens area 2, level 9 area 3, and
    // so on up to level 15 and area 5.
    explicit DoorBoardTest(int theme = 20001, int cells = 25) : MergeBoardTest(theme, cells, cells) {
        Merge().SetAreaUnlockForTests(std::make_unique<NewMergeManager::AreaUnlockTable>(
            NewMergeManager::AreaUnlockTable{{6, 2}, {9, 3}, {12, 4}, {15, 5}}));
    }
};

TEST_F(DoorBoardTest, TheRoomIsTakenFromThePoolAndAnEndedBubbleBecomesTheClasssGold) {
    Raw(2).ItemId = 4;
    Raw(2).Time = LoopActivityManager::NowMs() - kHourMs;
    // The board is opened through the base type and the concrete class is checked separately,
    // which proves that the name is bound to OpenDoorMergeView and not to its sibling.
    OpenDoorMergeViewBase* board = OpenAs<OpenDoorMergeViewBase>(OpenDoorMergeView::kPanelName);
    ASSERT_TRUE(dynamic_cast<OpenDoorMergeView*>(board));
    ASSERT_EQ(board->poolNewMergeItems.size(), size_t(mergeboard::kDoorPoolSize));
    ASSERT_EQ(board->newMergeItems.size(), 25u);
    // The pool is longer than the room. Its first 25 items are in use and active, and the rest
    // must stay inactive or they would show as extra cells.
    for (size_t i = 0; i < board->poolNewMergeItems.size(); ++i)
        EXPECT_EQ(board->poolNewMergeItems[i]->gameObject()->activeSelf(), i < 25) << i;
    EXPECT_EQ(Raw(2).ItemId, 27);
    EXPECT_FLOAT_EQ(board->LockTouchTime(), 0.5f);
}

class SecondDoorBoardTest : public DoorBoardTest {
protected:
    SecondDoorBoardTest() : DoorBoardTest(20003, 30) {}
};

TEST_F(SecondDoorBoardTest, BothLaterDoorNamesOpenTheSecondClassWhoseGoldIsTwentyEight) {
    for (const char* name : OpenDoorMergeView2::kPanelNames) {
        // The cell is seeded again for both names, because the previous opening has already turned
        // it into gold and cleared its time.
        Raw(2).ItemId = 4;
        Raw(2).Time = LoopActivityManager::NowMs() - kHourMs;
        OpenDoorMergeViewBase* board = OpenAs<OpenDoorMergeViewBase>(name);
        ASSERT_TRUE(dynamic_cast<OpenDoorMergeView2*>(board)) << name;
        // Through the base: the concrete class answers.
        EXPECT_EQ(board->GoldId(), 28) << name;
        EXPECT_EQ(Raw(2).ItemId, 28) << name;
        EXPECT_FLOAT_EQ(board->LockTouchTime(), 0.1f) << "the tutorial is done";
        board->ClosePanel();
        ASSERT_TRUE(StepUntil([name] { return !Shown(name); }, 1.0f)) << name;
    }
}

// Cell 12 holds item 0, the door. The lowest key level in the fixture's table is 6, so level 5
// gives the closed picture and level 6 the open one; the small light stays off in both cases.
TEST_F(DoorBoardTest, TheDoorShowsItsOpenPictureOnceTheKeyLevelIsReached) {
    Raw(12).ItemId = 0;
    struct Case {
        int level;
        const char* picture;
    };
    const Case cases[] = {{5, "door_closed"}, {6, "door_open"}};
    for (const Case& c : cases) {
        // The level is set before the opening and the board is removed after it, so both pictures
        // are those chosen by a fresh board.
        Merge().SetLevelIndex(c.level);
        OpenDoorMergeViewBase* board = OpenAs<OpenDoorMergeViewBase>(OpenDoorMergeView::kPanelName);
        ASSERT_TRUE(board);
        auto* door = dynamic_cast<OpenDoorMergeItem*>(board->newMergeItems[12].get());
        ASSERT_TRUE(door);
        EXPECT_EQ(door->pictureKey(), std::string("Assets/Textures/Texture/NewMerge/20001/") + c.picture) << c.level;
        EXPECT_FALSE(door->highState()->gameObject()->activeSelf());
        UIManager::Instance().RemovePanel(OpenDoorMergeView::kPanelName, {}, false);
        ASSERT_TRUE(StepUntil([] { return !Shown(OpenDoorMergeView::kPanelName); }, 1.0f));
    }
}

class BeautyBoardTest : public DoorBoardTest {
protected:
    BeautyBoardTest() : DoorBoardTest(20004, 36) {}
};

TEST_F(BeautyBoardTest, TheStepComesOnceTheLastCoveredCellOfItsGroupOpens) {
    Merge().SetHaveUnlockAreaId(3);
    // Cells 19 to 22 form the group that matters and cell 30 lies outside it. The covers come off
    // in the order 30, 19, 20, 21, 22, and the counter must stay at 0 until 22 and then read
    // exactly 1.
    for (int i : {19, 20, 21, 22, 30}) Raw(i).CoverCount = 1;
    int steps = 0;
    EventManager::Handler onStep = Callback<const EventObject&>::From([&](const EventObject&) { ++steps; });
    EventManager::Instance().RegisterEvent(EventName::EnterNextStep2, onStep);
    OpenDoorMergeViewBase* board = OpenAs<OpenDoorMergeViewBase>("OpenDoorMergeView3");
    ASSERT_TRUE(board);
    EXPECT_EQ(board->ShowAreaId(), 3);
    ASSERT_EQ(board->newMergeItems.size(), 36u);
    EXPECT_TRUE(board->newMergeItems[30]->RemoveCover1());
    EXPECT_EQ(steps, 0) << "a cover elsewhere while the group is still covered";
    for (int i : {19, 20, 21}) EXPECT_TRUE(board->newMergeItems[size_t(i)]->RemoveCover1());
    EXPECT_EQ(steps, 0);
    EXPECT_TRUE(board->newMergeItems[22]->RemoveCover1());
    EXPECT_EQ(steps, 1);
    // The handler writes to the local counter by reference, so it must not stay registered once
    // the test has returned.
    EventManager::Instance().UnRegisterEvent(EventName::EnterNextStep2, onStep);
}

}  // namespace
}  // namespace tessavel::testing
