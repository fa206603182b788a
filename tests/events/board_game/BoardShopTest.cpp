// The dice shop and the pass ladder: the shop's page layout, its next-level button and video offer
// by the rules, on a pinned clock (the countdown from the stored time, a new day), the coin offer at
// 150 and 149 coins, and the video's die granted only for the shop's own request, once, also after
// the shop closed; the ladder's bar, rows, marks and scroll over the levels, a three-reward row, a
// locked row's tap and the guide's glide.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BoardGameFixture.h"
#include "engine/assets/AssetStore.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "events/board_game/BoardShopContent.h"
#include "events/board_game/ChristmasSaveTasks.h"
#include "events/board_game/ChristmasBuyDiceUIPanel.h"
#include "events/board_game/MonopolyDecorationUIPanel.h"
#include "framework/TimerMgr.h"
#include "framework/assets/SpriteAssetLoaders.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/AnimWidgets.h"
#include "framework/widgets/WidgetTemplates.h"
#include "gamedata/records/UserData.h"
#include "gamedata/seams/AppServices.h"
#include "level/screen/GetPropItem.h"

namespace tessavel::testing {
namespace {

using buydice::VideoFace;

// In milliseconds, the unit of nowMs_ and of the stored video times, so the tests can add and
// subtract minutes directly.
constexpr std::int64_t kMinuteMs = 60'000;

// ---- Rules -------------------------------------------------------------------------------------------------

TEST(BuyDiceRulesTest, PagesOf950AreCentredInTheView) {
    // The padding is half of what the width leaves beside a page of 950, cut to a whole number:
    // (1080 - 950) / 2 = 65, while 951 leaves half a unit and gives 0. The content is two pages,
    // both paddings and 25 more: 1900 + 130 + 25 = 2055.
    struct Case {
        float width;
        int padding;
        float content;
    } cases[] = {{1080, 65, 2055}, {1242, 146, 2217}, {1440, 245, 2415}, {951, 0, 1925}};
    for (const Case& c : cases) {
        const buydice::Layout l = buydice::LayoutFor(c.width);
        EXPECT_EQ(l.padding, c.padding) << c.width;
        EXPECT_FLOAT_EQ(l.contentWidth, c.content) << c.width;
    }
}

// The look is chosen by difficulty alone. The entry for 7 covers a value past the last named look,
// which gets the same sprite and outline as 2.
TEST(BuyDiceRulesTest, TheNextLevelButtonLooksLikeItsLevel) {
    struct Case {
        int difficulty;
        std::string sprite, outline;
    } cases[] = {{0, "cm_btn_special_g", "#18791C"},
                 {1, "cm_btn_special_p", "#6E14D2"},
                 {2, "cm_btn_special_r", "#962300"},
                 {7, "cm_btn_special_r", "#962300"}};
    for (const Case& c : cases) {
        EXPECT_EQ(buydice::LookFor(c.difficulty).sprite, c.sprite) << c.difficulty;
        EXPECT_EQ(buydice::LookFor(c.difficulty).outline, c.outline) << c.difficulty;
    }
}

// The answers have an order. A used-up daily cap wins whatever the time and the video's readiness,
// then the ten minutes count, and a video that isn't loaded shows as Waiting once they are over.
TEST(BuyDiceRulesTest, TheVideoOfferCoolsDownTenMinutesAndStopsAtTheDailyCap) {
    // An arbitrary base: each case passes the clock as this value plus its own distance, so the
    // expected face depends on the time passed and not on the date.
    const std::int64_t last = 1'000'000'000;
    struct Case {
        bool canWatch;
        std::int64_t since;
        bool ready;
        VideoFace face;
    } cases[] = {
        {true, 600'001, true, VideoFace::Ready},
        {true, 600'001, false, VideoFace::Waiting},
        {true, 600'000, true, VideoFace::CoolDown},  // exactly ten minutes: still cooling
        {true, 180'000, true, VideoFace::CoolDown},
        {false, 600'001, true, VideoFace::DayCap},
        {false, 0, false, VideoFace::DayCap},
    };
    for (const Case& c : cases)
        EXPECT_EQ(buydice::VideoFaceFor(c.canWatch, last, last + c.since, c.ready), c.face)
            << c.canWatch << " " << c.since << " " << c.ready;
}

// ---- The panels on stepped frames ----------------------------------------------------------------------------

class ShopFixture : public BoardGameTest {
protected:
    // The order matters. The base fixture comes first, then the asset loaders and templates, the
    // canvas, the timers and the user data, and the board last, so that a panel opened by a test
    // finds all of them in place.
    void SetUp() override {
        BoardGameTest::SetUp();
        engine::Tween::ResetForTests();
        engine::AssetStore& store = engine::AssetStore::Instance();
        store.AddRoot(TESSAVEL_BINARY_DIR "/content");
        engine::Texture2D::RegisterAssetLoader(store);
        RegisterSpriteAssetLoaders(store);
        RegisterWidgetTemplates(store);
        RegisterGetPropItemTemplate(store);
        RegisterBoardShopTemplates(store);
        for (const char* name : {"Main/IgnoreTouchPanel", "Main/ShopUIPanel"})
            store.RegisterTemplate(name, [name](engine::Transform* parent) {
                // Dropping the first five characters, "Main/", leaves the node named like the
                // panel, for example "ShopUIPanel". The temporary string lives until the call
                // returns, so its c_str() is valid for the call.
                auto* rt = StretchedRectNode(std::string(name).substr(5).c_str(), parent);
                rt->gameObject()->AddComponent<IgnoreTouchPanel>();
                return rt->gameObject();
            });
        // Created with a RectTransform from the start, which the static_cast for the root canvas
        // below relies on.
        auto* canvasObject = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
        canvasObject->AddComponent<engine::Canvas>();
        auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
        scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1080, 1920});
        canvas_ = canvasObject;
        UIManager::Instance().SetRootCanvas(static_cast<engine::RectTransform*>(canvasObject->transform()));
        // The old timer state is cleared before the new component is added; the other way round,
        // the reset could hit the fresh one.
        TimerMgr::ResetForTests();
        timers_ = engine::GameObject::Create("Timers");
        timers_->AddComponent<TimerMgr>();
        // SetGold and Gold dereference this record without a check, so it has to exist before a
        // test touches the coins.
        GameDataManager::Instance().UserData = std::make_unique<UserData>();
        AppServices::Instance().InstallNeutralVideosAndStore();
        // The reward goes to the manager's own handler and not to the panel. That is what lets a
        // video pay after its shop has been removed.
        EventManager::Instance().RegisterEvent(EventName::ChristmasDiceRVLoadSuccess, &ChristmasManager::OnVideoReward);
        NewBoard();
        // A default for all tests here. The glide test sets another step itself, after this and
        // before it opens the ladder.
        Manager().SetGuideStep(5);
    }
    // Takes things down roughly in reverse: the panels first, while their canvas, timers and user
    // data still exist, then those objects, and the base fixture last.
    void TearDown() override {
        UIManager::Instance().ResetForTests();
        for (engine::GameObject* go : {canvas_.get(), timers_.get()})
            if (go) engine::DestroyImmediate(go);
        GameDataManager::Instance().UserData.reset();
        AppServices::Instance().ResetForTests();
        BoardGameTest::TearDown();
    }
    // Runs whole frames of 1/60 s. The small margin keeps rounding in the summed time from adding
    // a frame, so 0.1 s is six frames and 0.05 s is three. Tests that need a later date move
    // nowMs_ themselves.
    void Step(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 1.0f / 60.0f) frames_.Step(1.0f / 60.0f);
    }
    // Opens a panel by its type's own name and runs six frames so that it can settle. A missing
    // panel or one of another type gives null; the check here only records the failure, since a
    // fatal assertion can't be used in a function that returns a value, so callers assert the
    // pointer again.
    template <class Panel>
    Panel* Open() {
        auto* panel = dynamic_cast<Panel*>(UIManager::Instance().ShowPanel(Panel::kPanelName, {}, false));
        EXPECT_TRUE(panel);
        Step(0.1f);
        return panel;
    }
    static void SetGold(int gold) {
        UserData& user = *GameDataManager::Instance().UserData;
        user.SetItemCount(ItemType::Gold, gold);
    }
    static int Gold() { return GameDataManager::Instance().UserData->GetItemCount(ItemType::Gold); }

    engine::Ref<engine::GameObject> canvas_, timers_;
};

// Adds nothing to the fixture; it gives the shop's tests a suite name of their own.
class BuyDicePanelTest : public ShopFixture {};

TEST_F(BuyDicePanelTest, TheCountdownRunsFromTheStoredTimeOfTheLastVideo) {
    // The stored day is today's, so the daily reset has no new day to act on and only the
    // ten-minute wait is at work.
    Manager().SetLastWatchRvGetDiceDayStartTime(ChristmasManager::TodayStartMs());
    Manager().SetCanWatchAdGetDice(true);
    // Three of the ten minutes are gone, which leaves the 00:07:00 expected below.
    Manager().SetLastWatchRvGetDiceLastTime(nowMs_ - 3 * kMinuteMs);
    auto* shop = Open<ChristmasBuyDiceUIPanel>();
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->videoFace(), VideoFace::CoolDown);
    EXPECT_EQ(shop->_watchAdCDText->text(), "00:07:00");
    EXPECT_FALSE(shop->_watchAdBtn->interactable());
    EXPECT_FALSE(shop->_watchAdNoraml->activeSelf());
    // Seven minutes on, it is ready again without reopening.
    nowMs_ += 7 * kMinuteMs + 1000;
    // The extra second above matters, because at exactly ten minutes the offer still cools. The
    // frames then let the open shop read the moved clock by itself; the test calls nothing on it.
    Step(1.1f);
    EXPECT_EQ(shop->videoFace(), VideoFace::Ready);
    EXPECT_TRUE(shop->_watchAdBtn->interactable());
    EXPECT_TRUE(shop->_watchAdNoraml->activeSelf());
}

TEST_F(BuyDicePanelTest, ANewDayReopensTheVideoOfferAtOnce) {
    // The day's offer is used up: the flag is off, the count stands at its daily limit, and both
    // belong to today.
    Manager().SetCanWatchAdGetDice(false);
    Manager().SetWatchRvGetDiceCount(AppConst::WatchRvGetChristmasDiceCountOneDay);
    Manager().SetLastWatchRvGetDiceDayStartTime(ChristmasManager::TodayStartMs());
    auto* shop = Open<ChristmasBuyDiceUIPanel>();
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->videoFace(), VideoFace::DayCap);
    // At the cap the countdown aims at the start of the next day, not at ten minutes after the
    // last video.
    EXPECT_EQ(shop->endTime(), ChristmasManager::TodayStartMs() + ChristmasManager::kDayMs);
    // The manager's daily reset tells the shop, which looks again without waiting for its countdown.
    nowMs_ += kBoardDayMs;
    // Only three frames, far fewer than the 1.1 s given to the countdown above, so a shop that
    // waited for its next tick could fail here.
    Step(0.05f);
    EXPECT_TRUE(Manager().CanWatchAdGetDice());
    EXPECT_EQ(shop->videoFace(), VideoFace::Ready);
}

TEST_F(BuyDicePanelTest, ADieCostsOneHundredFiftyCoinsAndFewerOpenTheShop) {
    // One coin decides. With 150 the price is paid in full and the three starting dice become
    // four; with 149 nothing is taken or given, and the coin shop opens instead of the pop-up.
    struct Case {
        int gold, goldAfter, diceAfter;
        bool shopOpened;
    } cases[] = {{150, 0, 4, false}, {149, 149, 3, true}};
    for (const Case& c : cases) {
        SetGold(c.gold);
        auto* shop = Open<ChristmasBuyDiceUIPanel>();
        ASSERT_TRUE(shop);
        shop->OnClickCostGold();
        Step(0.1f);
        EXPECT_EQ(Gold(), c.goldAfter) << c.gold;
        EXPECT_EQ(Manager().DiceCount(), c.diceAfter) << c.gold;
        // The shown count rises together with the real one on this path, so no die is left waiting
        // to be displayed.
        EXPECT_EQ(Manager().DiceShowCount(), c.diceAfter) << c.gold;
        EXPECT_EQ(shop->popUps(), c.shopOpened ? 0 : 1) << c.gold;
        EXPECT_EQ(UIManager::Instance().CheckPanelIsShow("ShopUIPanel"), c.shopOpened) << c.gold;
        EXPECT_TRUE(UIManager::Instance().CheckPanelIsShow(ChristmasBuyDiceUIPanel::kPanelName)) << "it stays open";
        // Only the paid case reads the file, as the refused one has no purchase to store.
        if (!c.shopOpened) {
            // The die is written with the coins' payment.
            ASSERT_TRUE(Drain());
            // Read only after Drain has let the pending write finish; earlier the file could still
            // hold the old count.
            auto saved = ReadChristmasSaveFile(SavePath());
            ASSERT_TRUE(saved);
            EXPECT_EQ(saved->DiceCount, c.diceAfter);
        }
        // Each case needs three dice and no leftover panel. Without the new board the second case
        // would start with the four dice of the first, and the root canvas is set again so that
        // the next Open has a parent for its panel.
        UIManager::Instance().ResetForTests();
        UIManager::Instance().SetRootCanvas(static_cast<engine::RectTransform*>(canvas_->transform()));
        NewBoard();
    }
}

TEST_F(BuyDicePanelTest, AWatchedVideoGivesOneDieAndTheTenMinuteCountdown) {
    // Twenty minutes is well past the ten-minute wait, so the offer starts out ready.
    Manager().SetLastWatchRvGetDiceLastTime(nowMs_ - 20 * kMinuteMs);
    auto* shop = Open<ChristmasBuyDiceUIPanel>();
    ASSERT_TRUE(shop);
    ASSERT_EQ(shop->videoFace(), VideoFace::Ready);
    shop->OnClickWatchAd();
    EXPECT_EQ(AppServices::Instance().testVideos().videos, 1);
    EXPECT_EQ(AppServices::Instance().testVideos().lastTag, "ChristmasDice");
    EXPECT_EQ(AppServices::Instance().testVideos().lastPoint, "free_event");
    // The die is checked only after a few frames, which give the video's answer time to reach the
    // manager.
    Step(0.05f);
    EXPECT_EQ(Manager().DiceCount(), 4);
    EXPECT_EQ(Manager().DiceShowCount(), 4);
    EXPECT_EQ(Manager().WatchRvGetDiceCount(), 1);
    // The stored time is the pinned clock's exact value, so the new countdown starts from the full
    // ten minutes.
    EXPECT_EQ(Manager().LastWatchRvGetDiceLastTime(), nowMs_);
    EXPECT_EQ(shop->popUps(), 1);
    EXPECT_EQ(shop->videoFace(), VideoFace::CoolDown);
    EXPECT_EQ(shop->_watchAdCDText->text(), "00:10:00");
    // The cooling offer takes no tap.
    shop->OnClickWatchAd();
    // The handler is called directly, past the disabled button, so this shows that the click
    // itself checks the offer's state and asks for no second video.
    EXPECT_EQ(AppServices::Instance().testVideos().videos, 1);
}

TEST_F(BuyDicePanelTest, OnlyTheShopsOwnRequestPaysAndOnlyOnce) {
    // The ticket ties a reward to a request made by the shop. It is issued once, before the loop,
    // and used by two of the cases.
    const std::string ticket = Manager().NewVideoDieTicket();
    // The cases share one board and run in order, so diceAfter is a running total. The three
    // refused events leave the ticket valid, the fourth pays with it and uses it up, and the fifth
    // finds it spent.
    struct Case {
        const char* what;
        EventObject data;
        int diceAfter;
    } cases[] = {
        {"no data", EventObject{}, 3},
        {"a foreign ticket", EventObject{std::string("dice-1-0000000000000000")}, 3},
        {"another type", EventObject{42}, 3},
        {"the shop's ticket", EventObject{ticket}, 4},
        {"the same ticket again", EventObject{ticket}, 4},
    };
    for (const Case& c : cases) {
        EventManager::Instance().PostObjectEvent(EventName::ChristmasDiceRVLoadSuccess, c.data);
        Step(0.05f);
        EXPECT_EQ(Manager().DiceCount(), c.diceAfter) << c.what;
    }
    // The daily count follows the dice paid, not the events received: five events, one video
    // counted.
    EXPECT_EQ(Manager().WatchRvGetDiceCount(), 1);
}

TEST_F(BuyDicePanelTest, AVideoThatPaysAfterTheShopClosedStillGivesItsDie) {
    Manager().SetLastWatchRvGetDiceLastTime(nowMs_ - 20 * kMinuteMs);
    auto* shop = Open<ChristmasBuyDiceUIPanel>();
    ASSERT_TRUE(shop);
    // No frame runs between this click and the removal, so the shop is already gone when the
    // reward is handled.
    shop->OnClickWatchAd();
    // The board removes the shop (the event ends) while the video plays.
    UIManager::Instance().RemovePanel(ChristmasBuyDiceUIPanel::kPanelName, {}, false);
    Step(0.1f);
    EXPECT_FALSE(UIManager::Instance().CheckPanelIsShow(ChristmasBuyDiceUIPanel::kPanelName));
    EXPECT_EQ(Manager().DiceCount(), 4);
    EXPECT_EQ(Manager().WatchRvGetDiceCount(), 1);
    // Written at once with its counters.
    ASSERT_TRUE(Drain());
    auto saved = ReadChristmasSaveFile(SavePath());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->DiceCount, 4);
    // The counter is stored along with the die, so a restart can't keep the die and forget that a
    // video was used.
    EXPECT_EQ(saved->WatchRvGetDiceCount, 1);
}

// ---- The ladder -------------------------------------------------------------------------------------------

TEST(LadderRulesTest, TheBarTheListAndTheScrollFollowTheLevel) {
    // Nine levels, rows of 285.
    const int p = 9;
    // The bar is 584 wide at most: 130 of 260 gives 292, 700 of 650 is held at 584, and a target
    // of -1 means a full bar without text. Levels count from 0, so 8 is the last of nine; only
    // there are all nine rows counted, otherwise eight.
    struct Case {
        int level, points, target;
        float width;
        std::string text;
        int rows;
        float scroll;
    } cases[] = {
        {0, 0, 100, 0, "0/100", 8, 0},                 // the first level: the top of the list
        {4, 130, 260, 292, "130/260", 8, 861.5f},      // the middle
        {8, 500, 650, 449.2308f, "500/650", 9, 1699},  // the last level in progress: all rows, at the end
        {9, 0, -1, 584, "", 8, 1414},                  // right after the last target
        {8, 700, 650, 584, "700/650", 9, 1699},        // back at the last level once it is done
    };
    for (const Case& c : cases) {
        const ladder::Bar bar = ladder::BarFor(c.points, c.target);
        EXPECT_NEAR(bar.width, c.width, 0.01f) << c.level;
        EXPECT_EQ(bar.text, c.text) << c.level;
        const int rows = ladder::RowsCounted(c.level, p);
        EXPECT_EQ(rows, c.rows) << c.level;
        // The list can't scroll past its end, which is rows * 285 + 30 - 896: 1414 for eight rows
        // and 1699 for nine. At the top it stops at 0.
        EXPECT_NEAR(ladder::ScrollY(c.level, rows), c.scroll, 0.01f) << c.level;
    }
    EXPECT_NEAR(ladder::BarFor(-20, 100).width, 0, 0.01f) << "a negative ratio gives an empty bar";
    // The background ends half a row, 142.5, before the full height of its rows: 2280 + 30 - 142.5
    // = 2167.5.
    EXPECT_NEAR(ladder::BackgroundHeight(8), 8 * 285 + 30 - 142.5f, 0.01f);
    // The line reaches to the middle of the row after the finished ones, so three levels give 855
    // + 30 + 142.5 = 1027.5.
    EXPECT_NEAR(ladder::LineHeight(3, 8), 3 * 285 + 30 + 142.5f, 0.01f);
    EXPECT_NEAR(ladder::LineHeight(9, 8), 9 * 285 + 30, 0.01f) << "past the counted rows, no half row";
}

TEST(LadderRulesTest, CoinPilesGrowDownTheLadder) {
    // Rows count from 1 here. Rows 1, 4, 6 and 8 have a pile of their own and the others listed
    // share Icon5; the scale drops from 1 to 0.5 at row 4.
    struct Case {
        int row;
        std::string sprite;
        float scale;
    } cases[] = {{1, "Icon1", 1}, {2, "Icon5", 1}, {3, "Icon5", 1}, {4, "Icon2", 0.5f},
                 {5, "Icon5", 0.5f}, {6, "Icon3", 0.5f}, {8, "Icon4", 0.5f}, {9, "Icon5", 0.5f}};
    for (const Case& c : cases) {
        EXPECT_EQ(ladder::CoinFor(c.row).sprite, c.sprite) << c.row;
        EXPECT_EQ(ladder::CoinFor(c.row).scale, c.scale) << c.row;
    }
}

// Shares the shop's setup and adds a small pass table. ThreeLevels has to run before Open, since
// the ladder takes its rows and their states from the manager's tables and level.
class LadderPanelTest : public ShopFixture {
protected:
    // Three levels; the middle one has three rewards.
    void ThreeLevels(int level, bool isMax) {
        std::vector<MonoPolyPassTableData> pass = BoardPass({100, 150, 200});
        // Replaces the second level's rewards with 100 coins, two hints and one decoration, in the
        // order of the row's slots.
        pass[1].Rewards = std::vector<ItemData>{{0, 100, 0}, {1, 2, 0}, {16, 1, 0}};
        Manager().SetTablesForTests({BoardMap(BoardTypes())}, pass);
        Manager().SetCurLevel(level);
        Manager().SetIsMaxLevel(isMax);
    }
};

TEST_F(LadderPanelTest, RowsAreDoneCurrentOrLockedByTheLevel) {
    using ladder::RowState;
    // A row is done below the current level, current at it and locked above it. The max flag keeps
    // the level at 2 and the row's state at Current but still ticks its reward. The last row shows
    // only at level 2, so at 0, 1 and 3 its entries in states and checked aren't compared.
    struct Case {
        int level;
        bool isMax;
        std::vector<RowState> states;
        std::vector<bool> checked;
        bool lastShown;
    } cases[] = {
        {0, false, {RowState::Current, RowState::Locked, RowState::Locked}, {false, false, false}, false},
        // The last level in progress: its row shows.
        {1, false, {RowState::Done, RowState::Current, RowState::Locked}, {true, false, false}, false},
        {2, false, {RowState::Done, RowState::Done, RowState::Current}, {true, true, false}, true},
        {3, false, {RowState::Done, RowState::Done, RowState::Done}, {true, true, true}, false},
        {2, true, {RowState::Done, RowState::Done, RowState::Current}, {true, true, true}, true},
    };
    for (const Case& c : cases) {
        ThreeLevels(c.level, c.isMax);
        auto* ladder = Open<MonopolyDecorationUIPanel>();
        ASSERT_TRUE(ladder);
        ASSERT_EQ(ladder->rows().size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            MonopolyDecorationItem* row = ladder->rows()[i].get();
            if (!row->gameObject()->activeSelf()) continue;  // the last row, hidden
            EXPECT_EQ(row->state(), c.states[i]) << c.level << " row " << i + 1;
            // The first slot stands for the whole row, as every row here has at least one reward.
            EXPECT_EQ(row->_rewardItems[0]->_checkTransform->gameObject()->activeSelf(), c.checked[i])
                << c.level << " row " << i + 1;
            // The padlock exists on locked rows only, so its pointer doubles as a test of the
            // state; other code must expect null on the rest.
            EXPECT_EQ(row->lockAnim() != nullptr, c.states[i] == RowState::Locked) << c.level << " row " << i + 1;
            EXPECT_EQ(row->_clickBtn->interactable(), c.states[i] == RowState::Locked) << c.level << " row " << i + 1;
        }
        EXPECT_EQ(ladder->rows().back()->gameObject()->activeSelf(), c.lastShown) << c.level;
        // The last row, shown, wears the star.
        if (c.lastShown) {
            EXPECT_TRUE(ladder->rows().back()->_starImage->gameObject()->activeSelf()) << c.level;
        }
        // Removed and given a few frames, so that the next case opens a ladder built from its own
        // level and not the one still on screen.
        UIManager::Instance().RemovePanel(MonopolyDecorationUIPanel::kPanelName, {}, false);
        Step(0.1f);
    }
}

TEST_F(LadderPanelTest, ARowOfThreeRewardsSitsCloserAndSmaller) {
    ThreeLevels(0, false);
    auto* ladder = Open<MonopolyDecorationUIPanel>();
    ASSERT_TRUE(ladder);
    MonopolyDecorationItem* three = ladder->rows()[1].get();
    MonopolyDecorationItem* one = ladder->rows()[0].get();
    EXPECT_FLOAT_EQ(three->_horizontalLayoutGroup->spacing(), 80);
    // A row with one reward keeps the spacing of its layout. Only the difference is checked, so
    // the layout's value can change freely unless it becomes 80.
    EXPECT_NE(one->_horizontalLayoutGroup->spacing(), 80);
    // The scale sits on each slot's holder, the parent, and not on the slot itself; the same
    // holder is what gets hidden for an unused slot.
    for (const auto& slot : three->_rewardItems) {
        EXPECT_TRUE(slot->transform()->parent()->gameObject()->activeSelf());
        EXPECT_NEAR(slot->transform()->parent()->localScale().x, 0.9f, 1e-4f);
    }
    // One reward: the other two holders hidden.
    EXPECT_TRUE(one->_rewardItems[0]->transform()->parent()->gameObject()->activeSelf());
    EXPECT_FALSE(one->_rewardItems[1]->transform()->parent()->gameObject()->activeSelf());
    // What each slot shows: coins with their count, a hint, a decoration.
    EXPECT_TRUE(three->_rewardItems[0]->_itemRoot->gameObject()->activeSelf());
    EXPECT_EQ(three->_rewardItems[0]->_itemCountText->text(), "+100");
    EXPECT_TRUE(three->_rewardItems[1]->_itemRoot->gameObject()->activeSelf());
    EXPECT_TRUE(three->_rewardItems[2]->_decorationRoot->gameObject()->activeSelf());
    // A slot shows either its item or its decoration, so the item part has to be off here.
    EXPECT_FALSE(three->_rewardItems[2]->_itemRoot->gameObject()->activeSelf());
}

TEST_F(LadderPanelTest, ALockedRowAnswersATapWithItsPadlockOnly) {
    ThreeLevels(0, false);
    auto* ladder = Open<MonopolyDecorationUIPanel>();
    ASSERT_TRUE(ladder);
    MonopolyDecorationItem* locked = ladder->rows()[1].get();
    ASSERT_TRUE(locked->lockAnim());
    ASSERT_TRUE(locked->lockAnim()->canPlayClick());
    auto* padlock = locked->lockAnim()->gameObject()->GetComponent<engine::Animator>();
    ASSERT_TRUE(padlock);
    // Checked before the tap as well, so that the trigger seen afterwards can only come from
    // OnClick.
    EXPECT_FALSE(padlock->IsTriggerSet("Lock"));
    locked->OnClick();
    // Read before any frame runs, because a step could let the animator consume the trigger.
    EXPECT_TRUE(padlock->IsTriggerSet("Lock")) << "the padlock shakes";
    MonopolyDecorationItem* current = ladder->rows()[0].get();
    EXPECT_FALSE(current->lockAnim());
    // Called directly, past the disabled button, so the row itself has to cope with having no
    // padlock.
    current->OnClick();  // ignored: no padlock, no tip
    EXPECT_FALSE(current->_clickBtn->interactable());
}

TEST_F(LadderPanelTest, AtTheGuidesStepTheListGlidesFromItsEndToTheCurrentLevel) {
    // Nine levels make the list long enough to scroll; the three-level table would leave too
    // little to glide over.
    std::vector<int> targets(9, 100);
    Manager().SetTablesForTests({BoardMap(BoardTypes())}, BoardPass(targets));
    Manager().SetCurLevel(1);
    Manager().SetGuideStep(static_cast<int>(ChristmasGuideStep::Progress));
    auto* ladder = Open<MonopolyDecorationUIPanel>();
    ASSERT_TRUE(ladder);
    engine::RectTransform* list = ladder->_scrollRect->content();
    // 2280 + 30 - 896 = 1414, the end of a list of eight counted rows, because level 1 isn't the
    // last one.
    const float end = 8 * 285 + 30 - 896;
    // Open has already run 0.1 s, so the list must still rest at its end by then, with touches
    // blocked.
    EXPECT_NEAR(list->anchoredPosition().y, end, 0.5f);
    EXPECT_TRUE(UIManager::Instance().CheckPanelIsShow("IgnoreTouchPanel"));
    // About 0.6 s after opening the touch blocker must be gone; the list's final position is
    // checked only later.
    Step(0.5f);
    EXPECT_FALSE(UIManager::Instance().CheckPanelIsShow("IgnoreTouchPanel"));
    // This brings the total to about 1.7 s, by which time the glide has to be over.
    Step(1.1f);
    EXPECT_NEAR(list->anchoredPosition().y, ladder->scrollTarget(), 0.5f) << "at " << list->anchoredPosition().y;
    // The panel's target is compared with the rule function, so the glide ends where that rule
    // puts level 1.
    EXPECT_NEAR(ladder->scrollTarget(), ladder::ScrollY(1, 8), 0.01f);
}

}  // namespace
}  // namespace tessavel::testing
