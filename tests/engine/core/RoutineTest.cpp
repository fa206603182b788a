/*
 * Runs coroutines on a Host behaviour, steps the frames by hand and compares where each routine
 * resumed with where it should have. RoutineTiming takes its routines from a table and covers the
 * waits; RoutineStops does the same for ways of ending a routine from outside. The Routines
 * fixture covers stopping, refusal, errors and a start from Awake. The routines report through
 * strings and counters passed in by reference, and Alive shows by its destructor whether a
 * routine's frame was freed. Each test sets up a FrameStepper before its objects; it drives the
 * frames and resets Time.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/FrameStepper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace {

using engine::GameObject;
using engine::Routine;
using engine::Time;
namespace Wait = engine::Wait;

// Coroutines are started through a behaviour, so an empty one is enough to own them.
struct Host : engine::Behaviour {};

// Where a routine was when it resumed: the frame, and "e" when at the frame's end.
std::string Mark(bool endOfFrame = false) {
    // Frame 2 gives "2", or "2e" with the flag set. The flag is the caller's word for where it
    // stands; nothing here asks the engine.
    return std::to_string(Time::frameCount()) + (endOfFrame ? "e" : "");
}

// A wait condition of the test's own, to show that a routine can wait on anything that implements
// IWaitable.
struct DoneAtFrame : engine::IWaitable {
    int frame;
    explicit DoneAtFrame(int f) : frame(f) {}
    // With >= the condition stays true once reached, so it does not matter in which later frame it
    // is asked.
    bool IsDone() const override { return Time::frameCount() >= frame; }
};

struct RoutineCase {
    const char* name;
    // Factor on game time: 0.5 makes a 0.1 s frame count as 0.05 s, and 0 stops scaled waits
    // altogether.
    float timeScale;
    // Makes a fresh routine that writes to the given list. The lambdas capture nothing, because a
    // coroutine's frame holds its parameters but not the captures of the lambda it came from.
    std::function<Routine(std::vector<std::string>&)> routine;
    std::vector<std::string> expected;
};

// GoogleTest finds this overload by argument type and shows the case's name in failures instead of
// the raw bytes of the struct.
void PrintTo(const RoutineCase& c, std::ostream* os) {
    *os << c.name;
}

class RoutineTiming : public ::testing::TestWithParam<RoutineCase> {};

// Each routine is started before the first frame (frame 0, time 0); frames are 0.1 s.
TEST_P(RoutineTiming, ResumesInTheExpectedFrame) {
    const RoutineCase& c = GetParam();
    engine::testing::FrameStepper frames;
    // Not put back at the end: the next FrameStepper starts with a scale of 1 again.
    Time::SetTimeScale(c.timeScale);
    std::vector<std::string> marks;
    // Created without a name on purpose: the AnotherRoutine case looks this object up as
    // "GameObject".
    auto* host = GameObject::Create()->AddComponent<Host>();
    // The body runs inside this call up to its first wait, so marks written before that wait carry
    // frame 0.
    host->StartCoroutine(c.routine(marks));
    // Twelve frames reach past the last expected resume, in frame 7, so a resume too many would
    // show up in the marks as well.
    frames.StepFrames(12, 0.1f);
    EXPECT_EQ(marks, c.expected);
}

// Leaves a mark on entry and another two frames later, which tells when a nested or separately
// started routine began and ended.
Routine Inner(std::vector<std::string>& out) {
    out.push_back("inner " + Mark());
    co_await Wait::Frames(2);
    out.push_back("inner " + Mark());
}

const RoutineCase kRoutineCases[] = {
    {"RunsAtOnceUpToTheFirstWait",
     1.0f,
     [](std::vector<std::string>& out) -> Routine {
         out.push_back(Mark());
         co_await Wait::NextFrame();
         out.push_back(Mark());
         co_await Wait::NextFrame();
         out.push_back(Mark());
     },
     {"0", "1", "2"}},
    {"ScaledSeconds",
     1.0f,
     [](std::vector<std::string>& out) -> Routine {
         // At 0.1 s a frame, 0.3 s is reached in frame 3. The next wait counts from there: 0.3 +
         // 0.25 = 0.55 s, first passed in frame 6 at 0.6 s.
         co_await Wait::Seconds(0.3f);
         out.push_back(Mark());
         co_await Wait::Seconds(0.25f);
         out.push_back(Mark());
         co_await Wait::Seconds(0.0f);  // still waits for a later frame
         out.push_back(Mark());
     },
     {"3", "6", "7"}},
    {"ScaledSecondsAtHalfSpeed",
     0.5f,
     [](std::vector<std::string>& out) -> Routine {
         // Each frame adds only 0.05 s of game time, so 0.3 s takes six frames.
         co_await Wait::Seconds(0.3f);
         out.push_back(Mark());
     },
     {"6"}},
    {"ScaledSecondsNeverEndWhilePaused",
     0.0f,
     [](std::vector<std::string>& out) -> Routine {
         co_await Wait::Seconds(0.1f);
         out.push_back(Mark());
     },
     {}},
    {"RealtimeIgnoresTheScale",
     0.0f,
     [](std::vector<std::string>& out) -> Routine {
         // Game time stands still at scale 0, yet the unscaled clock still gains 0.1 s a frame and
         // ends the wait in frame 3.
         co_await Wait::SecondsRealtime(0.3f);
         out.push_back(Mark());
     },
     {"3"}},
    {"Frames",
     1.0f,
     [](std::vector<std::string>& out) -> Routine {
         co_await Wait::Frames(3);
         out.push_back(Mark());
         co_await Wait::Frames(0);  // at least one
         out.push_back(Mark());
     },
     {"3", "4"}},
    {"EndOfFrame",
     1.0f,
     [](std::vector<std::string>& out) -> Routine {
         // Asked for before the first frame, this ends in the end pass of frame 1.
         co_await Wait::EndOfFrame();
         out.push_back(Mark(true));
         co_await Wait::EndOfFrame();  // from inside the end pass: the next frame's end
         out.push_back(Mark(true));
         // Waiting for the next frame from inside the end pass of frame 2 leads to the normal pass
         // of frame 3, hence no "e".
         co_await Wait::NextFrame();
         out.push_back(Mark());
     },
     {"1e", "2e", "3"}},
    {"UntilAndWhile",
     1.0f,
     [](std::vector<std::string>& out) -> Routine {
         co_await Wait::Until([] { return Time::frameCount() >= 4; });
         out.push_back(Mark());
         // Holds while time is below 0.65 s: still true at 0.6 s in frame 6, false at 0.7 s in
         // frame 7.
         co_await Wait::While([] { return Time::time() < 0.65f; });
         out.push_back(Mark());
     },
     {"4", "7"}},
    {"NestedRoutine",
     1.0f,
     [](std::vector<std::string>& out) -> Routine {
         co_await Wait::NextFrame();
         // Awaiting a routine directly starts it in the same frame and goes on in the frame it
         // ends: inner runs from 1 to 3, and the outer mark is 3 as well.
         co_await Inner(out);
         out.push_back("outer " + Mark());
         co_await Inner(out);
         out.push_back("outer " + Mark());
     },
     {"inner 1", "inner 3", "outer 3", "inner 3", "inner 5", "outer 5"}},
    {"AnotherRoutine",
     1.0f,
     [](std::vector<std::string>& out) -> Routine {
         auto* host = GameObject::Find("GameObject")->GetComponent<Host>();
         engine::RoutineHandle other = host->StartCoroutine(Inner(out));
         // Waiting on the handle of a routine started separately takes a frame more than awaiting
         // it directly: the other ends in frame 2 and the waiter goes on in frame 3.
         co_await Wait::For(other);
         out.push_back("waiter " + Mark());
         co_await Wait::For(engine::RoutineHandle{});  // an empty handle is done
         out.push_back("waiter " + Mark());
     },
     {"inner 0", "inner 2", "waiter 3", "waiter 4"}},
    {"AnAwaitable",
     1.0f,
     [](std::vector<std::string>& out) -> Routine {
         co_await Wait::For(std::make_shared<DoneAtFrame>(2));
         out.push_back(Mark());
         // A null waitable counts as done but still costs a frame, as an empty handle does.
         co_await Wait::For(std::shared_ptr<engine::IWaitable>());
         out.push_back(Mark());
     },
     {"2", "3"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, RoutineTiming, ::testing::ValuesIn(kRoutineCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Counts the routine frames that are still alive, to show they are freed when stopped.
struct Alive {
    int& count;
    explicit Alive(int& c) : count(c) { ++count; }
    ~Alive() { --count; }
};

// Never ends by itself, so it goes away only when something stops it. The guard lives in the
// coroutine frame and is destroyed with it.
Routine Forever(int& alive, int& ticks) {
    Alive guard(alive);
    for (;;) {
        co_await Wait::NextFrame();
        ++ticks;
    }
}

class Routines : public ::testing::Test {
protected:
    // Declared before the object and its host, as their initialisers already create things in the
    // stepped world.
    engine::testing::FrameStepper frames;
    GameObject* go = GameObject::Create("host");
    Host* host = go->AddComponent<Host>();
    int alive = 0;
    int ticks = 0;
};

TEST_F(Routines, StopOneOrAll) {
    engine::RoutineHandle a = host->StartCoroutine(Forever(alive, ticks));
    engine::RoutineHandle b = host->StartCoroutine(Forever(alive, ticks));
    EXPECT_TRUE(a.IsRunning());
    // Both routines share one counter, so a frame adds 2 while both run and 1 after the first is
    // stopped: 2, then 3.
    frames.Step();
    EXPECT_EQ(ticks, 2);
    host->StopCoroutine(a);
    EXPECT_TRUE(a.IsDone());
    // The frame is freed within StopCoroutine itself, not at the next step.
    EXPECT_EQ(alive, 1);
    frames.Step();
    EXPECT_EQ(ticks, 3);
    host->StopAllCoroutines();
    EXPECT_EQ(alive, 0);
    EXPECT_TRUE(b.IsDone());
    host->StopCoroutine(b);  // already stopped: harmless
}

struct StopCase {
    const char* name;
    // Called with the parent object and the host, after the routine has ticked once.
    std::function<void(GameObject*, Host*)> stop;
    int ticks;  // a deferred destroy lets the routine run until the frame's end
};

void PrintTo(const StopCase& c, std::ostream* os) {
    *os << c.name;
}

class RoutineStops : public ::testing::TestWithParam<StopCase> {};

// Every stop must leave the routine done and its frame freed, and the three further frames show
// that it is not resumed later.
TEST_P(RoutineStops, AndDoesNotComeBack) {
    engine::testing::FrameStepper frames;
    auto* go = GameObject::Create("host");
    auto* parent = GameObject::Create("parent");
    go->transform()->SetParent(parent->transform());
    auto* host = go->AddComponent<Host>();
    int alive = 0, ticks = 0;
    engine::RoutineHandle h = host->StartCoroutine(Forever(alive, ticks));
    frames.Step();
    GetParam().stop(parent, host);
    frames.StepFrames(3);
    EXPECT_EQ(ticks, GetParam().ticks);
    EXPECT_EQ(alive, 0);
    EXPECT_TRUE(h.IsDone());
}

const StopCase kStops[] = {
    {"BehaviourDisabled",
     [](GameObject*, Host* h) {
         // Disabling ends the routine for good; enabling again straight away does not bring it
         // back, so the count stays at 1.
         h->SetEnabled(false);
         h->SetEnabled(true);
     },
     1},
    {"ParentDeactivated",
     [](GameObject* p, Host*) {
         // The host sits on a child of this object, so the stop has to reach down through the
         // hierarchy.
         p->SetActive(false);
         p->SetActive(true);
     },
     1},
    {"BehaviourDestroyed", [](GameObject*, Host* h) { engine::Destroy(h); }, 2},
    {"ParentDestroyed", [](GameObject* p, Host*) { engine::Destroy(p); }, 2},
    {"BehaviourDestroyedImmediately", [](GameObject*, Host* h) { engine::DestroyImmediate(h); }, 1},
    {"ParentDestroyedImmediately", [](GameObject* p, Host*) { engine::DestroyImmediate(p); }, 1},
};

INSTANTIATE_TEST_SUITE_P(Cases, RoutineStops, ::testing::ValuesIn(kStops),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Routines, StoppingItselfOrItsObjectFromInsideIsSafe) {
    // The handle comes by pointer because it is assigned only after StartCoroutine returns. The
    // body first reads it in frame 1, when it is set.
    auto selfStop = [](Host* h, engine::RoutineHandle* self, int& alive, int& after) -> Routine {
        Alive guard(alive);
        co_await Wait::NextFrame();
        // The routine is still executing here, so it runs on to its next wait and is then gone;
        // the increment of after must not be reached.
        h->StopCoroutine(*self);
        co_await Wait::NextFrame();
        ++after;
    };
    auto selfDestroy = [](GameObject* g, int& alive) -> Routine {
        Alive guard(alive);
        co_await Wait::NextFrame();
        // Destroys the object whose behaviour is running this very routine; go and host must not
        // be used after this frame.
        engine::DestroyImmediate(g);
        co_await Wait::NextFrame();
    };
    int after = 0;
    engine::RoutineHandle self;
    self = host->StartCoroutine(selfStop(host, &self, alive, after));
    frames.StepFrames(3);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(alive, 0);

    engine::Ref<Host> ref(host);
    host->StartCoroutine(selfDestroy(go, alive));
    // A second routine on the same host shows that the destroy also ends those that are merely
    // waiting.
    host->StartCoroutine(Forever(alive, ticks));
    frames.StepFrames(2);
    EXPECT_FALSE(ref);
    EXPECT_EQ(alive, 0);
}

TEST_F(Routines, OneWaitObjectSharedByTwoRoutines) {
    // Takes the wait by value, so each routine has its own copy, and awaits that copy twice. The
    // time has to be counted anew from each co_await.
    auto waitsOn = [](Wait::SecondsWait w, std::vector<std::string>& out, std::string id) -> Routine {
        co_await w;
        out.push_back(id + Mark());
        co_await w;
        out.push_back(id + Mark());
    };
    const Wait::SecondsWait shared = Wait::Seconds(0.2f);
    std::vector<std::string> marks;
    host->StartCoroutine(waitsOn(shared, marks, "a"));
    frames.Step(0.1f);
    // Started at 0.1 s, one frame after "a". Waits of 0.2 s then end in frames 2 and 4 for "a",
    // and in 3 and 5 for "b".
    host->StartCoroutine(waitsOn(shared, marks, "b"));
    frames.StepFrames(5, 0.1f);
    EXPECT_EQ(marks, (std::vector<std::string>{"a2", "b3", "a4", "b5"}));
}

TEST_F(Routines, StartingOnAnInactiveBehaviourIsRefused) {
    std::vector<std::string> errors;
    auto old = engine::Debug::SetSink([&](engine::LogType, std::string_view m) { errors.emplace_back(m); });
    go->SetActive(false);
    engine::RoutineHandle h = host->StartCoroutine(Forever(alive, ticks));
    // The old sink goes back before the checks, because the lambda refers to the local errors
    // list.
    engine::Debug::SetSink(old);
    // A refused start gives an empty handle, which still reads as done, so code that polls it does
    // not wait for ever.
    EXPECT_FALSE(h);
    EXPECT_TRUE(h.IsDone());
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(errors.size(), 1u);
}

struct StartsInAwake : engine::Behaviour {
    std::vector<std::string> marks;
    // Runs inside AddComponent, before the first frame, which is why the first mark is "0".
    void Awake() override { handle = StartCoroutine(Run()); }
    Routine Run() {
        marks.push_back(Mark());
        co_await Wait::NextFrame();
        marks.push_back(Mark());
    }
    engine::RoutineHandle handle;
};

TEST_F(Routines, AwakeMayStartARoutine) {
    auto* s = GameObject::Create("s")->AddComponent<StartsInAwake>();
    frames.Step();
    EXPECT_TRUE(s->handle.IsDone());
    EXPECT_EQ(s->marks, (std::vector<std::string>{"0", "1"}));
}

TEST_F(Routines, AnErrorEndsOnlyThatRoutineAndIsLogged) {
    std::vector<std::string> errors;
    auto old = engine::Debug::SetSink([&](engine::LogType, std::string_view m) { errors.emplace_back(m); });
    auto failing = [](int& alive) -> Routine {
        Alive guard(alive);
        co_await Wait::NextFrame();
        throw std::runtime_error("routine broke");
    };
    // The inner routine is moved into the outer one's frame, so the outer owns it and frees it
    // when it ends.
    auto nested = [](int& alive, Routine inner) -> Routine {
        Alive guard(alive);
        co_await std::move(inner);
        // Were it reached, the count below would be 2 instead of 1.
        ++alive;  // not reached: the inner error ends the outer routine too
    };
    engine::RoutineHandle f = host->StartCoroutine(failing(alive));
    host->StartCoroutine(nested(alive, failing(alive)));
    host->StartCoroutine(Forever(alive, ticks));
    frames.StepFrames(3);
    engine::Debug::SetSink(old);
    EXPECT_TRUE(f.IsDone());
    // Forever ticks in all three frames, although two routines on the same host throw in the first
    // of them.
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(alive, 1);  // only Forever's frame
    // One report for each routine started: the nested pair has two frames but logs a single error.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("routine broke"), std::string::npos);
}

}  // namespace
