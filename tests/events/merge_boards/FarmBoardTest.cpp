// The farm board opened by name over a record of the test's own: its 49 cells laid out from the
// record in cell order over the line's checkerboard; a bubble that ended while the board was
// closed saved as the small gold and dropped from the bubble list; redraws that write nothing and
// changes that write at once; covers in open and locked areas; the touch lock holding back the
// buttons; the idle count under another panel; the new-item page; closing and the destroy order;
// the developer item heard only in a developer build.
#include "BoardFixture.h"
#include "events/merge_boards/farm/NewMergeView.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"

namespace tessavel::testing {
namespace {

// Uses the base fixture's default board, whose starting items the tests rely on: cell 0 holds 1,
// cell 2 holds 3, cell 3 is empty and cell 4 holds 1.
class FarmBoardTest : public MergeBoardTest {
protected:
    NewMergeView* Open(std::function<void()> closed = {}) { return OpenAs<NewMergeView>(NewMergeView::kPanelName, std::move(closed)); }
};

TEST_F(FarmBoardTest, TheBoardLaysItsFortyNineCellsOutFromTheRecordInCellOrder) {
    NewMergeView* board = Open();
    ASSERT_TRUE(board);
    ASSERT_EQ(board->newMergeItems.size(), 49u);
    for (int i = 0; i < 49; ++i) {
        MergeItemView* item = board->newMergeItems[size_t(i)].get();
        ASSERT_TRUE(item);
        EXPECT_EQ(item->gridID(), i);
        EXPECT_EQ(item->gameObject()->tag(), "Grid");
        // A negative id means an empty cell. Its icon object still exists but is inactive and has
        // no picture key, so both kinds of cell go through the same checks.
        const int id = Raw(i).ItemId;
        EXPECT_EQ(item->GetId(), id) << i;
        ASSERT_TRUE(item->childTransform());
        EXPECT_EQ(item->childTransform()->gameObject()->name(), "MergeIcon");
        EXPECT_EQ(item->childTransform()->gameObject()->activeSelf(), id >= 0) << i;
        EXPECT_EQ(item->pictureKey(),
                  id >= 0 ? "Assets/Textures/Texture/NewMerge/20000/item_" + std::to_string(id) : std::string())
            << i;
        ASSERT_TRUE(item->highState());
        EXPECT_EQ(item->highState()->gameObject()->name(), "Image (1)");
    }
    // Line 7: the first tile takes the lighter colour, the next the darker.
    ASSERT_TRUE(board->_moveBgRoot);
    ASSERT_EQ(board->_moveBgRoot->childCount(), 49);
    auto tile = [&](int k) { return board->_moveBgRoot->GetChild(k)->gameObject()->GetComponent<engine::Image>()->color(); };
    EXPECT_NEAR(tile(0).r, mergeboard::FarmTileColour(0, 7).r, 1e-4);
    EXPECT_NEAR(tile(1).b, mergeboard::FarmTileColour(1, 7).b, 1e-4);
    EXPECT_GT(tile(0).b, tile(1).b);
    EXPECT_TRUE(board->HaveBlankCell());
}

TEST_F(FarmBoardTest, ABubbleThatEndedWhileClosedBecomesGoldIsSavedAndLeavesTheBubbleList) {
    const std::int64_t now = LoopActivityManager::NowMs();
    Raw(0).ItemId = 5;
    // Two bubbles an hour on either side of now: the first has run out, the second is still
    // running. The hour's margin keeps the time the test takes from mattering.
    Raw(0).Time = now - kHourMs;
    Raw(1).ItemId = 6;
    Raw(1).Time = now + kHourMs;
    // Puts the ended bubble's id in the list by hand, as an earlier session would have left it. Id
    // 6 is not added, so finding it in the list later shows that opening the board lists running
    // bubbles.
    Merge().AddQipao(5);
    NewMergeView* board = Open();
    ASSERT_TRUE(board);
    EXPECT_EQ(board->newMergeItems[0]->GetId(), 27);
    EXPECT_FALSE(board->newMergeItems[0]->isHaveAD());
    EXPECT_EQ(Raw(0).ItemId, 27);
    EXPECT_EQ(Raw(0).Time, 0);
    EXPECT_FALSE(Merge().ContainQipao(5)) << "a stale id would hold back every later bubble";
    // A bubble still running stays and is listed.
    EXPECT_EQ(board->newMergeItems[1]->GetId(), 6);
    EXPECT_TRUE(board->newMergeItems[1]->isHaveAD());
    EXPECT_EQ(Raw(1).Time, now + kHourMs);
    EXPECT_TRUE(Merge().ContainQipao(6));
}

TEST_F(FarmBoardTest, ARedrawWritesNothingAndAChangeWritesTheCellAtOnce) {
    NewMergeView* board = Open();
    ASSERT_TRUE(board);
    MergeItemView* item = board->newMergeItems[2].get();
    ASSERT_EQ(item->GetId(), 3);
    // The record changed behind the view's back: a redraw with the view's own values leaves it.
    Raw(2).ItemId = 9;
    Raw(2).GetAwardCount = 4;
    item->ChangeIcon(3, 0, false);
    EXPECT_EQ(Raw(2).ItemId, 9) << "nothing changed, nothing written";
    // A change writes the id and time, and keeps every other field.
    Raw(2).CoverCount = 1;
    // Id 4 differs from the view's 3, so the view writes over the 9 in the record. The award
    // count, cover and area set there survive, which means the cell is updated in place and not
    // replaced by a new one.
    item->ChangeIcon(4, 0, false);
    EXPECT_EQ(Raw(2).ItemId, 4);
    EXPECT_EQ(Raw(2).GetAwardCount, 4);
    EXPECT_EQ(Raw(2).CoverCount, 1);
    EXPECT_EQ(Raw(2).AreaId, 1);
    // Emptying the cell writes -1 and hides the icon.
    item->ItemInit();
    EXPECT_EQ(Raw(2).ItemId, -1);
    EXPECT_FALSE(item->childTransform()->gameObject()->activeSelf());
    EXPECT_TRUE(item->pictureKey().empty());
    // The farm does not keep the egg's container flag: a flag alone is no change.
    Raw(4).ItemId = 30;
    // The view of cell 4 already shows id 1, so the call differs from it in the container flag
    // alone. The 30 planted in the record would be overwritten if the farm counted that as a
    // change.
    board->newMergeItems[4]->ChangeIcon(1, 0, false, 0, true);
    EXPECT_EQ(Raw(4).ItemId, 30);
    EXPECT_FALSE(Raw(4).HaveContainInfo);
}

TEST_F(FarmBoardTest, TheEggsContainerFlagAloneWritesTheCell) {
    engine::GameObject* go = engine::GameObject::Create("Egg");
    auto* item = go->AddComponent<EggTraitsItem>();
    // The item is built without a board and bound to cell 5 with id 2. Change detection and saving
    // must therefore work from the item's own state and the record.
    item->Init(nullptr, 5, 2, 0, 0, false);
    Raw(5).ItemId = 9;
    item->ChangeIcon(2, 0, false, 0, false);
    EXPECT_EQ(Raw(5).ItemId, 9) << "the same state writes nothing";
    item->ChangeIcon(2, 0, false, 0, true);
    EXPECT_EQ(Raw(5).ItemId, 2);
    EXPECT_TRUE(Raw(5).HaveContainInfo);
    // With the flag already set, the jump count going from 0 to 3 is a change by itself and is
    // written as well.
    item->ChangeIcon(2, 0, false, 3, true);
    EXPECT_EQ(Raw(5).WaitJumpCount, 3);
    // The object belongs to no panel, so no closing board would remove it and the test has to do
    // so itself.
    engine::DestroyImmediate(go);
}

TEST_F(FarmBoardTest, CoversComeOffOnlyInOpenAreasAndOneLevelAtATime) {
    struct Case {
        int cell;
        int cover;
        bool open;
        bool one, two;
        int after;
    };
    // Cells below 21 lie in the open area 1, the others in the locked area 2.
    const Case cases[] = {{0, 1, true, true, false, 0},  {1, 2, true, false, true, 1},
                          {25, 1, false, false, false, 1}, {26, 2, false, false, false, 2}};
    // The covers go into the record before the opening, because the views choose their cover
    // picture from it then.
    for (const Case& c : cases) Raw(c.cell).CoverCount = c.cover;
    NewMergeView* board = Open();
    ASSERT_TRUE(board);
    for (const Case& c : cases) {
        MergeItemView* item = board->newMergeItems[size_t(c.cell)].get();
        ASSERT_TRUE(item->_coverImage->gameObject()->activeSelf()) << c.cell;
        EXPECT_EQ(item->_coverImage->sprite(), item->_coverSprites[size_t(c.cover - 1)].get()) << c.cell;
        // RemoveCover1 takes off a cover of level 1 and RemoveCover2 lowers level 2 to 1, and both
        // are called in this order. Cell 1 thus goes from 2 to 1 and stops there; the other order
        // would clear it in one pass. In the locked area both refuse.
        EXPECT_EQ(item->RemoveCover1(), c.one) << c.cell;
        EXPECT_EQ(item->RemoveCover2(), c.two) << c.cell;
        EXPECT_EQ(Raw(c.cell).CoverCount, c.after) << c.cell;
        EXPECT_EQ(item->_coverImage->gameObject()->activeSelf(), c.after > 0) << c.cell;
        if (c.after > 0) {
            EXPECT_EQ(item->_coverImage->sprite(), item->_coverSprites[size_t(c.after - 1)].get());
        }
    }
}

TEST_F(FarmBoardTest, ButtonsAreRefusedWhileTouchIsLockedAndTheCloseGoesHomeInOrder) {
    std::vector<std::string> order;
    std::vector<bool> homeShown;
    EventManager::ValueHandler<bool> onHome = Callback<const bool&>::From([&](const bool& show) { homeShown.push_back(show); });
    EventManager::Instance().RegisterEvent(EventName::UpdateHelpGameVisibleState, onHome);
    EventManager::Handler onBack = Callback<const EventObject&>::From([&](const EventObject&) { order.push_back("BackToMain"); });
    EventManager::Instance().RegisterEvent(EventName::BackToMain, onBack);
    NewMergeView* board = Open([&] { order.push_back("close callback"); });
    ASSERT_TRUE(board);
    // The button and the back key are tried within the 0.2 s lock. The refused presses must also
    // leave no trace, so the home event may not have fired by then.
    board->LockTouch(0.2f);
    board->_closeBtn->onClick().Invoke();
    PressBack();
    Advance(0.05f);
    EXPECT_TRUE(Shown(NewMergeView::kPanelName)) << "a locked board refuses its buttons and the back key";
    EXPECT_TRUE(homeShown.empty());
    Advance(0.2f);
    EXPECT_TRUE(board->CanTouchAndDrag());
    // No time passes between this press and the check, so the home is told to show itself at once,
    // before the board has gone. The close callback and then BackToMain follow after the destroy.
    board->_closeBtn->onClick().Invoke();
    ASSERT_EQ(homeShown.size(), 1u);
    EXPECT_TRUE(homeShown[0]);
    ASSERT_TRUE(StepUntil([] { return !Shown(NewMergeView::kPanelName); }, 1.0f));
    Advance(0.05f);
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], "close callback");
    EXPECT_EQ(order[1], "BackToMain") << "posted for the frame after the destroy";
    // Both handlers write to local vectors by reference, so they are taken off before the test
    // returns.
    EventManager::Instance().UnRegisterEvent(EventName::UpdateHelpGameVisibleState, onHome);
    EventManager::Instance().UnRegisterEvent(EventName::BackToMain, onBack);
}

