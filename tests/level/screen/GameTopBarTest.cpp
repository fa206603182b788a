// The in-level top bar on the composed game, over a list-puzzle level of its own: the hint request
// by holdings, the repeated hints, the preview's payment, the badge count-up, the locked props, the
// area relays and the touch mask.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/ui/UIManager.h"
#include "gameui/FunctionUnlcokManager.h"
#include "level/launch/LaunchFixture.h"
#include "level/screen/GameTopBar.h"
#include "persistence/FileConfig.h"
#include "persistence/FileUtility.h"

namespace tessavel::testing {
namespace {

// The main path as far as the test says: -1 once the path is done (everything unlocked).
class TestPathIndex final : public IMainPathIndex {
public:
    int index = -1;
    int GetCurrentCanPlayIndex() const override { return index; }
};

// Records what the bar sends out, the hint requests and two named events, so that a test can press
// a button and read the result. Each test starts with an unlocked path, no items or coins and a
// freshly made level.
class TopBarTest : public LaunchTest {
protected:
    void SetUp() override {
        LaunchTest::SetUp();
        // The manager gets the address of the fixture's own member, so a test moves the path by
        // writing path_.index.
        FunctionUnlcokManager::Instance().SetMainPathIndex(&path_);
        FragmentData* fragment = gdm().FragmentData.get();
        ASSERT_NE(fragment, nullptr);
        fragment->HaveShowPropHintUnlockAnim = true;
        fragment->HaveShowPropPreviewUnlockAnim = true;
        // Counts are zeroed so that a test owns exactly what it hands out itself; a leftover free
        // item would be spent before the coins under test.
        for (ItemType t : {ItemType::Gold, ItemType::Hint, ItemType::HintFree, ItemType::MonoType,
                           ItemType::MonoTypeFree})
            user().SetItemCount(t, 0);
        hintHandler_ = EventManager::ValueHandler<HintData>::From([this](const HintData& h) { hints.push_back(h); });
        EventManager::Instance().RegisterEvent<HintData>(EventName::HintPiece, hintHandler_);
        for (std::string_view name : {EventName::PlayAreaCompleteAllScreenFlash, EventName::ClearPiece}) {
            // The name is copied into the lambda as a string because the handler outlives the loop
            // variable. Handler and name are also stored, since unregistering needs the same pair
            // again.
            auto handler = EventManager::Handler::From([this, n = std::string(name)](const EventObject&) { ++fired[n]; });
            EventManager::Instance().RegisterEvent(name, handler);
            nameHandlers_.emplace_back(std::string(name), handler);
        }
        // Made last, after items and handlers are in place. record() reads through the current
        // level, so it may be used only once this has succeeded; a failure here skips the test
        // body.
        ASSERT_NE(MakeLevel({}), nullptr);
    }
    // The handlers capture this fixture while the event manager is shared by all tests, so they
    // are removed before the fixture goes away.
    void TearDown() override {
        EventManager::Instance().UnRegisterEvent<HintData>(EventName::HintPiece, hintHandler_);
        for (auto& [name, handler] : nameHandlers_) EventManager::Instance().UnRegisterEvent(name, handler);
        LaunchTest::TearDown();
    }

    static UserData& user() { return *GameDataManager::Instance().UserData; }
    static KeepGameData& keep() { return GameDataManager::Instance().KeepGameData; }
    static LevelGameSaveData& record() { return *CurrentLevelGameData()->LevelGameSaveData; }

    // The bar under the panels' canvas, past its first frame and laid out for the level.
    GameTopBar* MakeBar() {
        GameTopBar* bar = AddGameTopBar(UIManager::Instance().rootCanvas());
        frames_->Step(1.0f / 60.0f);
        bar->ResetTopBar(0);
        return bar;
    }

    // The item counts tell their change on the next frame.
    void Notified() { frames_->Step(1.0f / 60.0f); }

    // A request for a panel that has no template yet: it is asked for and fails, logged.
    bool Requested(const std::string& panel) {
        // The load may still be running or may already have failed when a test asks, so either
        // counts. Logged errors pile up, so a test clears them before the click it wants to judge.
        return UIManager::Instance().IsLoading(panel) || LoggedError(panel);
    }

