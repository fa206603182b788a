// The offers a won level leaves for the home screen: the old-player remove-ads schedule over a day
// of won levels, the events' gift offers and the order of the start step.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ActivityTestSupport.h"
#include "gamedata/seams/AppServices.h"
#include "board/core/LevelFlowServices.h"
#include "framework/NetClock.h"
#include "framework/TimeUtility.h"
#include "framework/ui/PopQueueManager.h"
#include "gameui/FunctionUnlcokManager.h"
#include "gamedata/game/GameDataManager.h"
#include "progression/LevelEndOffers.h"
#include "progression/PathEndServices.h"
#include "support/LevelEventDoubles.h"

namespace tessavel::testing {
namespace {

// 24 * 3600 * 1000 = 86,400,000 ms.
constexpr int64_t kDayMs = 24LL * 3600 * 1000;

// The ad formats' first loads, written into a shared log.
class LoggedLoads final : public IAds {
public:
    // Keeps a reference, so the log must be declared before this object and outlive it.
    explicit LoggedLoads(std::vector<std::string>& log) : log_(log) {}
    void Init(engine::Behaviour*) override {}
    bool CanPlayIntAd() const override { return false; }
    void CheckAdTimeOut() override {}
    void SetBannerShow(bool) override {}
    float BannerHeight() const override { return 0; }
    void DestroyBannerAndInt() override {}
    void Destroy() override {}
    void UpdateAppMuted() override {}
    // The three load checks write one word each, which lets a test compare their order with
    // entries from other doubles.
    void CheckLoadBanner() override { log_.push_back("banner"); }
    void CheckLoadInt() override { log_.push_back("int"); }
    void CheckLoadRv() override { log_.push_back("rv"); }

private:
    std::vector<std::string>& log_;
};

// The pop-up queue's rating and limited-offer questions: both offers may show; their marks go
// into the same log.
class LoggedPopData final : public IPopQueueGameData {
public:
    explicit LoggedPopData(std::vector<std::string>& log) : log_(log) {}
    bool FunctionShowsAndUnlocks(int) override { return true; }
    bool EvaluationCanShow() override { return true; }
    bool UserShowAd() override { return true; }
    // The end time and the last show time are 0 while now and the day's start are 1, so no limited
    // offer is running and none has been shown today.
    int64_t LimitRemoveAdEndTime() override { return 0; }
    int64_t LastAutoShowLimitRemoveAdTime() override { return 0; }
    int64_t NetNowMilliseconds() override { return 1; }
    int64_t TodayStartMilliseconds() override { return 1; }
    // The marks are only logged and not stored, so they leave no state behind for a later question
    // to read.
    void SetWaitShowEvaluation() override { log_.push_back("evaluation"); }
    void SetWaitShowLimitRemoveAd() override { log_.push_back("limit"); }
    void SaveFragmentData() override {}

private:
    std::vector<std::string>& log_;
};

}  // namespace

class LevelEndOffersTest : public ActivityTest {
protected:
    void SetUp() override {
        // The base fixture comes up first and goes down last; the singletons reset here are reset
        // again in TearDown, so no test inherits another's queue or records.
        ActivityTest::SetUp();
        GameDataManager::Instance().ResetForTests();
        // Fresh records give every flag its default value, so a test sets only the fields its case
        // needs.
        GameDataManager::Instance().UserData = std::make_unique<UserData>();
        GameDataManager::Instance().FragmentData = std::make_unique<FragmentData>();
        PopQueueManager::Instance().ResetForTests();
        FunctionUnlcokManager::Instance().ResetForTests();
        // Ties unlocking to the path's current index, which is why a test can unlock a function
        // just by calling SetCurIndex.
        FunctionUnlcokManager::Instance().SetMainPathIndex(&ActivityManager::Instance());
        events_.Install();
        AppServices::Instance().SetAds(&noAds_);
        day_ = DateTime(2026, 3, 10).Milliseconds();
        // Nine in the morning leaves room for the longest run: 25 wins, one minute apart, end at
        // 09:25 on the same day.
        now_ = day_ + 9 * 3600 * 1000;
        // The source reads now_ at each call, so a test moves the time just by assigning now_.
        NetClock::Instance().SetSource([this] { return DateTime::FromMilliseconds(now_); });
    }
    void TearDown() override {
        // The clock's source captures this fixture, so it must be removed before the fixture is
        // destroyed.
        NetClock::Instance().SetSource({});
        PathEndServices::Instance().ResetForTests();
        AppServices::Instance().ResetForTests();
        LevelFlowServices::Instance().ResetForTests();
        FunctionUnlcokManager::Instance().ResetForTests();
        PopQueueManager::Instance().ResetForTests();
        GameDataManager::Instance().ResetForTests();
        ActivityTest::TearDown();
    }