TEST_F(FarmBoardTest, TheIdleCountGrowsOnlyWithTheHomeAloneUnderTheBoard) {
    UIManager::Instance().ShowPanel("HelpGameUIPanel", {}, false);
    NewMergeView* board = Open();
    ASSERT_TRUE(board);
    Advance(0.6f);
    // Steps the board directly by a chosen time, without running a frame, so the idle count can be
    // compared with exact amounts.
    board->Step(0.5f);
    EXPECT_GT(board->timeDown(), 0.4f);
    UIManager::Instance().ShowPanel("OtherPanel", {}, false);
    board->Step(0.1f);
    EXPECT_FLOAT_EQ(board->timeDown(), 0.0f) << "another panel over the board";
    UIManager::Instance().RemovePanel("OtherPanel", {}, false);
    Advance(0.1f);
    const float before = board->timeDown();
    EXPECT_GT(before, 0.0f);
    // A lock of 0.3 s: after a step of 0.1 s it still holds and the count stands still. The next
    // step of 0.25 s goes past its end, which gives touch back and sets the count to zero.
    board->ResetTouch(0.3f);
    board->Step(0.1f);
    EXPECT_FLOAT_EQ(board->timeDown(), before) << "a locked frame does nothing else";
    EXPECT_FALSE(board->CanTouchAndDrag());
    board->Step(0.25f);
    EXPECT_TRUE(board->CanTouchAndDrag());
    EXPECT_FLOAT_EQ(board->timeDown(), 0.0f) << "the frame the lock ends starts the count over";
}

