// The home guide under stepped time: every step's spotlight, target, end scale, darkening, holder
// and hand from one table; the texts and move-down checks by step and theme; which steps a touch
// ends; step 15's lift for a tall text; the flipped hand; a step with no guide; and the close
// callback when the panel goes mid-move.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "framework/EventName.h"
#include "framework/testing/GameScript.h"
#include "gameui/guides/GuideTestSupport.h"
#include "gameui/guides/HelpGameForceGuideUIPanel.h"

namespace tessavel::testing {
namespace {

using engine::Vector2;
using engine::Vector3;
using guides::HelpGuideLight;

// Opens the home guide's panel, fires the event that gives it a step and a world position, and
// follows the sequence: touches blocked while a spotlight shrinks into place, then the hand, then
// the text, then touches free again. A panel must be open before a step is fired, because the
// panel shows the step and the helpers read its parts through the fixture's pointer. Tests that go
// through several steps remove the panel after each, so that every round starts from a fresh one.
// The table of texts is checked directly, without a panel.
constexpr Vector2 kTargetScreen{700, 1300};
// The target in the panel's space: the stretched panel's centre is the screen's.
constexpr Vector2 kP{kTargetScreen.x - 540, kTargetScreen.y - 960};

class HelpForceGuideTest : public GuideTest {
protected:
    HelpForceGuideTest() {
        target = RectNode("Target", canvasRect, {200, 120}, kP);
        // Fire reads the target's world position, so the layout has to be up to date before that.
        engine::UISystem::Instance().UpdateLayout();
    }
    // Also stores the panel for the helpers below. The pointer isn't cleared when a panel is
    // removed, so a test must open a new one before using them again. Null means that the panel
    // didn't open.
    HelpGameForceGuideUIPanel* OpenPanel(std::function<void()> closed = {}) {
        panel = Open<HelpGameForceGuideUIPanel>(guides::kHelpForceGuidePanelName, {}, std::move(closed));
        return panel;
    }
    void Fire(int step) {
        opened = now;
        HelpGameGuideData data;
        data.Step = step;
        // The position goes out in world space; the panel turns it into its own, which is why the
        // checks compare against kP.
        data.WorldPosition = target->position();
        EventManager::Instance().FireValueEvent(EventName::NotifyHelpGuidePosition, data);
    }
    // Gives both events the same theme, so a table row needs one number whichever event its step
    // reads. It has to be called before the step is fired.
    void SetTheme(int theme) {
        RewardViewServices::Instance().neutralLoopMerge().themeId =
            RewardViewServices::Instance().neutralDig().themeId = theme;
    }
    // Returns the active spotlight, or null if there is none, which is what a step without a guide
    // expects. Two active ones record a failure and the later is returned.
    GuideSpotlight* Lit() const {
        GuideSpotlight* shown = nullptr;
        for (GuideSpotlight* s :
             {panel->_circleMask.get(), panel->_buttonMask.get(), panel->_rectTangleMask.get()})
            if (s->gameObject()->activeSelf()) {
                EXPECT_EQ(shown, nullptr) << "one spotlight at a time";
                shown = s;
            }
        return shown;
    }
    bool Forbidden() const { return panel->_forbidTouch->activeSelf(); }
    bool HandShown() const { return panel->_handAnim->gameObject()->activeSelf(); }
    // Judges by the head having slid in, not by the text, so it means something only once the
    // entrance has had time to finish.
    bool Spoke() const {
        return Near(panel->_helpGameGuideNode->_headRectTransform->localPosition().x, GuideNode::kHeadX,
                    1.0f);
    }

