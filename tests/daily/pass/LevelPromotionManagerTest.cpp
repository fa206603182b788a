// The level pass's rules on a pinned clock: period selection, counting, claims and rounds, the
// period's end, the purchase and its order, and the saved record.
#include <gtest/gtest.h>

#include "LevelPassFixture.h"
#include "gamedata/records/RecordTasks.h"

namespace tessavel::testing {
namespace {

using M = LevelPromotionManager;

// A period starts only when none is running, and its row's window must hold the pinned clock,
// which lies between a and b. Rows 7 and 8 share one window, and 7, listed first, is the one
// expected.
TEST_F(LevelPassTest, PeriodSelection) {
    const std::int64_t a = LocalMs(2026, 4, 1), b = LocalMs(2026, 4, 15);
    struct Case {
        const char* name;
        std::vector<LevelPromotionData> rows;
        int savedId;
        bool allEnd;
        int wantId;
        bool wantAllEnd;
    };
    const Case cases[] = {
        {"the earlier of two windows wins", {Row(7, a, b), Row(8, a, b)}, 0, true, 7, false},
        {"a row with ID 0 never starts", {Row(0, a, b)}, 0, true, 0, true},
        {"an ID 0 row first in the window holds back a later one",
         {Row(0, a, b), Row(3, a, b)},
         0,
         true,
         0,
         true},
        {"the period just ended does not start again", {Row(5, a, b)}, 5, true, 5, true},
        {"no window holds now", {Row(2, b, b + M::kDayMs)}, 0, true, 0, true},
        {"a running period stays", {Row(2, a, b), Row(3, a, b)}, 3, false, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pass().SetRowsForTests(c.rows);
        auto record = std::make_unique<LevelPromotionSaveData>();
        record->Id = c.savedId;
        record->AllEnd = c.allEnd;
        // Four wins are put in beforehand so that a start, which clears them, can be told from a
        // record left alone.
        record->TotalCompleteLevelCount = 4;
        // The manager takes ownership here, so the checks below go through Record() and not
        // through the moved pointer.
        Pass().SetRecordForTests(std::move(record));
        Pass().CheckData();
        EXPECT_EQ(Record().Id, c.wantId);
        EXPECT_EQ(Record().AllEnd, c.wantAllEnd);
        // Only a start clears the round.
        EXPECT_EQ(Record().TotalCompleteLevelCount, c.wantId != c.savedId ? 0 : 4);
    }
}

TEST_F(LevelPassTest, StartingAPeriodShowsTheButtonsUnlockAgain) {
    // Set to true first, so that the false after Start can only come from the start itself.
    GameDataManager::Instance().FragmentData->HaveShowLevelPromotionIconUnlockAnim = true;
    Start();
    EXPECT_FALSE(GameDataManager::Instance().FragmentData->HaveShowLevelPromotionIconUnlockAnim);
    EXPECT_EQ(Pass().GetEndTime(), LocalMs(2026, 4, 15));
    EXPECT_EQ(Pass().GetTasks().size(), 5u);
}

// The first three milestones lie at 3, 8 and 15 wins: 14 wins still reach two, 15 reach the third.
// Nothing is claimed here, so the waiting count equals the number of reached entries, and 90 wins
// give no more than 35.
TEST_F(LevelPassTest, ReachedMilestones) {
    Start();
    struct Case {
        int wins;
        std::vector<bool> reached;
        int waiting;
    };
    const Case cases[] = {
        {0, {false, false, false, false, false}, 0}, {2, {false, false, false, false, false}, 0},
        {3, {true, false, false, false, false}, 1},  {8, {true, true, false, false, false}, 2},
        {14, {true, true, false, false, false}, 2},  {15, {true, true, true, false, false}, 3},
        {35, {true, true, true, true, true}, 5},     {90, {true, true, true, true, true}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wins);
        Pass().SetTotalCompleteLevelCount(c.wins);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(Pass().CheckCanGetAward(i), c.reached[size_t(i)]) << i;
        EXPECT_EQ(Pass().GetWaitGetAwardCount(), c.waiting);
    }
    // Out of range is never reached.
    EXPECT_FALSE(Pass().CheckCanGetAward(5));
    // A negative index must be refused as well as one past the end, since callers pass a plain
    // int.
    EXPECT_FALSE(Pass().CheckCanGetAward(-1));
}

// Eight wins are played after each arrangement on a fresh record, so 0 means that none of them
// counted, not that a count was cleared later.
TEST_F(LevelPassTest, WinsCountOnlyInAnOpenRound) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        int want;
    };
    const Case cases[] = {
        {"an open round", [] {}, 8},
        {"the round is over", [] { Pass().SetRoundEnd(true); }, 0},
        {"no period runs", [] { Pass().EndPromotion(); }, 0},
        {"the feature is locked", [this] { unlocks_.unlocked = false; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The locked case changes the fixture's own state, so it is put back before Start. This
        // keeps the cases independent of their order.
        unlocks_.unlocked = true;
        Pass().SetRecordForTests(std::make_unique<LevelPromotionSaveData>());
        Start();
        // Runs after Start because each arrangement alters a period that is already running.
        c.arrange();
        Win(8);
        EXPECT_EQ(Record().TotalCompleteLevelCount, c.want);
    }
}

// Follows one round from its claims to its replacement. Claims may come in any order, and the
// fifth distinct one closes the round.
TEST_F(LevelPassTest, ClaimsAndTheNextRound) {
    Start();
    Win(35);
    Pass().AddGetAwardIndex(1);
    // A repeated claim is dropped: the list stays {1}. Otherwise a double tap would count twice
    // towards the five that close the round.
    Pass().AddGetAwardIndex(1);
    EXPECT_EQ(Record().GetAwardIndexList, (std::vector<std::int32_t>{1}));
    EXPECT_TRUE(Pass().CheckHaveGetAward(1));
    // Reached but already claimed is no longer claimable, so this answer alone doesn't tell
    // whether the wins were enough.
    EXPECT_FALSE(Pass().CheckCanGetAward(1));
    for (int i : {0, 2, 3}) Pass().AddGetAwardIndex(i);
    EXPECT_FALSE(Record().RoundEnd);
    // Zero means that no refresh is planned. The time is set only when the round closes.
    EXPECT_EQ(Record().DataRefreshTime, 0);
    Pass().AddGetAwardIndex(4);
    EXPECT_TRUE(Record().RoundEnd);
    // The next local midnight after the pinned 8 April, not 24 hours after the last claim.
    const std::int64_t midnight = LocalMs(2026, 4, 9);
    EXPECT_EQ(Record().DataRefreshTime, midnight);
    // A round over counts no wins.
    Win(1);
    EXPECT_EQ(Record().TotalCompleteLevelCount, 35);

    // The round is replaced on the first frame after midnight, not at it.
    At(midnight);
    Pass().Update(0.016f);
    EXPECT_TRUE(Record().RoundEnd);
    EXPECT_EQ(Record().RoundIndex, 0);
    // One millisecond later the comparison with the refresh time is strict enough to pass.
    At(midnight + 1);
    Pass().Update(0.016f);
    EXPECT_FALSE(Record().RoundEnd);
    EXPECT_EQ(Record().RoundIndex, 1);
    EXPECT_EQ(Record().TotalCompleteLevelCount, 0);
    EXPECT_TRUE(Record().GetAwardIndexList.empty());
    EXPECT_EQ(Record().DataRefreshTime, 0);
}

// The purchase belongs to a round, not to the period: a new round in the same period has to be
// bought again with another order.
TEST_F(LevelPassTest, ANewRoundClearsThePurchase) {
    Start();
    ASSERT_TRUE(Pass().OnPurchaseVerified("order-1"));
    Pass().SetFlagExtraAward(true);
    Win(35);
    for (int i = 0; i < 5; ++i) Pass().AddGetAwardIndex(i);
    At(LocalMs(2026, 4, 9) + 1);
    Pass().Update(0.016f);
    EXPECT_EQ(Record().RoundIndex, 1);
    EXPECT_FALSE(Record().HaveCharged);
    // The flag survives until the next purchase overwrites it.
    EXPECT_TRUE(Record().FlagExtraAward);
    // The first round's order pays no second round; a new one does.
    EXPECT_FALSE(Pass().OnPurchaseVerified("order-1"));
    EXPECT_FALSE(Record().HaveCharged);
    EXPECT_TRUE(Pass().OnPurchaseVerified("order-2"));
    EXPECT_TRUE(Record().HaveCharged);
    EXPECT_FALSE(Record().FlagExtraAward);
    EXPECT_EQ(Record().ChargeOrderId, "order-2");
}

// Four conditions are checked in turn: a running period, a non-empty order, the grant itself, and
// a round not yet bought.
TEST_F(LevelPassTest, TheGrantPaysOnlyAVerifiedOrderOncePerRound) {
    // No period yet: nothing to pay.
    EXPECT_FALSE(Pass().OnPurchaseVerified("order-1"));
    EXPECT_FALSE(Record().HaveCharged);
    Start();
    EXPECT_FALSE(Pass().OnPurchaseVerified(""));
    EXPECT_FALSE(Record().HaveCharged);
    EXPECT_TRUE(Pass().OnPurchaseVerified("order-1"));
    EXPECT_TRUE(Record().HaveCharged);
    // Saved at once with its order.
    EXPECT_EQ(Pass().saveLeftTime(), 0.0f);
    ASSERT_TRUE(Drain());
    auto saved =
        records::LoadRecordFile<LevelPromotionSaveData>(FileConfig::GetLevelPromotionSaveDataPath(true));
    // Stops the test when no file could be read, before the pointer is used.
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->HaveCharged);
    EXPECT_EQ(saved->ChargeOrderId, "order-1");
    // A second order in the same round changes nothing.
    EXPECT_FALSE(Pass().OnPurchaseVerified("order-2"));
    EXPECT_EQ(Record().ChargeOrderId, "order-1");
}

// The developer flag is read at the moment of the call: the same manager refuses first and grants
// once the flag is set, without a new start.
TEST_F(LevelPassTest, TheTestOrderOnlyInADeveloperBuild) {
    Start();
    EXPECT_FALSE(Pass().GrantTestOrder());
    EXPECT_FALSE(Record().HaveCharged);
    AppConst::DebugMode = true;
    EXPECT_TRUE(Pass().GrantTestOrder());
    EXPECT_TRUE(Record().HaveCharged);
}

// The period ends a full second after its end time: 999 ms is too early, 1000 ms is enough. Eight
// wins leave two milestones waiting and two wins leave none. Only a bought pass with milestones
// waiting is held open, and its popup is queued instead.
TEST_F(LevelPassTest, ThePeriodEnds) {
    const std::int64_t end = LocalMs(2026, 4, 15);
    struct Case {
        const char* name;
        bool bought;
        int wins;
        std::int64_t at;
        bool wantEnded;
        bool wantPopUp;
    };
    const Case cases[] = {
        {"999 ms after the end, unbought", false, 8, end + 999, false, false},
        {"a second after the end, unbought", false, 8, end + 1000, true, false},
        {"999 ms after the end, bought", true, 8, end + 999, false, false},
        {"a second after, bought with milestones waiting", true, 8, end + 1000, false, true},
        {"a second after, bought with nothing waiting", true, 2, end + 1000, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A popup left in the queue by one case would otherwise be found by the next.
        PopQueueManager::Instance().ResetForTests();
        Pass().SetRecordForTests(std::make_unique<LevelPromotionSaveData>());
        // The case before left the clock past the end, where no period could start, so it goes
        // back inside the window first.
        At(LocalMs(2026, 4, 8, 10));
        Start();
        if (c.bought) {
            ASSERT_TRUE(Pass().OnPurchaseVerified(std::string("order-") + c.name));
        }
        Win(c.wins);
        At(c.at);
        Pass().Update(0.016f);
        EXPECT_EQ(Record().AllEnd, c.wantEnded);
        // Ending resets the ID to 0. A period held open or not yet due keeps ID 1.
        EXPECT_EQ(Record().Id, c.wantEnded ? 0 : 1);
        EXPECT_EQ(PopQueueManager::Instance().HavePopType(PopType::LevelPromotion), c.wantPopUp);
    }
    // The waiting milestones collected, the period ends on the next frame.
    Pass().AddGetAwardIndex(0);
    Pass().AddGetAwardIndex(1);
    PopQueueManager::Instance().RemovePopType(PopType::LevelPromotion);
    Pass().Update(0.016f);
    EXPECT_TRUE(Record().AllEnd);
    EXPECT_EQ(Record().TotalCompleteLevelCount, 0);
    EXPECT_FALSE(Record().HaveCharged);
}

// ID 42 stands in no row, so the saved period has no end time or milestones to go by. CheckData
// ends it, and the same call may start another.
TEST_F(LevelPassTest, ASavedPeriodWithoutItsRowEnds) {
    auto record = std::make_unique<LevelPromotionSaveData>();
    record->Id = 42;
    record->AllEnd = false;
    record->TotalCompleteLevelCount = 9;
    Pass().SetRecordForTests(std::move(record));
    Pass().CheckData();
    // Ended, then the running row of the table starts.
    EXPECT_EQ(Record().Id, 1);
    EXPECT_FALSE(Record().AllEnd);
    EXPECT_EQ(Record().TotalCompleteLevelCount, 0);
    // Without a running row, it only ends.
    Pass().SetRowsForTests({});
    // The pointer was moved from above, so it needs a new record before it is used again.
    record = std::make_unique<LevelPromotionSaveData>();
    record->Id = 42;
    record->AllEnd = false;
    Pass().SetRecordForTests(std::move(record));
    Pass().CheckData();
    EXPECT_EQ(Record().Id, 0);
    EXPECT_TRUE(Record().AllEnd);
    // With no period running and no rows, the count must come out as 0 rather than fail.
    EXPECT_EQ(Pass().GetWaitGetAwardCount(), 0);
}

TEST_F(LevelPassTest, TheSaveIsDebounced) {
    Start();
    // Clears the save caused by the start, so that the timer read below belongs to the wins.
    ASSERT_TRUE(Drain());
    Win(3);
    // The two half-second updates take this from 1.0 to 0.5 and then to 0, and only the second one
    // writes.
    EXPECT_FLOAT_EQ(Pass().saveLeftTime(), 1.0f);
    Pass().Update(0.5f);
    ASSERT_TRUE(Drain());
    auto before =
        records::LoadRecordFile<LevelPromotionSaveData>(FileConfig::GetLevelPromotionSaveDataPath(true));
    // Either no file exists yet or it still holds the start's record with no wins; both show that
    // the wins weren't written early.
    EXPECT_TRUE(!before || before->TotalCompleteLevelCount == 0);
    Pass().Update(0.5f);
    ASSERT_TRUE(Drain());
    auto saved =
        records::LoadRecordFile<LevelPromotionSaveData>(FileConfig::GetLevelPromotionSaveDataPath(true));
    ASSERT_TRUE(saved);
    // Compares whole records, so a field lost on the way to disk or back fails here too.
    EXPECT_EQ(*saved, Record());
}

}  // namespace
}  // namespace tessavel::testing