TEST_F(FarmBoardTest, TheNewItemPageOpensPastTheFirstChainItemsAndItemTwelveLeavesAfterIt) {
    // Three cells hold item 12. The first is covered and must be passed over, so the one in cell 4
    // leaves and the one in cell 8 shows that the removal stops after one.
    Raw(0).ItemId = 12;
    Raw(0).CoverCount = 1;
    Raw(4).ItemId = 12;
    Raw(8).ItemId = 12;
    std::vector<int> announced;
    EventManager::ValueHandler<int> onItem = Callback<const int&>::From([&](const int& id) { announced.push_back(id); });
    EventManager::Instance().RegisterEvent(EventName::UpdateNewMergeItem, onItem);
    NewMergeView* board = Open();
    ASSERT_TRUE(board);
    // A first-chain item: recorded after 0.33 s, no page.
    board->OpenNewPage(2, {});
    Advance(0.3f);
    EXPECT_FALSE(Merge().CheckUnlock(2));
    Advance(0.05f);
    EXPECT_TRUE(Merge().CheckUnlock(2));
    EXPECT_FALSE(Shown("NewMergeNewItem"));
    // Item 12 with a reward animation pending: 0.8 s, then the page, then the first open cell's 12 goes.
    board->isNeedCreateAniReward = true;
    board->OpenNewPage(12, {});
    Advance(0.75f);
    EXPECT_FALSE(Shown("NewMergeNewItem"));
    Advance(0.1f);
    EXPECT_TRUE(Shown("NewMergeNewItem"));
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0], 12);
    // Half a second after the page it starts leaving, gone 0.3 s later.
    Advance(0.55f);
    EXPECT_EQ(Raw(4).ItemId, 12);
    Advance(0.35f);
    EXPECT_EQ(Raw(0).ItemId, 12) << "a covered cell keeps its item";
    EXPECT_EQ(Raw(4).ItemId, -1);
    EXPECT_EQ(Raw(8).ItemId, 12) << "only the first one leaves";
    EventManager::Instance().UnRegisterEvent(EventName::UpdateNewMergeItem, onItem);
}

