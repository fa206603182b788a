// The forced guide panel under stepped time, mode by mode: the circle from the screen diagonal to
// the target's size + 68 and the hand at its end; the home-button spotlight with and without the
// character, its lifted element, the pulses (on the spare holder in stage mode) and the hand's tap
// every 2.05 s from 0.7 s; the reset; the dig spotlight's theme text and skip; the level-complete
// form's sync event at once; and the borrowed element given back whichever way the panel goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/text/Text.h"
#include "framework/EventName.h"
#include "gameui/guides/GameForceGuideUIPanel.h"
#include "gameui/guides/GuideTestSupport.h"

namespace tessavel::testing {
namespace {

using engine::Vector2;
using engine::Vector3;

// Drives the forced guide panel by firing the events that select its mode, then reads its masks,
// hand, speech node and touch blocker as time is stepped. The event handlers do their setup at
// once, so checks made before the first step see the starting state and later ones the moves and
// pulses. A home button with a character as its child stands in for the screen below; the panel
// may borrow that character and has to return it. Sync events are recorded by name with their
// times and compared with the moment the mode was fired.
constexpr float kForceGuidePanelTolerance = 0.021f;
// On the canvas this is (-240, -460), the centre (540, 960) being taken off.
constexpr Vector2 kButtonScreen{300, 500};  // the home button's centre
constexpr Vector2 kButtonSize{260, 240};

class ForceGuidePanelTest : public GuideTest {
protected:
    ForceGuidePanelTest() {
        // Recording has to start before any mode is fired, since one of the two sync events can
        // come in the same call.
        Count(EventName::HelpGameEntranceGuideAnimSync);
        Count(EventName::FunctionUnlcokGuideAnimSync);
        // The home button and the character on it that the guide lifts.
        button = RectNode("HelpBtn", canvasRect, kButtonSize, kButtonScreen - Vector2{540, 960});
        role = RectNode("Role", button, {100, 100}, {10, 30});
    }
    GameForceGuideUIPanel* OpenPanel() {
        // Replaces the pointer, since a test that removes the panel and opens it again gets a new
        // object.
        panel = Open<GameForceGuideUIPanel>(guides::kForceGuidePanelName);
        return panel;
    }
    template <class T>
    void Fire(std::string_view event, const T& data) {
        // Taken just before the event goes out, so it is the zero point for touch release and sync
        // times.
        opened = now;
        EventManager::Instance().FireValueEvent(event, data);
    }
    // The two flags are independent: showRole asks for the speaking character, withRole lends the
    // button's own element to be lifted. Without the latter the element pointer is null.
    HelpEntranceGuideData Entrance(bool showRole, bool withRole = true) const {
        HelpEntranceGuideData d;
        d.position = kButtonScreen;
        d.roleSpine = withRole ? role : nullptr;
        d.size = kButtonSize;
        d.showRoleNode = showRole;
        return d;
    }
    bool Forbidden() const { return panel->_forbidTouch->activeSelf(); }
    bool HandShown() const { return panel->_handAnim->gameObject()->activeSelf(); }
    std::string SpeechText() const {
        return panel->_helpGameGuideNode->_guideText->gameObject()->GetComponent<engine::Text>()->text();
    }
    // Steps on, recording when the hand's tap starts again.
    std::vector<double> TapStarts(float seconds) {
        // A new tap is recognised by a new track entry, as the animation's name stays the same
        // from tap to tap.
        std::vector<double> starts;
        const engine::TrackEntry* last = nullptr;
        // Half a step less, so rounding in the summed time cannot add a step.
        const double end = now + seconds - kDt / 2;
        while (now < end) {
            Step();
            auto entry = panel->_handSpineAnim->AnimationState().GetCurrent(0);
            // A tap already running at the first step counts as a start, since nothing was seen
            // before it. An entry first met while the hand is hidden is remembered below, so it is
            // not counted if the hand comes up later.
            if (entry && entry.get() != last && HandShown()) starts.push_back(now);
            last = entry.get();
        }
        return starts;
    }

