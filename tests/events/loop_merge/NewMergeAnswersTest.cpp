// What the lower layers see of the merge event through its answers: whether it is open (the win's
// boxes, the level button's badge), the boxes that fly home and are then marked shown, the
// progress awards waiting, the stage board's and the profile's window, and the home pop-ups'
// reads and writes of the record.
#include <gtest/gtest.h>

#include "NewMergeFixture.h"
#include "events/loop_merge/NewMergeAnswers.h"
#include "events/loop_merge/ScheduleAnswers.h"

namespace tessavel::testing {
namespace {

// Runs the answer classes that other layers call against the one shared merge manager and checks
// that both sides agree. Each test starts from a freshly loaded record whose first save is already
// written, then either moves the clock and the schedule's event or writes through one side and
// reads through the other. The first test needs the event set before the clock is moved, because
// the window is computed from the clock at that moment.
class LockedMerge final : public IFeatureUnlocks {
public:
    bool CheckCanShow(FunctionType) const override { return true; }
    bool CheckCanUnlock(FunctionType f) const override { return f != FunctionType::NewMerge; }
};

class NewMergeAnswersTest : public NewMergeTest {
protected:
    // The base sets the clock, the event and the frame step that loading depends on, so the record
    // is loaded after it.
    void SetUp() override {
        NewMergeTest::SetUp();
        FreshRecord();
    }
    void TearDown() override {
        // The services object outlives the test, while the unlock answer it was given is a local
        // of the test body.
        GameDataServices::Instance().SetFeatureUnlocks(nullptr);
        NewMergeTest::TearDown();
    }
};

TEST_F(NewMergeAnswersTest, OpenOnlyForTheCurrentMergeEventInItsWindowWithTheFeatureUnlocked) {
    // These repeat the window RunMerge and RunDig build from nowMs_, and match it only while
    // nowMs_ equals base. The window includes its start and excludes its end.
    const std::int64_t base = nowMs_, start = base - kDayMs, end = base + 5 * kDayMs;
    ScheduleLoopMergeLevels levels;
    MergeBoxGains gains;
    MergeStageBoard board;
    MergeProfileWindow window;
    struct Case {
        const char* what;
        std::int64_t now;
        bool dig, locked;
        bool open, inTime;
    } cases[] = {
        {"a millisecond before the start", start - 1, false, false, false, false},
        {"at the start", start, false, false, true, true},
        {"the last millisecond", end - 1, false, false, true, true},
        {"at the end", end, false, false, false, false},
        {"the feature locked", start + kHourMs, false, true, false, true},
        {"the dig event current", start + kHourMs, true, false, false, false},
    };
    LockedMerge locked;
    for (const Case& c : cases) {
        // The window is set around the fixture's clock.
        nowMs_ = base;
        if (c.dig)
            RunDig();
        else
            RunMerge(20002);
        GameDataServices::Instance().SetFeatureUnlocks(c.locked ? &locked : nullptr);
        nowMs_ = c.now;
        EXPECT_EQ(levels.NewMergeIsOpen() && levels.GetLoopActvityId() == LoopActvityId::Merge, c.open) << c.what;
        EXPECT_EQ(gains.IsOpen(), c.open) << c.what;
        EXPECT_EQ(board.MergeEventCurrent(), c.open) << c.what;
        // The profile's window looks at time and event but not at the feature lock, so the locked
        // case expects open false and inTime true.
        EXPECT_EQ(window.CheckInTime(), c.inTime) << c.what;
    }
}

TEST_F(NewMergeAnswersTest, WonBoxesCountUntilTheyHaveFlownHome) {
    ScheduleLoopMergeLevels levels;
    MergeBoxGains gains;
    // Read first because the test assumes no particular box count in a new record; later checks
    // are relative to it.
    const int start = Merge().BoxCount();
    levels.AddBoxCount(4);
    EXPECT_EQ(gains.Count(), start + 4);
    // The difference is what still has to fly home. MarkShown closes it by raising the shown
    // count, not by lowering the total.
    EXPECT_EQ(gains.Count() - gains.ShownCount(), start + 4 - Merge().BoxShowCount());
    gains.MarkShown();
    EXPECT_EQ(gains.ShownCount(), start + 4);
    EXPECT_EQ(Merge().BoxShowCount(), Merge().BoxCount());
    EXPECT_TRUE(Merge().HasPendingSave());

    Merge().SetProgressAwardCount(3);
    EXPECT_EQ(gains.ProgressAwardsWaiting(), 3);
    gains.MarkProgressAwardsShown();
    EXPECT_EQ(gains.ProgressAwardsWaiting(), 0);
}

TEST_F(NewMergeAnswersTest, HomePopUpsReadAndWriteTheRecord) {
    MergeEventPops pops;
    pops.SetHaveShowEnd(true);
    pops.SetEndCanShowIcon(false);
    pops.SetHaveShowNoticePop(true);
    pops.SetAutoShowGiftTime(1234);
    pops.SetLastShowOpenTime(5678);
    EXPECT_TRUE(Merge().HaveShowEnd());
    EXPECT_FALSE(Merge().EndCanShowIcon());
    EXPECT_TRUE(Merge().HaveShowNoticePop());
    EXPECT_EQ(Merge().AutoShowNewMergeGiftTime(), 1234);
    EXPECT_EQ(Merge().LastShowOpenTime(), 5678);

    Merge().SetLevelIndex(4);
    Merge().SetHaveUnlockAreaId(2);
    Merge().SetLockAreaCount(6);
    Merge().AddSimpleSaveCellData(NewMergeCellData{});
    EXPECT_EQ(pops.BoxCount(), Merge().BoxCount());
    EXPECT_EQ(pops.GetSaveCellDataCount(), 1);
    EXPECT_EQ(pops.LevelIndex(), 4);
    EXPECT_EQ(pops.HaveUnlockAreaId(), 2);
    EXPECT_EQ(pops.LockAreaCount(), 6);
    EXPECT_EQ(pops.GetMaxLevel(), Merge().GetMaxLevel());
    EXPECT_EQ(pops.GetMainViewName(), Merge().GetMainViewName());
    EXPECT_FALSE(pops.GetMainViewName().empty());
    // -1 is the answer when no obtained item has the type.
    EXPECT_EQ(pops.GetMaxUnlockIdWithType(2), -1);
}

}  // namespace
}  // namespace tessavel::testing