    // Gives the live record by reference: assigning through it changes what the code under test
    // reads.
    static FragmentData& flags() { return *GameDataManager::Instance().FragmentData; }
    static bool Queued(PopType type) { return PopQueueManager::Instance().HavePopType(type); }

    // The unlock table, loaded.
    void LoadUnlocks(const std::string& json) {
        WriteContent("Config/FunctionUnlock.txt", json);
        bool loaded = false;
        FunctionUnlcokManager::Instance().LoadConfig([&] { loaded = true; });
        // An ASSERT in a helper leaves only the helper, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        ASSERT_TRUE(StepUntil([&] { return loaded; }));
    }

    // One won level's old-player check; true when it queued the offer, which the home screen then
    // shows (takes off the queue).
    bool WinOne() {
        LevelEndOffers::CheckCanShowOldPlayerRemoveAd();
        // The queue is read before the removal. Without the removal the next call would find the
        // old entry and report an offer that was not made.
        const bool queued = Queued(PopType::OldPlayerRemoveAd);
        PopQueueManager::Instance().RemovePopType(PopType::OldPlayerRemoveAd);
        // Each win moves the clock on by a minute, so a time relative to now_ has to be worked out
        // anew after a call.
        now_ += 60 * 1000;
        return queued;
    }

    // A player whose limited offer ended yesterday.
    void OldPlayer() { flags().LimitRemoveAdEndTime = now_ - kDayMs; }

