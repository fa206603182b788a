/*
 * Checks the order in which the engine calls the life cycle hooks of behaviours. Recorder
 * components write each hook to a shared CallLog, Ctx::Frame adds a bar before it steps a frame,
 * and the joined text is compared with the expected one, so the bars show which frame a call
 * belongs to. A table holds the order cases for one parameterized test. The tests after it cover
 * exceptions, delayed destroys, update order after many destroys, and the freeing of objects at
 * reset and at process exit.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Recorder.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/FrameStepper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace {

using coretest::CallLog;
using coretest::Recorder;
using engine::GameObject;

// The stepper is declared after the log and so is destroyed first; the log is still there for
// anything the stepper's end sets off.
struct Ctx {
    CallLog log;
    engine::testing::FrameStepper frames;
    // Handed to each Recorder as it is added, so it must be set before Add. With false, the
    // expected texts hold no Update or LateUpdate entries.
    bool perFrame = true;

    // Marks the frame boundary in the log, then runs one frame.
    void Frame() {
        // Entries after a bar come from that frame or from calls made between it and the next
        // frame.
        log.calls.push_back("|");
        frames.Step(0.1f);
    }
    Recorder* Add(GameObject* go, const std::string& id) {
        return go->AddComponent<Recorder>(log, id, perFrame);
    }
};

struct OrderCase {
    const char* name;
    bool perFrame;
    std::function<void(Ctx&)> run;
    const char* expected;
};

void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.name;
}

class LifeCycleOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(LifeCycleOrder, CallsRunInTheFixedOrder) {
    Ctx ctx;
    ctx.perFrame = GetParam().perFrame;
    GetParam().run(ctx);
    EXPECT_EQ(ctx.log.Joined(), GetParam().expected);
}

// Text before the first bar comes from building the objects, without any frame. An empty stretch
// after a bar means that no recorded hook ran there.
const OrderCase kOrderCases[] = {
    {"CreateActive", true,
     [](Ctx& c) {
         // Adding to an active object runs Awake and OnEnable at once, while Start waits for the
         // next frame. In a frame, all Starts come before the first Update and all Updates before
         // the first LateUpdate.
         auto* p = GameObject::Create("P");
         c.Add(p, "A");
         c.Add(GameObject::Create("C", p->transform()), "B");
         c.Frame();
     },
     "A.Awake A.OnEnable B.Awake B.OnEnable | A.Start B.Start A.Update B.Update A.LateUpdate B.LateUpdate"},
    {"CreateInactiveThenActivateParentsFirst", true,
     [](Ctx& c) {
         auto* p = GameObject::Create("P");
         p->SetActive(false);
         auto* child = GameObject::Create("C", p->transform());
         // The child's component is added before the parent's to tell two orders apart. Waking and
         // Start go parents first, A then B, but Update and LateUpdate follow the order of adding,
         // B then A.
         c.Add(child, "B");
         c.Add(p, "A");
         c.Frame();
         p->SetActive(true);
         c.Frame();
     },
     "| A.Awake A.OnEnable B.Awake B.OnEnable | A.Start B.Start B.Update A.Update B.LateUpdate A.LateUpdate"},
    {"DeactivateAndReactivateCascade", false,
     [](Ctx& c) {
         auto* p = GameObject::Create("P");
         c.Add(p, "A");
         c.Add(GameObject::Create("C", p->transform()), "B");
         c.Frame();
         // The hooks run inside SetActive, between frames, so they appear before the next bar.
         // Switching back on repeats OnEnable, but neither Awake nor Start.
         p->SetActive(false);
         c.Frame();
         p->SetActive(true);
         c.Frame();
     },
     "A.Awake A.OnEnable B.Awake B.OnEnable | A.Start B.Start A.OnDisable B.OnDisable | A.OnEnable "
     "B.OnEnable |"},
    {"InactiveChildStaysAsleepUntilActivated", false,
     [](Ctx& c) {
         auto* p = GameObject::Create("P");
         p->SetActive(false);
         auto* child = GameObject::Create("C", p->transform());
         child->SetActive(false);
         c.Add(p, "A");
         c.Add(child, "B");
         // Wakes A only. The child's own flag is still off, so B stays asleep until that is set
         // too.
         p->SetActive(true);
         c.Frame();
         child->SetActive(true);
         c.Frame();
     },
     "A.Awake A.OnEnable | A.Start B.Awake B.OnEnable | B.Start"},
    {"DisabledBehaviourAwakesWithoutOnEnable", false,
     [](Ctx& c) {
         auto* p = GameObject::Create("P");
         p->SetActive(false);
         auto* a = c.Add(p, "A");
         // Disabled while still asleep: activation brings Awake without OnEnable, and Start waits
         // for the first frame after enabling.
         a->SetEnabled(false);
         p->SetActive(true);
         c.Frame();
         a->SetEnabled(true);
         c.Frame();
         c.Frame();
     },
     "A.Awake | A.OnEnable | A.Start |"},
    {"DisabledBeforeFirstFrameStartsWhenEnabled", true,
     [](Ctx& c) {
         auto* a = c.Add(GameObject::Create("P"), "A");
         // A is already awake here, so OnDisable follows. Its first frame passes without a Start,
         // which comes in the frame after it is enabled again.
         a->SetEnabled(false);
         c.Frame();
         a->SetEnabled(true);
         c.Frame();
     },
     "A.Awake A.OnEnable A.OnDisable | A.OnEnable | A.Start A.Update A.LateUpdate"},
    {"DisableLaterBehaviourDuringUpdate", true,
     [](Ctx& c) {
         c.Add(GameObject::Create("P"), "A");
         auto* b = c.Add(GameObject::Create("Q"), "B");
         c.Frame();
         c.log.On("A.Update", [&c, b] {
             // B comes after A in the same Update pass and must lose its turn at once, so the list
             // of behaviours cannot be settled when the pass begins.
             b->SetEnabled(false);
             c.log.actions.erase("A.Update");
         });
         c.Frame();
     },
     "A.Awake A.OnEnable B.Awake B.OnEnable | A.Start B.Start A.Update B.Update A.LateUpdate B.LateUpdate | "
     "A.Update B.OnDisable A.LateUpdate"},
    {"DestroyDuringUpdateWaitsForFrameEnd", true,
     [](Ctx& c) {
         c.Add(GameObject::Create("P"), "A");
         auto* q = GameObject::Create("Q");
         c.Add(q, "B");
         c.log.On("A.Update", [&c, q] {
             // Only a request: B still gets its Update and LateUpdate in this frame, then
             // OnDisable and OnDestroy at the end.
             engine::Destroy(q);
             // Removes the action so that the next frame does not use q, which is freed by then.
             c.log.actions.erase("A.Update");
         });
         c.Frame();
         c.Frame();
     },
     "A.Awake A.OnEnable B.Awake B.OnEnable | A.Start B.Start A.Update B.Update A.LateUpdate B.LateUpdate "
     "B.OnDisable B.OnDestroy | A.Update A.LateUpdate"},
    {"DestroyImmediateDuringUpdateSkipsTheRest", true,
     [](Ctx& c) {
         c.Add(GameObject::Create("P"), "A");
         auto* q = GameObject::Create("Q");
         c.Add(q, "B");
         c.Frame();
         c.log.On("A.Update", [&c, q] {
             // Unlike Destroy, this runs B's last hooks in the middle of A's Update, and B has no
             // Update or LateUpdate left in this frame.
             engine::DestroyImmediate(q);
             c.log.actions.erase("A.Update");
         });
         c.Frame();
     },
     "A.Awake A.OnEnable B.Awake B.OnEnable | A.Start B.Start A.Update B.Update A.LateUpdate B.LateUpdate | "
     "A.Update B.OnDisable B.OnDestroy A.LateUpdate"},
    {"DestroyParentTakesSubtree", false,
     [](Ctx& c) {
         auto* p = GameObject::Create("P");
         c.Add(p, "A");
         auto* child = GameObject::Create("C", p->transform());
         c.Add(child, "B");
         auto* sleeping = GameObject::Create("S", child->transform());
         sleeping->SetActive(false);
         c.Add(sleeping, "Z");  // never awoke: no OnDestroy
         c.Frame();
         // Asked for between frames, so it takes effect at the end of the next one. The whole
         // subtree gets OnDisable, parents first, before anything in it gets OnDestroy.
         engine::Destroy(p);
         c.Frame();
     },
     "A.Awake A.OnEnable B.Awake B.OnEnable | A.Start B.Start | A.OnDisable B.OnDisable A.OnDestroy "
     "B.OnDestroy"},
    {"ComponentDestroyedAlone", true,
     [](Ctx& c) {
         auto* p = GameObject::Create("P");
         c.Add(p, "A");
         auto* b = c.Add(p, "B");
         c.Frame();
         // Destroying a component leaves its object and the other component running; B still has
         // one full frame.
         engine::Destroy(b);
         c.Frame();
         c.Frame();
     },
     "A.Awake A.OnEnable B.Awake B.OnEnable | A.Start B.Start A.Update B.Update A.LateUpdate B.LateUpdate | "
     "A.Update B.Update A.LateUpdate B.LateUpdate B.OnDisable B.OnDestroy | A.Update A.LateUpdate"},
    {"ObjectCreatedInsideUpdateStartsNextFrame", true,
     [](Ctx& c) {
         c.Add(GameObject::Create("P"), "A");
         c.Frame();
         c.log.On("A.Update", [&c] {
             // N wakes inside AddComponent, yet has no Start, Update or LateUpdate in this frame.
             // In the next, its Start precedes A's Update.
             c.Add(GameObject::Create("N"), "N");
             c.log.actions.erase("A.Update");
         });
         c.Frame();
         c.Frame();
     },
     "A.Awake A.OnEnable | A.Start A.Update A.LateUpdate | A.Update N.Awake N.OnEnable A.LateUpdate | "
     "N.Start A.Update N.Update A.LateUpdate N.LateUpdate"},
    {"DestroyTwiceIsHarmless", false,
     [](Ctx& c) {
         auto* p = GameObject::Create("P");
         auto* a = c.Add(p, "A");
         engine::Destroy(p);
         engine::Destroy(p);
         // The component belongs to an object already due to go. Three requests still give one
         // OnDisable and one OnDestroy, and A even gets its Start before the frame ends.
         engine::Destroy(a);
         c.Frame();
     },
     "A.Awake A.OnEnable | A.Start A.OnDisable A.OnDestroy"},
    {"DestroyChildThenParentInOneFrame", false,
     [](Ctx& c) {
         auto* p = GameObject::Create("P");
         c.Add(p, "A");
         auto* child = GameObject::Create("C", p->transform());
         c.Add(child, "B");
         auto* sibling = GameObject::Create("S", p->transform());
         c.Add(sibling, "Z");
         // Requests are carried out in the order made: B is finished completely, then P with what
         // is left below it. The sibling goes with P, so its own request adds no second round of
         // hooks.
         engine::Destroy(child);
         engine::Destroy(p);
         engine::Destroy(sibling);
         c.Frame();
     },
     "A.Awake A.OnEnable B.Awake B.OnEnable Z.Awake Z.OnEnable | A.Start B.Start Z.Start B.OnDisable "
     "B.OnDestroy "
     "A.OnDisable Z.OnDisable A.OnDestroy Z.OnDestroy"},
    {"OnDestroyDestroysAnotherInTheSameFrame", false,
     [](Ctx& c) {
         auto* p = GameObject::Create("P");
         c.Add(p, "A");
         auto* q = GameObject::Create("Q");
         c.Add(q, "B");
         // This request is made while the frame's destroys are being carried out. B still goes
         // before the last bar, so requests that arrive during that work must be picked up as
         // well.
         c.log.On("A.OnDestroy", [q] { engine::Destroy(q); });
         c.Frame();
         engine::Destroy(p);
         c.Frame();
         c.Frame();
     },
     "A.Awake A.OnEnable B.Awake B.OnEnable | A.Start B.Start | A.OnDisable A.OnDestroy B.OnDisable "
     "B.OnDestroy |"},
    {"DestroyImmediateAfterDestroy", false,
     [](Ctx& c) {
         auto* p = GameObject::Create("P");
         c.Add(p, "A");
         engine::Destroy(p);
         // The hooks run here, before the frame. The earlier request is still pending at that
         // point and must do nothing at the frame end.
         engine::DestroyImmediate(p);
         c.Frame();
     },
     "A.Awake A.OnEnable A.OnDisable A.OnDestroy |"},
    {"ReparentUnderInactiveParent", false,
     [](Ctx& c) {
         auto* p = GameObject::Create("P");
         p->SetActive(false);
         auto* q = GameObject::Create("Q");
         c.Add(q, "B");
         c.Add(GameObject::Create("R", q->transform()), "C");
         // Moving under an inactive parent disables the whole subtree first and reports the new
         // parent afterwards. Activating P then enables both again without another Awake.
         q->transform()->SetParent(p->transform());
         p->SetActive(true);
     },
     "B.Awake B.OnEnable C.Awake C.OnEnable B.OnDisable C.OnDisable B.ParentChanged C.ParentChanged "
     "B.OnEnable C.OnEnable"},
    {"PauseFocusAndQuitReachEnabledBehaviours", false,
     [](Ctx& c) {
         c.Add(GameObject::Create("P"), "A");
         // Disabled, so B gets none of the pause, focus and quit calls.
         c.Add(GameObject::Create("Q"), "B")->SetEnabled(false);
         c.Frame();
         auto& app = engine::Application::Instance();
         app.SetPaused(true);
         app.SetPaused(true);  // no change, no call
         app.SetPaused(false);
         app.SetFocused(false);
         app.SetFocused(false);  // no change, no call
         app.SetFocused(true);
         // Requested before Run, so that Run has a reason to return.
         app.Quit();
         app.Run();
     },
     "A.Awake A.OnEnable B.Awake B.OnEnable B.OnDisable | A.Start A.Pause(true) A.Pause(false) A.Focus(false) "
     "A.Focus(true) A.Quit"},
};

INSTANTIATE_TEST_SUITE_P(Cases, LifeCycleOrder, ::testing::ValuesIn(kOrderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LifeCycle, SelfDestroyInAwakeLeavesNoDanglingComponent) {
    Ctx ctx;
    auto* p = GameObject::Create("P");
    engine::Ref<GameObject> ref(p);
    // Destroys the object while AddComponent is still at work on it, so AddComponent has to return
    // null and not a pointer to the freed component. OnEnable had not run, which is why no
    // OnDisable is logged.
    ctx.log.On("A.Awake", [p] { engine::DestroyImmediate(p); });
    Recorder* a = ctx.Add(p, "A");
    EXPECT_EQ(a, nullptr);
    EXPECT_FALSE(ref);
    EXPECT_EQ(ctx.log.Joined(), "A.Awake A.OnDestroy");
}

TEST(LifeCycle, ComponentAddedInAwakeStartsWithTheOthers) {
    Ctx ctx;
    auto* p = GameObject::Create("P");
    // B is woken and enabled inside A's Awake, before A's own OnEnable. Start follows the order of
    // enabling, B then A, while Update keeps the order of adding, A then B.
    ctx.log.On("A.Awake", [&ctx, p] { ctx.Add(p, "B"); });
    ctx.Add(p, "A");
    ctx.Frame();
    EXPECT_EQ(ctx.log.Joined(),
              "A.Awake B.Awake B.OnEnable A.OnEnable | B.Start A.Start A.Update B.Update A.LateUpdate "
              "B.LateUpdate");
}

TEST(LifeCycle, ExceptionInUpdateIsLoggedAndTheFrameGoesOn) {
    Ctx ctx;
    std::vector<std::string> errors;
    auto old = engine::Debug::SetSink([&](engine::LogType, std::string_view m) { errors.emplace_back(m); });
    // Throws on A's Update. B's Update and A's own LateUpdate must still follow, so one exception
    // neither ends the pass nor disables A.
    ctx.log.On("A.Update", [] { throw std::runtime_error("boom"); });
    ctx.Add(GameObject::Create("P"), "A");
    ctx.Add(GameObject::Create("Q"), "B");
    ctx.Frame();
    engine::Debug::SetSink(old);
    EXPECT_EQ(ctx.log.Take(),
              "A.Awake A.OnEnable B.Awake B.OnEnable | A.Start B.Start A.Update B.Update A.LateUpdate "
              "B.LateUpdate");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
    // The message names the object whose behaviour threw, in quotes.
    EXPECT_NE(errors[0].find("\"P\""), std::string::npos);
}

TEST(LifeCycle, DelayedDestroyFreesWhenGameTimeIsDue) {
    Ctx ctx;
    ctx.perFrame = false;
    auto* p = GameObject::Create("P");
    auto* q = GameObject::Create("Q");
    ctx.Add(p, "A");
    ctx.Add(q, "B");
    engine::Ref<GameObject> pRef(p), qRef(q);
    engine::Destroy(p, 0.3f);
    engine::Destroy(q, 0.3f);
    engine::Destroy(q);        // the sooner request wins
    engine::Destroy(p, 5.0f);  // the later one does not put it off
    // Q goes at the end of this frame because of the request without delay.
    ctx.Frame();
    EXPECT_FALSE(qRef);
    ctx.Frame();
    EXPECT_TRUE(pRef);
    // Two frames have brought game time to 0.2 of the 0.3 needed. The frame at scale 0 adds
    // nothing, and the one after it reaches 0.3 and frees P.
    engine::Time::SetTimeScale(0.0f);
    ctx.Frame();
    EXPECT_TRUE(pRef) << "game time stood still";
    engine::Time::SetTimeScale(1.0f);
    ctx.Frame();
    EXPECT_FALSE(pRef);
    EXPECT_EQ(
        ctx.log.Joined(),
        "A.Awake A.OnEnable B.Awake B.OnEnable | A.Start B.Start B.OnDisable B.OnDestroy | | | A.OnDisable "
        "A.OnDestroy");
}

// Enough destroys to make the registry drop its holes; creation order must survive that.
TEST(LifeCycle, UpdateOrderSurvivesManyDestroys) {
    struct Numbered : engine::Behaviour {
        int n;
        std::vector<int>& out;
        Numbered(int i, std::vector<int>& o) : n(i), out(o) {}
        void Update() override { out.push_back(n); }
    };
    // Declared before the stepper, so it outlives the behaviours that hold a reference to it.
    std::vector<int> order;
    engine::testing::FrameStepper frames;
    std::vector<GameObject*> objects;
    for (int i = 0; i < 300; ++i) {
        objects.push_back(GameObject::Create());
        objects.back()->AddComponent<Numbered>(i, order);
    }
    // Drops the 200 numbers that are not multiples of 3 and leaves 100.
    for (int i = 0; i < 300; ++i)
        if (i % 3 != 0) engine::Destroy(objects[static_cast<size_t>(i)]);
    frames.StepFrames(2);
    // Drops the 50 multiples of 6 by the immediate path. What remains is 3, 9, 15 and so on up to
    // 297.
    for (int i = 0; i < 300; i += 6) engine::DestroyImmediate(objects[static_cast<size_t>(i)]);
    objects.clear();
    // The two frames above wrote to the list too; only the next one is to be compared.
    order.clear();
    frames.Step();
    std::vector<int> expected;
    for (int i = 3; i < 300; i += 6) expected.push_back(i);
    EXPECT_EQ(order, expected);
}

// Behaviours without per-frame hooks stay off the per-frame list; every kind of hook a class can
// have must still be called, in creation order, also after the lists drop their holes.
struct PlainBehaviour : engine::Behaviour {};
struct PublicHook : engine::Behaviour {
    std::vector<std::string>* out = nullptr;
    void Update() override { out->push_back("U"); }
};
class PrivateHook : public engine::Behaviour {
public:
    std::vector<std::string>* out = nullptr;

private:
    // Private here but still called through the base class, so the check for overrides must not
    // depend on access.
    void LateUpdate() override { out->push_back("L"); }
};
// Declares no hook itself; the Update it inherits must count as an override.
struct InheritedHook : PublicHook {};

// Checked at compile time, because a wrong answer would silently leave a class off the per-frame
// list.
static_assert(!engine::detail::OverridesUpdate<PlainBehaviour>() && !engine::detail::OverridesLateUpdate<PlainBehaviour>());
static_assert(engine::detail::OverridesUpdate<PublicHook>() && !engine::detail::OverridesLateUpdate<PublicHook>());
static_assert(engine::detail::OverridesLateUpdate<PrivateHook>());
static_assert(engine::detail::OverridesUpdate<InheritedHook>());

TEST(LifeCycle, EveryKindOfFrameHookRunsAmongPlainBehaviours) {
    std::vector<std::string> calls;
    engine::testing::FrameStepper frames;
    std::vector<GameObject*> plain;
    for (int i = 0; i < 200; ++i) {
        plain.push_back(GameObject::Create());
        plain.back()->AddComponent<PlainBehaviour>();
        // True for 0, 50, 100 and 150. These four groups of three hooks make the 12 calls expected
        // in the first frame.
        if (i % 50 == 0) {
            auto* go = GameObject::Create();
            go->AddComponent<PublicHook>()->out = &calls;
            go->AddComponent<PrivateHook>()->out = &calls;
            go->AddComponent<InheritedHook>()->out = &calls;
        }
    }
    frames.Step();
    EXPECT_EQ(calls.size(), 12u);
    // Frees 200 objects spread between the hooked ones, which live on objects of their own and
    // stay.
    for (GameObject* go : plain) engine::DestroyImmediate(go);
    calls.clear();
    frames.Step();
    std::vector<std::string> expected;
    // Two Updates for each group, the declared and the inherited one; LateUpdates follow only
    // after all of them.
    for (int i = 0; i < 4; ++i) expected.insert(expected.end(), {"U", "U"});
    for (int i = 0; i < 4; ++i) expected.push_back("L");
    EXPECT_EQ(calls, expected);
}

TEST(LifeCycle, ResetFreesEverythingAndTheNextTestStartsClean) {
    // Compared with the count at the start, so the test does not depend on it being zero.
    size_t before = engine::Object::LiveCount();
    {
        Ctx ctx;
        auto* p = GameObject::Create("P");
        ctx.Add(p, "A");
        ctx.Add(GameObject::Create("C", p->transform()), "B");
        EXPECT_GT(engine::Object::LiveCount(), before);
    }
    EXPECT_EQ(engine::Object::LiveCount(), before);
    // A new stepper must find no root objects and a frame count of zero.
    engine::testing::FrameStepper frames;
    EXPECT_TRUE(engine::SceneManager::GetRootGameObjects().empty());
    EXPECT_EQ(engine::Time::frameCount(), 0);
}

}  // namespace

namespace {

// Objects still alive when the process ends are freed by the world's own teardown; under the
// sanitizers a wrong teardown order shows as a failing exit code.
TEST(LifeCycleDeathTest, ObjectsLeftAtExitAreFreedSafely) {
    // The block runs in a child process, so its exit does not end the test program. std::exit
    // destroys static objects but not locals, so the log still exists while the world frees the
    // two recorders.
    EXPECT_EXIT(
        {
            engine::SceneManager::RegisterScene("Exit", [] {});  // the world comes to exist first
            auto* p = GameObject::Create("P");
            CallLog log;
            p->AddComponent<Recorder>(log, "A", false);
            GameObject::Create("C", p->transform())->AddComponent<Recorder>(log, "B", false);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
