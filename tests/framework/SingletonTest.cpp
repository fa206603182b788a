/*
 * Checks three ways of keeping a single instance: a plain class made on first read, a component
 * that removes later copies of itself, and a component that registers from its own Awake and
 * leaves copies in place. The component kinds differ after destruction: the first kind accepts a
 * new instance, the second stays empty. Their registrations are static, so the fixture clears them
 * before each test.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/FrameStepper.h"
#include "engine/core/GameObject.h"
#include "framework/Singleton.h"

namespace {

using tessavel::Singleton;

class Counted : public Singleton<Counted> {
public:
    static inline int made = 0;

private:
    // The constructor is private, so the base needs friendship to make the instance.
    friend class Singleton<Counted>;
    Counted() { ++made; }
};

class PublicCtor : public Singleton<PublicCtor> {
public:
    PublicCtor() = default;
};

TEST(SingletonTest, MadeOnceOnFirstRead) {
    // Static and never reset: it may already be 1 if the test is repeated in one process, so the
    // growth is checked as at most 1.
    int before = Counted::made;
    Counted& a = Counted::Instance();
    Counted& b = Counted::Instance();
    EXPECT_EQ(&a, &b);
    EXPECT_LE(Counted::made - before, 1);
    EXPECT_EQ(Counted::made, 1);
}

TEST(SingletonTest, PublicConstructorIsRefusedOnEveryRead) {
    // The second round shows that the first failure left no instance behind to be returned.
    for (int i = 0; i < 2; ++i) {
        try {
            PublicCtor::Instance();
            FAIL() << "no error";
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), "NonPublic Constructor Not Found In PublicCtor");
        }
    }
}

class Mono : public tessavel::MonoSingleton<Mono> {};
class Registered : public tessavel::BehaviourSingleton<Registered> {
protected:
    // Registration happens only through this call, so a class that overrides Awake without it
    // would never be found by Instance.
    void Awake() override { AwakeInitSingleton(this); }
};

class BehaviourSingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        Mono::ResetForTests();
        Registered::ResetForTests();
    }
    engine::testing::FrameStepper frames;
};

TEST_F(BehaviourSingletonTest, MonoSingletonKeepsFirstAndRemovesLater) {
    auto* goA = engine::GameObject::Create("a");
    Mono* first = goA->AddComponent<Mono>();
    auto* goB = engine::GameObject::Create("b");
    Mono* second = goB->AddComponent<Mono>();  // removes itself during its Awake
    EXPECT_EQ(Mono::Instance(), first);
    // The copy is disabled at once but only marked for destruction; it is gone after the next
    // frame.
    EXPECT_TRUE(second->IsDestroyPending());
    EXPECT_FALSE(second->enabled());
    frames.Step();
    EXPECT_EQ(goB->GetComponent<Mono>(), nullptr);
    EXPECT_EQ(Mono::Instance(), first) << "the duplicate's removal keeps the registration";
    EXPECT_NE(engine::GameObject::Find("b"), nullptr) << "only the component goes";
}

TEST_F(BehaviourSingletonTest, MonoSingletonRegistrationClearsOnDestroy) {
    Mono* first = engine::GameObject::Create("a")->AddComponent<Mono>();
    engine::DestroyImmediate(first);
    EXPECT_EQ(Mono::Instance(), nullptr);
    Mono* next = engine::GameObject::Create("b")->AddComponent<Mono>();
    EXPECT_EQ(Mono::Instance(), next);
}

TEST_F(BehaviourSingletonTest, BehaviourSingletonFirstRegisteredWinsForGood) {
    Registered* first = engine::GameObject::Create("a")->AddComponent<Registered>();
    Registered* second = engine::GameObject::Create("b")->AddComponent<Registered>();
    EXPECT_EQ(Registered::Instance(), first);
    // The copy stays on its object, although Instance never returns it.
    EXPECT_EQ(engine::GameObject::Find("b")->GetComponent<Registered>(), second);
    engine::DestroyImmediate(first);
    engine::GameObject::Create("c")->AddComponent<Registered>();
    // The place was taken by the first and isn't freed by its destruction, so the component on "c"
    // doesn't fill it.
    EXPECT_EQ(Registered::Instance(), nullptr) << "a destroyed registration still counts";
}

}  // namespace
