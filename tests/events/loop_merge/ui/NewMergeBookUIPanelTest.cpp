// The collection book opened by name as the boards open it, over a small sweetheart-theme book: a
// gold page paying 50 coins alone, a crate page paying coins and the avatar, a blossom page paying
// the avatar alone and the main chain paying hints. What it scrolls to, the hand guide, the coins
// of the cells, the pages' rewards through the single award or the gift box, and the reward tip.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/data/ItemType.h"
#include "events/loop_merge/LoopActivityManager.h"
#include "events/loop_merge/NewMergeManager.h"
#include "events/loop_merge/NewMergeThemeRules.h"
#include "events/loop_merge/ui/NewMergeBookContent.h"
#include "events/loop_merge/ui/NewMergeBookRules.h"
#include "events/loop_merge/ui/NewMergeBookUIPanel.h"
#include "events/loop_merge/ui/NewMergeSingleAwardUIPanel.h"
#include "framework/ui/UIManager.h"
#include "gamedata/records/RecordServices.h"
#include "gameui/giftbox/FlyRewardGiftBoxAndOpen.h"
#include "gameui/giftbox/GiftBoxContent.h"
#include "gameui/giftbox/RewardTips.h"
#include "gameui/guides/GuideContent.h"
#include "gameui/rewards/RewardTestSupport.h"
#include "support/PanelTestStage.h"

namespace tessavel::testing {
namespace {

// Opens the book over a small item table, clicks cells and buttons through their handlers and
// follows the money: the cell's coin, then the page's reward through the single award or the gift
// box. Made sets which items exist and which coins were taken, and must run before Open for the
// book to start from that state. Gold starts at 100, so the expected totals are that plus what was
// paid. `closed` counts closing callbacks, and counts of coin gains arrive through coinTasks,
// separately from the balance. The singletons used are shared between tests, so the fixture fills
// and resets them.
constexpr int kTheme = 20001;
// Given to the schedule row below and expected again as the gift box's avatar, in place of the 1
// in the reward table.
constexpr int kHeadId = 311;

// Keeps the reported gains in order, so a test can tell one report of 50 from several smaller ones
// and see when each arrives. Spending is ignored.
struct CountedCoinTasks final : ICoinTasks {
    std::vector<int> gained;
    void CheckGetCoinCountTask(int count) override { gained.push_back(count); }
    void CheckUseCoinCountTask(int) override {}
};

class NewMergeBookTest : public RewardTest {
protected:
    NewMergeBookTest() {
        engine::AssetStore& store = engine::AssetStore::Instance();
        LoadPanelStore(store);
        RegisterNewMergeBookTemplates(store);
        RegisterGiftBoxTemplates(store);
        RegisterGuideTemplates(store);
        // Registered by address, so the fixture keeps the object as a member and withdraws it in
        // the destructor before the member dies.
        RecordServices::Instance().SetCoinTasks(&coinTasks);
        auto record = std::make_unique<LoopActivitySaveData>();
        record->ID = 7;
        record->ActivityId = int(LoopActvityId::Merge);
        record->ThemeId = kTheme;
        LoopActivityManager& schedule = LoopActivityManager::Instance();
        schedule.SetRecordForTests(std::move(record));
        LoopActivityData row;
        row.ID = 7;
        row.ActivityId = int(LoopActvityId::Merge);
        row.ThemeId = kTheme;
        row.HeadId = kHeadId;
        row.HeadFrameId = 1411;
        row.PictureId = 27;
        // The row and the record share ID 7, activity and theme, so they describe the same running
        // event.
        schedule.SetRowsForTests({row});
        NewMergeManager& merge = Merge();
        merge.ResetForTests();
        merge.SetRecordForTests(std::make_unique<NewMergeSaveData>());
        auto items = std::make_unique<NewMergeManager::ItemTable>();
        // The theme's own rule assigns the types. With the ids marked highest, the chains are 1 to
        // 13, 14 to 21, 22 to 26 and 27 to 31, which must agree with the lengths in the book table
        // below.
        for (int id = 0; id <= 31; ++id) {
            NewMergeItemData item;
            item.Id = id;
            item.Type = newmerge::ItemType(kTheme, id);
            item.Highest = id == 13 || id == 21 || id == 26 || id == 31;
            item.Icon = "chain_1";
            (*items)[id] = item;
        }
        merge.SetItemsForTests(std::move(items));
        // The order here is the order of the grids: type 4 is grid 0 and type 1 is grid 3. The
        // last number is the page's length, 5, 5, 8 and 13 cells.
        merge.SetBookTypesForTests(std::make_unique<NewMergeManager::BookTable>(
            NewMergeManager::BookTable{{4, 4050077, 5}, {3, 4050075, 5}, {2, 4050074, 8}, {1, 4050073, 13}}));
        const int coins = int(ItemType::Gold), head = int(ItemType::Head);
        // Keyed by type, not by grid. The four pages cover a lone coin reward, coins with an
        // avatar, a lone avatar and a lone item.
        merge.SetRewardsForTests(std::make_unique<NewMergeManager::RewardTable>(
            NewMergeManager::RewardTable{{4, {{coins, 50, 0}}},
                                         {3, {{coins, 100, 0}, {head, 1, 0}}},
                                         {2, {{head, 1, 0}}},
                                         {1, {{int(ItemType::Hint), 3, 0}}}}));
        SetGold(100);
    }
    ~NewMergeBookTest() override {
        // Removed here in case a test ended early with one still open.
        for (const char* panel :
             {newmergebook::kSingleAwardPanelName, giftbox::kPanelName, newmergebook::kPanelName,
              "SingleHandGuideUIPanel", newmergebook::kNewItemPanelName})
            UIManager::Instance().RemovePanel(panel, {}, false);
        // Panels still closing go before the fixture they report to.
        Advance(1.0f);
        // After the panels have finished, since coins still landing would report to coinTasks.
        RecordServices::Instance().SetCoinTasks(nullptr);
        NewMergeManager::Instance().ResetForTests();
        LoopActivityManager::Instance().ResetForTests();
    }

