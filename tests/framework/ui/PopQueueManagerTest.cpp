/*
 * Tests the order in which queued popups are offered, the limits for one visit, the delayed
 * removals and the flags set through the game data. All tests work on the PopQueueManager
 * singleton, which the fixture resets around each of them. GetPopType is more than a query:
 * offering a kind also records its group as shown in the current visit, so the order and number of
 * calls matter even where the result is ignored. An offered kind stays queued until it is removed,
 * and ResetPopGroupSet begins a new visit.
 */
#include "framework/ui/PopQueueManager.h"

#include <gtest/gtest.h>

#include "PanelTestSupport.h"
#include "framework/DueTimeCases.h"

namespace {

using paneltest::PanelTest;
using tessavel::PopGroupType;
using tessavel::PopQueueManager;
using tessavel::PopQueueType;
using tessavel::PopType;

class PopQueueTest : public PanelTest {
protected:
    PopQueueManager& q() { return PopQueueManager::Instance(); }
    // Adds in the order given, which the tests use to show that the order of adding does not
    // decide the order of showing.
    void Add(std::initializer_list<PopType> types) {
        for (PopType t : types) q().AddPopType(t);
    }
};

// Both ends of a range are included. The queue does not simply rise with the value: 25 and 26 go
// back to Level_1 after 23 and 24 in Level_3, so a new kind needs its own entry and cannot take
// its queue from its neighbours.
TEST_F(PopQueueTest, EveryKindHasItsQueueAndGroup) {
    struct Case {
        int from, to;
        PopQueueType queue;
        PopGroupType group;
    };
    const Case cases[] = {
        {1, 3, PopQueueType::Special, PopGroupType::Default},
        {4, 13, PopQueueType::Level_1, PopGroupType::Default},
        {14, 22, PopQueueType::Level_2, PopGroupType::LimitActivity},
        {23, 24, PopQueueType::Level_3, PopGroupType::RemoveAll},
        {25, 26, PopQueueType::Level_1, PopGroupType::Default},
        {27, 35, PopQueueType::Level_3, PopGroupType::RemoveAll},
        {36, 40, PopQueueType::Level_4, PopGroupType::Gift},
        {41, 41, PopQueueType::Level_4, PopGroupType::Evaluation},
        {42, 43, PopQueueType::Level_4, PopGroupType::RemoveAd},
        {44, 44, PopQueueType::Level_5, PopGroupType::Default},
    };
    int covered = 0;
    for (const Case& c : cases) {
        for (int t = c.from; t <= c.to; ++t, ++covered) {
            auto data = PopQueueManager::DataOf(static_cast<PopType>(t));
            EXPECT_EQ(data.PopQueueType, c.queue) << t;
            EXPECT_EQ(data.PopGroupType, c.group) << t;
        }
    }
    // The ranges add up to 3 + 10 + 9 + 2 + 2 + 9 + 5 + 1 + 2 + 1 = 44, so a range that is
    // shortened or dropped from the table is noticed.
    EXPECT_EQ(covered, 44);
    q().AddPopType(PopType::None);
    EXPECT_FALSE(q().HavePopType(PopType::None));
}

// ReceiveGold is added twice and must be stored once, and the kinds added out of order must come
// out sorted by value.
TEST_F(PopQueueTest, AQueueKeepsAscendingKindsWithoutDuplicates) {
    Add({PopType::ReceiveGold, PopType::ReceivePieces, PopType::DailyBonusUnlock, PopType::ReceiveGold,
         PopType::DailyNewMonth});
    EXPECT_EQ(q().Queue(PopQueueType::Level_1),
              (std::vector<PopType>{PopType::ReceivePieces, PopType::ReceiveGold, PopType::DailyNewMonth,
                                    PopType::DailyBonusUnlock}));
    // The queue decides before the value: 25 (Level_1) comes before 14 (Level_2).
    q().ResetForTests();
    Add({PopType::WaBaoEnd, PopType::DailyBonusUnlock});
    EXPECT_EQ(q().GetPopType(), PopType::DailyBonusUnlock);
    q().RemovePopType(PopType::DailyBonusUnlock);
    EXPECT_EQ(q().GetPopType(), PopType::WaBaoEnd);
    q().RemovePopType(PopType::WaBaoEnd);
    // With every queue empty the answer is None, the same value that AddPopType refuses to store.
    EXPECT_EQ(q().GetPopType(), PopType::None);
}

// The gift and the rating use up the two groups of this visit. LimitRemoveAd would be a third
// group, so it is held back, while another gift still passes because its group has been counted
// already.
TEST_F(PopQueueTest, OneVisitShowsAtMostTwoLimitedGroups) {
    Add({PopType::WaBaoGift, PopType::Evaluation});
    EXPECT_EQ(q().GetPopType(), PopType::WaBaoGift);
    EXPECT_EQ(q().GetPopType(), PopType::WaBaoGift);  // stays until removed
    q().RemovePopType(PopType::WaBaoGift);
    EXPECT_EQ(q().GetPopType(), PopType::Evaluation);
    q().RemovePopType(PopType::Evaluation);
    q().AddPopType(PopType::LimitRemoveAd);
    EXPECT_EQ(q().GetPopType(), PopType::None);
    // A group already shown may show again.
    q().AddPopType(PopType::NewMergeGift);
    EXPECT_EQ(q().GetPopType(), PopType::NewMergeGift);
    q().RemovePopType(PopType::NewMergeGift);
    // A new visit.
    q().ResetPopGroupSet();
    // LimitRemoveAd was not added again: being held back left it in its queue, ready for the next
    // visit.
    EXPECT_EQ(q().GetPopType(), PopType::LimitRemoveAd);
}

// Here one popup is enough to close the visit to offers: once PhotoUnlock has been shown,
// ChristmasGift is held back even though only one group was used.
TEST_F(PopQueueTest, AnUnlockAnnouncementBlocksTheOffersOfItsVisit) {
    Add({PopType::PhotoUnlock, PopType::ChristmasGift});
    EXPECT_EQ(q().GetPopType(), PopType::PhotoUnlock);
    q().RemovePopType(PopType::PhotoUnlock);
    EXPECT_EQ(q().GetPopType(), PopType::None);
    q().AddPopType(PopType::DailyNewTask);  // a later queue is still examined
    EXPECT_EQ(q().GetPopType(), PopType::DailyNewTask);
    q().RemovePopType(PopType::DailyNewTask);
    q().ResetPopGroupSet();
    // The gift has been waiting in its queue since the start of the test and shows as soon as a
    // new visit begins.
    EXPECT_EQ(q().GetPopType(), PopType::ChristmasGift);
}

TEST_F(PopQueueTest, APassedOverHeadBlocksItsQueueButNotTheLaterOnes) {
    Add({PopType::WaBaoGift, PopType::Evaluation});
    // The result is not needed, but the call is: it records the gift's group as shown. Without it
    // the visit would still have room for LimitRemoveAd.
    q().GetPopType();
    q().RemovePopType(PopType::WaBaoGift);
    q().GetPopType();  // Gift and Evaluation are now shown in this visit
    q().RemovePopType(PopType::Evaluation);
    // LimitRemoveAd is at the head of its queue and is held back, and OldPlayerRemoveAd behind it
    // is not offered in its place. The search goes on with the next queue and finds DailyNewTask.
    Add({PopType::LimitRemoveAd, PopType::OldPlayerRemoveAd, PopType::DailyNewTask});
    EXPECT_EQ(q().GetPopType(), PopType::DailyNewTask);
    EXPECT_TRUE(q().HavePopType(PopType::LimitRemoveAd));
}

// A delay of 0 still waits for the next frame, so the kind is present right after the call. With
// steps of 0.1 s, a delay of 0.25 s is open at 0.1 and 0.2 and ends at 0.3.
TEST_F(PopQueueTest, DelayedRemovalsRunWhenTheirTimeIsUp) {
    Add({PopType::VersionCheck, PopType::ReceiveCombo});
    q().RemovePopTypeLater(PopType::VersionCheck, 0.0f);
    q().RemovePopTypeLater(PopType::ReceiveCombo, 0.25f);
    EXPECT_TRUE(q().HavePopType(PopType::VersionCheck));
    frames.Step(0.1f);
    EXPECT_FALSE(q().HavePopType(PopType::VersionCheck));
    EXPECT_TRUE(q().HavePopType(PopType::ReceiveCombo));
    frames.Step(0.1f);
    EXPECT_TRUE(q().HavePopType(PopType::ReceiveCombo));
    frames.Step(0.1f);
    EXPECT_FALSE(q().HavePopType(PopType::ReceiveCombo));
}

TEST_F(PopQueueTest, DelayedRemovalEndsInTheFrameThatReachesItsDelay) {
    for (const auto& c : frameworktest::kDueCases) {
        SCOPED_TRACE(c);
        q().AddPopType(PopType::ReceiveCombo);
        q().RemovePopTypeLater(PopType::ReceiveCombo, c.delay);
        // The frame must match exactly, so a removal that comes one frame early fails just like
        // one that comes late.
        EXPECT_EQ(frameworktest::FramesUntil(frames, c.dt, c.frame,
                                             [&] { return !q().HavePopType(PopType::ReceiveCombo); }),
                  c.frame);
        // Empties the queues before the next case, so that a removal which failed to run cannot
        // affect it.
        q().ResetForTests();
    }
}

// Answers from plain fields and counts the setter calls. With the defaults everything is allowed,
// so a test changes just the condition it is about.
class FakeGameData : public tessavel::IPopQueueGameData {
public:
    bool shows = true, evaluationCanShow = true, showAd = true;
    // Times are in milliseconds, and 86'400'000 is one day. Today starts at day 10 and `now` is 5
    // seconds into it, which leaves room for times before and after `now` on the same day.
    int64_t endTime = 0, lastShown = 0, now = 10 * 86'400'000LL + 5000, todayStart = 10 * 86'400'000LL;
    int waitEvaluation = 0, waitRemoveAd = 0, saves = 0;

