/*
 * Drives the button components and two small UI animations through direct pointer calls, Press()
 * and stepped frames, then checks scales, sprites, alpha, callbacks and the recorded sounds. In
 * most tests an engine Button goes on the object first and the component under test after it;
 * ButtonEx and ButtonEx2 are Buttons themselves. Nothing moves on its own: timers and animations
 * advance when the fixture's `frames` is stepped. The toggle and CustomBtn tests step one frame
 * before the first Press(), because the click handler is attached in Start.
 */
#include <gtest/gtest.h>

#include "PanelTestSupport.h"
#include "engine/ui/Sprite.h"
#include "framework/EventName.h"
#include "framework/ui/ButtonClick.h"
#include "framework/ui/ButtonEx.h"
#include "framework/ui/CloseBtnAnim.h"
#include "framework/ui/CountAnim.h"
#include "framework/ui/CustomBtn.h"
#include "framework/ui/ToggleBtn.h"

namespace {

using engine::Vector3;
using engine::Vector4;
using paneltest::PanelTest;

class ButtonsTest : public PanelTest {
protected:
    // The 200 x 100 size matters to the callers: the raycast padding and fit width that
    // ButtonClick is expected to produce are fractions of it, so changing it changes those
    // expected numbers.
    engine::GameObject* MakeButtonObject(const char* name = "Btn") {
        auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name, canvasRect);
        static_cast<engine::RectTransform*>(go->transform())->SetSizeDelta({200, 100});
        go->AddComponent<engine::Image>();
        return go;
    }
    // One default event serves all the pointer calls here. No test fills in a position, so none of
    // the results may depend on where the pointer is.
    engine::PointerEventData e;
};

