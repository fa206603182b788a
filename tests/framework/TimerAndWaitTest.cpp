/*
 * Checks everything that waits for time or frames: timers, shared wait objects, delay coroutines
 * and the driver that runs the managers' steps. The tests advance the frame loop themselves, so an
 * action's frame can be counted exactly. Shared due-time cases run against both timers and
 * coroutines to hold them to the same frame. Leftover timers and routines are ended after each
 * case so they can't act in the next one.
 */
#include <gtest/gtest.h>

#include <iomanip>
#include <memory>
#include <string>

#include "DueTimeCases.h"
#include "FrameworkFixture.h"
#include "engine/core/GameObject.h"
#include "framework/CoroutineU.h"
#include "framework/TimerMgr.h"
#include "framework/WaitForSecondsU.h"

namespace {

using tessavel::TimerMgr;
using tessavel::TimerUnit;

class TimerMgrTest : public frameworktest::FrameworkTest {
protected:
    void SetUp() override {
        // The base resets the world and installs the frame steps first; the timer component is
        // then made in that clean state.
        FrameworkTest::SetUp();
        TimerMgr::ResetForTests();
        timers = engine::GameObject::Create("timers")->AddComponent<TimerMgr>();
    }
    TimerMgr* timers = nullptr;
};

TEST_F(TimerMgrTest, TimerRunsOnceAndLeavesAtTheEndOfThatFrame) {
    int runs = 0;
    auto unit = std::make_shared<TimerUnit>(0.5f, [&] { ++runs; });
    int token = timers->AddTimer(unit);
    // The first token after a reset is 101, and it is also written into the unit.
    EXPECT_EQ(token, 101);
    EXPECT_EQ(unit->Token, 101);
    // 0.125 and its sums are exact in binary, so the fourth frame reaches 0.5 without rounding
    // error.
    frames.StepFrames(4, 0.125f);  // 0.5 s: due in the fourth frame
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(timers->HasTimer(token));
    frames.StepFrames(4, 0.125f);
    EXPECT_EQ(runs, 1);
}

TEST_F(TimerMgrTest, KilledTimerNeverRunsAndUnknownTokensAreFine) {
    int runs = 0;
    int token = timers->AddTimer(std::make_shared<TimerUnit>(0.2f, [&] { ++runs; }));
    timers->KillTimer(token);
    // Killing a token again, or one never issued, does nothing.
    timers->KillTimer(token);
    timers->KillTimer(999);
    frames.StepFrames(3, 0.1f);
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(timers->HasTimer(token));
}

TEST_F(TimerMgrTest, SameUnitTwiceGetsTwoTokens) {
    int runs = 0;
    auto unit = std::make_shared<TimerUnit>(0.0f, [&] { ++runs; });
    int a = timers->AddTimer(unit);
    int b = timers->AddTimer(unit);
    // Each add makes its own entry, so both run, even though they share one unit and one callback.
    EXPECT_EQ(b, a + 1);
    frames.Step(0.1f);
    EXPECT_EQ(runs, 2);
}

TEST_F(TimerMgrTest, ClockDropsTheSurplus) {
    int ticks = 0;
    timers->m_pClockTimer.AddListener(tessavel::Callback<>::From([&] { ++ticks; }));
    // The third frame reaches 1.2 s and ticks; the extra 0.2 s isn't kept, so the next tick needs
    // three frames again and comes in the sixth.
    frames.StepFrames(6, 0.4f);  // 1.2 s per tick
    EXPECT_EQ(ticks, 2);
}

TEST_F(TimerMgrTest, TimerRunsInTheFrameThatReachesItsDelay) {
    for (const auto& c : frameworktest::kDueCases) {
        SCOPED_TRACE(c);
        bool ran = false;
        int token = timers->AddTimer(std::make_shared<TimerUnit>(c.delay, [&] { ran = true; }));
        // The delay and the sum of the frame times are both rounded floats, so the exact frame is
        // checked rather than just that the timer ran.
        EXPECT_EQ(frameworktest::FramesUntil(frames, c.dt, c.frame, [&] { return ran; }), c.frame);
        timers->KillTimer(token);
    }
}

TEST_F(TimerMgrTest, ClockTicksInTheFrameThatCompletesASecond) {
    struct Case {
        float dt;
        int frame;  // of each tick, counted from the one before
    };
    // A fraction such as 1/60 can't be stored exactly, yet the 60th frame must tick, not the 61st.
    // Frames of 0.3 s reach only 0.9 s after three, so the fourth one ticks.
    const Case cases[] = {{1.0f / 60, 60}, {1.0f / 120, 120}, {0.1f, 10}, {0.05f, 20}, {0.25f, 4}, {0.3f, 4}};
    int ticks = 0;
    timers->m_pClockTimer.AddListener(tessavel::Callback<>::From([&] { ++ticks; }));
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "frames of " << std::setprecision(6) << c.dt << " s");
        // Each case starts just after a tick, on an empty count.
        for (int round = 0; round < 2; ++round) {
            // Ticks are never reset between cases, so each round compares with the count at its
            // own start.
            const int before = ticks;
            EXPECT_EQ(frameworktest::FramesUntil(frames, c.dt, c.frame, [&] { return ticks > before; }),
                      c.frame);
        }
    }
}

