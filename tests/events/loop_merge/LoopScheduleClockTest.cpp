// The schedule on the game's own clock set as `--now` and a script's `clock` set it: the set date
// picks its row at the first check, a set date past a never-entered event's end ends it and picks
// the next row with one "RefreshLoopActivity", and the stored server time stays what it was.
#include <gtest/gtest.h>

#include "LoopScheduleFixture.h"
#include "engine/core/GameObject.h"
#include "gamedata/records/BaseData.h"
#include "gamedata/services/NetTime.h"

namespace tessavel::testing {
namespace {

struct ClockHost : engine::Behaviour {};

class LoopScheduleClockTest : public LoopScheduleTest {
protected:
    void SetUp() override {
        LoopScheduleTest::SetUp();
        NetClock::Instance().SetSource({});
        NetTime::Instance().ResetForTests();
        host_ = engine::GameObject::Create("ClockHost")->AddComponent<ClockHost>();
        base_.LastServerTime = "2026-01-01 08:00:00";
    }
    void TearDown() override {
        NetTime::Instance().Stop();
        NetTime::Instance().ResetForTests();
        if (host_) engine::DestroyImmediate(host_->gameObject());
        LoopScheduleTest::TearDown();
    }
    engine::Ref<ClockHost> host_;
    BaseData base_;
};

TEST_F(LoopScheduleClockTest, TheSetClockMovesTheWindows) {
    const std::int64_t first = LocalMs(2026, 6, 1), second = LocalMs(2026, 6, 15);
    Schedule().SetRowsForTests({EventRow(1, first, first + 12 * kDayMs, LoopActvityId::Merge, 20001),
                                EventRow(2, second, second + 12 * kDayMs, LoopActvityId::Wabao, 10002)});
    // As `--now` does: set before the clock starts.
    NetTime::Instance().SetOverride(DateTime(2026, 6, 5, 10, 0, 0));
    NetTime::Instance().Init(host_.get(), &base_);
    Schedule().CheckShowCurentActivity();
    EXPECT_EQ(Record().ID, 1);
    EXPECT_EQ(merge_.clears, 1);
    // As a script's `clock` line does: past the first window's end (and into the second's lead day).
    NetTime::Instance().SetOverride(DateTime(2026, 6, 14, 9, 0, 0));
    frames_.StepFrames(2);
    Schedule().CheckShowCurentActivity();
    EXPECT_EQ(Record().ID, 2);
    EXPECT_EQ(dig_.clears, 1);
    EXPECT_EQ(refreshes_, 1);
    ASSERT_TRUE(base_.LastServerTime);
    EXPECT_EQ(*base_.LastServerTime, "2026-01-01 08:00:00");
}

}  // namespace
}  // namespace tessavel::testing
