/*
 * Checks object identity and lifetime: ids and names, references that turn null when their object
 * is freed, and bound callbacks that go quiet with their target. Each test declares a FrameStepper
 * before its objects and references, so it is destroyed after those locals. Destroy waits for the
 * stepper to end the frame, while DestroyImmediate takes effect at once.
 */
#include <gtest/gtest.h>

#include <functional>
#include <unordered_set>

#include "engine/core/FrameStepper.h"
#include "engine/core/GameObject.h"

namespace {

using engine::GameObject;
using engine::Ref;

// Hit returns the running total, so a call that reached the object can be told from the 0 a dead
// binding returns.
struct Target : engine::Behaviour {
    int hits = 0;
    int Hit(int by) { return hits += by; }
    int Peek() const { return hits; }
};

TEST(Object, InstanceIdsAreUniqueAndNamesAreShared) {
    engine::testing::FrameStepper frames;
    auto* a = GameObject::Create("Alpha");
    auto* b = GameObject::Create("Beta");
    auto* t = a->AddComponent<Target>();
    EXPECT_NE(a->GetInstanceID(), b->GetInstanceID());
    EXPECT_NE(a->GetInstanceID(), t->GetInstanceID());
    EXPECT_EQ(t->name(), "Alpha");
    t->SetName("Renamed");
    EXPECT_EQ(a->name(), "Renamed");
    EXPECT_EQ(GameObject::Create()->name(), "GameObject");
}

TEST(Ref, ReadsAsNullOnceItsObjectIsFreed) {
    engine::testing::FrameStepper frames;
    auto* go = GameObject::Create("G");
    Ref<GameObject> ref(go);
    Ref<Target> comp(go->AddComponent<Target>());
    Ref<engine::Behaviour> base = comp;  // converts to a base class
    EXPECT_EQ(ref.get(), go);
    EXPECT_TRUE(base);

    engine::Destroy(go);
    EXPECT_TRUE(ref) << "stays readable until the end of the frame";
    EXPECT_TRUE(go->IsDestroyPending());
    // Ending the frame frees the object together with its component, so references to either one
    // read as null.
    frames.Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(comp);
    EXPECT_FALSE(base);
    EXPECT_TRUE(ref == nullptr);
    EXPECT_EQ(comp.get(), nullptr);
}

TEST(Ref, StaleRefDoesNotResolveToTheObjectReusingItsSlot) {
    engine::testing::FrameStepper frames;
    auto* first = GameObject::Create("First");
    Ref<GameObject> stale(first);
    // The slot has to be read now, as the object is gone after the next line.
    uint32_t slot = first->refSlot();
    engine::DestroyImmediate(first);
    engine::Object* reuser = nullptr;
    for (int i = 0; i < 100 && !reuser; ++i) {
        auto* go = GameObject::Create("Second");
        if (go->refSlot() == slot) reuser = go;
        // A new object's transform takes a slot too, so either of them may land in the freed one.
        if (go->transform()->refSlot() == slot) reuser = go->transform();
    }
    ASSERT_NE(reuser, nullptr) << "freed slots are reused";
    EXPECT_FALSE(stale);
    EXPECT_FALSE(Ref<engine::Object>(stale) == Ref<engine::Object>(reuser));
}

TEST(Ref, EmptyNullAndResetRefs) {
    engine::testing::FrameStepper frames;
    Ref<GameObject> empty;
    Ref<GameObject> fromNull(nullptr);
    EXPECT_FALSE(empty);
    EXPECT_FALSE(fromNull);
    EXPECT_TRUE(empty == fromNull);
    Ref<GameObject> live(GameObject::Create());
    live.reset();
    EXPECT_FALSE(live);
}

TEST(Ref, HashesByIdentity) {
    engine::testing::FrameStepper frames;
    auto* a = GameObject::Create();
    auto* b = GameObject::Create();
    std::unordered_set<Ref<GameObject>> set{Ref<GameObject>(a), Ref<GameObject>(b), Ref<GameObject>(a)};
    EXPECT_EQ(set.size(), 2u);
    EXPECT_TRUE(set.count(Ref<GameObject>(b)));
}

TEST(Bind, CallsWhileAliveAndDoesNothingAfter) {
    engine::testing::FrameStepper frames;
    auto* go = GameObject::Create();
    auto* t = go->AddComponent<Target>();
    auto hit = engine::Bind(t, &Target::Hit);
    auto peek = engine::Bind(t, &Target::Peek);
    int sideEffect = 0;
    auto wrapped = engine::BindTo(t, [&sideEffect](int v) {
        sideEffect += v;
        return sideEffect;
    });
    // The copy stays bound to the same target: 2 from hit plus 3 from stored makes 5.
    std::function<int(int)> stored = hit;  // what later issues keep in their event lists

    EXPECT_EQ(hit(2), 2);
    EXPECT_EQ(stored(3), 5);
    EXPECT_EQ(peek(), 5);
    EXPECT_EQ(wrapped(7), 7);

    engine::DestroyImmediate(go);
    EXPECT_EQ(hit(2), 0);
    EXPECT_EQ(stored(1), 0);
    EXPECT_EQ(peek(), 0);
    EXPECT_EQ(wrapped(7), 0);
    // Still 7, so the lambda body did not run; a zero return value alone would not prove that.
    EXPECT_EQ(sideEffect, 7);
}

}  // namespace
