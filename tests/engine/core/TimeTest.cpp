/*
 * Checks how Time follows a clock that the tests move by hand, and how Application orders a frame
 * and runs its loop. The Time tests step frames of chosen lengths and read the values back. The
 * Application tests add hooks and listeners that write to a local list, then compare that list
 * with the expected order. Application is one shared instance, and the hooks refer to locals of
 * the test, so each test removes what it added before it returns.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "Recorder.h"
#include "engine/core/Application.h"
#include "engine/core/FrameStepper.h"
#include "engine/core/Time.h"

namespace {

using engine::Application;
using engine::FramePhase;
using engine::Time;

// The step and scale to apply, then the values Time must show after that frame.
struct TimeStep {
    float dt;
    float timeScale;
    float deltaTime;
    float time;
    float unscaledTime;
};

TEST(Time, FramesAdvanceFromTheClock) {
    engine::testing::FrameStepper frames;
    Time::SetMaximumDeltaTime(0.5f);
    // dt, scale -> deltaTime, time, unscaledTime after the frame
    const TimeStep steps[] = {
        {0.25f, 1.0f, 0.25f, 0.25f, 0.25f},       {0.25f, 2.0f, 0.5f, 0.75f, 0.5f},
        {0.5f, 0.0f, 0.0f, 0.75f, 1.0f},  // paused game time
        {2.0f, 1.0f, 0.5f, 1.25f, 3.0f},  // a long frame is cut to the maximum step
        {0.125f, 0.5f, 0.0625f, 1.3125f, 3.125f},
    };
    int frame = 0;
    for (const TimeStep& s : steps) {
        // Set before the step, so it already applies to it: 0.25 s at scale 2 gives a delta of 0.5
        // and moves time from 0.25 to 0.75.
        Time::SetTimeScale(s.timeScale);
        frames.Step(s.dt);
        ++frame;
        SCOPED_TRACE(frame);
        EXPECT_FLOAT_EQ(Time::deltaTime(), s.deltaTime);
        // The unscaled delta is neither scaled nor cut: the 2 s frame still reports 2, while its
        // game step is held at 0.5.
        EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), s.dt);
        EXPECT_FLOAT_EQ(Time::time(), s.time);
        EXPECT_FLOAT_EQ(Time::unscaledTime(), s.unscaledTime);
        EXPECT_EQ(Time::frameCount(), frame);
    }
    frames.clock().Advance(0.75);  // real time goes on between frames
    // Read from the clock at the moment of the call, 3.125 + 0.75, whereas unscaledTime keeps the
    // value of the last frame.
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 3.875f);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 3.125f);
    Time::SetTimeScale(-1.0f);
    // A negative scale is raised to 0, so game time can stop but not run backwards.
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // Later tests count on this limit: ClockGoingBackwardsGivesAZeroStep expects a 1 s frame to be
    // cut to a third.
    Time::SetMaximumDeltaTime(1.0f / 3.0f);
}

TEST(Time, ClockGoingBackwardsGivesAZeroStep) {
    engine::testing::FrameStepper frames;
    frames.Step(1.0f);
    frames.clock().Advance(-5.0);
    frames.Step(0.0f);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    // The first step of 1 s was cut to the maximum of 1/3 s, and the frame with the clock set back
    // added nothing to it.
    EXPECT_FLOAT_EQ(Time::time(), 1.0f / 3.0f);
}

TEST(Time, StepperResetsTimeForTheNextTest) {
    {
        // The inner block ends this stepper before the next one is made, as happens between two
        // tests.
        engine::testing::FrameStepper frames;
        Time::SetTimeScale(3.0f);
        frames.StepFrames(4, 0.1f);
    }
    engine::testing::FrameStepper frames;
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::time(), 0.0f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // Splits one second into steps of 0.25 s, so four frames, counted from zero again.
    frames.StepSeconds(1.0f, 0.25f);
    EXPECT_EQ(Time::frameCount(), 4);
}

// Writes the phase of every hook and of the behaviour's calls, to check the frame order.
class PhaseProbe : public engine::Behaviour {
public:
    explicit PhaseProbe(std::vector<std::string>& out) : out_(out) {}

protected:
    // Sets up the repeating call and the routine, so both report from the second frame on.
    void Start() override {
        out_.push_back("Start");
        // The interval is tiny so that the call is due in every frame, yet the expected lists hold
        // one "Invoke" a frame.
        InvokeRepeating("Later", &PhaseProbe::Later, 0.0f, 0.001f);
        StartCoroutine(Loop());
    }
    void Update() override { out_.push_back("Update"); }
    void LateUpdate() override { out_.push_back("LateUpdate"); }

private:
    void Later() { out_.push_back("Invoke"); }
    // Alternates between the two places where a routine can resume, and so leaves two entries in
    // each frame.
    engine::Routine Loop() {
        for (;;) {
            co_await engine::Wait::NextFrame();
            out_.push_back("Routine");
            co_await engine::Wait::EndOfFrame();
            out_.push_back("EndOfFrameRoutine");
        }
    }
    std::vector<std::string>& out_;
};

TEST(Application, FramePhasesRunInOrder) {
    engine::testing::FrameStepper frames;
    std::vector<std::string> seen;
    Application& app = Application::Instance();
    std::vector<Application::HookId> ids;
    // Listed out of frame order on purpose, so that a match cannot come from the order of
    // registration.
    const std::pair<FramePhase, const char*> phases[] = {
        {FramePhase::Render, "Render"},         {FramePhase::Input, "Input"},
        {FramePhase::Layout, "Layout"},         {FramePhase::EventSystem, "EventSystem"},
        {FramePhase::EndOfFrame, "EndOfFrame"}, {FramePhase::Update, "UpdateHook"},
        {FramePhase::Animation, "Animation"},   {FramePhase::Routines, "RoutinesHook"},
        {FramePhase::LateUpdate, "LateHook"},
    };
    for (auto& [phase, name] : phases)
        ids.push_back(app.AddFrameHook(phase, [&seen, n = name] { seen.push_back(n); }));
    // Within a phase: ascending order value, then registration.
    ids.push_back(app.AddFrameHook(
        FramePhase::Input, [&] { seen.push_back("Input-early"); }, -1));
    ids.push_back(app.AddFrameHook(FramePhase::Input, [&] { seen.push_back("Input-second"); }));

    engine::GameObject::Create("probe")->AddComponent<PhaseProbe>(seen);
    // The first frame also holds Start, and its routine has only begun to wait, so it is dropped
    // from the list and the second one is checked.
    frames.Step();
    seen.clear();
    frames.Step();
    // The Update hook runs before the behaviours' Update, while the hooks for Routines and
    // LateUpdate run after the work they are named for.
    EXPECT_EQ(seen, (std::vector<std::string>{"Input-early", "Input", "Input-second", "EventSystem",
                                              "UpdateHook", "Update", "Invoke", "Routine", "RoutinesHook",
                                              "Animation", "LateUpdate", "LateHook", "EndOfFrameRoutine",
                                              "EndOfFrame", "Layout", "Render"}));
    for (auto id : ids) app.RemoveFrameHook(id);
    seen.clear();
    frames.Step();
    // Without hooks the behaviour's own calls keep their relative order.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"Update", "Invoke", "Routine", "LateUpdate", "EndOfFrameRoutine"}));
}

TEST(Application, HookRemovedInsideAHookStopsAtOnce) {
    engine::testing::FrameStepper frames;
    Application& app = Application::Instance();
    int a = 0, b = 0;
    // Declared ahead of the first hook, which refers to it and reads the id only when it runs.
    Application::HookId second = 0;
    Application::HookId first = app.AddFrameHook(FramePhase::Update, [&] {
        ++a;
        // In the first frame this removes a hook that is still due in the same phase, so b must
        // stay 0. In the second frame the id is already gone and the call changes nothing.
        app.RemoveFrameHook(second);
    });
    second = app.AddFrameHook(FramePhase::Update, [&] { ++b; });
    frames.StepFrames(2);
    app.RemoveFrameHook(first);
    frames.Step();
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 0);
}

TEST(Application, HookAddedInsideAHookRunsEachHookOncePerFrame) {
    engine::testing::FrameStepper frames;
    Application& app = Application::Instance();
    std::vector<std::string> seen;
    std::vector<Application::HookId> ids;
    ids.push_back(app.AddFrameHook(FramePhase::Update, [&] {
        seen.push_back("update");
        // By the time the hook first runs, ids holds just its own id. The additions raise the size
        // to 3, so they are made once.
        if (ids.size() == 1) {
            // Lands before this hook in the list: an earlier phase, and a lower order in this one.
            ids.push_back(app.AddFrameHook(FramePhase::Input, [&] { seen.push_back("input"); }));
            ids.push_back(app.AddFrameHook(
                FramePhase::Update, [&] { seen.push_back("early"); }, -5));
        }
    }));
    frames.Step();
    // Neither new hook runs in the frame that added it, and shifting the list must not make this
    // hook run twice.
    EXPECT_EQ(seen, (std::vector<std::string>{"update"}));
    seen.clear();
    frames.Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"input", "early", "update"}));
    for (auto id : ids) app.RemoveFrameHook(id);
}

TEST(Application, PauseAndQuitListeners) {
    engine::testing::FrameStepper frames;
    Application& app = Application::Instance();
    std::vector<std::string> seen;
    auto pause = app.AddPauseListener([&](bool p) { seen.push_back(p ? "pause" : "resume"); });
    auto quit = app.AddQuitListener([&] { seen.push_back("quit"); });
    app.SetPaused(true);
    EXPECT_TRUE(app.isPaused());
    app.SetPaused(false);
    app.Quit(3);
    EXPECT_TRUE(app.quitRequested());
    // With the quit already asked for, Run returns the code given to Quit.
    EXPECT_EQ(app.Run(), 3);
    EXPECT_EQ(app.Run(), 3);  // quit listeners hear it once
    app.RemoveListener(pause);
    app.RemoveListener(quit);
    app.SetPaused(true);
    // The last SetPaused(true) is missing because its listener was removed before.
    EXPECT_EQ(seen, (std::vector<std::string>{"pause", "resume", "quit"}));
}

TEST(Application, RunHoldsTheTargetFrameRateOnItsClock) {
    engine::testing::FrameStepper frames;
    Application& app = Application::Instance();
    // 100 frames a second means frame starts 10 ms apart.
    app.SetTargetFrameRate(100);
    std::vector<float> deltas;
    auto hook = app.AddFrameHook(FramePhase::Update, [&] {
        deltas.push_back(Time::unscaledDeltaTime());
        // The delta is pushed first, so a size of 3 means the third frame. Its 25 ms show up as
        // the delta of the fourth.
        if (deltas.size() == 3) frames.clock().Advance(0.025);  // a frame whose work takes 25 ms
    });
    app.Run(6);
    app.RemoveFrameHook(hook);
    app.SetTargetFrameRate(60);
    EXPECT_EQ(Time::frameCount(), 6);
    // Frames start 10 ms apart; one that runs late is followed at once, without catching up.
    const float expected[] = {0.0f, 0.01f, 0.01f, 0.025f, 0.01f, 0.01f};
    ASSERT_EQ(deltas.size(), std::size(expected));
    for (size_t i = 0; i < deltas.size(); ++i) EXPECT_NEAR(deltas[i], expected[i], 1e-6) << "frame " << i + 1;
    // Frames start at 0, 10, 20, 45, 55 and 65 ms. The clock stops at the last start, so Run does
    // not wait after its final frame.
    EXPECT_NEAR(frames.clock().Now(), 0.065, 1e-9);
}

TEST(Application, SystemClockSleepsAtLeastUntilTheGivenTime) {
    engine::SystemClock clock;
    const double until = clock.Now() + 0.005;
    clock.SleepUntil(until);
    // This uses the real clock, so only the lower bound is checked; a sleep may well last longer
    // than asked.
    EXPECT_GE(clock.Now(), until);
}

}  // namespace