    static NewMergeManager& Merge() { return NewMergeManager::Instance(); }
    static int Count(ItemType type) { return GameDataManager::Instance().UserData->GetItemCount(type); }
    static bool Shown(const char* name) { return UIManager::Instance().CheckPanelIsShow(name); }
    // Writes through the references the manager hands out, replacing both lists. An id in `ids`
    // but not in `collected` has a coin waiting in its cell.
    static void Made(std::vector<int> ids, std::vector<int> collected) {
        Merge().GetUnlockIds() = std::move(ids);
        Merge().GetGetAwardIds() = std::move(collected);
    }

    // Finds the panel by name once it exists and then lets 0.05 s pass before a test reads the
    // grids or the scroll position. The closing callback counts into `closed`, so a test can wait
    // for the real end of a panel.
    NewMergeBookUIPanel* Open() {
        UIManager::Instance().ShowPanelAsync(newmergebook::kPanelName, {}, false, {}, [this] { ++closed; });
        NewMergeBookUIPanel* panel = nullptr;
        EXPECT_TRUE(StepUntil([&] {
            panel =
                dynamic_cast<NewMergeBookUIPanel*>(UIManager::Instance().FindPanel(newmergebook::kPanelName));
            return panel != nullptr;
        }));
        Advance(0.05f);
        return panel;
    }
    // Null for a position outside the book. Positions count from 0 within a page, so grid 0, cell
    // 1 is item 28.
    static NewMergeBookCell* CellOf(NewMergeBookUIPanel* panel, size_t grid, size_t cell) {
        if (!panel || grid >= panel->grids().size()) return nullptr;
        const auto& cells = panel->grids()[grid]->cells();
        return cell < cells.size() ? cells[cell].get() : nullptr;
    }
    static float ContentY(NewMergeBookUIPanel* panel) { return panel->_scrollContent->anchoredPosition().y; }

