// The door board's rooms and keys on the shipped door boards over the test's own record and
// layout (rooms of 25, 30 and 36 cells, and on the beauty board 6, 42 and 12 more; each room's door
// in its middle cell, the scroll rows told apart by their items; keys 5 and 7, and 9, 11 and 13 on
// the beauty board). A room change parks every item but the door and builds the next room; the
// beauty board's rows scroll in at areas 3 and 5; a room or row the layout lacks is refused with
// a log; the strip's key shows while its level is ahead; the padlocks of one door come off when it
// opens; the step text's numbers swap in Arabic.
#include <numeric>

#include "BoardFixture.h"
#include "engine/anim/SkeletonData.h"
#include "events/merge_boards/door/OpenDoorKeyPanels.h"
#include "events/merge_boards/door/OpenDoorMergeView.h"
#include "framework/EventManager.h"
#include "framework/TimeUtility.h"
#include "framework/widgets/ImageWidgets.h"
#include "support/LogCapture.h"

namespace tessavel::testing {
namespace {

using engine::testing::LogCapture;

std::vector<int> RoomsOf(int theme) {
    if (theme == 20004) return {25, 30, 36, 6, 42, 12};
    return {25, 30, 36};
}

class DoorLayerTest : public MergeBoardTest {
protected:
    explicit DoorLayerTest(int theme = 20001) : MergeBoardTest(theme, 25, 25), theme_(theme) {
        for (const char* name : {MergeBoardPanel::kIgnoreTouchPanel, MergeBoardPanel::kProgressGiftPanel,
                                 MergeBoardPanel::kSingleHandGuide, MergeBoardPanel::kBookPanel})
            engine::AssetStore::Instance().RegisterTemplate(
                std::string("Main/") + name, [name](engine::Transform* parent) { return BuildStandIn(parent, name); });
        Merge().SetLastShowProgressGiftTime(TimeUtility::GetTodayStartTimestamp() + 1);
        Merge().SetLevelIndex(3);
        auto layout = std::make_unique<NewMergeManager::CellTable>();
        int area = 0;
        for (int count : RoomsOf(theme)) {
            ++area;
            for (int i = 0; i < count; ++i) {
                NewMergeCellData cell;
                cell.AreaId = area;
                cell.Unlock = area == 1;
                cell.ItemId = i == count / 2 && count >= 25 ? 0 : -1;
                // The scroll rows: items 5, 6, 7, ... so each lands where it can be found.
                if (count < 25) cell.ItemId = 5 + i % 6;
                layout->push_back(cell);
            }
        }
        Merge().SetDefaultCellsForTests(std::move(layout));
        auto keys = std::make_unique<NewMergeManager::AreaUnlockTable>();
        for (int a = 2; a <= int(RoomsOf(theme).size()); ++a) (*keys)[3 + 2 * a - 2] = a;
        Merge().SetAreaUnlockForTests(std::move(keys));
        SetRoom(1);
    }
    ~DoorLayerTest() override {
        for (const char* name : {doorkeys::kGetKeyPanel, doorkeys::kWaitClickPanel, doorkeys::kConfirmPanel})
            UIManager::Instance().RemovePanel(name, {}, false);
        Advance(0.2f);
    }
    // The board's cells: the room of `area` from the layout, items 1, 2, 3 and none in turn but
    // the door.
    void SetRoom(int area) {
        Merge().SetHaveUnlockAreaId(area);
        Merge().UpdateCells();
        for (int i = 0; i < Merge().GetCellCount(); ++i)
            if (Raw(i).ItemId != 0) Raw(i).ItemId = i % 4 == 3 ? -1 : i % 4 + 1;
    }
    const char* PanelName() const {
        return theme_ == 20001 ? "OpenDoorMergeView" : theme_ == 20003 ? "OpenDoorMergeView2" : "OpenDoorMergeView3";
    }
    OpenDoorMergeViewBase* Open() {
        if (!Shown("HelpGameUIPanel")) UIManager::Instance().ShowPanel("HelpGameUIPanel", {}, false);
        OpenDoorMergeViewBase* board = OpenAs<OpenDoorMergeViewBase>(PanelName());
        Advance(0.6f);
        return board;
    }
    // What the stash took: its entries, and the item 1s it turns into boxes as it sorts.
    int Parked() const { return int(Merge().GetSaveCellData().size()) + Merge().BoxCount() - boxesBefore_; }
    void ClearStash() {
        Merge().GetSaveCellData().clear();
        boxesBefore_ = Merge().BoxCount();
    }
    int boxesBefore_ = 0;
    static int ItemsOnBoard(bool withDoor) {
        int n = 0;
        for (int i = 0; i < Merge().GetCellCount(); ++i)
            if (Raw(i).ItemId > 0 || (withDoor && Raw(i).ItemId == 0)) ++n;
        return n;
    }
    static int Padlocks(OpenDoorMergeViewBase* b) {
        int n = 0;
        for (const auto& group : b->_lockAnimList) n += int(group.size());
        return n;
    }
    int theme_;
};

class BeautyLayerTest : public DoorLayerTest {
protected:
    BeautyLayerTest() : DoorLayerTest(20004) {}
};

class GardenLayerTest : public DoorLayerTest {
protected:
    GardenLayerTest() : DoorLayerTest(20003) {}
};

TEST_F(DoorLayerTest, ARoomChangeParksEveryItemButTheDoorAndBuildsTheNextRoom) {
    struct Case {
        int area;
        bool onlyDoor;
        int nextCells;
    };
    const Case cases[] = {{1, false, 30}, {2, false, 36}, {1, true, 30}};
    for (const Case& c : cases) {
        SetRoom(c.area);
        if (c.onlyDoor)
            for (int i = 0; i < Merge().GetCellCount(); ++i)
                if (Raw(i).ItemId > 0) Raw(i).ItemId = -1;
        ClearStash();
        const int items = ItemsOnBoard(false);
        OpenDoorMergeViewBase* board = Open();
        ASSERT_TRUE(board);
        board->OnEnterNextStep();
        EXPECT_EQ(Merge().HaveUnlockAreaId(), c.area + 1);
        EXPECT_EQ(Parked(), items) << c.area;
        for (const NewMergeCellData& parked : Merge().GetSaveCellData()) EXPECT_GT(parked.ItemId, 1);
        EXPECT_EQ(Merge().GetCellCount(), c.nextCells);
        EXPECT_EQ(board->newMergeItems.size(), size_t(c.nextCells));
        EXPECT_EQ(board->ShowAreaId(), c.area + 1);
        ASSERT_TRUE(board->DoorItem());
        EXPECT_EQ(board->DoorItem()->gridID(), c.nextCells / 2) << "the new room's own door";
        UIManager::Instance().RemovePanel(PanelName(), {}, false);
        ASSERT_TRUE(StepUntil([this] { return !Shown(PanelName()); }, 1.0f));
    }
}

TEST_F(BeautyLayerTest, EnterNextStepOutsideTheRoomAreasChangesNothing) {
    for (int area : {3, 5}) {
        SetRoom(area);
        const int cells = Merge().GetCellCount();
        OpenDoorMergeViewBase* board = Open();
        EventManager::Instance().FireNameEvent(EventName::EnterNextStep);
        EXPECT_EQ(Merge().HaveUnlockAreaId(), area);
        EXPECT_EQ(Merge().GetCellCount(), cells);
        EXPECT_EQ(Parked(), 0);
        ASSERT_TRUE(board);
        UIManager::Instance().RemovePanel(PanelName(), {}, false);
        ASSERT_TRUE(StepUntil([this] { return !Shown(PanelName()); }, 1.0f));
    }
}

// Rows scroll in at areas 3 and 5: the room keeps its size, its first rows go to the stash and the
// layout's rows take the last places.
TEST_F(BeautyLayerTest, RowsScrollIntoTheRoomAndTheLeavingRowsAreParked) {
    struct Case {
        int area, room, firstDefault, rows;
    };
    const Case cases[] = {{3, 36, 91, 1}, {5, 42, 139, 2}};
    for (const Case& c : cases) {
        SetRoom(c.area);
        ClearStash();
        int leaving = 0;
        for (int i = 0; i < c.rows * 6; ++i) leaving += Raw(i).ItemId >= 0 ? 1 : 0;
        const NewMergeCellData kept = Raw(c.rows * 6);
        OpenDoorMergeViewBase* board = Open();
        ASSERT_TRUE(board);
        bool done = false;
        EventManager::Instance().FireNameEvent(EventName::EnterNextStep2);
        EXPECT_TRUE(board->rowScrollRunning());
        EXPECT_TRUE(Shown(MergeBoardPanel::kIgnoreTouchPanel));
        EXPECT_FALSE(board->CanTouchAndDrag());
        board->OnEnterNextStep2Core([&] { done = true; });  // a second start while it runs is dropped
        ASSERT_TRUE(StepUntil([&] { return !board->rowScrollRunning(); }, 3.0f));
        Advance(0.3f);
        EXPECT_FALSE(done);
        EXPECT_EQ(Merge().HaveUnlockAreaId(), c.area + 1);
        EXPECT_EQ(board->ShowAreaId(), c.area == 3 ? 3 : 4);
        EXPECT_EQ(Merge().GetCellCount(), c.room);
        EXPECT_EQ(board->newMergeItems.size(), size_t(c.room));
        EXPECT_EQ(Parked(), leaving);
        EXPECT_EQ(Raw(0).ItemId, kept.ItemId) << "the first kept row moved to the top";
        for (int i = 0; i < c.rows * 6; ++i) {
            const int cell = c.room - c.rows * 6 + i;
            EXPECT_EQ(Raw(cell).ItemId, Merge().GetDefualtCellData(c.firstDefault + i).ItemId) << cell;
            EXPECT_EQ(board->newMergeItems[size_t(cell)]->GetId(), Raw(cell).ItemId);
        }
        EXPECT_FALSE(Shown(MergeBoardPanel::kIgnoreTouchPanel));
        UIManager::Instance().RemovePanel(PanelName(), {}, false);
        ASSERT_TRUE(StepUntil([this] { return !Shown(PanelName()); }, 1.0f));
    }
}

// The beauty board's whole course on one board: doors at areas 1, 2 and 4, rows at 3 and 5.
TEST_F(BeautyLayerTest, TheCourseRunsFourRoomsOverSixAreas) {
    OpenDoorMergeViewBase* board = Open();
    ASSERT_TRUE(board);
    struct Step {
        bool rows;
        int area, room, cells;
    };
    const Step steps[] = {{false, 2, 2, 30}, {false, 3, 3, 36}, {true, 4, 3, 36}, {false, 5, 4, 42}, {true, 6, 4, 42}};
    for (const Step& s : steps) {
        if (s.rows) {
            board->OnEnterNextStep2Core({});
            ASSERT_TRUE(StepUntil([&] { return !board->rowScrollRunning(); }, 3.0f));
        } else {
            board->OnEnterNextStep();
        }
        EXPECT_EQ(Merge().HaveUnlockAreaId(), s.area);
        EXPECT_EQ(board->ShowAreaId(), s.room) << s.area;
        EXPECT_EQ(Merge().GetCellCount(), s.cells) << s.area;
        EXPECT_EQ(board->newMergeItems.size(), size_t(s.cells)) << s.area;
    }
    // No seventh area in the layout: the last door is refused.
    LogCapture log(LogCapture::ErrorsOnly);
    board->OnEnterNextStep();
    EXPECT_TRUE(log.Has("no room for area 7"));
    EXPECT_EQ(Merge().HaveUnlockAreaId(), 6);
    EXPECT_EQ(Merge().GetCellCount(), 42);
}

TEST_F(BeautyLayerTest, AfterTheFirstScrollTheRoomsColoursAreExchanged) {
    SetRoom(3);
    OpenDoorMergeViewBase* board = Open();
    ASSERT_TRUE(board);
    auto tile = [&](int k) { return board->_moveBgRoot->GetChild(k)->gameObject()->GetComponent<engine::Image>()->color(); };
    const engine::Color before = tile(0);
    board->OnEnterNextStep2Core({});
    ASSERT_TRUE(StepUntil([&] { return !board->rowScrollRunning(); }, 3.0f));
    EXPECT_EQ(tile(0), tile(7)) << "still a checkerboard";
    EXPECT_NE(tile(0), before);
    EXPECT_EQ(tile(1), before);
}

// The layout of the sweetheart and garden boards has three rooms: the board refuses what it has
// no room or rows for, and says so.
TEST_F(GardenLayerTest, ARoomOrRowsTheLayoutLacksAreRefusedWithALog) {
    SetRoom(3);
    OpenDoorMergeViewBase* board = Open();
    ASSERT_TRUE(board);
    // A record left at area 4 by an older table: no fifth room.
    Merge().SetHaveUnlockAreaId(4);
    const int cells = Merge().GetCellCount();
    {
        LogCapture log(LogCapture::ErrorsOnly);
        board->OnEnterNextStep();
        EXPECT_TRUE(log.Has("no room for area 5"));
    }
    EXPECT_EQ(Merge().HaveUnlockAreaId(), 4);
    EXPECT_EQ(Merge().GetCellCount(), cells);
    EXPECT_EQ(Parked(), 0);
    Merge().SetHaveUnlockAreaId(3);
    {
        LogCapture log(LogCapture::ErrorsOnly);
        bool called = false;
        board->OnEnterNextStep2Core([&] { called = true; });
        EXPECT_TRUE(log.Has("no rows"));
        EXPECT_FALSE(called);
    }
    EXPECT_EQ(Merge().GetCellCount(), cells);
    EXPECT_FALSE(board->rowScrollRunning());
}

// The strip's key: shown while its level is ahead, gone (box locked) once reached, none past the
// last door; the padlocks stand over the levels beyond the next key, in one group per door.
TEST_F(DoorLayerTest, TheKeyDisplayFollowsTheNextKeyLevel) {
    struct Case {
        int area, level;
        bool keyShown, boxLocked;
        float mask;
        int padlocks;
    };
    const Case cases[] = {
        {1, 3, true, false, 1358, 8},   // ahead: key 5 (spine 2), padlocks on 6 to 13
        {1, 5, false, true, 1435, 8},   // reached, the door waits
        {3, 8, false, false, 1435, 0},  // no door left
    };
    for (const Case& c : cases) {
        SetRoom(c.area);
        Merge().SetLevelIndex(c.level);
        OpenDoorMergeViewBase* board = Open();
        ASSERT_TRUE(board);
        engine::SkeletonGraphic* key = board->_keySkeletonGraphics[2].get();
        EXPECT_EQ(key->gameObject()->activeSelf(), c.keyShown) << c.level;
        EXPECT_EQ(board->boxBtnLockAnim() && board->boxBtnLockAnim()->gameObject()->activeSelf(), c.boxLocked);
        EXPECT_FLOAT_EQ(board->_keyRectMask2d->sizeDelta().x, c.mask);
        EXPECT_EQ(Padlocks(board), c.padlocks) << c.level;
        UIManager::Instance().RemovePanel(PanelName(), {}, false);
        ASSERT_TRUE(StepUntil([this] { return !Shown(PanelName()); }, 1.0f));
    }
}

TEST_F(DoorLayerTest, PadlocksAreGroupedByDoorAndPlacedOnce) {
    SetRoom(1);
    OpenDoorMergeViewBase* board = Open();
    ASSERT_TRUE(board);
    // Key 5 ahead: 6-7 (the next key), 8-12 (one below the top), 13.
    ASSERT_EQ(board->_lockAnimList.size(), 3u);
    EXPECT_EQ(board->_lockAnimList[0].size(), 2u);
    EXPECT_EQ(board->_lockAnimList[1].size(), 5u);
    EXPECT_EQ(board->_lockAnimList[2].size(), 1u);
    EXPECT_FALSE(board->levelIcons[5]->image->color().a > 0) << "level 6's icon is under its padlock";
    board->UpdateKeyShow(false, {});
    EXPECT_EQ(Padlocks(board), 8) << "no second set";
}

TEST_F(DoorLayerTest, KeyClipWidthsByClass) {
    struct Case {
        const char* panel;
        int theme;
        std::array<float, 3> widths;
    };
    const Case cases[] = {{"OpenDoorMergeView", 20001, {1030, 1250, 1358}}, {"OpenDoorMergeView3", 20004, {940, 1160, 1272}}};
    for (const Case& c : cases) {
        OpenDoorMergeViewBase* board = OpenAs<OpenDoorMergeViewBase>(c.panel);
        ASSERT_TRUE(board);
        for (int s = 0; s < 3; ++s) {
            board->UpdateKeyRectMask2d(s);
            EXPECT_FLOAT_EQ(board->_keyRectMask2d->sizeDelta().x, c.widths[size_t(s)]) << c.panel << s;
        }
        board->UpdateKeyRectMask2d(3);  // ignored
        EXPECT_FLOAT_EQ(board->_keyRectMask2d->sizeDelta().x, c.widths[2]);
        board->UpdateKeyRectMask2d(-1);
        EXPECT_FLOAT_EQ(board->_keyRectMask2d->sizeDelta().x, 1435.0f) << c.panel;
        UIManager::Instance().RemovePanel(c.panel, {}, false);
        ASSERT_TRUE(StepUntil([&] { return !Shown(c.panel); }, 1.0f));
    }
}

TEST(DoorBoardRules, TheStepTextSwapsItsNumbersInArabic) {
    EXPECT_EQ(doorboard::StepText("{0}/{1}", 2, false), "2/4");
    EXPECT_EQ(doorboard::StepText("{0}/{1}", 2, true), "4/2");
}

// The key hides by playing "active" backwards, and is gone 0.4 s later; shown with its own
// hiding, it goes 2.4 s after it came.
TEST_F(DoorLayerTest, TheKeyHidesByPlayingBackwards) {
    SetRoom(1);
    OpenDoorMergeViewBase* board = Open();
    ASSERT_TRUE(board);
    engine::SkeletonGraphic* key = board->_keySkeletonGraphics[2].get();
    ASSERT_TRUE(key->gameObject()->activeSelf());
    // Shown on opening, it goes by itself 2.4 s later (and 0.4 s for the backward play).
    Advance(2.4f);
    EXPECT_FALSE(key->gameObject()->activeSelf());
    board->ShowKeyAnim(false);
    ASSERT_TRUE(key->gameObject()->activeSelf());
    Advance(3.0f);
    ASSERT_TRUE(key->gameObject()->activeSelf()) << "no hiding asked";
    std::string error;
    key->SetSkeletonData(engine::SkeletonData::FromJson(
        R"({ "name": "merge_key", "animations": [ { "name": "active", "duration": 0.4 } ] })", {}, &error));
    ASSERT_TRUE(key->skeletonData()) << error;
    board->HideKeyAnim();
    auto entry = key->AnimationState().GetCurrent(0);
    ASSERT_TRUE(entry);
    EXPECT_FLOAT_EQ(entry->timeScale(), -1.0f);
    EXPECT_FLOAT_EQ(entry->trackTime(), entry->trackEnd());
    Advance(0.2f);
    EXPECT_LT(entry->trackTime(), entry->trackEnd());
    EXPECT_TRUE(key->gameObject()->activeSelf());
    Advance(0.3f);
    EXPECT_FALSE(key->gameObject()->activeSelf());
}

// The whole first door: the key flies into it, the door panel lifts it (hand hint, no close
// button), the room swirls in, the 5 x 6 room stands and the first padlock group is gone with the
// icons up to the next key shown again.
TEST_F(DoorLayerTest, TheFirstDoorOpensAfterTheKeyFlightAndFreesItsPadlocks) {
    SetRoom(1);
    Merge().SetLevelIndex(4);
    OpenDoorMergeViewBase* board = Open();
    ASSERT_TRUE(board);
    ASSERT_EQ(Padlocks(board), 8);
    Merge().SetLevelIndex(5);
    board->SetCheckDoorUnlock(true);
    ASSERT_TRUE(StepUntil([] { return Shown(doorkeys::kGetKeyPanel); }, 3.0f));
    ASSERT_TRUE(StepUntil([] { return Shown(doorkeys::kWaitClickPanel); }, 5.0f)) << "no tap on the board";
    auto* door = dynamic_cast<OpenDoorWaitClickKeyUIPanel*>(UIManager::Instance().FindPanel(doorkeys::kWaitClickPanel));
    ASSERT_TRUE(door);
    Advance(2.0f);
    ASSERT_TRUE(door->_fingerTransform);
    EXPECT_TRUE(door->_fingerTransform->gameObject()->activeSelf());
    door->OnClickDoor();
    ASSERT_TRUE(StepUntil([] { return Shown(doorkeys::kConfirmPanel); }, 2.0f));
    Advance(1.5f);
    auto* confirm = dynamic_cast<OpenDoorClickKeyConfirmUIPanel*>(UIManager::Instance().FindPanel(doorkeys::kConfirmPanel));
    ASSERT_TRUE(confirm);
    EXPECT_FALSE(confirm->_closeBtn->gameObject()->activeSelf());
    confirm->ClosePanel(true);
    ASSERT_TRUE(StepUntil([] { return !Shown(doorkeys::kWaitClickPanel); }, 8.0f));
    EXPECT_EQ(Merge().HaveUnlockAreaId(), 2);
    EXPECT_EQ(board->newMergeItems.size(), 30u);
    Advance(1.5f);
    EXPECT_EQ(Padlocks(board), 6) << "levels 6 and 7 freed";
    for (int i = 0; i < 7; ++i) EXPECT_GT(board->levelIcons[size_t(i)]->image->color().a, 0.0f) << i;
    EXPECT_FALSE(board->levelIcons[7]->image->color().a > 0);
    EXPECT_TRUE(board->_keySkeletonGraphics[2]->gameObject()->activeSelf()) << "key 7 ahead";
}

// A later door waits on the board after the key flight; cancelling the confirmation shows it again
// and changes nothing.
TEST_F(DoorLayerTest, ALaterDoorWaitsForItsTapAndACancelShowsItAgain) {
    SetRoom(2);
    Merge().SetLevelIndex(6);
    OpenDoorMergeViewBase* board = Open();
    ASSERT_TRUE(board);
    Merge().SetLevelIndex(7);
    board->SetCheckDoorUnlock(true);
    ASSERT_TRUE(StepUntil([] { return Shown(doorkeys::kGetKeyPanel); }, 3.0f));
    ASSERT_TRUE(StepUntil([] { return !Shown(doorkeys::kGetKeyPanel); }, 5.0f));
    Advance(0.5f);
    EXPECT_FALSE(Shown(doorkeys::kWaitClickPanel));
    EXPECT_TRUE(board->boxBtnLockAnim() && board->boxBtnLockAnim()->gameObject()->activeSelf());
    MergeItemView* doorItem = board->DoorItem();
    ASSERT_TRUE(doorItem);
    board->ShowOpenDoor(doorItem, true);
    ASSERT_TRUE(StepUntil([] { return Shown(doorkeys::kConfirmPanel); }, 3.0f));
    EXPECT_FALSE(doorItem->parentTransform->gameObject()->activeSelf()) << "lifted off the board";
    Advance(1.5f);
    auto* confirm = dynamic_cast<OpenDoorClickKeyConfirmUIPanel*>(UIManager::Instance().FindPanel(doorkeys::kConfirmPanel));
    ASSERT_TRUE(confirm);
    EXPECT_TRUE(confirm->_closeBtn->gameObject()->activeSelf());
    confirm->ClosePanel(false);
    ASSERT_TRUE(StepUntil([] { return !Shown(doorkeys::kWaitClickPanel); }, 3.0f));
    EXPECT_TRUE(doorItem->parentTransform->gameObject()->activeSelf());
    EXPECT_EQ(Merge().HaveUnlockAreaId(), 2);
    EXPECT_EQ(Parked(), 0);
}

// The board closed while the key sequence holds the touch blocker takes the blocker with it.
TEST_F(DoorLayerTest, ABoardClosedDuringTheKeySequenceLeavesNoTouchBlocker) {
    SetRoom(2);
    Merge().SetLevelIndex(6);
    OpenDoorMergeViewBase* board = Open();
    ASSERT_TRUE(board);
    Merge().SetLevelIndex(7);
    board->SetCheckDoorUnlock(true);
    Step();
    ASSERT_TRUE(Shown(MergeBoardPanel::kIgnoreTouchPanel));
    UIManager::Instance().RemovePanel(PanelName(), {}, false);
    ASSERT_TRUE(StepUntil([this] { return !Shown(PanelName()); }, 1.0f));
    Advance(1.0f);
    EXPECT_FALSE(Shown(MergeBoardPanel::kIgnoreTouchPanel));
    EXPECT_FALSE(Shown(doorkeys::kGetKeyPanel));
}

TEST_F(BeautyLayerTest, TheKeySequenceDoesNothingPastTheThirdRoom) {
    SetRoom(5);
    OpenDoorMergeViewBase* board = Open();
    ASSERT_TRUE(board);
    LogCapture log;
    board->ShowUnlockNewStep();
    EXPECT_TRUE(log.Has("Unexpected Error"));
    Advance(1.0f);
    EXPECT_FALSE(Shown(doorkeys::kGetKeyPanel));
    EXPECT_FALSE(Shown(MergeBoardPanel::kIgnoreTouchPanel));
}

}  // namespace
}  // namespace tessavel::testing