    TestLevelEvents events_;
    NoAds noAds_;
    // The midnight that starts the test's day. The schedule stores this value, not the moment of
    // the win.
    int64_t day_ = 0;
    int64_t now_ = 0;
};

TEST_F(LevelEndOffersTest, AnOldPlayerGetsTheOfferWithTheFirstEleventhAndTwentyFirstLevelOfADay) {
    OldPlayer();
    struct After {
        // `count` is how many offers the day still has and `levelCount` how many wins remain until
        // the next one. Win 1 queues an offer and leaves 2 and 10; wins 2 to 10 count down to 1;
        // win 11 queues again and leaves 1 and 10. After win 21 the count is 0 and both numbers
        // stand still.
        int level, count, levelCount;
    };
    // What the schedule holds after the given won level of the day.
    const std::vector<After> expected = {{1, 2, 10}, {2, 2, 9}, {10, 2, 1}, {11, 1, 10}, {12, 1, 9},
                                         {20, 1, 1}, {21, 0, 10}, {22, 0, 10}, {25, 0, 10}};
    std::vector<int> offers;
    size_t next = 0;
    for (int level = 1; level <= 25; ++level) {
        if (WinOne()) offers.push_back(level);
        // `next` moves on only when its row matches, so the rows must be in ascending order of
        // level; a row out of order would leave itself and all later rows unchecked.
        if (next < expected.size() && expected[next].level == level) {
            SCOPED_TRACE("after level " + std::to_string(level));
            EXPECT_EQ(flags().AutoShowOldPlayerRemoveAdCount, expected[next].count);
            EXPECT_EQ(flags().AudoShowOldPlayerRemoveAdPlayLevelCount, expected[next].levelCount);
            EXPECT_EQ(flags().LastAutoShowOldPlayerRemoveAdTime, day_);
            ++next;
        }
    }
    EXPECT_EQ(offers, (std::vector<int>{1, 11, 21}));

    // The next day starts a new schedule with the first won level.
    now_ = day_ + kDayMs + 8 * 3600 * 1000;
    // The old day ended with no offers left, yet this win queues one at once: a new day replaces
    // the used-up schedule before the counts are looked at.
    EXPECT_TRUE(WinOne());
    EXPECT_EQ(flags().AutoShowOldPlayerRemoveAdCount, 2);
    EXPECT_EQ(flags().AudoShowOldPlayerRemoveAdPlayLevelCount, 10);
    EXPECT_EQ(flags().LastAutoShowOldPlayerRemoveAdTime, day_ + kDayMs);
    // The second win of the new day only counts down, from 10 to 9.
    EXPECT_FALSE(WinOne());
    EXPECT_EQ(flags().AudoShowOldPlayerRemoveAdPlayLevelCount, 9);
}

TEST_F(LevelEndOffersTest, TheScheduleIsOnDiskOnceTheOfferIsQueued) {
    OldPlayer();
    ASSERT_TRUE(WinOne());
    // Writes out what is waiting to be saved, so the record read next shows whether queuing the
    // offer also marked the schedule for saving.
    GameDataManager::Instance().FlushPendingSaves();
    auto saved = ReadRecord<FragmentData>(FileConfig::GetFragmentDataFilePersistentPath(true));
    // The record is dereferenced below, so a missing or unreadable file has to end the test here.
    ASSERT_TRUE(saved) << "a kill now must not hand out today's first offer again";
    EXPECT_EQ(saved->LastAutoShowOldPlayerRemoveAdTime, day_);
    EXPECT_EQ(saved->AutoShowOldPlayerRemoveAdCount, 2);
    EXPECT_EQ(saved->AudoShowOldPlayerRemoveAdPlayLevelCount, 10);
}

TEST_F(LevelEndOffersTest, NoOldPlayerOfferWithoutAnEndedLimitedOffer) {
    struct Case {
        const char* name;
        bool showAd;
        // An offset and not a time, because now_ moves with each win.
        int64_t endFromNow;  // 0: no limited offer at all
    };
    const Case cases[] = {
        {"ads removed", false, -kDayMs},
        {"never had a limited offer", true, 0},
        {"the limited offer still runs", true, 3600 * 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameDataManager::Instance().UserData->ShowAd = c.showAd;
        // Assigns into the existing record, so values from the previous row are cleared while the
        // manager keeps the same object.
        flags() = FragmentData{};
        // Zero is kept as a plain 0; adding it to now_ would mean an offer that ends this very
        // moment.
        flags().LimitRemoveAdEndTime = c.endFromNow == 0 ? 0 : now_ + c.endFromNow;
        flags().AutoShowOldPlayerRemoveAdCount = 2;
        // A schedule started by mistake would set this to 10, as a day's first win does, so a 5
        // that stays 5 shows that the check stopped earlier.
        flags().AudoShowOldPlayerRemoveAdPlayLevelCount = 5;
        // A copy, not a reference; a reference would compare the record with itself.
        const FragmentData before = flags();
        EXPECT_FALSE(WinOne());
        EXPECT_EQ(flags().AutoShowOldPlayerRemoveAdCount, before.AutoShowOldPlayerRemoveAdCount);
        EXPECT_EQ(flags().AudoShowOldPlayerRemoveAdPlayLevelCount, before.AudoShowOldPlayerRemoveAdPlayLevelCount);
        EXPECT_EQ(flags().LastAutoShowOldPlayerRemoveAdTime, before.LastAutoShowOldPlayerRemoveAdTime);
    }
}

TEST_F(LevelEndOffersTest, DisablingTheOfferEndsTheDayAndTheNextDayBringsItBack) {
    OldPlayer();
    ASSERT_TRUE(WinOne());
    flags().AutoShowOldPlayerRemoveAdDisable = true;
    // The flag takes effect with the next win, which sets the day's remaining offers to 0.
    EXPECT_FALSE(WinOne());
    EXPECT_EQ(flags().AutoShowOldPlayerRemoveAdCount, 0);
    // Twelve more wins go past the ten-level gap, so a schedule that was still counting would have
    // made its second offer in this loop.
    for (int i = 0; i < 12; ++i) EXPECT_FALSE(WinOne()) << "nothing more that day";

    now_ = day_ + kDayMs + 3600 * 1000;
    // The day change is handled before the disable flag can stop the offer, and it clears the flag
    // too.
    EXPECT_TRUE(WinOne());
    EXPECT_FALSE(flags().AutoShowOldPlayerRemoveAdDisable);
    EXPECT_EQ(flags().AutoShowOldPlayerRemoveAdCount, 2);
}

TEST_F(LevelEndOffersTest, TheStartStepPreparesTheAdsThenMarksTheRatingAndLimitedOffers) {
    std::vector<std::string> log;
    // Both doubles share one log, so the comparison covers the order across the ad service and the
    // pop-up queue and not just within each.
    LoggedLoads ads(log);
    LoggedPopData popData(log);
    AppServices::Instance().SetAds(&ads);
    PopQueueManager::Instance().SetGameData(&popData);
    LevelEndOffers::CheckAtStartStep(LevelEndOffers::CompletePanel::Stage);
    EXPECT_EQ(log, (std::vector<std::string>{"banner", "int", "rv", "evaluation", "limit"}));
}

TEST_F(LevelEndOffersTest, TheOldPlayerCheckRunsOnlyOnceRemoveAdsHasUnlocked) {
    ASSERT_NO_FATAL_FAILURE(LoadAt(10, 2));
    // The unlock level is 3 and the path stands at index 2, one short of it.
    ASSERT_NO_FATAL_FAILURE(LoadUnlocks(R"({"8": {"ShowLevel": 0, "UnlockLevel": 3}})"));
    OldPlayer();
    LevelEndOffers::CheckAtStartStep(LevelEndOffers::CompletePanel::Stage);
    EXPECT_FALSE(Queued(PopType::OldPlayerRemoveAd)) << "index 2 is below the unlock level";
    // Still 0: the check did not start a schedule either, so no offer of the day has been used up.
    EXPECT_EQ(flags().LastAutoShowOldPlayerRemoveAdTime, 0);

    // An index equal to the unlock level is enough. Nothing else changes between the two calls.
    manager().SetCurIndex(3);
    LevelEndOffers::CheckAtStartStep(LevelEndOffers::CompletePanel::Stage);
    EXPECT_TRUE(Queued(PopType::OldPlayerRemoveAd));
}

TEST_F(LevelEndOffersTest, TheGiftOffersOfTheRunningEvents) {
    // Each gift unlocks at index 3, so GetUnlockLevel answers 4; the next level is index 5.
    ASSERT_NO_FATAL_FAILURE(LoadAt(10, 5));
    ASSERT_NO_FATAL_FAILURE(LoadUnlocks(
        R"({"21": {"UnlockLevel": 3}, "23": {"UnlockLevel": 3}, "26": {"UnlockLevel": 3}, "20": {"UnlockLevel": 9}})"));
    using Setup = void (*)(TestLevelEvents&, int64_t now, int64_t today, ActivityManager&);
    struct Case {
        const char* name;
        // A plain function pointer, so the row lambdas can't capture; the events, the times and
        // the path reach them as arguments.
        Setup setup;
        std::set<PopType> queued;
    };
    const PopType dig = PopType::WaBaoGift, merge = PopType::NewMergeGift, board = PopType::ChristmasGift;
    // The starting state queues the dig and board gifts. Each row changes one condition, plus the
    // loop event where merge is meant, so its set shows what that condition decides.
    const Case cases[] = {
        {"a dig event runs", [](TestLevelEvents&, int64_t, int64_t, ActivityManager&) {}, {dig, board}},
        {"a merge event runs", [](TestLevelEvents& e, int64_t, int64_t,
                                  ActivityManager&) { e.loopId = LoopActvityId::Merge; }, {merge, board}},
        {"dig resources missing",
         [](TestLevelEvents& e, int64_t, int64_t, ActivityManager&) { e.waBaoReady = false; }, {board}},
        {"merge resources missing",
         [](TestLevelEvents& e, int64_t, int64_t, ActivityManager&) {
             e.loopId = LoopActvityId::Merge;
             e.newMergeReady = false;
         },
         {board}},
        {"dig gift already shown today",
         [](TestLevelEvents& e, int64_t, int64_t today, ActivityManager&) { e.waBaoGiftShownDay = today; },
         {board}},
        {"merge gift shown yesterday",
         [](TestLevelEvents& e, int64_t, int64_t today, ActivityManager&) {
             e.loopId = LoopActvityId::Merge;
             // A gift shown yesterday may be shown again; the value has to equal today's midnight
             // to hold the gift back.
             e.newMergeGiftShownDay = today - kDayMs;
         },
         {merge, board}},
        {"board-game gift already shown today",
         [](TestLevelEvents& e, int64_t, int64_t today, ActivityManager&) { e.christmasGiftShownDay = today; },
         {dig}},
        {"board-game event closed",
         [](TestLevelEvents& e, int64_t, int64_t, ActivityManager&) { e.christmasOpen = false; }, {dig}},
        {"outside the loop event's window",
         [](TestLevelEvents&, int64_t, int64_t, ActivityManager&) {
             PathEndServices::Instance().neutralLoopEventWindow().running = false;
         },
         {board}},
        {"the next level is below the gifts' unlock level",
         [](TestLevelEvents&, int64_t, int64_t, ActivityManager& path) { path.SetCurIndex(3); }, {}},
        {"the next level is the gifts' unlock level",
         [](TestLevelEvents&, int64_t, int64_t, ActivityManager& path) { path.SetCurIndex(4); }, {dig, board}},
        {"path finished", [](TestLevelEvents&, int64_t, int64_t, ActivityManager& path) { path.SetCurIndex(10); },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The queue, the index and the event state live on between rows, so all of them go back to
        // the starting state before the row's change.
        PopQueueManager::Instance().ResetForTests();
        manager().SetCurIndex(5);
        // Assigns into the installed object, so whatever Install() handed out still refers to it.
        events_ = TestLevelEvents{};
        events_.loopId = LoopActvityId::Wabao;
        PathEndServices::Instance().neutralLoopEventWindow().running = true;
        events_.waBaoReady = events_.newMergeReady = true;
        events_.christmasOpen = true;
        // Runs after the starting state is set, or the lines above would undo the row's change.
        c.setup(events_, now_, day_, manager());
        LevelEndOffers::CheckEventGifts();
        std::set<PopType> queued;
        // Only these three gifts are looked up; another type in the queue would not show in the
        // comparison.
        for (PopType t : {dig, merge, board})
            if (Queued(t)) queued.insert(t);
        EXPECT_EQ(queued, c.queued);
    }
}

TEST_F(LevelEndOffersTest, OnlyThePathPanelChecksTheEventGifts) {
    ASSERT_NO_FATAL_FAILURE(LoadAt(10, 5));
    events_.christmasOpen = true;
    // The Stage call comes first because a queued gift stays queued; the other way round, its
    // EXPECT_FALSE could not hold.
    LevelEndOffers::CheckAtStartStep(LevelEndOffers::CompletePanel::Stage);
    EXPECT_FALSE(Queued(PopType::ChristmasGift));
    LevelEndOffers::CheckAtStartStep(LevelEndOffers::CompletePanel::Path);
    EXPECT_TRUE(Queued(PopType::ChristmasGift));
}

}  // namespace tessavel::testing