// The long press time is 0.3 s, so holding for 0.2 s must not fire and holding for 0.35 s must.
// The case that is not interactable is held longest, 0.5 s, to show that the flag and not the time
// keeps it quiet.
TEST_F(ButtonsTest, ButtonClickShrinksWhilePressedAndFiresTheLongPressAfterItsTime) {
    struct Case {
        const char* what;
        bool interactable;
        float holdSeconds;
        bool longPress;
    };
    const Case cases[] = {
        {"released early", true, 0.2f, false},
        {"held", true, 0.35f, true},
        {"not interactable", false, 0.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* go = MakeButtonObject();
        auto* btn = go->AddComponent<engine::Button>();
        // Four different values, so that a restore which mixes up the sides would fail the
        // comparison after release.
        btn->image()->SetRaycastPadding(Vector4(1, 2, 3, 4));
        auto* click = go->AddComponent<tessavel::ButtonClick>();
        // The flag changes after ButtonClick was added, so the press has to go by the button's
        // current state.
        btn->SetInteractable(c.interactable);
        std::vector<std::string> seen;
        // The action holds references to locals of this iteration, and its expectations run inside
        // the frame step that reaches the long press time.
        click->SetLongPressAction(
            [&] {
                // PointerUp has restored the rest state before the action runs.
                EXPECT_EQ(go->transform()->localScale(), Vector3(1, 1, 1));
                EXPECT_EQ(btn->image()->raycastPadding(), Vector4(1, 2, 3, 4));
                seen.push_back("long");
            },
            0.3f);
        click->OnPointerDown(e);
        if (c.interactable) {
            EXPECT_NEAR(go->transform()->localScale().x, 0.9f, 1e-6f);
            // 20 and 10 are a tenth of the 200 x 100 size, matching the 0.9 scale: the first and
            // third sides drop by 20, the second and fourth by 10. With the padding set above this
            // gives (-19, -8, -17, -6).
            EXPECT_EQ(btn->image()->raycastPadding(), Vector4(1 - 20, 2 - 10, 3 - 20, 4 - 10));
        } else {
            EXPECT_EQ(go->transform()->localScale(), Vector3(1, 1, 1));
        }
        frames.StepSeconds(c.holdSeconds, 0.01f);
        // In the held case the test sends no pointer up. The long press has to do the release
        // itself, and the final scale check relies on that.
        if (!c.longPress) click->OnPointerUp(e);
        // For the early release this brings the total to 0.7 s since the press, well past 0.3 s,
        // so a timer that survived the pointer up would show as an entry in `seen`. For the held
        // case it shows that the action does not repeat.
        frames.StepSeconds(0.5f, 0.01f);
        EXPECT_EQ(seen.size(), c.longPress ? 1u : 0u);
        EXPECT_EQ(go->transform()->localScale(), Vector3(1, 1, 1));
        // Removed before the loop goes on, because the long press action refers to `seen`, `btn`
        // and `go` of this pass.
        engine::DestroyImmediate(go);
    }
}

TEST_F(ButtonsTest, ButtonClickSendsTheFitWidthToTheBars) {
    std::vector<float> widths;
    auto handler = tessavel::EventManager::ValueHandler<tessavel::ClickFitData>::From(
        [&](const tessavel::ClickFitData& d) { widths.push_back(d.Width); });
    // The handler refers to the local `widths` and is not unregistered here; the fixture's
    // ResetSingletons destroys the EventManager after the test.
    tessavel::EventManager::Instance().RegisterEvent(tessavel::EventName::UpdateClickFit, handler);
    auto* go = MakeButtonObject();
    go->AddComponent<engine::Button>();
    auto* click = go->AddComponent<tessavel::ButtonClick>();
    click->SetSendFit(true);
    click->OnPointerDown(e);
    click->OnPointerUp(e);
    // The press sends 10 and the release takes it back with 0. 10 is what each side of a 200 wide
    // button loses at scale 0.9: (200 - 180) / 2.
    EXPECT_EQ(widths, (std::vector<float>{10.0f, 0.0f}));
}

// Two presses on the same component: the first is released before the long press time, the second
// is held past it. A long press takes the place of the touch up, so the second press ends with
// "long" and no "up".
TEST_F(ButtonsTest, ButtonClickEventReportsTouchesAndALongPressWithoutTouchUp) {
    auto* go = MakeButtonObject();
    go->AddComponent<engine::Button>();
    auto* events = go->AddComponent<tessavel::ButtonClickEvent>();
    std::vector<std::string> seen;
    events->SetTouchDownAction([&] { seen.push_back("down"); });
    events->SetTouchUpAction([&] { seen.push_back("up"); });
    events->SetLongPressAction([&] { seen.push_back("long"); }, 0.3f);
    events->OnPointerDown(e);
    frames.StepSeconds(0.2f, 0.01f);
    events->OnPointerUp(e);
    // 0.2 s and 0.3 s together pass the long press time, so the missing "long" proves that the
    // pointer up cancelled it.
    frames.StepSeconds(0.3f, 0.01f);
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up"}));
    seen.clear();
    events->OnPointerDown(e);
    // The time counts from the second press; 0.32 s is just past the 0.3 s limit.
    frames.StepSeconds(0.32f, 0.01f);
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "long"}));
}

// An animator stand-in: ButtonEx leaves the scale of animated buttons alone.
class FakeAnimator : public engine::Behaviour, public engine::IAnimationTriggerTarget {
public:
    void SetTrigger(std::string_view) override {}
    void ResetTrigger(std::string_view) override {}
};

// `pressed` is a factor on the resting scale, not an absolute scale. The two variants react to
// opposite settings: ButtonEx shrinks with ColorTint and stays put with None, while ButtonEx2
// shrinks with None and stays put with ColorTint.
TEST_F(ButtonsTest, PressScalesOfTheButtonVariants) {
    struct Case {
        const char* what;
        bool ex2, animator;
        engine::Selectable::Transition transition;
        float pressed;
    };
    const Case cases[] = {
        {"ButtonEx tinted", false, false, engine::Selectable::Transition::ColorTint, 0.85f},
        {"ButtonEx without transition", false, false, engine::Selectable::Transition::None, 1.0f},
        {"ButtonEx animated", false, true, engine::Selectable::Transition::ColorTint, 1.0f},
        {"ButtonEx2 without transition", true, false, engine::Selectable::Transition::None, 0.9f},
        {"ButtonEx2 tinted", true, false, engine::Selectable::Transition::ColorTint, 1.0f},
    };
    for (const Case& c : cases) {
        auto* go = MakeButtonObject();
        // A resting scale other than 1 tells a relative shrink from an absolute one: a tinted
        // ButtonEx must reach 2 * 0.85 = 1.7, and the release must return to 2, not to 1.
        go->transform()->SetLocalScale({2, 2, 1});
        // Added before the button, so the animator is already there whether the button looks for
        // it when it is added or when it is pressed.
        if (c.animator) go->AddComponent<FakeAnimator>();
        engine::Button* btn = c.ex2 ? static_cast<engine::Button*>(go->AddComponent<tessavel::ButtonEx2>())
                                    : go->AddComponent<tessavel::ButtonEx>();
        btn->SetTransition(c.transition);
        btn->OnPointerDown(e);
        EXPECT_NEAR(go->transform()->localScale().x, 2 * c.pressed, 1e-5f) << c.what;
        btn->OnPointerUp(e);
        EXPECT_EQ(go->transform()->localScale(), Vector3(2, 2, 1)) << c.what;
        engine::DestroyImmediate(go);
    }
}

