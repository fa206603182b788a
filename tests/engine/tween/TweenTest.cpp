/*
 * Tweens here are made through the public Tween calls, moved by hand-stepped frames and checked by
 * value, handle state and callback counts. A test makes a tween, configures it through the
 * returned handle, steps the fixture's frames and then compares; From, Goto, Complete and Restart
 * act at once, without a frame. Most getters and setters refer to the test's locals, which works
 * because no frame is stepped after those locals are gone. Two tables, one of value types and
 * options and one of loop kinds, run their cases through a shared body, each case with a fixture
 * of its own. Expected numbers mostly come from a linear ease, where the value is start plus the
 * elapsed share of the distance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenFixture.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tween;
using engine::Tweener;
using engine::Vector3;

TEST_F(TweenTest, FloatTweenFollowsItsEaseAndEndsExactly) {
    float v = 10.0f;
    // The getter supplies the start value, 10, and the setter receives each new one. A quarter of
    // the way from 10 to 20 is 12.5.
    Tweener t = Tween::To([&] { return v; }, [&](float x) { v = x; }, 20.0f, 1.0f)->SetEase(Ease::Linear);
    frames.Step(0.25f);
    EXPECT_NEAR(v, 12.5f, 1e-4f);
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_NEAR(t.Elapsed(), 0.25f, 1e-5f);
    // Runs 0.25 s past the end on purpose: the value must stop at 20 itself, not overshoot to
    // 22.5.
    frames.Step(1.0f);
    EXPECT_FLOAT_EQ(v, 20.0f);
    EXPECT_FALSE(t.IsActive());  // auto-killed
    // A handle whose tween has ended also compares equal to nullptr.
    EXPECT_TRUE(t == nullptr);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    float v = 0.0f;
    Tween::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f);
    frames.Step(0.5f);
    // OutQuad at half time is 1 - (1 - 0.5)^2 = 0.75; a linear ease would give 0.5 here.
    EXPECT_NEAR(v, 0.75f, 1e-4f);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    float v = 0.0f;
    Tween::To([&] { return v; }, [&](float x) { v = x; }, 10.0f, 1.0f)->SetDelay(0.5f)->SetEase(Ease::Linear);
    frames.Step(0.25f);
    EXPECT_FLOAT_EQ(v, 0.0f);
    v = 5.0f;  // changed during the delay: the tween starts from here
    frames.Step(0.25f);
    // The two quarter-second frames used up the delay, so this one is half of the run: from 5 to
    // 10 that is 7.5. A start value read when the tween was made would give 5.
    frames.Step(0.5f);
    EXPECT_NEAR(v, 7.5f, 1e-4f);
}

// One row of the value table. run makes its tween, steps the frames and returns the result as
// text, so that ints, vectors and colours fit the same comparison.
struct TypedCase {
    const char* name;
    std::function<std::string(engine::testing::FrameStepper&)> run;
    std::string expected;
};
// GoogleTest finds this overload by argument lookup and prints the case name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const TypedCase& c, std::ostream* os) {
    *os << c.name;
}

class TypedTweens : public TweenTest, public ::testing::WithParamInterface<TypedCase> {};

// How far the tween has run at the check is up to each case: Relative plays its full second,
// FreeFloatFromTo stops after a quarter of its two.
TEST_P(TypedTweens, ReachesTheValueHalfWay) {
    EXPECT_EQ(GetParam().run(frames), GetParam().expected);
}

// Two decimals hide float rounding in the comparison. Callers with fewer than three numbers to
// show pass 0 for the rest.
std::string Str(Vector3 v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f %.2f %.2f", v.x, v.y, v.z);
    return buf;
}

INSTANTIATE_TEST_SUITE_P(
    Values, TypedTweens,
    ::testing::Values(
        TypedCase{"Int",
                  [](auto& f) {
                      // The value is shared with the getter and setter because the tween is still
                      // active when run returns; a local captured by reference would be gone while
                      // the tween still refers to it.
                      auto v = std::make_shared<int>(0);
                      Tween::To([v] { return *v; }, [v](int x) { *v = x; }, 7, 1.0f)->SetEase(Ease::Linear);
                      f.Step(0.5f);
                      return std::to_string(*v);  // 3.5 rounds away from zero
                  },
                  "4"},
        TypedCase{"Vector2",
                  [](auto& f) {
                      auto v = std::make_shared<engine::Vector2>(0, 0);
                      Tween::To([v] { return *v; }, [v](engine::Vector2 x) { *v = x; },
                                engine::Vector2(4, -2), 1.0f)
                          ->SetEase(Ease::Linear);
                      f.Step(0.5f);
                      return Str({v->x, v->y, 0});
                  },
                  "2.00 -1.00 0.00"},
        TypedCase{"Color",
                  [](auto& f) {
                      auto v = std::make_shared<engine::Color>(0, 0, 0, 0);
                      Tween::To([v] { return *v; }, [v](engine::Color c) { *v = c; },
                                engine::Color(1, 0.5f, 0, 1), 1.0f)
                          ->SetEase(Ease::Linear);
                      f.Step(0.5f);
                      // Alpha goes in the third place, so blue is not compared in this case.
                      return Str({v->r, v->g, v->a});
                  },
                  "0.50 0.25 0.50"},
        TypedCase{"AlphaOnlyKeepsChannelsChangedMeanwhile",
                  [](auto& f) {
                      auto v = std::make_shared<engine::Color>(1, 1, 1, 1);
                      Tween::ToAlpha([v] { return *v; }, [v](engine::Color c) { *v = c; }, 0.0f, 1.0f)
                          ->SetEase(Ease::Linear);
                      f.Step(0.25f);
                      // Changes red between two updates. The alpha tween has to put its alpha into
                      // the colour as it is now: writing back a colour remembered from the start
                      // would return red to 1.
                      v->r = 0.2f;
                      f.Step(0.25f);
                      return Str({v->r, v->g, v->a});
                  },
                  "0.20 1.00 0.50"},
        TypedCase{"FreeFloatFromTo",
                  [](auto& f) {
                      auto v = std::make_shared<float>(-1.0f);
                      // This form has no getter: the start is the argument 100, and the -1 in v
                      // plays no part. After 0.5 s of 2 s the value is 100 + 100 / 4 = 125.
                      Tween::To([v](float x) { *v = x; }, 100.0f, 200.0f, 2.0f)->SetEase(Ease::Linear);
                      f.Step(0.5f);
                      return std::to_string(static_cast<int>(*v));
                  },
                  "125"},
        TypedCase{"Snapping",
                  [](auto& f) {
                      auto v = std::make_shared<float>(0.0f);
                      Tween::To([v] { return *v; }, [v](float x) { *v = x; }, 10.0f, 1.0f)
                          ->SetEase(Ease::Linear)
                          ->SetSnapping(true);
                      // The unrounded value is 3.3, and snapping makes it 3. The text of the
                      // double is "3.000000", cut to its first four characters.
                      f.Step(0.33f);
                      return std::to_string(static_cast<double>(*v)).substr(0, 4);
                  },
                  "3.00"},
        TypedCase{"Relative",
                  [](auto& f) {
                      auto v = std::make_shared<float>(5.0f);
                      // The end is an offset from the start, 5 + 10 = 15; taken as an absolute
                      // value it would be 10.
                      Tween::To([v] { return *v; }, [v](float x) { *v = x; }, 10.0f, 1.0f)
                          ->SetRelative()
                          ->SetEase(Ease::Linear);
                      f.Step(1.0f);
                      return std::to_string(static_cast<int>(*v));
                  },
                  "15"},
        TypedCase{"SpeedBasedTakesDistanceOverSpeed",
                  [](auto& f) {
                      auto v = std::make_shared<float>(0.0f);
                      // 10 units at 4 units per second: 2.5 s.
                      Tween::To([v] { return *v; }, [v](float x) { *v = x; }, 10.0f, 4.0f)
                          ->SetSpeedBased()
                          ->SetEase(Ease::Linear);
                      // Half of the 2.5 s, so half of the 10 units. Were the 4 a duration, the
                      // value would be 3.125 and print as 3.
                      f.Step(1.25f);
                      return std::to_string(static_cast<int>(*v));
                  },
                  "5"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, StringTweenTypesOverTheOldTextAndKeepsTagsWhole) {
    std::string text = "abcdef";
    Tween::To([&] { return text; }, [&](std::string s) { text = std::move(s); }, "<b>XYZ</b>", 1.0f)
        ->SetEase(Ease::Linear);
    // Three visible characters in one second give 1.02 at 0.34 s, so one is typed. Tag characters
    // are not counted, and the closing tag is already there. The old text fills places two and
    // three with "bc", while "def" lies beyond the new length.
    frames.Step(0.34f);
    EXPECT_EQ(text, "<b>X</b>bc");  // as long as the new text throughout
    frames.Step(0.66f);
    EXPECT_EQ(text, "<b>XYZ</b>");
}

TEST_F(TweenTest, ScrambledStringFillsTheRestFromItsCharacters) {
    std::string text;
    Tween::To([&] { return text; }, [&](std::string s) { text = std::move(s); }, "hello", 1.0f, false,
              engine::ScrambleMode::Numerals)
        ->SetEase(Ease::Linear);
    // Two of five characters are typed after 0.4 s. The filling varies, so it is checked by kind:
    // the search from index 2 finds nothing but digits. The length is the full five from the
    // beginning.
    frames.Step(0.4f);
    ASSERT_EQ(text.size(), 5u);
    EXPECT_EQ(text.substr(0, 2), "he");
    EXPECT_EQ(text.find_first_not_of("0123456789", 2), std::string::npos);
}

TEST_F(TweenTest, TransformShortcutsMoveScaleAndRotate) {
    engine::Transform* n = MakeNode();
    n->SetLocalPosition({1, 2, 3});
    Tween::DOLocalMove(n, {11, 2, 3}, 1.0f)->SetEase(Ease::Linear);
    Tween::DOScale(n, 3.0f, 1.0f)->SetEase(Ease::Linear);
    frames.Step(0.5f);
    // x is half-way from 1 to 11; y and z have equal start and end values and stay put. The scale
    // goes from its initial 1 to 3, hence 2.
    EXPECT_EQ(n->localPosition(), Vector3(6, 2, 3));
    EXPECT_EQ(n->localScale(), Vector3(2, 2, 2));
    frames.Step(0.5f);
    EXPECT_EQ(n->localScale(), Vector3(3, 3, 3));

    // One-axis moves leave the other axes to whoever else moves them.
    Tween::DOLocalMoveX(n, 0.0f, 1.0f)->SetEase(Ease::Linear);
    Tween::DOLocalMoveY(n, 0.0f, 1.0f)->SetEase(Ease::Linear);
    frames.Step(0.5f);
    // x runs from 11 to 0 and y from 2 to 0 at the same time on one position. If either tween
    // wrote the whole vector from its own start, it would undo the other's axis.
    EXPECT_EQ(n->localPosition(), Vector3(5.5f, 1, 3));
    frames.Step(0.5f);
    EXPECT_EQ(n->localPosition(), Vector3(0, 0, 3));
}

TEST_F(TweenTest, RotateModes) {
    engine::Transform* n = MakeNode();
    // The short way from 350 to 10 is +20 degrees.
    n->SetLocalEulerAngles({0, 0, 350});
    Tween::DOLocalRotate(n, {0, 0, 10}, 1.0f)->SetEase(Ease::Linear);
    frames.Step(0.5f);
    // Ten degrees on from 350 is 360, which reads as 0. The long way round would be at 180 here.
    EXPECT_NEAR(n->localEulerAngles().z, 0.0f, 0.01f);
    frames.Step(0.5f);

    // Adding 720 about the local up axis turns twice and ends where it began.
    engine::Transform* m = MakeNode();
    std::vector<float> angles;
    // The angle is sampled in OnUpdate, which runs after the frame's value has been applied: the
    // first sample is already 90, not 0.
    Tween::DOLocalRotate(m, {0, 720, 0}, 1.0f, engine::RotateMode::LocalAxisAdd)
        ->SetEase(Ease::Linear)
        ->OnUpdate([&] { angles.push_back(m->localEulerAngles().y); });
    // 0.125 is exact in binary floating point, so the eight frames add up to exactly one second
    // and the last one lands on the end.
    frames.StepFrames(8, 0.125f);  // 90 degrees a frame
    ASSERT_EQ(angles.size(), 8u);
    EXPECT_NEAR(angles[0], 90.0f, 0.05f);
    EXPECT_NEAR(angles[2], 270.0f, 0.05f);
    EXPECT_EQ(m->localRotation(), engine::Quaternion::identity());

    // The whole Euler difference: 0 to 540 about z passes 270 half-way.
    engine::Transform* k = MakeNode();
    // 540 degrees is the same orientation as 180, so a tween between orientations alone would pass
    // 90 half-way. Interpolating the angles themselves gives 270.
    Tween::DOLocalRotate(k, {0, 0, 540}, 1.0f, engine::RotateMode::FastBeyond360)->SetEase(Ease::Linear);
    frames.Step(0.5f);
    EXPECT_NEAR(k->localEulerAngles().z, 270.0f, 0.05f);

    // World-axis turn of a tilted child happens about the world axis.
    engine::Transform* parent = MakeNode("parent");
    parent->SetLocalEulerAngles({0, 0, 90});
    engine::Transform* child = engine::GameObject::Create("child", parent)->transform();
    // The child already stands at 90 in world space through its parent, so adding 90 leaves it at
    // 180.
    Tween::DORotate(child, {0, 0, 90}, 1.0f, engine::RotateMode::WorldAxisAdd)->SetEase(Ease::Linear);
    frames.Step(1.0f);
    EXPECT_NEAR(child->eulerAngles().z, 180.0f, 0.05f);
}

TEST_F(TweenTest, FromJumpsToTheGivenValueAndPlaysBack) {
    engine::Transform* n = MakeNode();
    n->SetLocalScale({1, 1, 1});
    // From turns the tween round: the 0 given as the end becomes the start, and the scale held at
    // the call, 1, becomes the end.
    Tween::DOScale(n, 0.0f, 1.0f)->From()->SetEase(Ease::Linear);
    EXPECT_EQ(n->localScale(), Vector3(0, 0, 0));  // at once, before any frame
    frames.Step(0.5f);
    EXPECT_EQ(n->localScale(), Vector3(0.5f, 0.5f, 0.5f));
    frames.Step(0.5f);
    EXPECT_EQ(n->localScale(), Vector3(1, 1, 1));
}

TEST_F(TweenTest, FromAGivenValue) {
    engine::Transform* n = MakeNode();
    n->SetLocalPosition({4, 5, 6});
    Tween::DOLocalMoveX(n, 10.0f, 1.0f)->From(0.0f)->SetEase(Ease::Linear);  // only x starts elsewhere
    EXPECT_EQ(n->localPosition(), Vector3(0, 5, 6));
    float v = 8.0f;
    // The second argument makes the 2 an offset from the current 8, not an absolute start.
    Tween::To([&] { return v; }, [&](float x) { v = x; }, 0.0f, 1.0f)->From(2, true)->SetEase(Ease::Linear);
    EXPECT_FLOAT_EQ(v, 10.0f);  // relative: 8 + 2
    engine::Color c(1, 0, 0, 1);
    Tween::ToAlpha([&] { return c; }, [&](engine::Color x) { c = x; }, 1.0f, 1.0f)
        ->From(0.0f)
        ->SetEase(Ease::Linear);
    EXPECT_EQ(c, engine::Color(1, 0, 0, 0));
    frames.Step(0.5f);
    // From with a value plays back to what was there when it was called, not to the end given to
    // the maker. x goes from 0 to 4, so it is at 2 rather than 5; v below goes from 10 to 8, so it
    // is at 9.
    EXPECT_EQ(n->localPosition(), Vector3(2, 5, 6));
    EXPECT_FLOAT_EQ(v, 9.0f);
    EXPECT_NEAR(c.a, 0.5f, 1e-5f);

    std::string text = "x";
    Tween::To([&] { return text; }, [&](std::string s) { text = s; }, "abc", 1.0f)->From(1.0f);
    // Exactly one warning also shows that the three From calls above were accepted silently.
    ASSERT_EQ(warnings.size(), 1u);  // a text tween has no From
}

TEST_F(TweenTest, AWorldResetDropsEveryTween) {
    float v = 0.0f;
    Tweener t = Tween::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f);
    frames.Step(0.1f);
    float before = v;
    // Constructing a stepper is what resets the world. The older stepper then runs another frame,
    // and v must keep the value it had before the reset.
    engine::testing::FrameStepper fresh;  // what the next test starts with
    frames.Step(0.1f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FLOAT_EQ(v, before);
}

// A row of the loop table. The length of expected also sets how many frames are stepped, and loops
// of -1 means endless.
struct LoopCase {
    const char* name;
    LoopType type;
    int loops;
    std::vector<float> expected;  // the value after each 0.5 s frame
};
void PrintTo(const LoopCase& c, std::ostream* os) {
    *os << c.name;
}

class Loops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(Loops, RunEachKind) {
    const LoopCase& c = GetParam();
    float v = 0.0f;
    int steps = 0, completes = 0;
    Tween::To([&] { return v; }, [&](float x) { v = x; }, 10.0f, 1.0f)
        ->SetEase(Ease::Linear)
        ->SetLoops(c.loops, c.type)
        ->OnStepComplete([&] { ++steps; })
        ->OnComplete([&] { ++completes; });
    std::vector<float> seen;
    // Finite cases list one frame more than their runs need, so the last entry shows that the
    // value holds after the end.
    for (size_t i = 0; i < c.expected.size(); ++i) {
        frames.Step(0.5f);
        seen.push_back(v);
    }
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], c.expected[i], 1e-3f) << "frame " << i;
    // OnStepComplete counts the last run as well, so its total equals the loop count, while
    // OnComplete comes once. An endless tween has no completion to report.
    if (c.loops > 0) {
        EXPECT_EQ(steps, c.loops);
        EXPECT_EQ(completes, 1);
    } else {
        EXPECT_EQ(completes, 0);
    }
}

// The end of a run that has a successor already belongs to the next run: Restart reads 0 at 1 s
// and reaches 10 only when its second run ends. Yoyo turns back there, so three runs end at the
// top. Incremental starts each run where the last one ended, 10 higher, and ends at 30.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Loops,
    ::testing::Values(LoopCase{"Restart", LoopType::Restart, 2, {5, 0, 5, 10, 10}},
                      LoopCase{"Yoyo", LoopType::Yoyo, 3, {5, 10, 5, 0, 5, 10, 10}},
                      LoopCase{"Incremental", LoopType::Incremental, 3, {5, 10, 15, 20, 25, 30, 30}},
                      LoopCase{"EndlessYoyo", LoopType::Yoyo, -1, {5, 10, 5, 0, 5, 10, 5, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, EndlessLoopKeepsItsPrecisionAfterDays) {
    float v = 0.0f;
    Tweener t = Tween::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f)
                    ->SetEase(Ease::Linear)
                    ->SetLoops(-1, LoopType::Yoyo);
    frames.Step(0.1f);
    // The second argument keeps the tween playing, which the step below needs.
    t->Goto(172800.25f, true);  // two days in, an even number of runs: going up
    EXPECT_NEAR(v, 0.25f, 1e-5f);
    // Floats near 172800 are 1/64 apart. Adding 1/60 to such a total would round to 0.015625, an
    // error of about 0.001, ten times the tolerance below. The position within the run has to be
    // kept apart from the days already played.
    frames.Step(1.0f / 60.0f);
    EXPECT_NEAR(v, 0.25f + 1.0f / 60.0f, 1e-4f);
}

TEST_F(TweenTest, CallbacksRunInOrderOnce) {
    std::vector<std::string> log;
    float v = 0.0f;
    Tween::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.2f)
        ->SetDelay(0.1f)
        ->OnStart([&] { log.push_back("start"); })
        ->OnUpdate([&] { log.push_back("update"); })
        ->OnStepComplete([&] { log.push_back("step"); })
        ->OnComplete([&] { log.push_back("complete"); })
        ->OnKill([&] { log.push_back("kill"); });
    frames.Step(0.05f);
    EXPECT_TRUE(log.empty());  // still in the delay
    // These frames reach 0.05, 0.15 and 0.25 s of the 0.2 s run, which gives three updates. The
    // third also ends the tween, so step, complete and kill follow it in that frame, and the
    // fourth frame adds nothing.
    frames.StepFrames(4, 0.1f);
    EXPECT_EQ(log,
              (std::vector<std::string>{"start", "update", "update", "update", "step", "complete", "kill"}));
}

TEST_F(TweenTest, UnscaledAndDelayedTweensUnderTimeScaleZero) {
    float scaled = 0.0f, unscaled = 0.0f;
    Tween::To([&] { return scaled; }, [&](float x) { scaled = x; }, 1.0f, 1.0f)->SetEase(Ease::Linear);
    Tween::To([&] { return unscaled; }, [&](float x) { unscaled = x; }, 1.0f, 1.0f)
        ->SetEase(Ease::Linear)
        ->SetDelay(0.5f)
        ->SetUpdate(true);
    // Counts both delayed calls together: one follows real time, the other game time.
    int calls = 0;
    Tween::DelayedCall(0.25f, [&] { ++calls; });  // unscaled by default
    Tween::DelayedCall(
        0.25f, [&] { ++calls; }, false);
    engine::Time::SetTimeScale(0.0f);
    // One second of real time passes and no game time. The unscaled tween spends 0.5 s of it in
    // its delay, which is unscaled too, and the other half reaches 0.5.
    frames.StepFrames(10, 0.1f);
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    EXPECT_NEAR(unscaled, 0.5f, 1e-4f);
    EXPECT_EQ(calls, 1);
    engine::Time::SetTimeScale(1.0f);
    // Game time starts from nothing here, so the scaled tween is at 0.25 and the scaled call falls
    // due. A total of 2 also shows that the unscaled call did not repeat.
    frames.Step(0.25f);
    EXPECT_NEAR(scaled, 0.25f, 1e-4f);
    EXPECT_EQ(calls, 2);
}

TEST_F(TweenTest, DestroyedTargetStopsTheTweenWithoutTouchingIt) {
    engine::Transform* n = MakeNode();
    engine::Ref<engine::GameObject> go(n->gameObject());
    int completes = 0, kills = 0;
    Tweener t =
        Tween::DOLocalMove(n, {10, 0, 0}, 1.0f)->OnComplete([&] { ++completes; })->OnKill([&] { ++kills; });
    frames.Step(0.5f);
    // Destroy takes effect at the end of a frame, so the object still exists until the next step
    // is over. The pointer n must not be used after that.
    engine::Destroy(go.get());
    frames.Step(0.1f);  // freed at this frame's end
    EXPECT_FALSE(go);
    frames.Step(0.1f);
    EXPECT_FALSE(t.IsActive());
    // Losing its target counts as a kill, not a completion: OnKill runs once and OnComplete not at
    // all.
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 1);
    // The handle stays safe to use.
    t->SetEase(Ease::Linear)->Kill(true);
    EXPECT_EQ(Tween::TotalActiveTweens(), 0);
}

TEST_F(TweenTest, LinkedTweenDiesWithItsObject) {
    auto* holder = engine::GameObject::Create("holder");
    float v = 0.0f;
    // The tween writes to a local and has no connection with holder other than this link.
    Tweener t = Tween::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f)->SetLink(holder);
    frames.Step(0.1f);
    engine::DestroyImmediate(holder);
    // Taken after the destruction and before the tick that notices it; that tick must end the
    // tween without one more write.
    float before = v;
    frames.Step(0.1f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FLOAT_EQ(v, before);
}

TEST_F(TweenTest, KillByTargetWithAndWithoutCompletion) {
    engine::Transform* a = MakeNode("a");
    engine::Transform* b = MakeNode("b");
    int aCompletes = 0, bCompletes = 0;
    Tween::DOLocalMove(a, {10, 0, 0}, 1.0f)->OnComplete([&] { ++aCompletes; });
    Tween::DOScale(a, 2.0f, 1.0f)->OnComplete([&] { ++aCompletes; });
    Tween::DOLocalMove(b, {10, 0, 0}, 1.0f)->OnComplete([&] { ++bCompletes; });
    frames.Step(0.25f);

    // Passing true completes each tween before ending it, so both OnComplete callbacks run and
    // position and scale jump to their ends. The result counts the tweens ended.
    EXPECT_EQ(Tween::Kill(a, true), 2);
    EXPECT_EQ(aCompletes, 2);
    EXPECT_EQ(a->localPosition(), Vector3(10, 0, 0));
    EXPECT_EQ(a->localScale(), Vector3(2, 2, 2));
    EXPECT_TRUE(Tween::IsTweening(b));

    Vector3 bAt = b->localPosition();
    EXPECT_EQ(Tween::Kill(b), 1);
    frames.Step(0.25f);
    EXPECT_EQ(b->localPosition(), bAt);
    EXPECT_EQ(bCompletes, 0);
    EXPECT_EQ(Tween::Kill(b), 0);
    // The cast picks the overload that takes an object, as Kill also accepts an id. A null object
    // matches nothing and gives 0.
    EXPECT_EQ(Tween::Kill(static_cast<engine::Object*>(nullptr)), 0);
}

TEST_F(TweenTest, ControlPauseRestartCompleteGoto) {
    float v = 0.0f;
    // Auto-kill is off so that the tween outlives its completion and can be restarted; the id lets
    // Play and Kill below find it without the handle.
    Tweener t = Tween::To([&] { return v; }, [&](float x) { v = x; }, 10.0f, 1.0f)
                    ->SetEase(Ease::Linear)
                    ->SetAutoKill(false)
                    ->SetId("bar");
    frames.Step(0.2f);
    t->Pause();
    EXPECT_FALSE(t.IsPlaying());
    frames.Step(0.5f);
    EXPECT_NEAR(v, 2.0f, 1e-4f);
    EXPECT_EQ(Tween::Play("bar"), 1);
    // The half second spent paused does not count: 0.2 + 0.3 s of play gives 5.
    frames.Step(0.3f);
    EXPECT_NEAR(v, 5.0f, 1e-4f);

    t->Goto(0.9f);
    EXPECT_NEAR(v, 9.0f, 1e-4f);
    EXPECT_FALSE(t.IsPlaying());  // Goto without andPlay pauses

    int completes = 0;
    t->OnComplete([&] { ++completes; });
    // The tween is still paused from Goto; Complete moves it to the end all the same and runs
    // OnComplete.
    t->Complete();
    EXPECT_FLOAT_EQ(v, 10.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(t.IsActive());  // auto-kill is off
    EXPECT_TRUE(t.IsComplete());

    // Rewinds at once and plays again, even from the completed state.
    t->Restart();
    EXPECT_FLOAT_EQ(v, 0.0f);
    frames.Step(0.5f);
    EXPECT_NEAR(v, 5.0f, 1e-4f);
    EXPECT_FLOAT_EQ(t.Duration(), 1.0f);
    EXPECT_EQ(Tween::Kill("bar"), 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, CompleteAndKillIgnoreEndlessLoopsEnd) {
    float v = 0.0f;
    int completes = 0;
    Tweener t = Tween::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f)
                    ->SetLoops(-1, LoopType::Yoyo)
                    ->OnComplete([&] { ++completes; });
    frames.Step(0.3f);
    // An endless loop has no end to jump to, so Complete leaves it playing. Kill with true still
    // ends it, but without OnComplete.
    t->Complete();
    EXPECT_TRUE(t.IsPlaying());
    t->Kill(true);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(completes, 0);
    EXPECT_TRUE(std::isinf(Tweener().Duration()) == false);
}

TEST_F(TweenTest, CallbacksMayKillAndMakeTweens) {
    float v = 0.0f, w = 0.0f;
    // Declared before it is assigned so that the callback, which refers to it, sees the finished
    // handle when it runs.
    Tweener first;
    first = Tween::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.1f)->OnComplete([&] {
        first.Kill();  // already ending: nothing happens
        // Nested by-reference captures reach the test's own w, so this tween can outlive the
        // callback that made it.
        Tween::To([&] { return w; }, [&](float x) { w = x; }, 1.0f, 0.1f)->SetEase(Ease::Linear);
    });
    Tweener selfKill;
    // The empty setter keeps this tween from disturbing w, which the last check reads.
    selfKill = Tween::To([&] { return w; }, [](float) {}, 1.0f, 1.0f)->OnUpdate([&] { selfKill.Kill(); });
    frames.Step(0.1f);
    EXPECT_FALSE(selfKill.IsActive());
    EXPECT_FLOAT_EQ(w, 0.0f);  // made during the frame: first update in the next
    // Half of the new tween's 0.1 s, which shows that it had used none of the frame it was made
    // in.
    frames.Step(0.05f);
    EXPECT_NEAR(w, 0.5f, 1e-4f);
}

TEST_F(TweenTest, ThrowingCallbackIsLoggedAndTheTweenGoesOn) {
    float v = 0.0f;
    Tween::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.2f)->OnUpdate([] {
        throw std::runtime_error("boom");
    });
    // The callback throws on its updates, yet the value must still reach its end at 0.2 s. The
    // fixture collects messages other than plain logs, so the exception's text can be looked up
    // there.
    frames.StepFrames(3, 0.1f);
    EXPECT_FLOAT_EQ(v, 1.0f);
    ASSERT_FALSE(warnings.empty());
    EXPECT_NE(warnings[0].find("boom"), std::string::npos);
}

TEST_F(TweenTest, ThrowingSetterEndsOnlyItsTween) {
    float v = 0.0f;
    // Made before good, so an exception that escaped this tween's update could cost the other its
    // step. The 0.75 below needs both of good's steps.
    Tweener bad =
        Tween::To([] { return 0.0f; }, [](float) { throw std::runtime_error("setter"); }, 1.0f, 1.0f);
    Tweener good = Tween::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f)->SetEase(Ease::Linear);
    frames.Step(0.5f);
    frames.Step(0.25f);
    EXPECT_FALSE(bad.IsActive());
    EXPECT_NEAR(v, 0.75f, 1e-5f);
    EXPECT_TRUE(good.IsActive());
}

TEST_F(TweenTest, RotationFromEulerAngles) {
    engine::Transform* n = MakeNode();
    // From takes Euler angles although the tween turns a rotation. It starts at 90 and plays back
    // to the 0 held at the call, so 45 is half-way.
    Tween::DOLocalRotate(n, {0, 0, 0}, 1.0f)->From(Vector3(0, 0, 90))->SetEase(Ease::Linear);
    EXPECT_NEAR(n->localEulerAngles().z, 90.0f, 0.01f);
    frames.Step(0.5f);
    EXPECT_NEAR(n->localEulerAngles().z, 45.0f, 0.01f);
}

TEST_F(TweenTest, ShakeAndPunchStayWithinStrengthAndEndAtTheStart) {
    engine::Transform* n = MakeNode();
    n->SetLocalPosition({5, 5, 0});
    // A fixed seed makes the shake, and so the measured distances, the same on each run.
    Tween::SetRandomSeed(7);
    float maxDist = 0.0f;
    Tween::DOShakePosition(n, 1.0f, Vector3(2, 2, 0), 10)->OnUpdate([&] {
        maxDist = std::max(maxDist, (n->localPosition() - Vector3(5, 5, 0)).magnitude());
    });
    engine::Transform* m = MakeNode();
    float maxScale = 1.0f, minScale = 1.0f;
    Tween::DOPunchScale(m, {0.5f, 0.5f, 0.5f}, 1.0f, 6, 0.5f)->OnUpdate([&] {
        maxScale = std::max(maxScale, m->localScale().x);
        minScale = std::min(minScale, m->localScale().x);
    });
    // Runs past the one-second end so that the final checks see the objects at rest; the short
    // frames sample the swings closely enough to catch the peaks.
    frames.StepSeconds(1.1f, 0.02f);
    EXPECT_GT(maxDist, 0.5f);
    // Strength limits each axis to 2, so the farthest point is the diagonal, 2 times the square
    // root of 2, here rounded up a little.
    EXPECT_LE(maxDist, 2.0f * 1.4143f);
    EXPECT_EQ(n->localPosition(), Vector3(5, 5, 0));
    // The punch adds its full 0.5 to the resting scale of 1.
    EXPECT_NEAR(maxScale, 1.5f, 0.05f);
    EXPECT_GT(minScale, 0.7f);  // elasticity 0.5 swings back at most half as far
    EXPECT_LT(minScale, 1.0f);
    EXPECT_EQ(m->localScale(), Vector3(1, 1, 1));
    EXPECT_FALSE(Tween::DOShakePosition(n, 0.0f).IsActive());  // a shake needs a duration
}

TEST_F(TweenTest, BadDurationsPlayAsNone) {
    // A negative, a NaN and a zero duration must all end in the first frame with the end value and
    // one completion. Ending there also means that no later round calls a setter that refers to
    // this round's v.
    for (float d : {-1.0f, std::nanf(""), 0.0f}) {
        float v = 0.0f;
        int completes = 0;
        Tween::To([&] { return v; }, [&](float x) { v = x; }, 5.0f, d)->OnComplete([&] { ++completes; });
        frames.Step(0.1f);
        EXPECT_FLOAT_EQ(v, 5.0f) << d;
        EXPECT_EQ(completes, 1) << d;
    }
    float w = 0.0f;
    int calls = 0;
    Tween::Sequence()
        ->InsertCallback(std::nanf(""), [&] { ++calls; })
        ->Append(Tween::To([&] { return w; }, [&](float x) { w = x; }, 10.0f, 0.1f));
    frames.Step(0.2f);
    EXPECT_FLOAT_EQ(w, 10.0f);
    EXPECT_EQ(calls, 1);  // placed at 0
}

TEST_F(TweenTest, NullTargetsGiveInactiveHandles) {
    Tweener t = Tween::DOScale(nullptr, 1.0f, 1.0f);
    EXPECT_FALSE(t.IsActive());
    // Calls chained on an inactive handle do nothing and return a handle that can be chained
    // further, so callers need no null check.
    t->SetEase(Ease::OutBack)->OnComplete([] {})->Kill();
    EXPECT_EQ(Tween::TotalActiveTweens(), 0);
}

TEST_F(TweenTest, CapacityGrowsWithAWarning) {
    Tween::SetTweensCapacity(3, 1);
    float v = 0.0f;
    std::vector<Tweener> ts;
    for (int i = 0; i < 3; ++i)
        ts.push_back(Tween::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f));
    EXPECT_TRUE(warnings.empty());
    // The fourth tween exceeds the capacity of three: it is still made, the capacity doubles to 6
    // and one warning is logged.
    ts.push_back(Tween::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("capacity"), std::string::npos);
    EXPECT_EQ(engine::detail::TweenManager::Instance().tweenerCapacity(), 6);
    // Growing must not invalidate handles given out before it.
    for (auto& t : ts) EXPECT_TRUE(t.IsActive());
    frames.Step(1.0f);
    EXPECT_EQ(Tween::TotalActiveTweens(), 0);
}

// An empty component, there because coroutines are started on one.
struct Host : engine::Behaviour {};

// The handle is taken by value, so the coroutine keeps its own copy while suspended. The log is a
// reference and must outlive the routine.
engine::Routine AwaitTween(Tweener t, std::vector<std::string>& log) {
    log.push_back("before");
    co_await engine::Wait::For(t);
    log.push_back("after " + std::to_string(engine::Time::frameCount()));
}

TEST_F(TweenTest, RoutineAwaitsCompletionOrKill) {
    auto* host = engine::GameObject::Create("host")->AddComponent<Host>();
    float v = 0.0f;
    std::vector<std::string> log;
    Tweener t = Tween::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.25f);
    host->StartCoroutine(AwaitTween(t, log));
    // 0.2 s of the 0.25 s have passed, so the routine is still waiting.
    frames.StepFrames(2, 0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"before"}));
    frames.StepFrames(2, 0.1f);  // completes in frame 3, seen by the routine in frame 4
    EXPECT_EQ(log, (std::vector<std::string>{"before", "after 4"}));

    std::vector<std::string> log2;
    Tweener endless = Tween::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.25f)->SetLoops(-1);
    host->StartCoroutine(AwaitTween(endless, log2));
    // 0.3 s goes past the end of the first 0.25 s run: finishing one loop does not release the
    // waiting routine, and a kill does.
    frames.StepFrames(3, 0.1f);
    EXPECT_EQ(log2.size(), 1u);
    endless.Kill();
    // The kill itself does not resume the routine; it goes on in the next frame.
    frames.Step(0.1f);
    EXPECT_EQ(log2.size(), 2u);
}

}  // namespace
