/*
 * Opens and closes real panels through the UI manager in fixed small frames, and checks how long
 * each style's effect takes and what scale, position, rotation and alpha it leaves. A test
 * registers a template, shows it with animation, then steps frames until the completion callback
 * sets a local flag; removal is followed the same way. The later tests cover the edges: the
 * factory's choice of effect, panels with no content node, the event sent in mid-effect, the
 * overshoot, and a panel destroyed before its effect ends.
 */
#include "framework/ui/UIEffect.h"

#include <gtest/gtest.h>

#include <cmath>

#include "PanelTestSupport.h"
#include "engine/render/Screen.h"
#include "framework/EventName.h"

namespace {

using engine::Vector3;
using paneltest::PanelShape;
using paneltest::PanelTest;
using paneltest::RegisterPanel;
using paneltest::TestPanel;
using tessavel::UIManager;
using tessavel::UIStyle;

// At 10 ms a frame the shortest timed effect, 0.2 s, spans about 20 frames, and the 0.03 s
// tolerance on durations allows three frames of drift.
constexpr float kDt = 0.01f;

class UIEffectTest : public PanelTest {
protected:
    // The callback keeps the raw `done` pointer, so the flag has to outlive the effect. The cast
    // is unchecked and relies on RegisterPanel's template producing a TestPanel. An effect with no
    // duration sets the flag before this returns.
    TestPanel* Open(const std::string& name, PanelShape shape, bool* done) {
        RegisterPanel(name, shape);
        return static_cast<TestPanel*>(UIManager::Instance().ShowPanel(
            name, [done] { *done = true; }, true));
    }
    // Seconds stepped until `done`, or -1 after 2 s.
    float SecondsUntil(const bool& done) {
        // The flag is tested before each step, so an effect that finished inside the opening call
        // gives 0 and one that finishes in the 50th step gives 0.5. The -1 of a timeout is outside
        // the tolerance of each expected duration, so the comparison fails rather than the loop
        // hanging.
        for (int i = 0; i <= 200; ++i) {
            if (done) return static_cast<float>(i) * kDt;
            frames.Step(kDt);
        }
        return -1.0f;
    }
    static engine::Transform* Content(TestPanel* p) { return p->transform()->Find("AnimiNode"); }
    static engine::CanvasGroup* BackdropGroup(TestPanel* p) {
        return p->transform()->Find("FadeBg")->gameObject()->GetComponent<engine::CanvasGroup>();
    }
};

TEST_F(UIEffectTest, EachStyleTakesItsTimeAndEndsInItsState) {
    struct Case {
        UIStyle style;
        float show, hide;  // seconds to onComplete
        float shownScale;  // the content's scale once shown
        float shownY;      // the content's local y once shown
        float hiddenScale;
    };
    // Popup leaves by sliding down one screen height from its resting y of 40: with a height of
    // 1000 it would end at -960.
    const float drop = static_cast<float>(engine::Screen::height());
    // RightIn has the same numbers as None because the factory gives both the same effect.
    // ScaleForAreaComplete is the one style that rests away from scale 1: it stays at 1.2 and
    // shrinks to 0.2, not to 0.
    const Case cases[] = {
        {UIStyle::None, 0.0f, 0.0f, 1.0f, 40.0f, 1.0f},
        {UIStyle::RightIn, 0.0f, 0.0f, 1.0f, 40.0f, 1.0f},
        {UIStyle::Fade, 0.5f, 0.5f, 1.0f, 40.0f, 1.0f},
        {UIStyle::Popup, 0.4f, 0.3f, 1.0f, 40.0f, 1.0f},
        {UIStyle::Scale, 0.5f, 0.2f, 1.0f, 40.0f, 0.0f},
        {UIStyle::ScaleForAreaComplete, 0.6f, 0.2f, 1.2f, 40.0f, 0.2f},
        {UIStyle::DailyScale, 0.2f, 0.3f, 1.0f, 40.0f, 1.0f},
    };
    int n = 0;
    for (const Case& c : cases) {
        std::string name = "P" + std::to_string(n++);
        SCOPED_TRACE(name + " style " + std::to_string(static_cast<int>(c.style)));
        bool shown = false;
        TestPanel* p = Open(name, {c.style, c.style}, &shown);
        // A style without duration has already completed inside Open, so IsAnim must be down again
        // by now; a timed one must still hold it up.
        EXPECT_EQ(p->IsAnim, c.show > 0.0f);
        EXPECT_NEAR(SecondsUntil(shown), c.show, 0.03f);
        EXPECT_FALSE(p->IsAnim);
        EXPECT_NEAR(Content(p)->localScale().x, c.shownScale, 1e-4f);
        EXPECT_NEAR(Content(p)->localPosition().y, c.shownY, 1e-3f);
        EXPECT_LT(engine::Quaternion::Angle(Content(p)->localRotation(), engine::Quaternion::identity()),
                  0.01f);
        if (c.style == UIStyle::Fade) {
            EXPECT_FLOAT_EQ(p->GetComponent<engine::CanvasGroup>()->alpha(), 1.0f);
        }

        // The state is read when the effect ends: the panel is destroyed in that frame.
        bool hidden = false;
        // The starting values of scale and alpha lie outside what an effect can end in, so a
        // callback that did not run cannot pass for a finished one.
        float endScale = -1, endY = 0, endAlpha = -1;
        engine::Ref<engine::Transform> content(Content(p));
        engine::Ref<engine::CanvasGroup> group(p->GetComponent<engine::CanvasGroup>());
        UIManager::Instance().RemovePanel(
            name,
            [&] {
                hidden = true;
                endScale = content->localScale().x;
                endY = content->localPosition().y;
                endAlpha = group->alpha();
            },
            true);
        EXPECT_NEAR(SecondsUntil(hidden), c.hide, 0.03f);
        // Popup closes by moving, so its end position is compared; the other styles are judged by
        // their scale.
        if (c.style == UIStyle::Popup) {
            EXPECT_NEAR(endY, 40.0f - drop, 1e-2f);
        } else {
            EXPECT_NEAR(endScale, c.hiddenScale, 1e-4f);
        }
        if (c.style == UIStyle::Fade) {
            EXPECT_FLOAT_EQ(endAlpha, 0.0f);
        }
        frames.Step(kDt);
    }
}

TEST_F(UIEffectTest, TheFactoryMakesOneComponentPerStyle) {
    RegisterPanel("Host");
    auto* panel = UIManager::Instance().ShowPanel("Host", {}, false);
    struct Case {
        UIStyle style;
        // A lambda without captures converts to this plain function pointer, which lets the table
        // hold a different type test in each row.
        bool (*is)(tessavel::IUIEffect*);
    };
    const Case cases[] = {
        {UIStyle::None,
         [](tessavel::IUIEffect* e) { return dynamic_cast<tessavel::UIEffectNone*>(e) != nullptr; }},
        {UIStyle::Fade,
         [](tessavel::IUIEffect* e) { return dynamic_cast<tessavel::UIEffectFade*>(e) != nullptr; }},
        {UIStyle::Popup,
         [](tessavel::IUIEffect* e) { return dynamic_cast<tessavel::UIEffectPopup*>(e) != nullptr; }},
        {UIStyle::RightIn,
         [](tessavel::IUIEffect* e) { return dynamic_cast<tessavel::UIEffectNone*>(e) != nullptr; }},
        {UIStyle::Scale,
         [](tessavel::IUIEffect* e) { return dynamic_cast<tessavel::UIEffectScale*>(e) != nullptr; }},
        {UIStyle::ScaleForAreaComplete,
         [](tessavel::IUIEffect* e) {
             return dynamic_cast<tessavel::UIEffectScaleForAreaComplete*>(e) != nullptr;
         }},
        {UIStyle::DailyScale,
         [](tessavel::IUIEffect* e) { return dynamic_cast<tessavel::UIEffectDailyScale*>(e) != nullptr; }},
        {static_cast<UIStyle>(99),
         [](tessavel::IUIEffect* e) { return dynamic_cast<tessavel::UIEffectNone*>(e) != nullptr; }},
    };
    // The out-of-range style 99 must fall back to UIEffectNone. Each call adds a new component
    // even if one of that type is there already, so the eight rows on top of the two from entering
    // give ten.
    for (const Case& c : cases) EXPECT_TRUE(c.is(tessavel::UIEffectFactory::GetUIEffect(panel, c.style)));
    // Two effects were made at the enter (None and None), one more per call.
    EXPECT_EQ(panel->gameObject()->GetComponents<tessavel::UIEffectBase>().size(), 2u + std::size(cases));
}

TEST_F(UIEffectTest, WithoutContentTheScaleStylesCompleteAtOnceWhileTheBackdropFades) {
    for (UIStyle style : {UIStyle::Scale, UIStyle::ScaleForAreaComplete, UIStyle::DailyScale}) {
        std::string name = "NoContent" + std::to_string(static_cast<int>(style));
        bool shown = false;
        // The third field, false, leaves out the content node that these styles scale. With
        // nothing to animate, completion comes inside the call, although the backdrop starts at
        // alpha 0 and needs further frames to reach 1. Completion therefore does not mean that the
        // backdrop is opaque.
        PanelShape shape{style, style, false};
        TestPanel* p = Open(name, shape, &shown);
        EXPECT_TRUE(shown);
        EXPECT_FALSE(p->IsAnim);
        EXPECT_FLOAT_EQ(BackdropGroup(p)->alpha(), 0.0f);
        frames.StepFrames(60, kDt);
        EXPECT_FLOAT_EQ(BackdropGroup(p)->alpha(), 1.0f);
        bool hidden = false;
        UIManager::Instance().RemovePanel(
            name, [&] { hidden = true; }, true);
        EXPECT_TRUE(hidden);
    }
}

TEST_F(UIEffectTest, PopupWithoutContentMovesTheWholePanel) {
    bool shown = false;
    TestPanel* p = Open("Pop", {UIStyle::Popup, UIStyle::Popup, false}, &shown);
    float startY = 0.0f;  // the panel fills the canvas at its centre
    // Checked before any frame is stepped: the panel must already be moved down when Open returns,
    // or it would show for a moment in its final place.
    EXPECT_NEAR(p->transform()->localPosition().y, startY - static_cast<float>(engine::Screen::height()),
                1e-2f);
    SecondsUntil(shown);
    EXPECT_NEAR(p->transform()->localPosition().y, startY, 1e-3f);
}

TEST_F(UIEffectTest, ScaleFiresWillOpenOnlyWithAContentGroup) {
    std::vector<float> firedAt;
    float now = 0.0f;
    // The handler stamps the event with `now`, which moves on after each step. An event sent in
    // the tenth step is thus recorded as 0.09, which the 0.025 tolerance below absorbs.
    auto handler =
        tessavel::EventManager::Handler::From([&](const tessavel::EventObject&) { firedAt.push_back(now); });
    tessavel::EventManager::Instance().RegisterEvent(tessavel::EventName::UIEffectWillOpen, handler);
    // The panel of the first round stays open during the second, but its single event has already
    // been sent, so an empty list speaks for the panel without a group.
    for (bool group : {true, false}) {
        firedAt.clear();
        now = 0.0f;
        bool shown = false;
        PanelShape shape{UIStyle::Scale, UIStyle::Scale, true, group};
        Open(group ? "WithGroup" : "WithoutGroup", shape, &shown);
        for (int i = 0; i < 60; ++i) {
            frames.Step(kDt);
            now += kDt;
        }
        if (group) {
            ASSERT_EQ(firedAt.size(), 1u);
            EXPECT_NEAR(firedAt[0], 0.1f, 0.025f);
        } else {
            EXPECT_TRUE(firedAt.empty());
        }
    }
}

TEST_F(UIEffectTest, ScaleOvershootsItsTargetByATenthAndSettles) {
    RegisterPanel("Small", {UIStyle::Scale, UIStyle::Scale});
    // Taking the panel with GetPanel and entering it by hand leaves room to set the target scale
    // before the effect starts; ShowPanel would enter it at once.
    auto* p = static_cast<TestPanel*>(UIManager::Instance().GetPanel("Small"));
    p->SetTargetScale(0.9f);
    bool shown = false;
    p->OnEnter([&] { shown = true; }, true, {}, {}, {});
    float peak = 0.0f;
    for (int i = 0; i < 80 && !shown; ++i) {
        frames.Step(kDt);
        peak = std::max(peak, Content(p)->localScale().x);
    }
    EXPECT_TRUE(shown);
    // The overshoot is a tenth of the target, not a fixed 0.1: 0.9 * 1.1 = 0.99, while 0.9 + 0.1 =
    // 1.0 would fall outside the tolerance.
    EXPECT_NEAR(peak, 0.99f, 0.005f);
    EXPECT_NEAR(Content(p)->localScale().x, 0.9f, 1e-4f);
}

TEST_F(UIEffectTest, DestroyingAPanelMidEffectStopsItsSequence) {
    for (UIStyle style : {UIStyle::Scale, UIStyle::ScaleForAreaComplete, UIStyle::DailyScale}) {
        std::string name = "Doomed" + std::to_string(static_cast<int>(style));
        bool shown = false;
        TestPanel* p = Open(name, {style, style}, &shown);
        // Five frames are 0.05 s, less than the shortest of the three openings (0.2 s), so each
        // effect is still running when its panel is destroyed.
        frames.StepFrames(5, kDt);
        engine::Destroy(p->gameObject());
        // A full second outlasts the longest opening, 0.6 s, so a sequence that survived its panel
        // would have called back by now.
        frames.StepFrames(100, kDt);
        EXPECT_FALSE(shown) << name;
        EXPECT_FALSE(UIManager::Instance().CheckPanelIsShow(name));
    }
}

TEST_F(UIEffectTest, DailyScaleHidesTheContentGroupsOnTheWayOut) {
    bool shown = false;
    TestPanel* p = Open("Daily", {UIStyle::DailyScale, UIStyle::DailyScale, true, true}, &shown);
    // Added after the opening has begun, so the closing effect can find this group only by looking
    // again, not from a list made on entering.
    auto* inner = engine::GameObject::CreateWith<engine::RectTransform>("Inner", Content(p));
    auto* innerGroup = inner->AddComponent<engine::CanvasGroup>();
    SecondsUntil(shown);
    auto* contentGroup = Content(p)->gameObject()->GetComponent<engine::CanvasGroup>();
    UIManager::Instance().RemovePanel("Daily", {}, true);
    // Nested groups go to 0 at once, while the content's own group starts from 1 and fades over
    // the following frames.
    EXPECT_FLOAT_EQ(innerGroup->alpha(), 0.0f);
    EXPECT_FLOAT_EQ(contentGroup->alpha(), 1.0f);
    // 0.26 s is late enough for the fade to be over and still short of the 0.3 s close, after
    // which the panel is destroyed and the group could not be read.
    frames.StepFrames(26, kDt);
    EXPECT_NEAR(contentGroup->alpha(), 0.0f, 1e-4f);
}

}  // namespace
