/*
 * Builds an animator from a JSON controller and checks how elapsed time, triggers and direct Play
 * calls move it between three states. The tests set a trigger or call Play, step frames, then read
 * the state info and the keyed values on the object and its child. Expected numbers are worked out
 * from the durations and key times in kLock, so a change there shifts them. A parameterised suite
 * feeds broken JSON to FromJson and looks for the reason, and one test pins the name hash.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AnimFixture.h"
#include "engine/anim/Animator.h"
#include "engine/ui/CanvasGroup.h"

namespace {

using engine::Animator;
using engine::AnimatorController;
using engine::Vector3;

// A key is its time followed by its values, so [0.5, 2, 2, 1] is scale (2, 2, 1) at half a second.
// Order matters in Idle's transitions: Lock stands before Unlock, and a test relies on it winning.
// Shake hands over to Idle through next, while Open has none and is left only by the Init trigger
// or by Play.
constexpr const char* kLock = R"({
  "name": "LockAnim",
  "layers": [ { "name": "Base", "default": "Idle",
    "any": [ { "trigger": "Init", "to": "Idle" } ],
    "states": [
      { "name": "Idle", "duration": 1.0, "loop": true,
        "changes": [ { "property": "localScale", "keys": [ [0, 1, 1, 1], [0.5, 2, 2, 1], [1, 1, 1, 1] ] } ],
        "transitions": [ { "trigger": "Lock", "to": "Shake" }, { "trigger": "Unlock", "to": "Open" } ] },
      { "name": "Shake", "duration": 0.5, "next": "Idle",
        "changes": [ { "path": "Pad", "property": "localEulerAngles", "keys": [ [0, 0, 0, 0], [0.25, 0, 0, 20], [0.5, 0, 0, 0] ] } ] },
      { "name": "Open", "duration": 0.667,
        "changes": [ { "path": "Pad", "property": "alpha", "keys": [ [0, 1], [0.667, 0] ] },
                     { "path": "Pad", "property": "active", "keys": [ [0, 1], [0.6, 0] ] } ] } ] } ] })";

// The child must be called Pad, because the paths in kLock find it by that name, and it needs the
// CanvasGroup for the alpha keys to have something to drive.
class AnimatorTest : public AnimTest {
protected:
    AnimatorTest() {
        std::string error;
        controller = AnimatorController::FromJson(kLock, &error);
        EXPECT_TRUE(controller) << error;
        auto* go = engine::GameObject::Create("Lock");
        pad = engine::GameObject::Create("Pad", go->transform());
        group = pad->AddComponent<engine::CanvasGroup>();
        animator = go->AddComponent<Animator>();
        animator->SetController(controller);
    }
    // The state info answers only whether it has a given name, so the known names are tried in
    // turn; a state added to kLock must be added here too or it reads as "?".
    std::string Current() const {
        auto info = animator->GetCurrentAnimatorStateInfo(0);
        for (const char* n : {"Idle", "Shake", "Open"})
            if (info.IsName(n)) return n;
        return "?";
    }
    std::shared_ptr<AnimatorController> controller;
    engine::GameObject* pad;
    engine::CanvasGroup* group;
    Animator* animator;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateAndAppliesItsKeys) {
    EXPECT_EQ(Current(), "Idle");
    // Halfway between the keys at 0 (scale 1) and 0.5 (scale 2), hence 1.5.
    frames.Step(0.25f);
    EXPECT_EQ(animator->transform()->localScale(), Vector3(1.5f, 1.5f, 1));
    frames.Step(1.0f);  // loops: 1.25 is 0.25 into the second run
    EXPECT_EQ(animator->transform()->localScale(), Vector3(1.5f, 1.5f, 1));
    // The normalized time keeps counting across loops instead of wrapping to 0.25.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.25f, 1e-5f);
}

TEST_F(AnimatorTest, TriggerMovesStateAndReportsItsDuration) {
    frames.Step(0.1f);
    animator->SetTrigger("Lock");
    // The trigger is taken before time advances, so the whole 0.125 s belongs to Shake: a quarter
    // of its 0.5 s, and halfway to the 20 degree key, which gives 10.
    frames.Step(0.125f);
    EXPECT_EQ(Current(), "Shake");
    auto info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_FLOAT_EQ(info.length, 0.5f);
    EXPECT_NEAR(info.normalizedTime, 0.25f, 1e-5f);
    EXPECT_NEAR(pad->transform()->localEulerAngles().z, 10.0f, 0.01f);
    EXPECT_FALSE(animator->IsTriggerSet("Lock"));  // used up
    frames.Step(0.5f);                             // Shake ends and hands over to Idle
    EXPECT_EQ(Current(), "Idle");
    // The time left over is carried on: 0.125 + 0.5 is 0.625, Shake uses 0.5, and Idle starts
    // 0.125 into its one second.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.125f, 1e-5f);
}

TEST_F(AnimatorTest, TriggerWaitsForAStateThatUsesItOrAReset) {
    animator->SetTrigger("Unlock");
    animator->SetTrigger("Lock");
    frames.Step(0.1f);
    EXPECT_EQ(Current(), "Shake");  // the first transition listed wins; Unlock stays set
    EXPECT_TRUE(animator->IsTriggerSet("Unlock"));
    // Shake has no transition for Unlock, so it would still be waiting when Idle returns and would
    // open the lock there.
    animator->ResetTrigger("Unlock");
    frames.Step(0.5f);
    EXPECT_EQ(Current(), "Idle");
    frames.Step(0.1f);
    EXPECT_EQ(Current(), "Idle");

    animator->SetTrigger("Unlock");
    frames.Step(0.5f);
    EXPECT_EQ(Current(), "Open");
    // The fade runs from 1 to 0 over 0.667 s, so about a quarter of the alpha is left after 0.5 s.
    EXPECT_NEAR(group->alpha(), 1.0f - 0.5f / 0.667f, 1e-4f);
    frames.Step(0.2f);
    // At 0.7 s the active key at 0.6 has been passed, which switches the pad off.
    EXPECT_FALSE(pad->activeSelf());
    animator->SetTrigger("Init");  // from any state
    frames.Step(0.1f);
    EXPECT_EQ(Current(), "Idle");
}

TEST_F(AnimatorTest, PlaySpeedAndEnabled) {
    animator->Play("Open", 0, 0.5f);
    EXPECT_EQ(Current(), "Open");
    // Play applies the keys at the given normalized time at once; no frame has been stepped yet.
    EXPECT_NEAR(group->alpha(), 0.5f, 1e-4f);
    animator->SetSpeed(2.0f);
    animator->SetSpeed(std::nanf(""));  // ignored: it would poison the state's time
    frames.Step(0.1f);
    // At double speed 0.1 s counts as 0.2 s of the state, added to the half already played.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f + 0.2f / 0.667f, 1e-4f);

    animator->Play("Nowhere");
    // An unknown name leaves the current state alone and logs one warning that names it.
    EXPECT_EQ(Current(), "Open");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Nowhere"), std::string::npos);

    float before = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    animator->SetEnabled(false);
    frames.Step(0.1f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, before);
    animator->SetEnabled(true);  // starts over
    EXPECT_EQ(Current(), "Idle");

    animator->Play(Animator::StringToHash("Shake"));
    EXPECT_EQ(Current(), "Shake");
    EXPECT_TRUE(animator->HasState(0, Animator::StringToHash("Open")));
    EXPECT_FALSE(animator->HasState(1, Animator::StringToHash("Open")));
}

TEST(AnimatorHash, IsTheStandardCrc32) {
    // 0xCBF43926 is the published CRC-32 check value for these nine digits. The cast is needed
    // because its top bit is set, which makes the signed hash negative.
    EXPECT_EQ(static_cast<uint32_t>(Animator::StringToHash("123456789")), 0xCBF43926u);
    EXPECT_EQ(Animator::StringToHash(""), 0);
    EXPECT_NE(Animator::StringToHash("Idle"), Animator::StringToHash("idle"));
}

struct BadCase {
    const char* name;
    const char* json;
    const char* says;
};
// GoogleTest finds this overload through the parameter's namespace and prints the case name
// instead of the struct's raw bytes.
void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

class BadControllers : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadControllers, AreRefusedWithAReason) {
    std::string error;
    EXPECT_EQ(AnimatorController::FromJson(GetParam().json, &error), nullptr);
    EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
}

// The last field is a fragment the error must contain, not the full message. The names become test
// names, so they must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadControllers,
    ::testing::Values(
        BadCase{"NotJson", "{ layers: ", "parse"}, BadCase{"NoLayers", R"({"layers": []})", "layer"},
        BadCase{"UnknownProperty",
                R"({"layers":[{"states":[{"name":"A","changes":[{"property":"size","keys":[[0,1]]}]}]}]})",
                "size"},
        BadCase{"TransitionToNowhere",
                R"({"layers":[{"states":[{"name":"A","transitions":[{"trigger":"t","to":"B"}]}]}]})",
                "\"B\""},
        BadCase{"DuplicateState", R"({"layers":[{"states":[{"name":"A"},{"name":"A"}]}]})", "twice"},
        BadCase{"NegativeDuration", R"({"layers":[{"states":[{"name":"A","duration":-1}]}]})", "negative"},
        BadCase{
            "KeyWithTooManyValues",
            R"({"layers":[{"states":[{"name":"A","changes":[{"property":"alpha","keys":[[0,1,2,3,4,5]]}]}]}]})",
            "key"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