// The second function passed to SetCallback can veto a click. While it returns false, a press
// leaves the state, the sprite and the callback untouched, though the click still sounds.
TEST_F(ButtonsTest, ToggleBtnVetoKeepsStateSpriteAndCallbacks) {
    auto* go = MakeButtonObject();
    auto* btn = go->AddComponent<engine::Button>();
    // Sprites without a texture are enough, since only their addresses are compared. `on` and
    // `off` own them and live until the end of the test; the toggle is handed raw pointers.
    auto on = engine::Sprite::Create(nullptr, {0, 0, 1, 1});
    auto off = engine::Sprite::Create(nullptr, {0, 0, 1, 1});
    auto* toggle = go->AddComponent<tessavel::ToggleBtn>();
    toggle->SetSprites(on.get(), off.get());
    bool allow = false;
    std::vector<std::pair<bool, int>> calls;
    // `allow` is captured by reference, so the test can lift the veto later without setting the
    // callback again. The 7 travels as std::any and must come back as an int, or any_cast throws.
    toggle->SetCallback(
        [&](bool state, const std::any& data) { calls.emplace_back(state, std::any_cast<int>(data)); },
        [&](bool) { return allow; }, 7);
    frames.Step();  // Start attaches the click handler and shows the state
    EXPECT_EQ(go->GetComponent<engine::Image>()->sprite(), off.get());
    btn->Press();
    EXPECT_FALSE(toggle->IsSelected());
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(go->GetComponent<engine::Image>()->sprite(), off.get());
    allow = true;
    btn->Press();
    EXPECT_TRUE(toggle->IsSelected());
    EXPECT_EQ(calls, (std::vector<std::pair<bool, int>>{{true, 7}}));
    EXPECT_EQ(toggle->GetShowSprite(), on.get());
    EXPECT_EQ(sounds.size(), 2u);  // each click sounds, vetoed or not
    // The second argument set to false keeps the callback silent: the sprite changes back, but the
    // count of calls stays at 1.
    toggle->SetSelected(false, false);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(go->GetComponent<engine::Image>()->sprite(), off.get());
}

// The callback gets the new state and a flag. A click always passes true for the flag, while
// SetSelected hands on its own second argument. Unlike in ToggleBtn, false there does not silence
// the callback; it arrives as {false, false}.
TEST_F(ButtonsTest, ToggleBtn2ReportsClicksAsModifiedAndSetSelectedAsAsked) {
    auto* go = MakeButtonObject();
    auto* btn = go->AddComponent<engine::Button>();
    auto* front = MakeButtonObject("Front")->GetComponent<engine::Image>();
    auto* back = MakeButtonObject("Back")->GetComponent<engine::Image>();
    auto* toggle = go->AddComponent<tessavel::ToggleBtn2>();
    toggle->SetImages(go->GetComponent<engine::Image>(), front, back);
    std::vector<std::pair<bool, bool>> calls;
    // The last argument is the starting state. It shows on the images at once, before any frame
    // runs, and makes no call: the list checked below begins with the press.
    toggle->SetCallback([&](bool s, bool m) { calls.emplace_back(s, m); }, nullptr, false);
    EXPECT_FALSE(front->gameObject()->activeSelf());
    EXPECT_TRUE(back->gameObject()->activeSelf());
    frames.Step();
    btn->Press();
    toggle->SetSelected(false, false);
    toggle->SetSelected(true, true);
    EXPECT_EQ(calls, (std::vector<std::pair<bool, bool>>{{true, true}, {false, false}, {true, true}}));
    EXPECT_TRUE(front->gameObject()->activeSelf());
    EXPECT_FALSE(back->gameObject()->activeSelf());

    auto* one = MakeButtonObject("One");
    auto* oneBtn = one->AddComponent<engine::Button>();
    auto* toggle1 = one->AddComponent<tessavel::ToggleBtn1>();
    std::vector<bool> states;
    // This toggle starts selected, so one press must report false. The single entry also shows
    // that setting the start state is not reported.
    toggle1->SetCallback([&](bool s) { states.push_back(s); }, true);
    frames.Step();
    oneBtn->Press();
    EXPECT_EQ(states, std::vector<bool>{false});
    engine::DestroyImmediate(one);
}