TEST_F(FarmBoardTest, TheDeveloperItemIsHeardOnlyInADeveloperBuild) {
    // Fills the board except for cell 10, so there is one place where the developer item can land.
    for (int i = 0; i < 49; ++i) Raw(i).ItemId = i == 10 ? -1 : 1;
    NewMergeView* board = Open();
    ASSERT_TRUE(board);
    EventManager::Instance().FireValueEvent(EventName::ForceAddItem, 7);
    EXPECT_EQ(Raw(10).ItemId, -1);
    UIManager::Instance().RemovePanel(NewMergeView::kPanelName, {}, false);
    ASSERT_TRUE(StepUntil([] { return !Shown(NewMergeView::kPanelName); }, 1.0f));
    // The flag is set while no board is open and the board is then opened afresh, so the opening
    // already sees the developer build.
    AppConst::DebugMode = true;
    board = Open();
    ASSERT_TRUE(board);
    EventManager::Instance().FireValueEvent(EventName::ForceAddItem, 7);
    EXPECT_EQ(Raw(10).ItemId, 7) << "the only empty cell takes it";
    EXPECT_FALSE(board->HaveBlankCell());
    EventManager::Instance().FireValueEvent(EventName::ForceAddItem, 8);
    for (int i = 0; i < 49; ++i) EXPECT_NE(Raw(i).ItemId, 8) << "a full board takes nothing";
}