TEST_F(TimerMgrTest, ThrowingTimerDoesNotStopOthers) {
    int runs = 0;
    // The throwing timer is added first and both are due in the same frame, so the other has to
    // run in spite of the failure.
    timers->AddTimer(std::make_shared<TimerUnit>(0.0f, [] { throw std::runtime_error("boom"); }));
    int token = timers->AddTimer(std::make_shared<TimerUnit>(0.0f, [&] { ++runs; }));
    frames.Step(0.1f);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(timers->HasTimer(token));
}

TEST(WaitForSecondsUTest, WaitsAreSharedUntilCleared) {
    using tessavel::WaitForSecondsU;
    auto a = WaitForSecondsU::GetWaitByTime(0.3f);
    EXPECT_EQ(WaitForSecondsU::GetWaitByTime(0.3f), a);
    // The time is matched closely enough that 0.3 and 0.30001 get different waits.
    EXPECT_NE(WaitForSecondsU::GetWaitByTime(0.30001f), a);
    auto f = WaitForSecondsU::GetWaitByFrameCount(30);
    // Frame counts are turned into seconds at 60 per second: 30 / 60 = 0.5.
    EXPECT_FLOAT_EQ(f->seconds, 0.5f);
    EXPECT_EQ(WaitForSecondsU::GetWaitByFrameCount(30), f);
    WaitForSecondsU::ClearCache();
    EXPECT_NE(WaitForSecondsU::GetWaitByTime(0.3f), a);
    WaitForSecondsU::Dispose();
    EXPECT_NE(WaitForSecondsU::GetWaitByFrameCount(30), f);
}

using CoroutineUTest = frameworktest::FrameworkTest;

TEST_F(CoroutineUTest, DelayRoutinesRunOnTheHiddenHost) {
    std::string trace;
    tessavel::CoroutineU::StartCoroutine(tessavel::CoroutineU::DelayFixedTimes(0.25f, [&] { trace += "t"; }));
    tessavel::CoroutineU::StartCoroutine(tessavel::CoroutineU::DelayFixedOneFrame([&] { trace += "f"; }));
    // A null callback is accepted; the routine just waits, and the trace stays free of it.
    tessavel::CoroutineU::StartCoroutine(tessavel::CoroutineU::DelayFixedFrames(3, nullptr));
    EXPECT_NE(engine::GameObject::Find("MonoItem_Static"), nullptr);
    frames.Step(0.1f);
    EXPECT_EQ(trace, "f");
    // 0.25 s is first passed in the third frame, at about 0.3 s, so "t" comes after "f"; the
    // fourth frame adds nothing.
    frames.StepFrames(3, 0.1f);
    EXPECT_EQ(trace, "ft");
}