    CountedCoinTasks coinTasks;
    int closed = 0;
};

TEST_F(NewMergeBookTest, TheBookOpensOnTheFirstBlockWithACoinWaitingAndStaysWithoutOne) {
    // Blocks are searched from the top: with 22 and 14 made, 22 lies in block 1, so the list goes
    // to 386 and 14 is not considered. Block 3 has no scroll position of its own and leaves the
    // list at 0, but its coin still brings up the guide.
    struct Case {
        std::vector<int> made, collected;
        float y;
        bool guide;
    } cases[] = {
        {{}, {}, 0, false},
        {{27, 28, 14, 15}, {27, 28, 14, 15}, 0, false},  // everything made already collected
        {{22, 14}, {}, 386, true},                       // block 1
        {{14, 1}, {}, 482, true},                        // block 2
        {{1, 2}, {}, 0, true},                           // block 3: the list stays
    };
    for (const Case& c : cases) {
        Made(c.made, c.collected);
        // The flag stays in the manager between cases; left set, it would suppress the guide in
        // the next one.
        Merge().SetTuJiangClickGuide(false);
        NewMergeBookUIPanel* panel = Open();
        ASSERT_TRUE(panel);
        ASSERT_EQ(panel->grids().size(), 4u);
        EXPECT_EQ(panel->grids()[3]->cells().size(), 13u);
        EXPECT_FLOAT_EQ(ContentY(panel), c.y) << c.made.size();
        Advance(0.6f);
        EXPECT_EQ(Merge().TuJiangClickGuide(), c.guide)
            << "the hand guide is asked for only with a coin waiting";
        EXPECT_EQ(Shown("SingleHandGuideUIPanel"), c.guide);
        // Taken away before the book closes, so the next case does not find a hand left over from
        // this one.
        UIManager::Instance().RemovePanel("SingleHandGuideUIPanel", {}, false);
        // `closed` keeps growing over the cases, so the wait compares with the value before this
        // closing.
        const int before = closed;
        panel->ClosePanel();
        ASSERT_TRUE(StepUntil([&] { return closed > before; }));
    }
    // One closing for each of the five cases, with none reported twice.
    EXPECT_EQ(closed, 5);
}

TEST_F(NewMergeBookTest, TheHandGuideShowsOnceAndItsFlagIsSetEvenWhenNoCellQualifiesAnyMore) {
    Made({27}, {});
    NewMergeBookUIPanel* panel = Open();
    ASSERT_TRUE(panel);
    // The coin is taken before the guide looks for its cell.
    CellOf(panel, 0, 0)->OnClick();
    Advance(0.6f);
    EXPECT_TRUE(Merge().TuJiangClickGuide());
    EXPECT_FALSE(Shown("SingleHandGuideUIPanel"));
    panel->ClosePanel();
    ASSERT_TRUE(StepUntil([&] { return closed == 1; }));
    // Item 28 has a coin waiting, so a cell does qualify this time; the flag set by the first
    // opening alone keeps the hand away.
    Made({27, 28}, {27});
    ASSERT_TRUE(Open());
    Advance(0.6f);
    EXPECT_FALSE(Shown("SingleHandGuideUIPanel")) << "shown once";
}

TEST_F(NewMergeBookTest, ACellsCoinIsPaidOnceWithItsRecordAndFillsTheBar) {
    Made({27, 28, 29}, {});
    NewMergeBookUIPanel* panel = Open();
    ASSERT_TRUE(panel);
    NewMergeBookGrid* grid = panel->grids()[0].get();
    EXPECT_FLOAT_EQ(grid->barWidth(), 0);
    // Item 28, made but not collected.
    NewMergeBookCell* cell = CellOf(panel, 0, 1);
    ASSERT_TRUE(cell && cell->coinWaiting());
    EXPECT_EQ(cell->coinAnimation(), "");  // no coin skeleton in the test store
    cell->OnClick();
    // The second click comes before any step, so the cell must already be closed to further
    // payment when the first one returns: 100 + 1 = 101 and not 102.
    cell->OnClick();
    EXPECT_EQ(Count(ItemType::Gold), 101);
    EXPECT_TRUE(Merge().CheckGetUnlockReward(28));
    EXPECT_FALSE(cell->_btn->interactable());
    // The bar grows over time, so it is read after a pause; the balance and the record above were
    // there at once.
    Advance(0.3f);
    // One of five in whole numbers: 37 + 49 = 86.
    EXPECT_FLOAT_EQ(grid->barWidth(), 37 + 247 / 5);
    EXPECT_EQ(grid->_progressText->gameObject()->GetComponent<engine::Text>()->text(), "1/5");
    // Cell 3 is item 30, which is not in the made list.
    EXPECT_FALSE(CellOf(panel, 0, 3)->_btn->interactable()) << "an item not made pays nothing";
    EXPECT_EQ(coinTasks.gained, (std::vector<int>{1}));
}

TEST_F(NewMergeBookTest, TheLastCoinOfAOneRewardPageOpensTheAwardWhichPaysOnceAndRecordsThePage) {
    // Page 4 lacks only the coin of item 31. Item 22 is made too, so a coin waits on the crates
    // and the list has somewhere to go afterwards.
    Made({27, 28, 29, 30, 31, 22}, {27, 28, 29, 30});
    NewMergeBookUIPanel* panel = Open();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->grids()[0]->_coinReward->activeSelf());
    EXPECT_FALSE(panel->grids()[0]->_boxReward->activeSelf());
    EXPECT_EQ(panel->grids()[0]->_rewardNumText->gameObject()->GetComponent<engine::Text>()->text(), "50");
    CellOf(panel, 0, 4)->OnClick();
    NewMergeSingleAwardUIPanel* award = nullptr;
    ASSERT_TRUE(StepUntil([&] {
        award = dynamic_cast<NewMergeSingleAwardUIPanel*>(
            UIManager::Instance().FindPanel(newmergebook::kSingleAwardPanelName));
        return award != nullptr;
    }));
    EXPECT_EQ(award->awardId(), int(ItemType::Gold));
    EXPECT_EQ(award->awardCount(), 50);
    // 100 to start with, 1 from the cell and 50 from the page.
    EXPECT_EQ(Count(ItemType::Gold), 151) << "credited as it shows";
    EXPECT_TRUE(Merge().CheckGetRewardWithType(4)) << "the page is recorded with its payment";
    // The touch blocker must be gone by now, or the award could not be claimed.
    EXPECT_FALSE(Shown("IgnoreTouchPanel"));
    EXPECT_EQ(coinTasks.gained, (std::vector<int>{1})) << "the award's coins count when the first one lands";
    Advance(1.0f);
    // The award is destroyed after the claim; this reference tells when, where the raw pointer
    // could not.
    engine::Ref<NewMergeSingleAwardUIPanel> alive(award);
    award->OnClaim();
    EXPECT_TRUE(award->inAnim());
    // A second claim and the back key during the animation must change nothing: the list below
    // holds a single 50 and the balance stays at 151.
    award->OnClaim();
    award->OnKeyBack(0);
    ASSERT_TRUE(StepUntil([&] { return !alive; }));
    EXPECT_EQ(coinTasks.gained, (std::vector<int>{1, 50}));
    // The flying coins are for show; the amount was credited when the award appeared and is not
    // added again on landing.
    EXPECT_EQ(Count(ItemType::Gold), 151);
    EXPECT_TRUE(panel->grids()[0]->_completeMark->activeSelf());
    EXPECT_FALSE(panel->grids()[0]->_rewardNumText->gameObject()->activeSelf());
    // The list moves on to the crates, half a second later over 0.2 s.
    Advance(0.8f);
    // The position of block 1, where item 22 has its coin.
    EXPECT_FLOAT_EQ(ContentY(panel), 386);
}

TEST_F(NewMergeBookTest, SeveralRewardsOrALoneAvatarGoTheGiftBoxWayWithTheEventsAvatar) {
    // `last` is the cell whose coin completes the page and `common` the number of ordinary rewards
    // in the box: 1 for the crates' coins, 0 for the blossoms, whose avatar counts as a special
    // reward.
    struct Case {
        size_t grid, last;
        std::vector<int> made, collected;
        int type;
        size_t common;
    } cases[] = {
        {1, 4, {22, 23, 24, 25, 26}, {22, 23, 24, 25}, 3, 1},
        {2, 7, {14, 15, 16, 17, 18, 19, 20, 21}, {14, 15, 16, 17, 18, 19, 20}, 2, 0},
    };
    for (const Case& c : cases) {
        Made(c.made, c.collected);
        // Marked as already shown, so the hand guide does not come up over the cell about to be
        // clicked.
        Merge().SetTuJiangClickGuide(true);
        NewMergeBookUIPanel* panel = Open();
        ASSERT_TRUE(panel);
        EXPECT_TRUE(panel->grids()[c.grid]->_boxReward->activeSelf());
        ASSERT_TRUE(panel->boxTemplate()) << "the box animation waits hidden";
        CellOf(panel, c.grid, c.last)->OnClick();
        FlyRewardGiftBoxAndOpen* box = nullptr;
        ASSERT_TRUE(StepUntil([&] {
            box =
                dynamic_cast<FlyRewardGiftBoxAndOpen*>(UIManager::Instance().FindPanel(giftbox::kPanelName));
            return box != nullptr;
        }));
        EXPECT_FALSE(Shown(newmergebook::kSingleAwardPanelName));
        engine::Ref<FlyRewardGiftBoxAndOpen> alive(box);
        // Collecting is tried once the box has reached its Shown stage; the wait also ends in
        // failure if the box goes away first.
        ASSERT_TRUE(
            StepUntil([&] { return alive && alive->stage() == FlyRewardGiftBoxAndOpen::Stage::Shown; }));
        ASSERT_EQ(alive->specialRewards().size(), 1u);
        // For an avatar this field holds its id and not a quantity.
        EXPECT_EQ(alive->specialRewards().front().rewardCount, kHeadId)
            << "the event's avatar, not the table's 1";
        EXPECT_EQ(alive->commonRewards().size(), c.common);
        // Already recorded while the box is on screen, before the player collects.
        EXPECT_TRUE(Merge().CheckGetRewardWithType(c.type));
        EXPECT_FALSE(Shown("IgnoreTouchPanel"));
        // Collected: the coins fly, the avatar's own panel cannot open here and counts as closed.
        alive->OnGetRewardBtnClick();
        ASSERT_TRUE(StepUntil([&] { return !alive; }, 20.0f));
        Advance(0.1f);
        EXPECT_TRUE(panel->grids()[c.grid]->_completeMark->activeSelf());
        EXPECT_FALSE(panel->grids()[c.grid]->_rewardBtn->interactable());
        const int before = closed;
        panel->ClosePanel();
        ASSERT_TRUE(StepUntil([&] { return closed > before; }));
    }
    // 100 to start with, 1 for the crate page's last cell, 100 from that page, and 1 for the
    // blossom page's last cell. The avatars add no coins.
    EXPECT_EQ(Count(ItemType::Gold), 100 + 1 + 100 + 1);
}

TEST_F(NewMergeBookTest, TheRewardButtonTogglesItsTipWithTheRowsLoadedBeforeItShows) {
    NewMergeBookUIPanel* panel = Open();
    ASSERT_TRUE(panel);
    engine::Button* button = panel->grids()[1]->_rewardBtn.get();
    ASSERT_TRUE(button && button->interactable());
    button->onClick().Invoke();
    // Showing the tip takes some steps because its rows are loaded first, so the test waits here;
    // hiding it below takes effect at once.
    ASSERT_TRUE(StepUntil([&] { return panel->_rewardTip->IsOnShow(); }, 2.0f));
    // The crate page has two rewards, coins and the avatar, and so two rows.
    EXPECT_EQ(panel->_rewardTip->rowsBuilt(), 2);
    Advance(0.3f);
    EXPECT_TRUE(panel->tipWatchingTouches());
    button->onClick().Invoke();
    EXPECT_FALSE(panel->_rewardTip->IsOnShow());
    EXPECT_FALSE(panel->tipWatchingTouches());
    // A third press shows it again, so hiding leaves the tip usable.
    button->onClick().Invoke();
    ASSERT_TRUE(StepUntil([&] { return panel->_rewardTip->IsOnShow(); }, 2.0f));
    EXPECT_FALSE(panel->grids()[0]->_rewardBtn->interactable()) << "a single reward has no contents to show";
}

TEST_F(NewMergeBookTest, AnItemAwardIsCreditedAtOnceAndClosesOnlyAfterItFlewIntoTheButton) {
    // Opened without the book, so the award's own behaviour is seen apart from a page's.
    UIManager::Instance().ShowPanelAsync(newmergebook::kSingleAwardPanelName, {}, false, {},
                                         [this] { ++closed; });
    NewMergeSingleAwardUIPanel* award = nullptr;
    ASSERT_TRUE(StepUntil([&] {
        award = dynamic_cast<NewMergeSingleAwardUIPanel*>(
            UIManager::Instance().FindPanel(newmergebook::kSingleAwardPanelName));
        return award != nullptr;
    }));
    bool marked = false;
    // Set before SetData, because the payment and its mark happen inside that call, as the checks
    // right after it show.
    award->PaidMark = [&](PaidRecords&) { marked = true; };
    award->SetData(int(ItemType::Hint), 3);
    // The repeated call must not pay again: 3 hints, not 6.
    award->SetData(int(ItemType::Hint), 3);
    EXPECT_EQ(Count(ItemType::Hint), 3);
    EXPECT_TRUE(marked);
    EXPECT_EQ(award->_itemCountText->gameObject()->GetComponent<engine::Text>()->text(), "+3");
    Advance(1.0f);
    engine::Ref<NewMergeSingleAwardUIPanel> alive(award);
    award->OnClaim();
    // At 0.3 s after the claim the item is still on its way, so the panel has to be there; the
    // second claim and the back key must not cut the flight short.
    Advance(0.3f);
    ASSERT_TRUE(alive);
    award->OnClaim();
    award->OnKeyBack(0);
    EXPECT_EQ(closed, 0) << "still flying";
    ASSERT_TRUE(StepUntil([&] { return !alive; }, 3.0f));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Count(ItemType::Hint), 3);
    // Hints are not coins, so the coin task hears nothing.
    EXPECT_TRUE(coinTasks.gained.empty());
}