    bool FunctionShowsAndUnlocks(int) override { return shows; }
    bool EvaluationCanShow() override { return evaluationCanShow; }
    bool UserShowAd() override { return showAd; }
    int64_t LimitRemoveAdEndTime() override { return endTime; }
    int64_t LastAutoShowLimitRemoveAdTime() override { return lastShown; }
    int64_t NetNowMilliseconds() override { return now; }
    int64_t TodayStartMilliseconds() override { return todayStart; }
    // Counters instead of flags, so that setting the same thing twice would be noticed.
    void SetWaitShowEvaluation() override { ++waitEvaluation; }
    void SetWaitShowLimitRemoveAd() override { ++waitRemoveAd; }
    void SaveFragmentData() override { ++saves; }
};

// An end time of 0 means not started and does not block the offer. Otherwise the end is compared
// with `now`, which is today + 5000: today + 60'000 is still running, today + 1000 is over. The
// last showing is compared with the start of the day, so today + 1 blocks and today - 1 does not.
TEST_F(PopQueueTest, RemoveAdOfferFlagFollowsItsEndTimeAndTheDay) {
    struct Case {
        const char* what;
        int64_t endTime, lastShown;
        bool showAd;
        bool flagged;
    };
    // Must equal the fake's `todayStart`, because the cases are placed around it.
    const int64_t today = 10 * 86'400'000LL;
    const Case cases[] = {
        {"not started, never shown", 0, 0, true, true}, {"running", today + 60'000, 0, true, true},
        {"ended", today + 1000, 0, true, false},        {"shown today", 0, today + 1, true, false},
        {"shown yesterday", 0, today - 1, true, true},  {"ads removed", 0, 0, false, false},
    };
    for (const Case& c : cases) {
        FakeGameData data;
        data.endTime = c.endTime;
        data.lastShown = c.lastShown;
        data.showAd = c.showAd;
        // The manager is given the address of a local of this pass. The next pass replaces it, and
        // the nullptr after the loop clears the last one.
        q().SetGameData(&data);
        q().CheckCanShowLimitRemoveAd();
        EXPECT_EQ(data.waitRemoveAd, c.flagged ? 1 : 0) << c.what;
        // Setting the flag and saving belong together: one save when the flag is set, none
        // otherwise.
        EXPECT_EQ(data.saves, c.flagged ? 1 : 0) << c.what;
    }
    q().SetGameData(nullptr);
    q().CheckCanShowLimitRemoveAd();  // no data yet: nothing, no crash
}

// Tries all four combinations; only the one where the feature shows and the rating may be shown
// sets the flag.
TEST_F(PopQueueTest, RatingFlagNeedsTheFeatureAndTheRatingRecord) {
    for (bool shows : {true, false})
        for (bool canShow : {true, false}) {
            FakeGameData data;
            data.shows = shows;
            data.evaluationCanShow = canShow;
            q().SetGameData(&data);
            q().CheckShowEvaluation();
            EXPECT_EQ(data.waitEvaluation, shows && canShow ? 1 : 0);
        }
    // Takes back the address of the last `data`, which is out of scope by now.
    q().SetGameData(nullptr);
}

}  // namespace