    engine::RectTransform* target = nullptr;
    HelpGameForceGuideUIPanel* panel = nullptr;
    // Set by Fire: the time of the last event, not of the panel's opening.
    double opened = 0;
};

TEST_F(HelpForceGuideTest, EveryStepShowsItsSpotlightHolderAndHand) {
    struct Case {
        int step;
        int theme;
        HelpGuideLight light;
        float dy;  // the spotlight's target below the point
        float scale;
        bool clear;  // the darkening transparent
        bool holder;
        float holderDy;
        bool speaks;
        bool hand;
        bool late;
    };
    const HelpGuideLight C = HelpGuideLight::Circle, B = HelpGuideLight::Button,
                         R = HelpGuideLight::Rectangle;
    // A shown holder and a speaking character are separate columns: step 17 shows the holder but
    // the head never slides in. Steps 13 and 15 appear more than once because the theme matters;
    // step 15 puts the holder 250, 300 or 400 below the point, so at theme 20000 its y is 340 -
    // 250 = 90.
    const std::vector<Case> cases{
        {1, 0, C, 0, 1, false, true, -400, true, true, false},
        {2, 0, C, 0, 1, true, false, 0, false, true, false},
        {3, 0, B, 0, 1, true, false, 0, false, false, false},
        {4, 0, C, -20, 1.1f, false, true, -400, true, true, true},
        {5, 0, C, -20, 1.1f, false, true, -400, true, true, true},
        {8, 0, C, -20, 1.1f, false, true, -400, true, true, true},
        {9, 0, R, 0, 1, false, true, -400, true, false, true},
        {10, 0, R, 0, 1, false, true, -400, true, false, true},
        {11, 0, C, 0, 0.66f, false, true, -200, true, true, true},
        {12, 0, C, -20, 1.1f, false, true, -400, true, true, true},
        {13, 10001, C, -20, 1.1f, false, true, -300, true, true, true},
        {13, 20002, C, -20, 1.1f, false, true, -300, true, true, true},
        {15, 20000, C, -20, 1.1f, false, true, -250, true, true, true},
        {15, 20004, C, -20, 1.1f, false, true, -300, true, true, true},
        {15, 10000, C, -20, 1.1f, false, true, -400, true, true, true},
        {16, 0, C, -20, 1.1f, false, true, -400, true, true, true},
        {17, 0, C, -20, 1.1f, false, true, -400, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("step " + std::to_string(c.step) + " theme " + std::to_string(c.theme));
        SetTheme(c.theme);
        ASSERT_TRUE(OpenPanel());
        Fire(c.step);
        GuideSpotlight* light = Lit();
        ASSERT_NE(light, nullptr);
        EXPECT_EQ(light, c.light == C   ? panel->_circleMask.get()
                         : c.light == B ? panel->_buttonMask.get()
                                        : panel->_rectTangleMask.get());
        // No time has passed since Fire, so the checks down to the first Advance see the starting
        // state: huge spotlight, touches blocked, hand hidden but already at its place.
        EXPECT_FLOAT_EQ(light->transform()->localScale().x, 20.0f) << "from 20";
        EXPECT_TRUE(Forbidden());
        EXPECT_FALSE(HandShown());
        EXPECT_TRUE(Near(panel->_handAnim->localPosition().x, kP.x));
        EXPECT_TRUE(Near(panel->_handAnim->localPosition().y, kP.y));
        EXPECT_NEAR(light->band(0)->color().a, c.clear ? 0.0f : kGuideDark.a, 1e-4f);
        EXPECT_EQ(panel->_helpGameGuideNodeTransform->gameObject()->activeSelf(), c.holder);
        if (c.holder) {
            EXPECT_TRUE(Near(panel->_helpGameGuideNodeTransform->localPosition().y, kP.y + c.holderDy));
        }
        EXPECT_EQ(panel->lateClose(), c.late);
        EXPECT_EQ(panel->guideData().Step, c.step);

        // Half a second is enough for the spotlight to settle. Step 4, for example, ends at scale
        // 1.1 and y 340 - 20 = 320, with the hand now showing.
        Advance(0.5f);
        EXPECT_NEAR(light->transform()->localScale().x, c.scale, 1e-4f);
        EXPECT_TRUE(Near(light->transform()->localPosition().x, kP.x));
        EXPECT_TRUE(Near(light->transform()->localPosition().y, kP.y + c.dy));
        EXPECT_EQ(HandShown(), c.hand);
        Advance(0.6f);  // the bubble's 0.55 s
        EXPECT_FALSE(Forbidden()) << "touches free once the guide is in place";
        EXPECT_EQ(Spoke(), c.speaks);
        if (c.step == 9 || c.step == 10) {
            // Fire passes a point and no size, so these sizes come with the step and not from the
            // 200 x 120 target.
            EXPECT_TRUE(Near(light->rect()->sizeDelta().x, c.step == 9 ? 200 : 860));
            EXPECT_TRUE(Near(light->rect()->sizeDelta().y, c.step == 9 ? 480 : 230));
            ASSERT_EQ(panel->touchFilter(), light->click());
            EXPECT_EQ(panel->touchFilter()->swallowStep, GameForceGuideClick::kSwallowAll);
        } else {
            // Only the rectangle steps filter touches; for the others the panel must not hold a
            // filter at all.
            EXPECT_EQ(panel->touchFilter(), nullptr);
        }
        UIManager::Instance().RemovePanel(guides::kHelpForceGuidePanelName, {}, false);
        Step();
    }
    // Covers the errors of all the cases together. The message is evaluated only when the check
    // fails, so front() isn't called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(HelpForceGuideTest, TextsAndMoveDownChecksByStepAndTheme) {
    struct Case {
        int step;
        int theme;
        int key;
        bool moveDown;
    };
    // A theme without a text of its own gives key 0, as step 13 does with 10004 and step 15 with
    // 20007, yet the step still counts as speaking. The move down is off for steps 13 and 16
    // alone.
    for (const Case& c : std::vector<Case>{
             {1, 0, 3000003, true},       {4, 0, 2010006, true},       {5, 0, 2040037, true},
             {6, 0, 2020007, true},       {7, 0, 2010007, true},       {8, 0, 4010011, true},
             {9, 0, 4010012, true},       {10, 0, 4010013, true},      {11, 0, 1010029, true},
             {12, 0, 4020002, true},      {13, 10000, 4040006, false}, {13, 10001, 4040058, false},
             {13, 10002, 4040126, false}, {13, 10003, 4040126, false}, {13, 10004, 0, false},
             {13, 20000, 0, false},       {14, 0, 2010010, true},      {15, 20000, 4050008, true},
             {15, 20001, 4070005, true},  {15, 20002, 4080006, true},  {15, 20003, 4070033, true},
             {15, 20004, 4070042, true},  {15, 20005, 4080021, true},  {15, 20006, 4080029, true},
             {15, 20007, 0, true},        {15, 10000, 0, true},        {16, 0, 4060006, false},
         }) {
        const guides::HelpGuideStep s = guides::HelpGuideStepFor(c.step, c.theme);
        EXPECT_TRUE(s.speaks) << c.step;
        EXPECT_EQ(s.textKey, c.key) << c.step << " theme " << c.theme;
        EXPECT_EQ(s.moveDown, c.moveDown) << c.step << " theme " << c.theme;
    }
    for (int step : {2, 3, 17}) EXPECT_FALSE(guides::HelpGuideStepFor(step, 0).speaks) << step;
    // Known steps run from 1 to 17; 0 and 18 test the values just outside.
    for (int step : {-1, 0, 18, 100}) EXPECT_FALSE(guides::HelpGuideStepFor(step, 0).known) << step;
}

TEST_F(HelpForceGuideTest, OnlySteps4_9And10EndWithATouchOnceTheTextIsInPlace) {
    int clicks = 0;
    // Lies exactly at the target, under the panel, and so tells whether a tap got through the
    // spotlight's hole.
    CountingButton("Beneath", kP, {200, 120}, clicks);
    // Goes through all the steps, including 6, 7 and 14, which the spotlight table leaves out.
    for (int step = 1; step <= 17; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        const bool endsByTouch = step == 4 || step == 9 || step == 10;
        ASSERT_TRUE(OpenPanel());
        Fire(step);
        // A touch while the spotlight moves never ends a guide.
        Advance(0.3f);
        Tap(kTargetScreen);
        Advance(0.5f);
        EXPECT_TRUE(Shown(guides::kHelpForceGuidePanelName));
        Advance(0.5f);  // the text in place, 0.1 s more for the three that end by touch
        EXPECT_EQ(panel->canClose(), endsByTouch);
        // Forgets the tap made during the movement; only the two below count.
        clicks = 0;
        // The first tap is away from the target and the second on it, so steps 9 and 10 have to
        // swallow touches both outside and inside the hole.
        Tap({900, 300});
        Tap(kTargetScreen);
        if (step == 9 || step == 10) {
            EXPECT_EQ(clicks, 0) << "the rectangle swallows every touch";
        }
        if (!endsByTouch) {
            // A close can come with a delay, so a full second passes before the panel is taken to
            // have ignored the taps.
            Advance(1.0f);
            EXPECT_TRUE(Shown(guides::kHelpForceGuidePanelName));
            UIManager::Instance().RemovePanel(guides::kHelpForceGuidePanelName, {}, false);
            Step();
            continue;
        }
        // It closes late: 0.2 s after the touch.
        EXPECT_TRUE(Shown(guides::kHelpForceGuidePanelName));
        Advance(0.25f);
        EXPECT_FALSE(Shown(guides::kHelpForceGuidePanelName));
    }
}

TEST_F(HelpForceGuideTest, Step4FreesTouches01SecondAfterItsText) {
    ASSERT_TRUE(OpenPanel());
    Fire(4);
    ASSERT_TRUE(StepUntil([&] { return !Forbidden(); }));
    // The 0.5 s of spotlight plus the character's 0.55 s. Touches are free from here, but canClose
    // holds for another 0.1 s, until 1.15 s.
    EXPECT_NEAR(now - opened, 1.05, 0.021);
    EXPECT_FALSE(panel->canClose());
    ASSERT_TRUE(StepUntil([&] { return panel->canClose(); }));
    EXPECT_NEAR(now - opened, 1.15, 0.021);
}

TEST_F(HelpForceGuideTest, Step15LiftsTheCharacterByATallTextsExcess) {
    struct Case {
        float bubbleHeight;  // the text is 80 shorter
        float lift;
    };
    // The text is the bubble less 80 and the lift is what it has beyond 200: a bubble of 400 holds
    // 320 and lifts by 120, one of 280 holds exactly 200 and lifts by nothing.
    for (const Case c : {Case{400, 120}, Case{280, 0}}) {
        SCOPED_TRACE(c.bubbleHeight);
        SetTheme(20000);
        ASSERT_TRUE(OpenPanel());
        Fire(15);
        engine::GameObject* skip = panel->_helpGameGuideNode->_jumpBtn->gameObject();
        // The character starts playing (its skip button goes, as no skip is given).
        ASSERT_TRUE(StepUntil([&] { return !skip->activeSelf(); }));
        const float before = panel->_helpGameGuideNodeTransform->localPosition().y;
        EXPECT_TRUE(Near(before, kP.y - 250));
        engine::RectTransform* bubble = panel->_helpGameGuideNode->_guideTextBgTransform.get();
        bubble->SetSizeDelta({bubble->sizeDelta().x, c.bubbleHeight});
        Step();
        Step();
        // The holder goes up, from y 90 to 210 for the tall bubble.
        EXPECT_TRUE(Near(panel->_helpGameGuideNodeTransform->localPosition().y, before + c.lift));
        UIManager::Instance().RemovePanel(guides::kHelpForceGuidePanelName, {}, false);
        Step();
    }
}

TEST_F(HelpForceGuideTest, DrawnTheScreenDarkensButForTheCircleOnTheButton) {
    auto* back = StretchedRectNode("Back", canvasRect);
    back->SetAsFirstSibling();
    // On white the darkening can be read from a pixel: 255 x 0.28 is 71, which is #47 in each
    // channel.
    back->gameObject()->AddComponent<engine::Image>()->SetColor(engine::Color::white());
    // Shows as #F59E2E where it is not darkened, since 0.96, 0.62 and 0.18 of 255 are 245, 158 and
    // 46.
    target->gameObject()->AddComponent<engine::Image>()->SetColor({0.96f, 0.62f, 0.18f, 1});
    ASSERT_TRUE(OpenPanel());
    Fire(5);
    // Past the whole sequence. The script's pixels count y from the top, so 620 600 is 1320 from
    // the bottom and on the button, while 700 520 is 1400, above the button but still inside the
    // circle.
    Advance(1.2f);
    // The circle sits 20 below the button, the hand under its point; the dark is 72 %.
    const ScriptResult r = GameScript::Parse(
                               "expect pixel 620 600 #F59E2E 8\n"
                               "expect pixel 150 200 #474747 8\n"
                               "expect pixel 700 520 #FFFFFF 8\n"
                               "screenshot help-guide-step5.png\n",
                               "help-guide.script")
                               .Run(frames.clock());
    EXPECT_EQ(r.exitCode, kScriptPassed) << r.message;
}

TEST_F(HelpForceGuideTest, FlipMirrorsTheHand) {
    ASSERT_TRUE(OpenPanel());
    Fire(5);
    // Sent after the step, when the hand already has its place; only the sign of x may change.
    EventManager::Instance().FireNameEvent(EventName::ShowFlipHand);
    const Vector3 s = panel->_handAnim->localScale();
    EXPECT_FLOAT_EQ(s.x, -1.0f);
    EXPECT_FLOAT_EQ(s.y, 1.0f);
}

// The dig and merge events run side by side in the schedule: each unlock guide speaks of its own
// event's theme, not of the other's.
TEST_F(HelpForceGuideTest, EachUnlockGuideSpeaksOfItsOwnEventsTheme) {
    struct Case {
        int step;
        int key;
    };
    // Set apart by hand because SetTheme makes both equal and would hide a mix-up. Step 13 has to
    // use the dig theme 10001 and step 15 the merge theme 20002, giving the same keys as the text
    // table.
    RewardViewServices::Instance().neutralDig().themeId = 10001;
    RewardViewServices::Instance().neutralLoopMerge().themeId = 20002;
    for (const Case& c : std::vector<Case>{{13, 4040058}, {15, 4080006}}) {
        SCOPED_TRACE("step " + std::to_string(c.step));
        ASSERT_TRUE(OpenPanel());
        Fire(c.step);
        EXPECT_EQ(panel->textKey(), c.key);
        UIManager::Instance().RemovePanel(guides::kHelpForceGuidePanelName, {}, false);
        Step();
    }
}

TEST_F(HelpForceGuideTest, AStepWithoutAGuideLeavesTouchesFree) {
    ASSERT_TRUE(OpenPanel());
    // One past the last known step. The panel stays open with nothing on it, so a touch block left
    // on here would have no sequence to lift it.
    Fire(18);
    EXPECT_EQ(Lit(), nullptr);
    EXPECT_FALSE(Forbidden());
    EXPECT_FALSE(HandShown());
    EXPECT_FALSE(panel->_helpGameGuideNodeTransform->gameObject()->activeSelf());
}

TEST_F(HelpForceGuideTest, GoingMidMoveRunsTheCloseCallbackOnceAndStopsTheSequence) {
    int closed = 0;
    ASSERT_TRUE(OpenPanel([&] { ++closed; }));
    Fire(1);
    Advance(0.2f);
    // Destroys the object directly instead of removing the panel through the manager, 0.2 s into
    // the spotlight's movement; the close callback still has to run.
    engine::Destroy(panel->gameObject());
    Step();
    EXPECT_EQ(closed, 1);
    // Carries the clock past the point where the sequence would have ended. Anything still running
    // would act on destroyed objects or call back again, which the count and the empty error list
    // rule out.
    Advance(1.0f);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace tessavel::testing