TEST_F(NewMergeBookTest, TheNewItemPageClosesOnlyOnceItsTipHasGrownAndTheBackKeyAtOnce) {
    for (bool back : {false, true}) {
        // The item id is fired from the show callback, when the panel exists to receive it. Item
        // 13 is marked highest in the fixture's table, so the page has both a tip and a mark to
        // show.
        UIManager::Instance().ShowPanelAsync(
            newmergebook::kNewItemPanelName, {}, false, {}, [this] { ++closed; },
            [](UIPanel*) {
                EventManager::Instance().FireValueEvent<int>(EventName::UpdateNewMergeItem, 13);
            });
        NewMergeNewItem* page = nullptr;
        ASSERT_TRUE(StepUntil([&] {
            page = dynamic_cast<NewMergeNewItem*>(
                UIManager::Instance().FindPanel(newmergebook::kNewItemPanelName));
            return page != nullptr;
        }));
        EXPECT_EQ(page->itemId(), 13);
        EXPECT_TRUE(page->_tipText->gameObject()->activeSelf()) << "the door chain's last level";
        EXPECT_TRUE(page->_highest->activeSelf());
        const int before = closed;
        if (back) {
            // The back key does not go through the gate: canClose is still false just after it,
            // yet the page closes.
            page->OnKeyBack(0);
            EXPECT_FALSE(page->canClose()) << "closed before its tip has grown";
        } else {
            // This early press is dropped and not remembered: the page is still there after 0.05
            // s, and a second press is needed once canClose is true.
            page->OnContinue();
            Advance(0.05f);
            EXPECT_TRUE(Shown(newmergebook::kNewItemPanelName)) << "the tip is still growing";
            Advance(0.3f);
            EXPECT_TRUE(page->canClose());
            page->OnContinue();
        }
        ASSERT_TRUE(StepUntil([&] { return closed > before; }));
    }
}

}  // namespace
}  // namespace tessavel::testing