    TestPathIndex path_;
    // Requests in order of arrival, one entry for each event.
    std::vector<HintData> hints;
    // Counts by event name. Reading a name that never fired through operator[] gives 0, so the
    // tests need no lookup first.
    std::map<std::string, int> fired;

private:
    EventManager::ValueHandler<HintData> hintHandler_;
    std::vector<std::pair<std::string, EventManager::Handler>> nameHandlers_;
};

// ---- Hint ----------------------------------------------------------------------------------------

struct HintCase {
    const char* name;
    int hintFree, hint, gold;
    bool asks;  // a hint is asked for
    // Checked only in rows where a hint is asked for.
    bool useItem, useGold;
};

TEST_F(TopBarTest, TheHintIsPaidFreeFirstThenOwnedThenWithExactlyEnoughCoinsElseTheShopOpens) {
    // The price is 350, so the last two rows stand on either side of the limit. The first two
    // expect the same flags: these tell item from coins, not a free hint from an owned one.
    const HintCase cases[] = {
        {"free and owned", 1, 2, 0, true, true, false},
        {"owned only", 0, 1, 0, true, true, false},
        {"coins equal to the price", 0, 0, 350, true, false, true},
        {"a coin short", 0, 0, 349, false, false, false},
    };
    GameTopBar* bar = MakeBar();
    for (const HintCase& c : cases) {
        SCOPED_TRACE(c.name);
        hints.clear();
        errors.clear();
        // The same bar serves every row. A request leaves this at 1, and a value above 0 blocks
        // the button, so without the reset the second row would ask for nothing.
        keep().LeftHintTimes = 0;
        user().SetItemCount(ItemType::HintFree, c.hintFree);
        user().SetItemCount(ItemType::Hint, c.hint);
        user().SetItemCount(ItemType::Gold, c.gold);
        bar->OnClickHint();
        if (c.asks) {
            ASSERT_EQ(hints.size(), 1u);
            EXPECT_EQ(hints[0].UseItem, c.useItem);
            EXPECT_EQ(hints[0].UseGold, c.useGold);
            EXPECT_EQ(keep().LeftHintTimes, 1);
            EXPECT_TRUE(CurrentLevelGameData()->CanRecordTime);
        } else {
            EXPECT_TRUE(hints.empty());
            EXPECT_EQ(keep().LeftHintTimes, 0) << "nothing runs, so the buttons stay free";
            EXPECT_TRUE(Requested(GameTopBar::kShopPanel));
        }
        // The bar never pays: the board's hint handler does.
        EXPECT_EQ(user().GetItemCount(ItemType::Gold), c.gold);
        EXPECT_EQ(user().GetItemCount(ItemType::Hint), c.hint);
    }
}

TEST_F(TopBarTest, AGivenHintChainsTheNextFreeOne045SecondsLaterAndANoneEndsTheRequest) {
    GameTopBar* bar = MakeBar();
    user().SetItemCount(ItemType::Hint, 5);
    // Set by hand to stand for a running request of three hints; one HintOver with true brings it
    // to 2.
    keep().LeftHintTimes = 3;
    EventManager::Instance().FireValueEvent(EventName::HintOver, true);
    EXPECT_EQ(keep().LeftHintTimes, 2);
    // 0.4 s is short of the 0.45 s delay, and the further 0.1 s passes it.
    StepSeconds(0.4f);
    EXPECT_TRUE(hints.empty());
    StepSeconds(0.1f);
    ASSERT_EQ(hints.size(), 1u);
    // Neither flag is set although five hints are owned: a chained hint must not be charged again.
    EXPECT_FALSE(hints[0].UseItem);
    EXPECT_FALSE(hints[0].UseGold);
    // While a request runs the buttons are blocked.
    bar->OnClickHint();
    EXPECT_EQ(hints.size(), 1u);
    // No piece found: the request ends and the buttons are free again.
    EventManager::Instance().FireValueEvent(EventName::HintOver, false);
    // A failed hint drops the rest of the request, so the count goes from 2 straight to 0 and not
    // to 1.
    EXPECT_EQ(keep().LeftHintTimes, 0);
    // A full second is well past the chain delay, so a follow-up that was still scheduled would
    // show up here.
    StepSeconds(1.0f);
    EXPECT_EQ(hints.size(), 1u);
    bar->OnClickHint();
    EXPECT_EQ(hints.size(), 2u);
}

TEST_F(TopBarTest, ALockedPropShakesItsPadlockAndTellsTheUnlockLevel) {
    // Set before the bar is made, so the bar is built and laid out with both props locked.
    path_.index = 0;
    GameTopBar* bar = MakeBar();
    EXPECT_TRUE(bar->hintLocked());
    EXPECT_TRUE(bar->previewLocked());
    // With hints in hand, an empty list of requests can only come from the lock, not from a lack
    // of means.
    user().SetItemCount(ItemType::Hint, 3);
    bar->OnClickHint();
    bar->OnClickPreview();
    EXPECT_TRUE(hints.empty());
    ASSERT_EQ(tips_.texts.size(), 2u);
    // The levels are read from the manager and only the number is searched for, so neither a
    // changed unlock level nor other wording breaks the test.
    const int hintLevel = FunctionUnlcokManager::Instance().GetUnlockLevel(FunctionType::PropHint);
    const int previewLevel = FunctionUnlcokManager::Instance().GetUnlockLevel(FunctionType::PropPreview);
    EXPECT_NE(tips_.texts[0].find(std::to_string(hintLevel)), std::string::npos) << tips_.texts[0];
    EXPECT_NE(tips_.texts[1].find(std::to_string(previewLevel)), std::string::npos) << tips_.texts[1];
    EXPECT_FALSE(record().UseItemPreview);
}

// ---- Preview -------------------------------------------------------------------------------------

TEST_F(TopBarTest, APreviewIsPaidOncePerLevelAndStaysPaidAfterContinuing) {
    GameTopBar* bar = MakeBar();
    user().SetItemCount(ItemType::Gold, 200);
    // Earlier events are dropped so that the counts below cover this test alone.
    ComposedAnalytics().Clear();
    bar->OnClickPreview();
    EXPECT_EQ(user().GetItemCount(ItemType::Gold), 0) << "200 coins are exactly enough";
    EXPECT_TRUE(record().UseItemPreview);
    EXPECT_TRUE(record().InPreview);
    // Clicks alternate between opening and closing: the first pays and opens, the second closes,
    // the third opens again with no coins left to pay with.
    bar->OnClickPreview();
    EXPECT_FALSE(record().InPreview);
    bar->OnClickPreview();
    EXPECT_TRUE(record().InPreview);
    EXPECT_EQ(user().GetItemCount(ItemType::Gold), 0);
    const std::vector<std::string> sent = SentEvents();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "get_pic"), 1);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "puzzle_use_pic"), 1);
    // The way is "1" when coins pay; the test with a free preview expects "0".
    EXPECT_EQ(LastEvent("puzzle_use_pic").at("way"), "1");
    EXPECT_EQ(LastEvent("puzzle_use_pic").at("pieces_num"), "36");

    // The level is left and continued: a new bar over the same save still owes nothing.
    engine::DestroyImmediate(bar->gameObject());
    GameTopBar* again = MakeBar();
    // The save was left with the preview open, so the first click closes it and the second opens
    // it. Ending open with the event count still at 1 shows that the paid mark came from the save
    // and not from the old bar.
    again->OnClickPreview();
    again->OnClickPreview();
    EXPECT_TRUE(record().InPreview);
    const std::vector<std::string> later = SentEvents();
    EXPECT_EQ(std::count(later.begin(), later.end(), "puzzle_use_pic"), 1);
}