TEST_F(FarmBoardTest, AnArrivingItemDrawsAboveItsNeighboursAndGrowsThroughOnePointTwo) {
    NewMergeView* board = Open();
    ASSERT_TRUE(board);
    MergeItemView* item = board->newMergeItems[3].get();
    ASSERT_EQ(item->GetId(), -1);
    // The item is given its id first and then its arrival animation. The second argument of
    // CreateInit leaves out the flight from the given position, so only the growth is tested.
    item->ChangeIcon(2, 0, false);
    item->CreateInit(board->transform()->position(), false);
    engine::RectTransform* icon = item->childTransform();
    EXPECT_FLOAT_EQ(icon->localPosition().x, 0.0f) << "without the flight it is in place at once";
    EXPECT_FLOAT_EQ(icon->localScale().x, 0.0f);
    // A canvas with its own sorting order lifts the growing icon above the neighbouring cells. It
    // is there just for the arrival and must be removed afterwards, or the cell would stay on top.
    auto* canvas = item->parentTransform->gameObject()->GetComponent<engine::Canvas>();
    ASSERT_TRUE(canvas);
    EXPECT_TRUE(canvas->overrideSorting());
    EXPECT_EQ(canvas->sortingOrder(), 6);
    // The peak lies between frames, so the largest scale seen is collected frame by frame and
    // compared with 1.2 with a small tolerance.
    float largest = 0;
    for (int i = 0; i < 20; ++i) {
        Step();
        largest = std::max(largest, icon->localScale().x);
    }
    EXPECT_NEAR(largest, 1.2f, 0.03f);
    Advance(0.15f);
    EXPECT_FALSE(item->parentTransform->gameObject()->GetComponent<engine::Canvas>()) << "gone after 0.3 s";
    // Then the "create" state, which ends at full size.
    Advance(0.5f);
    EXPECT_NEAR(icon->localScale().x, 1.0f, 1e-3);
}

TEST_F(FarmBoardTest, ABoundIconGlidesIntoItsNewCellInATenthOfASecond) {
    NewMergeView* board = Open();
    ASSERT_TRUE(board);
    MergeItemView* from = board->newMergeItems[0].get();
    MergeItemView* to = board->newMergeItems[3].get();
    ASSERT_EQ(from->GetId(), 1);
    engine::RectTransform* icon = from->childTransform();
    // Hands the icon object of cell 0 over to cell 3. The record is written at once, while the
    // icon keeps its place on the screen and glides to the centre of its new parent, so a save
    // during the glide already has the item in cell 3.
    to->SetChild(icon, 1, 0, false);
    EXPECT_EQ(icon->parent(), to->parentTransform.get());
    EXPECT_EQ(Raw(3).ItemId, 1);
    EXPECT_GT(std::abs(icon->localPosition().x), 100.0f) << "it starts where it was";
    Advance(0.12f);
    EXPECT_NEAR(icon->localPosition().x, 0.0f, 1e-3);
    EXPECT_NEAR(icon->localPosition().y, 0.0f, 1e-3);
}

TEST_F(FarmBoardTest, DuringTheTutorialTheBoardSwallowsTouchesForHalfASecondAndKeepsTheCoinBarHidden) {
    // The guide step is set before the opening, since the touch blocker must be up as soon as the
    // board is. It goes after half a second, while the coin bar stays hidden for as long as the
    // tutorial lasts.
    Merge().SetGuideStep(2);
    NewMergeView* board = Open();
    ASSERT_TRUE(board);
    EXPECT_TRUE(Shown("IgnoreTouchPanel"));
    Advance(0.55f);
    EXPECT_FALSE(Shown("IgnoreTouchPanel"));
    EXPECT_FALSE(board->_coinBarRoot->gameObject()->activeSelf()) << "the farm's coin bar waits out the tutorial";
}

}  // namespace
}  // namespace tessavel::testing
