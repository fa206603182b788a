// The egg board's climb and its egg hint, on the shipped egg board over the test's own record: a
// layout of 84 cells whose rows 4 to 6 are told apart by their items, key levels 8 and 9 (area 2),
// 11 (area 3) and 12 (area 4). A key-level merge (or the "EnterNextStep" event) sends the bottom two
// rows to the stash, brings the layout's next two rows in at the top and opens the next area;
// touches stay away until the move has ended; a level past several key levels climbs once per
// area. The hint shows what the tapped egg or container is missing and goes 2 s after the last tap.
#include "BoardFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransformUtility.h"
#include "events/merge_boards/egg/EasterMergeView.h"
#include "events/merge_boards/MergeBoardMoveRules.h"
#include "framework/EventManager.h"
#include "framework/TimeUtility.h"

namespace tessavel::testing {
namespace {

// Ids whose types the board reports as Egg and Container. The hint test also uses the id after
// kContainer as a container that is already filled.
constexpr int kEgg = 21, kContainer = 22;

// Starts from an empty open board at level 7, one below the first key level, with a layout and a
// key table of its own. Rows are six cells wide, so a step of two rows moves 12 cells, and a
// cell's index falls by 12 when the step ends.
class EggStepTest : public MergeBoardTest {
protected:
    EggStepTest() : MergeBoardTest(20002, 48, 48) {
        // Registers simple panels under the names the board may open, so that a page or the touch
        // blocker can be shown and found by name without its real prefab.
        for (const char* name : {MergeBoardPanel::kIgnoreTouchPanel, MergeBoardPanel::kProgressGiftPanel,
                                 MergeBoardPanel::kSingleHandGuide, MergeBoardPanel::kBookPanel})
            engine::AssetStore::Instance().RegisterTemplate(
                std::string("Main/") + name, [name](engine::Transform* parent) { return BuildStandIn(parent, name); });
        // Clears the record the base fixture prepared, so that the items on the board are those a
        // test puts there.
        for (int i = 0; i < 48; ++i) Raw(i) = Cell(-1);
        Merge().SetLastShowProgressGiftTime(TimeUtility::GetTodayStartTimestamp() + 1);
        Merge().SetLevelIndex(7);
        auto layout = std::make_unique<NewMergeManager::CellTable>();
        for (int i = 0; i < 84; ++i) {
            // The first 48 cells are empty. The other 36 are three steps of 12 cells, with ids
            // running 1 to 12 in each: cell 48 holds 1, cell 59 holds 12, cell 60 holds 1 again.
            NewMergeCellData cell = Cell(i >= 48 ? 1 + (i - 48) % 12 : -1);
            // Layout cells start locked, so an open cell after a step shows that the step itself
            // unlocked it. The cover on cell 50 must arrive with it in cell 38, since 50 - 12 =
            // 38.
            cell.Unlock = false;
            if (i == 50) cell.CoverCount = 1;
            layout->push_back(cell);
        }
        Merge().SetDefaultCellsForTests(std::move(layout));
        auto keys = std::make_unique<NewMergeManager::AreaUnlockTable>();
        (*keys)[8] = 2;
        (*keys)[9] = 2;
        (*keys)[11] = 3;
        (*keys)[12] = 4;
        Merge().SetAreaUnlockForTests(std::move(keys));
    }
    // The mouse button is state of the input device, not of the board. Releasing it here keeps a
    // test that stopped in the middle of a drag from leaving it pressed for the next one.
    ~EggStepTest() override { engine::Input::Device::SetMouseButton(0, false); }
    static NewMergeCellData Cell(int id) {
        NewMergeCellData c;
        c.AreaId = 1;
        c.Unlock = true;
        c.ItemId = id;
        return c;
    }
    // The board over the home, as a player reaches it.
    EasterMergeView* Open() {
        // The home is shown once and kept for later openings in the same test. The 0.6 s after the
        // opening lets the board settle before a test touches it.
        if (!Shown("HelpGameUIPanel")) UIManager::Instance().ShowPanel("HelpGameUIPanel", {}, false);
        EasterMergeView* board = OpenAs<EasterMergeView>("EasterMergeView");
        Advance(0.6f);
        return board;
    }
    static MergeItemView* At(MergeBoardPanel* b, int i) { return b->newMergeItems[size_t(i)].get(); }
    // Reads the record and not the views, at whatever length it has: 60 ids while a step runs, 48
    // otherwise.
    static std::vector<int> Ids() {
        std::vector<int> ids;
        for (const NewMergeCellData& c : Merge().GetCells()) ids.push_back(c.ItemId);
        return ids;
    }
    // The key-level merge: twins of 7 in cells 20 and 21, the page closed.
    void MergeToKeyLevel(EasterMergeView* board, int cellA = 20, int cellB = 21) {
        // Merges the two cells, waits for the new-item page and then plays the player's part by
        // running its close callback and removing it. The merged item ends up in cellB.
        board->ChangeTwoItem(At(board, cellA), At(board, cellB));
        ASSERT_TRUE(StepUntil([] { return Shown(MergeBoardPanel::kNewItemPanel); }, 2.0f));
        UIPanel* page = UIManager::Instance().GetPanel(MergeBoardPanel::kNewItemPanel);
        ASSERT_TRUE(page && page->CloseCallback);
        page->CloseCallback();
        UIManager::Instance().RemovePanel(MergeBoardPanel::kNewItemPanel);
    }
    // Sets the position before the button and then runs one frame, so a press, a move and a
    // release reach the board as separate frames.
    void Mouse(engine::Vector2 p, bool down) {
        engine::Input::Device::SetMousePosition(p);
        engine::Input::Device::SetMouseButton(0, down);
        Step();
    }
    static engine::Vector2 ScreenOf(MergeItemView* v) {
        return engine::RectTransformUtility::WorldToScreenPoint(nullptr, v->transform()->position());
    }
};

TEST_F(EggStepTest, AKeyLevelMergeClimbsTwoRowsAndParksTheLeavingItems) {
    // Cells 0, 7 and 11 lie in the two rows that leave, so items 2, 4 and 30 are the ones to be
    // parked. Cells 20 and 21 are the twins that merge into 8, a key level, and the item in cell
    // 30 only moves down.
    Raw(0) = Cell(2);
    Raw(7) = Cell(4);
    Raw(11) = Cell(30);
    Raw(20) = Cell(7);
    Raw(21) = Cell(7);
    Raw(30) = Cell(5);
    EasterMergeView* board = Open();
    ASSERT_TRUE(board);
    MergeToKeyLevel(board);
    EXPECT_FALSE(board->stepRunning()) << "the step waits for the 1 s touch lock";
    ASSERT_TRUE(StepUntil([&] { return board->stepRunning(); }, 1.2f));
    const std::vector<int> before = Ids();
    ASSERT_EQ(before.size(), 60u) << "the incoming rows are appended at the start";
    EXPECT_EQ(Merge().HaveUnlockAreaId(), 2);
    EXPECT_TRUE(Shown(MergeBoardPanel::kIgnoreTouchPanel));
    EXPECT_TRUE(board->_rectMask->enabled());
    EXPECT_TRUE(board->_moveCopyTarget->gameObject()->activeSelf());
    // The wait notices the step a frame or so after it began, hence the tolerance of 6 on the
    // starting position.
    EXPECT_NEAR(board->_moveCopyTarget->localPosition().y, EasterMergeView::kCopyStartY, 6.0f);

    // Half the distance at 0.75 s means a linear move of 1.5 s in total. The checks that follow
    // fall at about 0.85 s and 1.25 s.
    Advance(0.75f);
    EXPECT_NEAR(board->_moveRoot->localPosition().y, -EasterMergeView::kStepMove / 2, 6.0f) << "linear";
    EXPECT_EQ(Merge().GetSaveCellDataCount(), 0) << "still flying";
    Advance(0.1f);
    // Leaving items are parked one after another as their flights end, and each empties its cell
    // at that moment. A record saved here therefore holds an item either in its cell or in the
    // stash, not in both.
    EXPECT_EQ(Merge().GetSaveCellDataCount(), 1) << "cell 0 parked; cells 7 and 11 left later";
    EXPECT_EQ(Raw(0).ItemId, -1) << "a parked item leaves its cell at once";
    EXPECT_EQ(Raw(7).ItemId, 4);
    Advance(0.4f);
    EXPECT_EQ(Merge().GetSaveCellDataCount(), 3);
    EXPECT_TRUE(Shown(MergeBoardPanel::kIgnoreTouchPanel)) << "still moving at 1.3 s";
    EXPECT_FALSE(board->CanTouchAndDrag());
    ASSERT_TRUE(StepUntil([&] { return !board->stepRunning(); }, 0.5f));

    // The 60 ids without their first 12 are the final board. Cell 12 becomes cell 0, the merged
    // item goes from 21 to 9, item 5 from 30 to 18, and layout cell 48 from its appended place to
    // 36.
    std::vector<int> want(before.begin() + 12, before.end());
    EXPECT_EQ(Ids(), want) << "rows 2 to 7 became rows 0 to 5, the layout's rows 8 and 9 rows 6 and 7";
    for (int k = 0; k < 12; ++k) EXPECT_EQ(Raw(36 + k).ItemId, 1 + k) << "layout cell " << 48 + k;
    EXPECT_EQ(Raw(38).CoverCount, 1) << "layout cell 50 keeps its cover";
    EXPECT_TRUE(Raw(36).Unlock);
    EXPECT_EQ(At(board, 9)->GetId(), 8) << "the merged item moved down two rows with its view";
    EXPECT_EQ(At(board, 18)->GetId(), 5);
    std::vector<int> parked;
    for (const NewMergeCellData& c : Merge().GetSaveCellData()) parked.push_back(c.ItemId);
    EXPECT_EQ(parked, (std::vector<int>{2, 4, 30}));
    EXPECT_FALSE(Shown(MergeBoardPanel::kIgnoreTouchPanel));
    EXPECT_FALSE(board->_rectMask->enabled());
    EXPECT_FALSE(board->_moveCopyTarget->gameObject()->activeSelf());
    // Once the cells themselves have shifted by two rows, the root must return to zero, or the
    // move would show twice.
    EXPECT_FLOAT_EQ(board->_moveRoot->localPosition().y, 0.0f);
    Advance(0.2f);
    EXPECT_TRUE(board->CanTouchAndDrag()) << "touch comes back after the move";
}

TEST_F(EggStepTest, ADragDuringTheStepIsRefused) {
    // Twins in neighbouring cells, a pair that a drag would normally merge.
    Raw(25) = Cell(3);
    Raw(26) = Cell(3);
    EasterMergeView* board = Open();
    ASSERT_TRUE(board);
    // The event starts the step at once, without the touch lock that a merge has to wait out.
    EventManager::Instance().FireNameEvent(EventName::EnterNextStep);
    ASSERT_TRUE(board->stepRunning());
    // At 1.3 s the 1.5 s step is near its end. The drag of press, eight moves and release has to
    // fit in what remains: once the record shifts, cells 25 and 26 would hold what was in 37 and
    // 38.
    Advance(1.3f);
    const engine::Vector2 from = ScreenOf(At(board, 25)), to = ScreenOf(At(board, 26));
    Mouse(from, true);
    for (int k = 1; k <= 8; ++k) Mouse(from + (to - from) * (float(k) / 8.0f), true);
    Mouse(to, false);
    EXPECT_EQ(Raw(25).ItemId, 3) << "no merge into a row on the move";
    EXPECT_EQ(Raw(26).ItemId, 3);
}

TEST_F(EggStepTest, WhatAStepRequestDoes) {
    struct Case {
        const char* what;
        int area;
        bool leavingItems;
        int wantArea;
        int wantParked;
        int wantTopId;  // cell 36 after the step
    };
    // The step out of area 1 brings in layout cells from 48 and the step out of area 3 those from
    // 72; both start with id 1, which lands in cell 36. In area 4 no rows come in, so that cell
    // stays empty at -1.
    const Case cases[] = {
        {"area 1 with items in the leaving rows", 1, true, 2, 2, 1},
        {"area 1 with empty leaving rows", 1, false, 2, 0, 1},
        {"area 3, the last step", 3, false, 4, 0, 1},
        {"area 4 changes nothing", 4, true, 4, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The stash, the open area and the record outlive the board, so they are reset by hand
        // before a case. The resize also drops rows appended by a step that did not finish.
        Merge().ClearSaveCellData();
        Merge().SetHaveUnlockAreaId(c.area);
        Merge().GetCells().resize(48);
        for (int i = 0; i < 48; ++i) Raw(i) = Cell(-1);
        if (c.leavingItems) {
            Raw(1) = Cell(6);
            Raw(10) = Cell(6);
        }
        EasterMergeView* board = Open();
        ASSERT_TRUE(board);
        const std::vector<int> before = Ids();
        EventManager::Instance().FireNameEvent(EventName::EnterNextStep);
        // Longer than the 1.5 s step, so the request has either finished or had no effect.
        Advance(1.7f);
        EXPECT_FALSE(board->stepRunning());
        EXPECT_EQ(Merge().HaveUnlockAreaId(), c.wantArea);
        EXPECT_EQ(Merge().GetSaveCellDataCount(), c.wantParked);
        ASSERT_EQ(Merge().GetCellCount(), 48);
        EXPECT_EQ(Raw(36).ItemId, c.wantTopId);
        if (c.area > EasterMergeView::kLastStepArea) {
            EXPECT_EQ(Ids(), before);
        }
        EXPECT_FALSE(Shown(MergeBoardPanel::kIgnoreTouchPanel));
        UIManager::Instance().RemovePanel("EasterMergeView");
        Step();
    }
}

TEST_F(EggStepTest, WhetherAnIdOpensTheNextArea) {
    struct Case {
        int open, level, id;
        bool want;
    };
    // An id counts if it opens an area above the open one. The level already reached counts too:
    // id 10 is no key level, but level 10 lies past 8 and 9, which owe area 2 while area 1 is the
    // last open.
    const Case cases[] = {
        {1, 7, 8, true},     // a key level of area 2
        {2, 8, 9, false},    // area 2 is open already
        {2, 9, 11, true},    // area 3
        {1, 7, 5, false},    // no key level, none passed
        {1, 10, 10, true},   // key levels 8 and 9 were passed without their step
        {4, 12, 12, false},  // everything open
    };
    EasterMergeView* board = Open();
    ASSERT_TRUE(board);
    for (const Case& c : cases) {
        // The answer is worked out from the manager's state at the time of the call, so one open
        // board serves the whole table.
        Merge().SetHaveUnlockAreaId(c.open);
        Merge().SetLevelIndex(c.level);
        EXPECT_EQ(board->CheckUnlockNewArea(c.id), c.want) << "open " << c.open << " level " << c.level << " id " << c.id;
    }
}

TEST_F(EggStepTest, ASecondKeyLevelWhileAStepIsPendingAddsNone) {
    // Two pairs for two merges in a row: 7 and 7 give 8, then 8 and 8 give 9. Both results are key
    // levels of area 2, so together they owe one climb.
    Raw(20) = Cell(7);
    Raw(21) = Cell(7);
    Raw(30) = Cell(8);
    Raw(31) = Cell(8);
    EasterMergeView* board = Open();
    ASSERT_TRUE(board);
    MergeToKeyLevel(board);
    // Level 9 is a key level of the same area: the step stays the one already pending.
    MergeToKeyLevel(board, 30, 31);
    ASSERT_TRUE(StepUntil([&] { return board->stepRunning(); }, 1.5f));
    ASSERT_TRUE(StepUntil([&] { return !board->stepRunning(); }, 2.0f));
    // A second step left in the queue would start within this second. The area staying at 2 shows
    // that the pending one covered both merges.
    Advance(1.0f);
    EXPECT_FALSE(board->stepRunning());
    EXPECT_EQ(Merge().HaveUnlockAreaId(), 2);
    EXPECT_EQ(Merge().GetCellCount(), 48);
}

TEST_F(EggStepTest, ALevelPastTwoKeyLevelsClimbsOncePerArea) {
    // Level 11 lies past the key levels of area 2 (8 and 9) and of area 3 (11) but below 12. Two
    // climbs are owed, and one event must set off both, the second following the first by itself.
    Merge().SetLevelIndex(11);
    EasterMergeView* board = Open();
    ASSERT_TRUE(board);
    EventManager::Instance().FireNameEvent(EventName::EnterNextStep);
    ASSERT_TRUE(StepUntil([&] { return !board->stepRunning(); }, 2.0f));
    EXPECT_EQ(Merge().HaveUnlockAreaId(), 2);
    ASSERT_TRUE(StepUntil([&] { return board->stepRunning(); }, 1.0f)) << "key level 11 still owes its step";
    ASSERT_TRUE(StepUntil([&] { return !board->stepRunning(); }, 2.0f));
    EXPECT_EQ(Merge().HaveUnlockAreaId(), 3);
    EXPECT_EQ(Raw(36).ItemId, 1) << "layout cell 60";
    Advance(2.0f);
    EXPECT_EQ(Merge().HaveUnlockAreaId(), 3) << "key level 12 is not reached";
}

TEST_F(EggStepTest, AClimbCutShortIsFinishedWhenTheBoardOpens) {
    // Saved mid-climb: the new rows appended, cell 0's item parked (its cell emptied), cell 5's not.
    Merge().SetHaveUnlockAreaId(2);
    Raw(5) = Cell(6);
    Raw(12) = Cell(3);
    // A record of 60 cells is the sign of a climb that did not finish. The appended ids 20 to 31
    // differ from the layout's 1 to 12, which proves that the saved rows are kept and not read
    // from the layout again.
    for (int i = 0; i < 12; ++i) Merge().GetCells().push_back(Cell(20 + i));
    Merge().AddSaveCellData(Cell(2), false);
    EasterMergeView* board = Open();
    ASSERT_TRUE(board);
    ASSERT_EQ(Merge().GetCellCount(), 48);
    EXPECT_EQ(Raw(0).ItemId, 3) << "the row above the leaving ones is the bottom row";
    EXPECT_EQ(Raw(36).ItemId, 20);
    std::vector<int> parked;
    for (const NewMergeCellData& c : Merge().GetSaveCellData()) parked.push_back(c.ItemId);
    // Item 2 was in the stash before the opening and its cell was empty, so it must not be added
    // again. Item 6 was still in cell 5 and has to be parked before its row is dropped.
    EXPECT_EQ(parked, (std::vector<int>{2, 6})) << "each leaving item parked once";
    EXPECT_EQ(At(board, 36)->GetId(), 20);
}

// ---- The egg hint ---------------------------------------------------------------------------------

TEST_F(EggStepTest, TheHintShowsWhatTheTappedItemLacks) {
    struct Case {
        const char* what;
        // The tapped cell must be listed first, because the check that nothing moved takes the
        // expected item from the front of this list.
        std::vector<std::pair<int, NewMergeCellData>> cells;
        int tapped;
        bool wantEgg;  // the hint shows an egg (else a container)
    };
    NewMergeCellData full = Cell(kContainer + 1);
    full.HaveContainInfo = true;
    // In the first case the hint still asks for a container although an empty one lies in cell 9,
    // since the first container on the board, in cell 5, is full.
    const Case cases[] = {
        {"an egg while the first container is full, a later one empty",
         {{3, Cell(kEgg)}, {5, full}, {9, Cell(kContainer)}}, 3, false},
        {"an egg with no container", {{3, Cell(kEgg)}}, 3, false},
        {"an empty container with no egg on the board", {{4, Cell(kContainer)}}, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < 48; ++i) Raw(i) = Cell(-1);
        for (const auto& [index, cell] : c.cells) Raw(index) = cell;
        EasterMergeView* board = Open();
        ASSERT_TRUE(board);
        At(board, c.tapped)->OnClick();
        // A second tap is sent only if the first did not bring up the hint, so the test does not
        // depend on whether the cell was already selected.
        if (!board->eggTipShown()) At(board, c.tapped)->OnClick();
        ASSERT_TRUE(board->eggTipShown());
        EXPECT_EQ(board->_eggTipEgg->activeSelf(), c.wantEgg);
        EXPECT_EQ(board->_eggTipContainer->activeSelf(), !c.wantEgg);
        // The hint's local position is measured in its parent's space, so the tapped cell's world
        // position is converted to that space before the offset is compared on both axes.
        const engine::Vector3 tapped =
            board->_eggTip->parent()->InverseTransformPoint(At(board, c.tapped)->transform()->position());
        EXPECT_NEAR(board->_eggTip->localPosition().x, tapped.x + EasterMergeView::kEggTipOffset, 0.5f);
        EXPECT_NEAR(board->_eggTip->localPosition().y, tapped.y + EasterMergeView::kEggTipOffset, 0.5f);
        EXPECT_EQ(Raw(c.tapped).ItemId, c.cells.front().second.ItemId) << "nothing moved";
        UIManager::Instance().RemovePanel("EasterMergeView");
        Step();
    }
}

// The first tap alone would hide the hint at 2.0 s. The second comes at 1.0 s and moves that to
// 3.0 s, so the hint is still at full size at 2.5 s and gone at 3.3 s, after its 0.2 s shrink.
TEST_F(EggStepTest, ASecondTapKeepsTheHintTwoSecondsAfterIt) {
    EasterMergeView* board = Open();
    ASSERT_TRUE(board);
    const engine::Vector3 at = At(board, 10)->transform()->position();
    board->ShowEggTip(false, at);
    Advance(1.0f);
    board->ShowEggTip(true, at);
    EXPECT_TRUE(board->_eggTipEgg->activeSelf());
    EXPECT_FALSE(board->_eggTipContainer->activeSelf());
    Advance(1.5f);
    EXPECT_TRUE(board->eggTipShown()) << "the first tap's hide was called off";
    EXPECT_FLOAT_EQ(board->_eggTip->localScale().x, 1.0f);
    Advance(0.8f);
    EXPECT_FALSE(board->eggTipShown()) << "gone 2 s (and its 0.2 s shrink) after the second tap";
}

TEST_F(EggStepTest, TheFirstTypeIndexPassesOverCoveredItems) {
    Raw(2) = Cell(kEgg);
    Raw(2).CoverCount = 1;
    Raw(6) = Cell(kEgg);
    Raw(9) = Cell(kContainer);
    EasterMergeView* board = Open();
    ASSERT_TRUE(board);
    EXPECT_EQ(board->GetTypeIndex(mergeboard::eggtype::Egg), 6);
    EXPECT_EQ(board->GetTypeIndex(mergeboard::eggtype::Container), 9);
    // The cover is added after the board has opened, which shows that the search reads the record
    // when called. With the one container covered, nothing is left to find and the answer is -1.
    Raw(9).CoverCount = 2;
    EXPECT_EQ(board->GetTypeIndex(mergeboard::eggtype::Container), -1);
}

}  // namespace
}  // namespace tessavel::testing