// The coins of a preview and the mark that it is paid reach the files as one payment: a game killed
// with the preview open reopens it free and never charges again. Before, the coins were saved at
// once and the mark only with the board's next debounced save.
TEST_F(TopBarTest, APaidPreviewIsOnDiskWithItsPayment) {
    GameTopBar* bar = MakeBar();
    // 250 less the price of 200 leaves 50, an amount that can be told apart from both an unpaid
    // and an emptied purse in the file.
    user().SetItemCount(ItemType::Gold, 250);
    bar->OnClickPreview();
    ASSERT_TRUE(record().InPreview);
    // The payment is written in the background, so the files are read only once none is in flight;
    // an earlier read could find the old contents.
    ASSERT_TRUE(StepUntil([] { return GameDataManager::Instance().paymentsInFlight() == 0; }));
    auto player = FileUtility::DeSerializeBinaryFromFile<UserData>(FileConfig::GetUserDataFilePersistentPath(true));
    ASSERT_TRUE(player);
    EXPECT_EQ(player->GetItemCount(ItemType::Gold), 50);
    // The mark is read back from the file because record() would show only the copy in memory.
    auto board = FileUtility::DeSerializeBinaryFromFile<LevelGameSaveDataForSerializable>(
        FileConfig::GetLevelDataFilePersistentPath(CurrentLevelGameData()->ID, true));
    ASSERT_TRUE(board);
    EXPECT_TRUE(board->UseItemPreview);
}