TEST_F(CoroutineUTest, DelayRoutinesEndInTheFrameThatReachesTheirDelay) {
    for (const auto& c : frameworktest::kDueCases) {
        SCOPED_TRACE(c);
        bool ran = false;
        auto routine = tessavel::CoroutineU::StartCoroutine(
            tessavel::CoroutineU::DelayFixedTimes(c.delay, [&] { ran = true; }));
        EXPECT_EQ(frameworktest::FramesUntil(frames, c.dt, c.frame, [&] { return ran; }), c.frame);
        // Ends a routine that missed its frame, which would otherwise write to a local of a
        // finished round.
        tessavel::CoroutineU::StopCoroutine(routine);
    }
    for (int count : {1, 3, 30, 60, 180}) {
        SCOPED_TRACE(count);
        bool ran = false;
        auto routine = tessavel::CoroutineU::StartCoroutine(
            tessavel::CoroutineU::DelayFixedFrames(count, [&] { ran = true; }));
        // With frames of 1/60 s the waited time and the number of frames agree, so a count of 180
        // ends in frame 180 after 3 s.
        EXPECT_EQ(frameworktest::FramesUntil(frames, 1.0f / 60, count, [&] { return ran; }), count)
            << "a frame count waits count / 60 s";
        tessavel::CoroutineU::StopCoroutine(routine);
    }
}

TEST_F(CoroutineUTest, DisposeStopsRoutinesAndANewHostIsMadeOnNextUse) {
    int runs = 0;
    tessavel::CoroutineU::StartCoroutine(tessavel::CoroutineU::DelayFixedOneFrame([&] { ++runs; }));
    // Called before any frame has run, so the routine is stopped while still waiting.
    tessavel::CoroutineU::Dispose();
    frames.Step(0.1f);
    EXPECT_EQ(runs, 0);
    EXPECT_NE(engine::GameObject::Find("MonoItem_Static"), nullptr) << "the hidden object stays";
    tessavel::CoroutineU::StartCoroutine(tessavel::CoroutineU::DelayFixedOneFrame([&] { ++runs; }));
    EXPECT_NE(tessavel::CoroutineU::Host(), nullptr);
    frames.Step(0.1f);
    // The extra frame would show a routine that ran twice, or the disposed one coming back.
    frames.Step(0.1f);
    EXPECT_EQ(runs, 1);
}

using DriverTest = frameworktest::FrameworkTest;

TEST_F(DriverTest, StepsRunInTheManagersOrderEachFrame) {
    std::string trace;
    auto& d = tessavel::ManagerFrameDriver::Instance();
    // Set before GameManager on purpose: the trace below still starts with G, so the slot decides
    // the order and not the call to SetStep.
    d.SetStep(tessavel::ManagerSlot::TaskManager, [&] { trace += "T"; });
    d.SetStep(tessavel::ManagerSlot::GameManager, [&] { trace += "G"; });
    // The failure stays within its own step: the other steps appear in the trace in both frames.
    d.SetStep(tessavel::ManagerSlot::AccountLoginManager, [&] { throw std::runtime_error("boom"); });
    tessavel::EventManager::Instance().RegisterEvent(
        "E", tessavel::EventManager::Handler::From([&](const tessavel::EventObject&) { trace += "E"; }));
    // The event, the delayed task and the dispatched action run through steps that the fixture
    // added, not through steps set here.
    tessavel::EventManager::Instance().PostNameEvent("E");
    tessavel::DelayTaskManager::Instance().DoNextFrame([&] { trace += "D"; });
    tessavel::MainThreadTaskDispatcher::Instance().ExecuteInUpdate([&] { trace += "M"; });
    frames.Step();
    EXPECT_EQ(trace, "GEDTM");
    frames.Step();
    // The second frame adds only G and T, which are lasting steps; E, D and M were queued once and
    // have been used up.
    EXPECT_EQ(trace, "GEDTMGT");
}

}  // namespace