    GameForceGuideUIPanel* panel = nullptr;
    engine::RectTransform* button = nullptr;
    engine::RectTransform* role = nullptr;
    double opened = 0;
};

TEST_F(ForceGuidePanelTest, TheCircleClosesFromTheScreenDiagonalOntoTheTarget) {
    ASSERT_TRUE(OpenPanel());
    Fire(EventName::NotifyGuidePositionAndSize, GameForceGuideData{{700, 1500}, {120, 80}, 0});
    engine::RectTransform* circle = panel->_circleMask->rect();
    // About 2203, long enough for the circle to begin wider than the screen in both directions.
    const float diagonal = std::sqrt(1080.0f * 1080.0f + 1920.0f * 1920.0f);
    // No step has passed yet: the event itself sets the full size, blocks touches and picks the
    // one mask to show.
    EXPECT_NEAR(circle->sizeDelta().x, diagonal, 0.01f);
    EXPECT_NEAR(circle->sizeDelta().y, diagonal, 0.01f);
    EXPECT_TRUE(Forbidden());
    EXPECT_FALSE(HandShown());
    EXPECT_TRUE(panel->_circleMask->gameObject()->activeSelf());
    EXPECT_FALSE(panel->_helpGameEntranceMask->gameObject()->activeSelf());
    EXPECT_FALSE(panel->_waBaoGuideMask->gameObject()->activeSelf());
    EXPECT_FALSE(panel->_helpGameGuideNodeTransform->gameObject()->activeSelf());
    EXPECT_EQ(panel->_circleMask->shape(), GuideSpotlight::Shape::Circle);
    Advance(0.25f);
    EXPECT_LT(circle->sizeDelta().x, diagonal);
    EXPECT_GT(circle->sizeDelta().x, 188);
    EXPECT_TRUE(Forbidden());
    Advance(0.26f);
    // The target's sides plus 68 each: 120 becomes 188 and 80 becomes 148, so the mask keeps the
    // target's proportions only roughly and is not forced square.
    EXPECT_NEAR(circle->sizeDelta().x, 188, 0.01f);
    EXPECT_NEAR(circle->sizeDelta().y, 148, 0.01f);
    // (700, 1500) less the screen centre (540, 960) gives (160, 540).
    EXPECT_TRUE(Near(circle->localPosition().x, 160));
    EXPECT_TRUE(Near(circle->localPosition().y, 540));
    EXPECT_TRUE(HandShown());
    EXPECT_TRUE(Near(panel->_handAnim->localPosition().x, 160));
    EXPECT_TRUE(Near(panel->_handAnim->localPosition().y, 540));
    EXPECT_FALSE(Forbidden());
}

TEST_F(ForceGuidePanelTest, TheHomeButtonSpotlightWithAndWithoutTheCharacter) {
    struct Case {
        bool showRole;
        float freedAt;  // touches free again
    };
    // The character's entry takes 0.55 s after the 0.5 s move, so touches are free at 1.05 s with
    // it and at 0.5 s without.
    for (const Case c : {Case{true, 0.5f + 0.55f}, Case{false, 0.5f}}) {
        SCOPED_TRACE(c.showRole ? "with the character" : "without it");
        // The record lasts for the whole test, and each case expects exactly one sync of its own.
        fired.clear();
        ASSERT_TRUE(OpenPanel());
        // Taken before the lift, in world space, because the element's local position changes with
        // its parent.
        const Vector3 roleAt = role->position();
        Fire(EventName::NotifyHelpGameEntranceGuideData, Entrance(c.showRole));
        GuideSpotlight* light = panel->_helpGameEntranceMask.get();
        EXPECT_TRUE(light->gameObject()->activeSelf());
        EXPECT_FALSE(panel->_circleMask->gameObject()->activeSelf());
        EXPECT_TRUE(panel->_helpGameGuideNodeTransform->gameObject()->activeSelf()) << "shown either way";
        EXPECT_EQ(light->shape(), GuideSpotlight::Shape::Sprite) << "the home button's shape";
        // Slightly smaller than the button: 260 - 16 = 244 wide and 240 - 15 = 225 high.
        EXPECT_TRUE(Near(light->rect()->sizeDelta().x, kButtonSize.x - 16));
        EXPECT_TRUE(Near(light->rect()->sizeDelta().y, kButtonSize.y - 15));
        // The spotlight closes in by scale and not by size, from 10 down to 1.05 in half a second.
        EXPECT_FLOAT_EQ(light->transform()->localScale().x, 10.0f);
        const Vector3 hand = panel->_handAnim->localPosition();
        EXPECT_TRUE(Near(hand.x, -240));
        // The button's centre lies at 500 - 960 = -460, and the hand sits 5 above it.
        EXPECT_TRUE(Near(hand.y, -460 + 5));
        EXPECT_TRUE(Near(panel->_tempNode->localPosition().y, hand.y));
        // The character lifted out of the button, where it was on the screen.
        EXPECT_EQ(panel->helpSpine(), role);
        // The former parent is remembered while the element is away; it is where the return has to
        // put it.
        EXPECT_EQ(panel->helpSpinePreParent(), button);
        EXPECT_NE(role->parent(), button);
        EXPECT_TRUE(Near(role->position().x, roleAt.x));
        EXPECT_TRUE(Near(role->position().y, roleAt.y));
        const float holderY = panel->_helpGameGuideNodeTransform->localPosition().y;
        if (c.showRole) {
            EXPECT_TRUE(Near(holderY, hand.y + 400));
        }

        Advance(0.5f);
        EXPECT_NEAR(light->transform()->localScale().x, 1.05f, 1e-4f);
        EXPECT_TRUE(Near(light->transform()->localPosition().y, hand.y));
        // A wait that runs out gives -1, which then fails the comparison below.
        const double freed = StepUntil([&] { return !Forbidden(); }) ? now - opened : -1;
        EXPECT_NEAR(freed, c.freedAt, kForceGuidePanelTolerance);
        // The sync must come once, at the moment touches are freed, and so later with the
        // character than without.
        ASSERT_EQ(fired[std::string(EventName::HelpGameEntranceGuideAnimSync)].size(), 1u);
        EXPECT_NEAR(fired[std::string(EventName::HelpGameEntranceGuideAnimSync)][0] - opened, c.freedAt,
                    kForceGuidePanelTolerance);
        // Without the character it never comes on screen.
        const float headX = panel->_helpGameGuideNode->_headRectTransform->localPosition().x;
        if (c.showRole) {
            EXPECT_TRUE(Near(headX, GuideNode::kHeadX, 1.0f));
            EXPECT_EQ(panel->_helpGameGuideNode->_headImage->sprite(),
                      panel->_helpGameGuideNode->_guideHead[1].get())
                << "not happy";
        } else {
            // The speech node is active in this case too, so only the head's distance from its
            // resting place shows that the character stayed off screen.
            EXPECT_LT(headX, GuideNode::kHeadX - 500);
        }
        EXPECT_TRUE(panel->pulsing());
        EXPECT_FALSE(panel->tempNodePulsing());
        // Once the pulse runs, the element hangs on the spotlight's holder and is scaled with it.
        EXPECT_EQ(role->parent(), panel->liftHolder()) << "rides on the spotlight";
        // Removal must hand the element back, as the next case takes it from the button again.
        UIManager::Instance().RemovePanel(guides::kForceGuidePanelName, {}, false);
        Step();
        EXPECT_EQ(role->parent(), button);
    }
}

TEST_F(ForceGuidePanelTest, TheHandTapsEvery205SecondsFrom07SecondsAfterThePulseStarts) {
    ASSERT_TRUE(OpenPanel());
    Fire(EventName::NotifyHelpGameEntranceGuideData, Entrance(false));
    Advance(0.5f);
    ASSERT_FALSE(Forbidden());
    // Without the character the pulse starts when touches are freed, at 0.5 s.
    const double pulse = now;
    EXPECT_FALSE(HandShown());
    // Starts are due 0.7, 2.75 and 4.8 s after the pulse began, so 5 s is enough for three.
    const std::vector<double> starts = TapStarts(5.0f);
    ASSERT_GE(starts.size(), 3u);
    EXPECT_NEAR(starts[0] - pulse, 0.7, kForceGuidePanelTolerance);
    EXPECT_NEAR(starts[1] - starts[0], 2.05, kForceGuidePanelTolerance);
    EXPECT_NEAR(starts[2] - starts[1], 2.05, kForceGuidePanelTolerance);
    EXPECT_EQ(panel->_handSpineAnim->AnimationState().GetCurrent(0)->animationName(), guides::kHandTap);
}

TEST_F(ForceGuidePanelTest, InStageModeTheElementPulsesOnTheSpareHolder) {
    // Set before the panel is opened and the event fired, so the mode is in force whenever the
    // panel looks at it.
    stageMode_.inPlay = true;
    ASSERT_TRUE(OpenPanel());
    Fire(EventName::NotifyHelpGameEntranceGuideData, Entrance(false));
    Advance(0.5f);
    ASSERT_TRUE(panel->tempNodePulsing());
    EXPECT_TRUE(panel->pulsing()) << "the spotlight pulses too";
    // Lossy scale takes in the parents' scales, so the holder and the element can be compared
    // across the hierarchy.
    engine::Transform* temp = panel->_tempNode.get();
    // Through the wait into the squeeze: the holder shrinks and the element with it.
    std::vector<float> tempScales, roleScales;
    for (int i = 0; i < 150; ++i) {
        Step();
        tempScales.push_back(temp->lossyScale().x);
        roleScales.push_back(role->lossyScale().x);
    }
    const float smallest = *std::min_element(tempScales.begin(), tempScales.end());
    EXPECT_LT(smallest, 1.0f);
    // It keeps its own size on the screen and follows the holder's every change.
    EXPECT_NEAR(roleScales[0], 1.0f, 1e-3f);
    // The ratio of the first step is the reference. If it holds through the squeeze, the element
    // changes only as its holder does.
    const float ratio = roleScales[0] / tempScales[0];
    for (size_t i = 0; i < tempScales.size(); ++i)
        ASSERT_NEAR(roleScales[i] / tempScales[i], ratio, 1e-3f) << i;
}

TEST_F(ForceGuidePanelTest, TheResetGivesTheElementBackWhereItWas) {
    ASSERT_TRUE(OpenPanel());
    const Vector3 roleAt = role->position();
    Fire(EventName::NotifyHelpGameEntranceGuideData, Entrance(true));
    // Well past 1.05 s, so the character has entered and the element is riding on the pulsing
    // spotlight when the reset comes.
    Advance(2.0f);
    ASSERT_NE(role->parent(), button);
    EventManager::Instance().FireNameEvent(EventName::NotifyHelpGameEntranceGuideResetData);
    // Checked without a step: the return happens inside the event call.
    EXPECT_EQ(role->parent(), button);
    EXPECT_TRUE(Near(role->position().x, roleAt.x, 0.5f));
    EXPECT_TRUE(Near(role->position().y, roleAt.y, 0.5f));
    // With the borrowed element forgotten, the second reset finds nothing to move and must leave
    // the button's child alone.
    EXPECT_EQ(panel->helpSpine(), nullptr);
    // A second reset has nothing to give back.
    EventManager::Instance().FireNameEvent(EventName::NotifyHelpGameEntranceGuideResetData);
    EXPECT_EQ(role->parent(), button);
}

TEST_F(ForceGuidePanelTest, TheBorrowedElementComesBackHoweverThePanelGoes) {
    struct Case {
        const char* name;
        std::function<void(GameForceGuideUIPanel*)> remove;
    };
    // The three ways differ in when the panel dies. The return has to come before the panel's
    // children are destroyed with it, in the deferred and the immediate case alike.
    const std::vector<Case> cases{
        {"removed by name",
         [](GameForceGuideUIPanel*) { UIManager::Instance().RemovePanel(guides::kForceGuidePanelName); }},
        {"destroyed outright", [](GameForceGuideUIPanel* p) { engine::Destroy(p->gameObject()); }},
        {"destroyed at once", [](GameForceGuideUIPanel* p) { engine::DestroyImmediate(p->gameObject()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(OpenPanel());
        const Vector3 roleAt = role->position();
        Fire(EventName::NotifyHelpGameEntranceGuideData, Entrance(true, true));
        Advance(1.5f);  // pulsing, the element on the spotlight
        ASSERT_NE(role->parent(), button);
        // The reference turns false when its object is destroyed, so survival can be checked
        // before the plain pointer is used again.
        engine::Ref<engine::RectTransform> alive(role);
        c.remove(panel);
        // Leaves a few steps for a deferred destruction to be carried out before the element is
        // examined.
        Advance(0.1f);
        ASSERT_TRUE(alive) << "not destroyed with the panel";
        EXPECT_EQ(role->parent(), button);
        EXPECT_TRUE(Near(role->position().x, roleAt.x, 0.5f));
        EXPECT_TRUE(Near(role->position().y, roleAt.y, 0.5f));
        EXPECT_TRUE(role->gameObject()->activeInHierarchy());
        EXPECT_FALSE(Shown(guides::kForceGuidePanelName));
    }
    // The message is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ForceGuidePanelTest, TheDigSpotlightSpeaksByThemeAndItsSkipEndsTheGuide) {
    struct Case {
        int theme;
        int key;
    };
    // 10002 and 10003 share a key, while themes outside the dig range, on either side, give 0,
    // meaning no text.
    for (const Case& c : {Case{10000, 4040007}, Case{10001, 4040059}, Case{10002, 4040094},
                          Case{10003, 4040094}, Case{20000, 0}, Case{0, 0}, Case{9999, 0}})
        EXPECT_EQ(guides::WaBaoGuideTextKey(c.theme), c.key) << c.theme;

    // Both events get the same theme, so the result does not depend on which of them the panel
    // asks.
    RewardViewServices::Instance().neutralLoopMerge().themeId =
        RewardViewServices::Instance().neutralDig().themeId = 20001;  // outside the dig themes
    ASSERT_TRUE(OpenPanel());
    Fire(EventName::NotifyWaBaoGuidePositionAndSize, GameForceGuideData{{540, 900}, {700, 500}, 0});
    GuideSpotlight* light = panel->_waBaoGuideMask.get();
    EXPECT_TRUE(light->gameObject()->activeSelf());
    EXPECT_FALSE(panel->_helpGameEntranceMask->gameObject()->activeSelf());
    EXPECT_TRUE(panel->_helpGameGuideNodeTransform->gameObject()->activeSelf()) << "visible by default";
    // The target's centre is at 900 - 960 = -60; half its height of 500 and a further 250 put the
    // speech node at 440.
    EXPECT_TRUE(Near(panel->_helpGameGuideNodeTransform->localPosition().y, -60 + 250 + 250));
    Advance(0.5f);
    // This spotlight ends at exactly the target's size, without the circle's extra 68.
    EXPECT_TRUE(Near(light->rect()->sizeDelta().x, 700));
    EXPECT_TRUE(Near(light->rect()->sizeDelta().y, 500));
    EXPECT_TRUE(HandShown());
    // The hand is up at 0.5 s, yet touches stay blocked until the character has entered, at 0.5 +
    // 0.55 = 1.05 s.
    ASSERT_TRUE(StepUntil([&] { return !Forbidden(); }));
    EXPECT_NEAR(now - opened, 1.05, kForceGuidePanelTolerance);
    EXPECT_EQ(SpeechText(), "") << "no text for that theme; the guide still shows";
    ASSERT_TRUE(panel->_helpGameGuideNode->GetJumpBtnTransfrom());
    EXPECT_FALSE(RewardViewServices::Instance().neutralDig().JumpOverGuide());
    // Skipping marks the dig guide as jumped over, removes the panel and plays the click sound
    // within this one call; no step follows before the checks.
    panel->_helpGameGuideNode->InvokeJumpCallback();
    EXPECT_TRUE(RewardViewServices::Instance().neutralDig().JumpOverGuide());
    EXPECT_FALSE(Shown(guides::kForceGuidePanelName));
    EXPECT_EQ(sounds.back(), BaseMonoBehaviour::kClickSound);
}

TEST_F(ForceGuidePanelTest, TheLevelCompleteFormFiresItsSyncAtOnceAndLiftsNothing) {
    ASSERT_TRUE(OpenPanel());
    // The same data as for the home button, but under another event and with no element lent, so
    // there is nothing to lift.
    Fire(EventName::NotifyFunctionUnlockGuideData, Entrance(false, false));
    const auto& sync = fired[std::string(EventName::FunctionUnlcokGuideAnimSync)];
    ASSERT_EQ(sync.size(), 1u);
    // Exact equality is right here, as no step passes between firing the mode and the sync.
    EXPECT_EQ(sync[0], opened) << "at once, not after the move";
    EXPECT_TRUE(panel->pulsing());
    EXPECT_FALSE(panel->_helpGameGuideNodeTransform->gameObject()->activeSelf());
    // The pulse runs from the start in this form, while touches still wait for the half-second
    // move.
    EXPECT_TRUE(Forbidden());
    EXPECT_EQ(panel->_helpGameEntranceMask->shape(), GuideSpotlight::Shape::Sprite);
    Advance(0.5f);
    EXPECT_FALSE(Forbidden());
    EXPECT_NEAR(panel->_helpGameEntranceMask->transform()->localPosition().y, -455, 0.5f);
    // The first tap comes 0.7 s after opening, since the pulse began then. The window covers 0.5
    // to 1.5 s, and the next tap would be due at 2.75 s.
    const std::vector<double> starts = TapStarts(1.0f);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_NEAR(starts[0] - opened, 0.7, kForceGuidePanelTolerance);
    // Nothing was lifted: the reset leaves the button's character alone.
    EventManager::Instance().FireNameEvent(EventName::NotifyHelpGameEntranceGuideResetData);
    EXPECT_EQ(role->parent(), button);
    EXPECT_EQ(panel->helpSpine(), nullptr);
    // The reset concerns only the borrowed element; the pulse of this form goes on.
    EXPECT_TRUE(panel->pulsing());
    EXPECT_TRUE(fired[std::string(EventName::HelpGameEntranceGuideAnimSync)].empty());
}

TEST_F(ForceGuidePanelTest, DestroyingStopsThePulsesAndRunsTheCloseCallback) {
    int closed = 0;
    panel = Open<GameForceGuideUIPanel>(guides::kForceGuidePanelName, {}, [&] { ++closed; });
    ASSERT_TRUE(panel);
    Fire(EventName::NotifyFunctionUnlockGuideData, Entrance(false, false));
    // Long enough for the move to end and the first tap to have started, so the removal interrupts
    // running animation.
    Advance(1.1f);
    ASSERT_TRUE(panel->pulsing());
    UIManager::Instance().RemovePanel(guides::kForceGuidePanelName, {}, false);
    Step();
    EXPECT_EQ(closed, 1);
    // Longer than the 2.05 s between taps, so a pulse that outlived the panel would have come
    // round again and could show up as an error.
    Advance(3.0f);
    EXPECT_EQ(closed, 1) << "once";
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace tessavel::testing
