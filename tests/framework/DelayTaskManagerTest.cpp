/*
 * Queues callbacks on the delay manager, steps frames by hand and checks in which frame and order
 * they ran. Most rules are rows of a table: a row's callbacks write words into a trace, a bar
 * marks the start of a frame, and the whole text is compared at the end. The separate tests below
 * cover what a trace does not show, such as destroyed targets, rounding of summed frame times and
 * logging. The manager is one shared instance, so tests that loop over cases empty it with Destroy
 * between them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "DueTimeCases.h"
#include "FrameworkFixture.h"
#include "engine/core/GameObject.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventManager.h"

namespace {

using tessavel::DelayTaskManager;

struct Trace {
    std::string text;
    void Add(const std::string& s) { text += (text.empty() ? "" : " ") + s; }
    // The callback holds a pointer to this trace, so the trace has to stay in place until the
    // callback has run or been dropped. The word itself is copied.
    std::function<void()> Note(std::string s) {
        return [this, s] { Add(s); };
    }
};

struct DelayCtx {
    Trace trace;
    // Has no default; the test body sets it before the case runs.
    engine::testing::FrameStepper* frames;
    DelayTaskManager& dm = DelayTaskManager::Instance();
    // The bar goes in before the step, so words after it ran in that step and words before the
    // first bar ran while the case was still queueing.
    void Frame(float dt = 0.1f) {
        trace.Add("|");
        frames->Step(dt);
    }
};

struct DelayCase {
    const char* name;
    std::function<void(DelayCtx&)> run;
    const char* expected;
};
// GoogleTest finds this by its name and prints the case's title where it would otherwise dump the
// struct's bytes.
void PrintTo(const DelayCase& c, std::ostream* os) { *os << c.name; }

// Only the addresses serve as owner keys, so it does not matter that both values are 0.
const int kOwnerA = 0, kOwnerB = 0;

const DelayCase kDelayCases[] = {
    {"frame counts: 1, 0 and below run in the first step, 3 in the third",
     [](DelayCtx& c) {
         // Queued first but due last, which shows that the count decides before the queue order
         // does. The fourth frame checks that it does not run again.
         c.dm.DelayFrameToDo(3, c.trace.Note("f3"));
         c.dm.DelayFrameToDo(0, c.trace.Note("f0"));
         c.dm.DoNextFrame(c.trace.Note("next"));
         c.dm.DelayFrameToDo(-2, c.trace.Note("neg"));
         for (int i = 0; i < 4; ++i) c.Frame();
     },
     "| f0 next neg | | f3 |"},
    {"time tasks run when the summed frame times reach them",
     [](DelayCtx& c) {
         // The sums are 0.1, 0.2 and 0.3, so 0.25 is first reached in the third frame.
         c.dm.DelayToDo(0.25f, c.trace.Note("t.25"));
         c.dm.DelayToDo(0.0f, c.trace.Note("t0"));
         c.dm.DelayToDo(0.1f, c.trace.Note("t.1"));
         for (int i = 0; i < 4; ++i) c.Frame(0.1f);
     },
     "| t0 t.1 | | t.25 |"},
    {"a task added by a callback is visited in the same pass",
     [](DelayCtx& c) {
         // The new tasks join the end of the queue, behind "b", and the running frame already
         // counts for them. So 0.05 is covered at once by this frame's 0.1, and 0.45 is reached in
         // the fifth frame (0.5), not the sixth.
         c.dm.DoNextFrame([&c] {
             c.trace.Add("a");
             c.dm.DoNextFrame(c.trace.Note("a-next"));
             c.dm.DelayToDo(0.05f, c.trace.Note("a-short"));
             c.dm.DelayToDo(0.45f, c.trace.Note("a-long"));
         });
         c.dm.DoNextFrame(c.trace.Note("b"));
         for (int i = 0; i < 6; ++i) c.Frame(0.1f);
     },
     "| a b a-next a-short | | | | a-long |"},
    {"a posted event's DoNextFrame runs in that frame's step",
     [](DelayCtx& c) {
         tessavel::EventManager::Instance().RegisterEvent(
             "E", tessavel::EventManager::Handler::From(
                      [&c](const tessavel::EventObject&) { c.dm.DoNextFrame(c.trace.Note("from-event")); }));
         // The post only queues the event. For the word to follow the first bar, the step has to
         // deliver events before its delay pass is over.
         tessavel::EventManager::Instance().PostNameEvent("E");
         c.Frame();
     },
     "| from-event"},
    {"CancelAll removes one owner's tasks of both kinds and keeps the rest in order",
     [](DelayCtx& c) {
         c.dm.DoNextFrame(c.trace.Note("a1"), &kOwnerA);
         c.dm.DoNextFrame(c.trace.Note("b1"), &kOwnerB);
         c.dm.DelayToDo(0.0f, c.trace.Note("a2"), &kOwnerA);
         c.dm.DoNextFrame(c.trace.Note("none"));
         c.dm.DelayFrameToDo(2, c.trace.Note("b2"), &kOwnerB);
         // Takes out "a1" and "a2", one frame task and one time task. "none" has no owner and
         // stays, and "b2" still needs its two frames.
         c.dm.CancelAll(&kOwnerA);
         c.Frame();
         c.Frame();
     },
     "| b1 none | b2"},
    {"a cancel of earlier tasks from a callback passes the next task over once",
     [](DelayCtx& c) {
         // Sits in front of the running task so that removing it shifts the queue. With "never",
         // "b", "c" at 0, 1, 2, the cancel during "b" moves "c" to 1 while the pass goes on to 2,
         // so "c" waits for the second frame.
         c.dm.DelayToDo(5.0f, c.trace.Note("never"), &kOwnerA);
         c.dm.DoNextFrame([&c] {
             c.trace.Add("b");
             c.dm.CancelAll(&kOwnerA);
         });
         c.dm.DoNextFrame(c.trace.Note("c"));
         c.Frame();
         c.Frame();
     },
     "| b | c"},
    {"CancelAll(nullptr) removes the tasks added without an owner",
     [](DelayCtx& c) {
         c.dm.DoNextFrame(c.trace.Note("none"));
         c.dm.DoNextFrame(c.trace.Note("a"), &kOwnerA);
         c.dm.CancelAll(nullptr);
         c.Frame();
     },
     "| a"},
    {"a throwing callback does not stop the pass",
     [](DelayCtx& c) {
         c.dm.DoNextFrame([] { throw std::runtime_error("boom"); });
         c.dm.DoNextFrame(c.trace.Note("after"));
         // An empty callback has to get through the step too, without adding to the trace.
         c.dm.DoNextFrame(nullptr);
         c.Frame();
     },
     "| after"},
    {"Destroy drops everything without running it",
     [](DelayCtx& c) {
         c.dm.DoNextFrame(c.trace.Note("x"));
         // With no delay this would run in the very next step, so the lone bar in the expected
         // text shows that it was dropped.
         c.dm.DelayToDo(0.0f, c.trace.Note("y"));
         c.dm.Destroy();
         c.Frame();
     },
     "|"},
};

// FrameworkTest is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class DelayRulesTest : public frameworktest::FrameworkTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(DelayRulesTest, RunsWhenDue) {
    DelayCtx ctx;
    ctx.frames = &frames;
    GetParam().run(ctx);
    EXPECT_EQ(ctx.trace.text, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Rules, DelayRulesTest, ::testing::ValuesIn(kDelayCases));

class Pinger : public engine::Behaviour {
public:
    // Points at a counter in the test body, which can still be read once the component is gone.
    int* count = nullptr;
    void Ping() { ++*count; }
};

using DelayTaskManagerTest = frameworktest::FrameworkTest;

TEST_F(DelayTaskManagerTest, MethodOfDestroyedBehaviourIsSkipped) {
    int count = 0;
    auto* p = engine::GameObject::Create("p")->AddComponent<Pinger>();
    p->count = &count;
    DelayTaskManager::Instance().DelayFrameToDo(1, p, &Pinger::Ping);
    DelayTaskManager::Instance().DelayFrameToDo(2, p, &Pinger::Ping);
    frames.Step();
    // Falls between the two due frames: the first ping has run and the second is due in the next
    // step. The count must stay at 1, and the empty queue shows that the skipped task was also
    // removed.
    engine::DestroyImmediate(p->gameObject());
    frames.Step();
    EXPECT_EQ(count, 1);
    EXPECT_EQ(DelayTaskManager::Instance().Count(), 0u);
}

TEST_F(DelayTaskManagerTest, TimeTaskRunsInTheFrameThatReachesItsDelay) {
    for (const auto& c : frameworktest::kDueCases) {
        SCOPED_TRACE(c);
        bool ran = false;
        DelayTaskManager::Instance().DelayToDo(c.delay, [&] { ran = true; });
        // Comparing the exact frame catches both errors: 0.3 s in steps of 0.1 must end in frame
        // 3, while 0.3001 s must wait for frame 4.
        EXPECT_EQ(frameworktest::FramesUntil(frames, c.dt, c.frame, [&] { return ran; }), c.frame);
        // A task that did not run in time still refers to this round's `ran`, so it has to go
        // before the next round.
        DelayTaskManager::Instance().Destroy();
    }
}

// A restart may be left out only when cancelling and queueing again would leave the same queue.
TEST_F(DelayTaskManagerTest, EndsWithFreshOnlyForTheOwnersLoneUncountedLastTask) {
    const char owner = 0, other = 0;
    DelayTaskManager& dm = DelayTaskManager::Instance();
    const std::function<void()> none = [] {};
    struct Case {
        const char* name;
        std::function<void()> queue;
        bool fresh;
    };
    const Case cases[] = {
        {"an empty queue", [] {}, false},
        {"the owner's task last, not yet counted",
         [&] {
             // Another owner's earlier task does no harm, since a restart would leave it where it
             // is.
             dm.DelayToDo(1.0f, none, &other);
             dm.DelayToDo(2.0f, none, &owner);
         },
         true},
        {"counted down by a frame",
         [&] {
             // One frame leaves 1.9 s to wait, while a restart would begin again at 2.
             dm.DelayToDo(2.0f, none, &owner);
             frames.Step(0.1f);
         },
         false},
        {"another task after it",
         [&] {
             // A restart would move the owner's task behind this second one and so change the
             // order.
             dm.DelayToDo(2.0f, none, &owner);
             dm.DelayToDo(2.0f, none, &other);
         },
         false},
        {"an earlier task of the owner too",
         [&] {
             // A restart cancels both of the owner's tasks and queues one, so the 5 s task would
             // be lost.
             dm.DelayToDo(5.0f, none, &owner);
             dm.DelayToDo(2.0f, none, &owner);
         },
         false},
        {"another wait", [&] { dm.DelayToDo(1.5f, none, &owner); }, false},
        {"a frame task", [&] { dm.DelayFrameToDo(2, none, &owner); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dm.Destroy();
        c.queue();
        EXPECT_EQ(dm.EndsWithFresh(&owner, 2.0f), c.fresh);
    }
    dm.Destroy();
}

TEST_F(DelayTaskManagerTest, ThrowingCallbackIsLogged) {
    DelayTaskManager::Instance().DoNextFrame([] { throw std::runtime_error("boom"); });
    frames.Step();
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
}

}  // namespace
