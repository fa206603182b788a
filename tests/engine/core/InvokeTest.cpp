/*
 * Checks on which frames delayed and repeating calls of a Behaviour run, and what ends them. The
 * test behaviour stores Time::frameCount() at each call, so a test steps frames of a fixed length
 * and compares frame numbers. A table drives the timing test, while the fixture tests cover
 * cancelling, disabling, destroying and throwing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/FrameStepper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace {

using engine::GameObject;
using engine::Time;

class Caller : public engine::Behaviour {
public:
    std::vector<int> pings;  // frame of each call
    std::vector<int> pongs;
    std::function<void()> onPing;

    void Ping() {
        pings.push_back(Time::frameCount());
        // Runs after the frame is stored, so a hook that counts pings already sees the current
        // one.
        if (onPing) onPing();
    }
    void Pong() { pongs.push_back(Time::frameCount()); }
};

struct InvokeCase {
    const char* name;
    float delay;
    float rate;  // < 0: once
    float dt;
    float timeScale;
    int frames;
    // Frame numbers start at 1 for the first frame stepped.
    std::vector<int> expected;
};

void PrintTo(const InvokeCase& c, std::ostream* os) {
    *os << c.name;
}

class InvokeTiming : public ::testing::TestWithParam<InvokeCase> {};

TEST_P(InvokeTiming, CallsLandOnTheFramesTheirGameTimeIsDue) {
    const InvokeCase& c = GetParam();
    engine::testing::FrameStepper frames;
    auto* caller = GameObject::Create()->AddComponent<Caller>();
    Time::SetTimeScale(c.timeScale);
    if (c.rate < 0)
        caller->Invoke("Ping", &Caller::Ping, c.delay);
    else
        caller->InvokeRepeating("Ping", &Caller::Ping, c.delay, c.rate);
    frames.StepFrames(c.frames, c.dt);
    EXPECT_EQ(caller->pings, c.expected);
}

const InvokeCase kInvokeCases[] = {
    {"ZeroDelayRunsInTheNextFrame", 0.0f, -1, 0.1f, 1.0f, 3, {1}},
    {"DelayInTenths", 0.3f, -1, 0.1f, 1.0f, 6, {3}},
    {"DelayBetweenFrames", 0.25f, -1, 0.1f, 1.0f, 6, {3}},
    {"HalfSpeed", 0.3f, -1, 0.1f, 0.5f, 8, {6}},
    {"Repeating", 0.2f, 0.3f, 0.1f, 1.0f, 12, {2, 5, 8, 11}},
    {"RepeatingFasterThanFramesRunsOncePerFrame", 0.0f, 0.01f, 0.1f, 1.0f, 3, {1, 2, 3}},
    {"PausedGameTime", 0.1f, -1, 0.1f, 0.0f, 5, {}},
};

// The case name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, InvokeTiming, ::testing::ValuesIn(kInvokeCases),
                         [](const auto& info) { return std::string(info.param.name); });

class Invokes : public ::testing::Test {
protected:
    engine::testing::FrameStepper frames;
    // Initialized after frames, because members are set up in the order they are declared.
    Caller* caller = GameObject::Create()->AddComponent<Caller>();
};

TEST_F(Invokes, CancelMatchesTheName) {
    caller->InvokeRepeating("Ping", &Caller::Ping, 0.1f, 0.1f);
    caller->Invoke("Pong", &Caller::Pong, 0.2f);
    caller->Invoke("Other", &Caller::Pong, 0.2f);  // same method, another name
    EXPECT_TRUE(caller->IsInvoking("Ping"));
    EXPECT_TRUE(caller->IsInvoking());
    EXPECT_FALSE(caller->IsInvoking("Nothing"));

    frames.StepFrames(1, 0.1f);
    // One frame in, the call due at 0.2 is still pending. The single pong expected below comes
    // from the entry named Other.
    caller->CancelInvoke("Pong");
    EXPECT_FALSE(caller->IsInvoking("Pong"));
    EXPECT_TRUE(caller->IsInvoking("Other"));
    frames.StepFrames(2, 0.1f);
    // Three frames have run by now; the two after this must add no ping.
    caller->CancelInvoke();
    EXPECT_FALSE(caller->IsInvoking());
    frames.StepFrames(2, 0.1f);
    EXPECT_EQ(caller->pings, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(caller->pongs, (std::vector<int>{2}));
}

TEST_F(Invokes, ARepeatingCallMayCancelItself) {
    caller->onPing = [this] {
        // Cancels from inside the running call. If the repeat were queued again regardless, frame
        // 3 would show up in the list.
        if (caller->pings.size() == 2) caller->CancelInvoke("Ping");
    };
    caller->InvokeRepeating("Ping", &Caller::Ping, 0.0f, 0.1f);
    frames.StepFrames(5, 0.1f);
    EXPECT_EQ(caller->pings, (std::vector<int>{1, 2}));
    EXPECT_FALSE(caller->IsInvoking("Ping"));
}

TEST_F(Invokes, AOnceCallIsNoLongerInvokingAfterItRan) {
    caller->Invoke("Ping", &Caller::Ping, 0.1f);
    frames.Step(0.1f);
    EXPECT_FALSE(caller->IsInvoking("Ping"));
}

TEST_F(Invokes, GoOnWhileDisabledAndEndWithTheBehaviour) {
    caller->InvokeRepeating("Ping", &Caller::Ping, 0.1f, 0.1f);
    caller->SetEnabled(false);
    frames.StepFrames(2, 0.1f);
    EXPECT_EQ(caller->pings, (std::vector<int>{1, 2}));
    engine::Destroy(caller->gameObject());
    // The first of these frames removes the object, and the repeat still pending must not keep
    // anything alive or call into it.
    frames.StepFrames(3, 0.1f);
    EXPECT_EQ(engine::Object::LiveCount(), 0u);
}

TEST_F(Invokes, ACallThatDestroysItsOwnObjectIsSafe) {
    caller->onPing = [this] { engine::DestroyImmediate(caller->gameObject()); };
    caller->InvokeRepeating("Ping", &Caller::Ping, 0.0f, 0.1f);
    // Due in the same frame as the ping that destroys the object, so its target is gone when its
    // turn comes.
    caller->Invoke("Pong", &Caller::Pong, 0.0f);
    engine::Ref<Caller> ref(caller);
    frames.StepFrames(3, 0.1f);
    EXPECT_FALSE(ref);
}

TEST_F(Invokes, FunctionFormAndErrors) {
    std::vector<std::string> errors;
    auto old = engine::Debug::SetSink([&](engine::LogType, std::string_view m) { errors.emplace_back(m); });
    int calls = 0;
    // Queued ahead of the counting call, which must still run in the same frame after this one
    // throws.
    caller->Invoke(
        "Throw", [] { throw std::runtime_error("bad call"); }, 0.0f);
    caller->Invoke(
        "Count", [&calls] { ++calls; }, 0.0f);
    frames.Step(0.1f);
    engine::Debug::SetSink(old);
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Throw"), std::string::npos);
    EXPECT_NE(errors[0].find("bad call"), std::string::npos);
}

}  // namespace