TEST_F(ButtonsTest, CustomBtnRunsItsCallbackAndDropsTheTintWhenDisabled) {
    auto* go = MakeButtonObject();
    auto* btn = go->AddComponent<engine::Button>();
    auto* custom = go->AddComponent<tessavel::CustomBtn>();
    int clicks = 0;
    custom->SetCallback([&] { ++clicks; });
    frames.Step();
    btn->Press();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(sounds.size(), 1u);
    // Disabling also switches the transition to None, so the button shows no disabled tint, and
    // presses no longer reach the callback. Enabling brings ColorTint back.
    custom->SetInteractable(false);
    EXPECT_EQ(btn->transition(), engine::Selectable::Transition::None);
    btn->Press();
    EXPECT_EQ(clicks, 1);
    custom->SetInteractable(true);
    EXPECT_EQ(btn->transition(), engine::Selectable::Transition::ColorTint);
}

TEST_F(ButtonsTest, CloseBtnAnimShowsTheButtonLate) {
    auto* go = MakeButtonObject();
    go->AddComponent<tessavel::CloseBtnAnim>();
    auto* group = go->GetComponent<engine::CanvasGroup>();
    // MakeButtonObject adds no CanvasGroup, so CloseBtnAnim has to add it, and has to do so before
    // the first frame, with alpha 0.
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    frames.StepSeconds(0.65f, 0.01f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    // The alpha must still be 0 after 0.65 s and must have reached 1 by 1.25 s. Nothing is checked
    // between the two, so the curve of the fade is free.
    frames.StepSeconds(0.6f, 0.01f);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
}

// At 1/60 s a frame, a show time of 0.5 s is 30 frames; the limit of 31 leaves one for rounding. A
// distance of 3 would need less than one step a frame, but each frame must move by at least 1, so
// it ends within 3 frames.
TEST_F(ButtonsTest, CountAnimReachesItsTargetInItsShowTime) {
    struct Case {
        int from, to;
        float showTime;
        int maxFrames;  // frames of 1/60 s it may take
    };
    const Case cases[] = {
        {0, 100, 0.5f, 31},
        {100, 0, 0.5f, 31},
        {0, 3, 0.5f, 3},     // at least one per frame
        {5, 5000, 0.0f, 0},  // no show time: at once
    };
    for (const Case& c : cases) {
        auto* go = engine::GameObject::Create("Count");
        auto* count = go->AddComponent<tessavel::CountAnim>();
        // The show time is set before the target, because with a show time of 0 the count must be
        // at its target when SetTarget returns: the loop below is then never entered and 0 frames
        // are taken.
        count->SetShowTime(c.showTime);
        count->SetStartCount(c.from);
        count->SetTarget(c.to);
        int framesTaken = 0;
        int previous = c.from;
        // The cap of 200 frames ends the loop if the count stalls, so that the test fails instead
        // of hanging.
        while (count->currentCount() != c.to && framesTaken < 200) {
            frames.Step(1.0f / 60.0f);
            ++framesTaken;
            int now = count->currentCount();
            // Each frame must change the number, and the checks below keep it from passing the
            // target in either direction.
            EXPECT_NE(now, previous);
            if (c.to > c.from)
                EXPECT_LE(now, c.to);
            else
                EXPECT_GE(now, c.to);
            previous = now;
        }
        EXPECT_EQ(count->currentCount(), c.to);
        EXPECT_LE(framesTaken, c.maxFrames) << c.from << " to " << c.to;
        engine::DestroyImmediate(go);
    }
}

}  // namespace