TEST_F(TopBarTest, APreviewSpendsAFreeOneFirstThenAnOwnedOneAndWithTooFewCoinsOpensTheShop) {
    GameTopBar* bar = MakeBar();
    user().SetItemCount(ItemType::MonoTypeFree, 1);
    user().SetItemCount(ItemType::MonoType, 1);
    // One coin short of the price of 200, so coins cannot pay in any of the three rounds.
    user().SetItemCount(ItemType::Gold, 199);
    bar->OnClickPreview();
    EXPECT_EQ(user().GetItemCount(ItemType::MonoTypeFree), 0);
    EXPECT_EQ(user().GetItemCount(ItemType::MonoType), 1);
    EXPECT_EQ(LastEvent("puzzle_use_pic").at("way"), "0");

    // Both marks are cleared by hand: the first makes the level owe a payment again, the second
    // makes the next click open the preview instead of closing it.
    record().UseItemPreview = false;
    record().InPreview = false;
    bar->OnClickPreview();
    EXPECT_EQ(user().GetItemCount(ItemType::MonoType), 0);
    EXPECT_TRUE(record().InPreview);

    record().UseItemPreview = false;
    record().InPreview = false;
    errors.clear();
    // Both kinds of item are used up by now, so this click has only the 199 coins to turn to.
    bar->OnClickPreview();
    EXPECT_EQ(user().GetItemCount(ItemType::Gold), 199) << "too few coins: nothing charged";
    EXPECT_FALSE(record().InPreview);
    EXPECT_FALSE(record().UseItemPreview);
    EXPECT_TRUE(Requested(GameTopBar::kShopPanel));
}

// ---- Slides --------------------------------------------------------------------------------------

// Hidden at the win, the strip is raised by its whole hang, the combo strip's height included: it
// leaves the screen as far above its top as it hung below it. Before, the combo strip's height was
// left out and a player with the strip kept the bar in view.
TEST_F(TopBarTest, HiddenTheStripIsRaisedByItsWholeHangWithTheComboStrip) {
    GameTopBar* bar = MakeBar();
    for (float combo : {0.0f, 120.0f}) {
        SCOPED_TRACE(combo);
        bar->ResetHegiht(combo);
        EXPECT_FLOAT_EQ(bar->fitHeight(), combo);
        // Shown and hidden positions mirror each other around zero, so a taller combo strip moves
        // both by the same amount.
        EXPECT_NEAR(bar->hiddenY(), -bar->shownY(), 1e-3f);
        EventManager::Instance().FireNameEvent(EventName::HideGameTopBar);
        // Gives the slide time to finish before the position is compared.
        StepSeconds(1.0f);
        EXPECT_NEAR(bar->_barRoot->anchoredPosition().y, bar->hiddenY(), 1e-2f);
    }
}

// ---- Badges --------------------------------------------------------------------------------------

TEST(TopBarCountUp, StepsAFifthOfTheRiseAtLeastOneAndEndsOnTheTotal) {
    struct Case {
        int from, to;
        std::vector<int> steps;
    };
    // The step is a fifth of the rise in whole numbers, at least 1. From 2 to 13 the rise is 11
    // and the step 2, so the count passes 12 and the last step is cut to land on 13. A rise of 9
    // gives a step of 1 and nine values; no rise gives none.
    const Case cases[] = {
        {0, 3, {1, 2, 3}},
        {0, 10, {2, 4, 6, 8, 10}},
        {2, 13, {4, 6, 8, 10, 12, 13}},
        {0, 9, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {5, 5, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameTopBar::CountUpSteps(c.from, c.to), c.steps) << c.from << " -> " << c.to;
}

TEST_F(TopBarTest, ARiseOfTheHintCountCountsUpEveryFifthOfASecondAndAFallShowsAtOnce) {
    GameTopBar* bar = MakeBar();
    ASSERT_EQ(bar->preHintCount(), 0);
    EXPECT_TRUE(bar->_hintCharge->gameObject()->activeSelf()) << "nothing owned: the price shows";
    EXPECT_EQ(bar->_hintChargeText->text(), "350");
    user().UpdateItemCount(ItemType::Hint, 3, true, false);
    Notified();
    // A rise of 3 counts in steps of 1, and the first shows with the notification itself, so the
    // badge reads 1 here although 3 are already owned.
    EXPECT_EQ(bar->_hintNormalText->text(), "1");
    EXPECT_TRUE(bar->_hintNormal->gameObject()->activeSelf());
    EXPECT_FALSE(bar->_hintCharge->gameObject()->activeSelf());
    StepSeconds(0.2f);
    EXPECT_EQ(bar->_hintNormalText->text(), "2");
    StepSeconds(0.2f);
    EXPECT_EQ(bar->_hintNormalText->text(), "3");
    EXPECT_EQ(bar->preHintCount(), 3);
    user().UpdateItemCount(ItemType::Hint, -2, true, false);
    Notified();
    // 3 less 2 shows as 1 in the same frame, with no counting down.
    EXPECT_EQ(bar->_hintNormalText->text(), "1");
    // A free hint shows only the free badge.
    user().UpdateItemCount(ItemType::HintFree, 1, true, false);
    Notified();
    EXPECT_TRUE(bar->_hintFree->gameObject()->activeSelf());
    // One owned hint is still there, but the free badge takes its place.
    EXPECT_FALSE(bar->_hintNormal->gameObject()->activeSelf());
}

TEST_F(TopBarTest, AFreePreviewShowsItsBadgeEvenOnAPaidLevelWhereOtherwiseNoBadgeShows) {
    // Marked as paid before the bar is made, so its first layout already has no price to show.
    record().UseItemPreview = true;
    GameTopBar* bar = MakeBar();
    EXPECT_FALSE(bar->_previewCharge->gameObject()->activeSelf());
    EXPECT_FALSE(bar->_previewNormal->gameObject()->activeSelf());
    EXPECT_FALSE(bar->_previewFree->gameObject()->activeSelf());
    user().UpdateItemCount(ItemType::MonoTypeFree, 1, true, false);
    Notified();
    EXPECT_TRUE(bar->_previewFree->gameObject()->activeSelf());
}

// ---- Relays and masks ----------------------------------------------------------------------------

TEST_F(TopBarTest, SeveralAreaCompletionsWithinASecondFlashOnceASecondAfterTheLast) {
    MakeBar();
    // The events come at 0, 0.3 and 0.6 s and the loop ends at 0.9 s. Each one restarts the wait,
    // so the flash is due at 1.6 s: the checks below fall at 1.55 s, with nothing yet, and at 1.65
    // s, with one flash.
    for (int i = 0; i < 3; ++i) {
        EventManager::Instance().FireNameEvent(EventName::WaitShowAreaComplete);
        StepSeconds(0.3f);
    }
    EXPECT_EQ(fired[std::string(EventName::PlayAreaCompleteAllScreenFlash)], 0);
    StepSeconds(0.65f);
    EXPECT_EQ(fired[std::string(EventName::PlayAreaCompleteAllScreenFlash)], 0);
    StepSeconds(0.1f);
    EXPECT_EQ(fired[std::string(EventName::PlayAreaCompleteAllScreenFlash)], 1);
    // Long enough for a flash left over from the first two events to appear, if their waits had
    // not been replaced.
    StepSeconds(2.0f);
    EXPECT_EQ(fired[std::string(EventName::PlayAreaCompleteAllScreenFlash)], 1);
}

TEST_F(TopBarTest, WhileTheAreaSelectorShowsOnlyPauseReacts) {
    GameTopBar* bar = MakeBar();
    // Hints and coins are plentiful, so only the mask can be what holds the buttons back.
    user().SetItemCount(ItemType::Hint, 3);
    user().SetItemCount(ItemType::Gold, 1000);
    EventManager::Instance().FireValueEvent(EventName::ShowTouchMask, true);
    bar->OnClickHint();
    bar->OnClickPreview();
    bar->OnClickClear();
    // The toggle is switched first, as a press would do, so that there is a state to snap back
    // from when the bar refuses the change.
    bar->_changeBgBtn->SetSelected(true, false);
    bar->OnChangeBg(true);
    EXPECT_TRUE(hints.empty());
    EXPECT_FALSE(record().InPreview);
    EXPECT_EQ(user().GetItemCount(ItemType::Gold), 1000);
    EXPECT_EQ(fired[std::string(EventName::ClearPiece)], 0);
    EXPECT_FALSE(bar->_changeBgBtn->IsSelected()) << "the toggle snaps back";
    errors.clear();
    bar->OnClickPause();
    EXPECT_TRUE(Requested(GameTopBar::kPausePanel));

    EventManager::Instance().FireValueEvent(EventName::ShowTouchMask, false);
    // With the mask gone the hint goes out and its request stays open, as no HintOver follows;
    // that open request is what holds back the clear on the next line.
    bar->OnClickHint();
    bar->OnClickClear();
    EXPECT_EQ(hints.size(), 1u);
    EXPECT_EQ(fired[std::string(EventName::ClearPiece)], 0) << "a hint runs: clear waits";
}

}  // namespace
}  // namespace tessavel::testing
