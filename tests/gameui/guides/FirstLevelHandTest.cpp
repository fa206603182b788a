// The first-level hand: one drag from the first point to the second (100 right and 300 up for a
// zero end), back and forth in d + 4t + 3.5 s cycles, touches swallowed for the first 0.5 s,
// closed by the next touch or by another panel opening over the level, the close callback on the
// way out, and the board variants' opener.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/tray/TrayTypes.h"
#include "framework/EventName.h"
#include "gameui/guides/FirstLevelHandGuideUIPanel.h"
#include "gameui/guides/GuideTestSupport.h"
#include "gameui/guides/GuideTypes.h"

namespace tessavel::testing {
namespace {

using engine::Vector3;

// Opens the hand guide through its opener, sends it two points from the creation callback and
// follows the hand in stepped time. Timings are measured from the moment the points were sent or
// from the hand's first appearance, and are seen only at whole steps, hence the tolerance. The
// panel pointer is set by OpenWith, so that call must succeed before the hand is read. Closing by
// touch, by another panel or by the opener is observed through the panel manager and the recorded
// close times.
constexpr float kTolerance = 0.021f;
constexpr const char* kPanel = guides::kFirstLevelHandPanelName;

class FirstLevelHandTest : public GuideTest {
protected:
    // A plain panel under the level's name stands for the level, so the guide has something to lie
    // over and a later panel counts as another one.
    FirstLevelHandTest() { EXPECT_TRUE(Open<PlainTestPanel>("GameUIPanel")); }
    // A guide still open goes before the close callback's record does.
    ~FirstLevelHandTest() override {
        // The removal has to be immediate: the close callback writes to closedAt, which is
        // destroyed as soon as this body ends.
        if (UIPanel* open = UIManager::Instance().FindPanel(kPanel)) engine::DestroyImmediate(open->gameObject());
    }

    // Opens the guide through the variants' opener and sends the points from its creation.
    FirstLevelHandGuideUIPanel* OpenWith(std::string_view event, FirstLevelGuidePositions positions) {
        // Set by the creation callback, so the wait below ends on the step that made the panel.
        bool made = false;
        opener.Open(
            [&, positions, event] {
                made = true;
                // The zero point for the drag timings, taken just before the points go out.
                sent = now;
                EventManager::Instance().FireValueEvent(event, positions);
            },
            [this] { closedAt.push_back(now); });
        EXPECT_TRUE(StepUntil([&] { return made; }, 2.0f));
        // Null when no guide is open or the panel is of another class, which is why the tests
        // assert the returned pointer.
        panel = dynamic_cast<FirstLevelHandGuideUIPanel*>(UIManager::Instance().FindPanel(kPanel));
        return panel;
    }
    bool HandShown() const { return panel->hand()->gameObject()->activeSelf(); }
    // Steps on, recording each time the hand comes up again.
    std::vector<double> Appearances(float seconds) {
        std::vector<double> at;
        // A hand already up at the start is not counted; only a change from hidden to shown is.
        bool was = HandShown();
        // Half a step is taken off so that rounding in the summed time cannot add a step: a span
        // of ten steps ends after the tenth.
        const double end = now + seconds - kDt / 2;
        while (now < end) {
            Step();
            const bool is = HandShown();
            if (is && !was) at.push_back(now);
            was = is;
        }
        return at;
    }

    FirstLevelHandGuideOpener opener;
    FirstLevelHandGuideUIPanel* panel = nullptr;
    std::vector<double> closedAt;
    double sent = 0;
};

TEST_F(FirstLevelHandTest, ADragRunsFromStartToEndAndAZeroEndDrags100RightAnd300Up) {
    struct Case {
        const char* name;
        Vector3 end;
        Vector3 expectedLocal;
    };
    // World points are screen pixels here; the panel's centre is the screen's.
    const Vector3 start{300, 400, 0};
    // Local points are screen points less the centre (540, 960). The start becomes (-240, -560),
    // the zero end lies 100 right and 300 up of it at (-140, -260), and (800, 1500) becomes (260,
    // 540).
    const std::vector<Case> cases{{"a zero end", {0, 0, 0}, {-240 + 100, -560 + 300, 0}},
                                  {"a given end", {800, 1500, 0}, {260, 540, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(OpenWith(EventName::FirstLevelHandGuidePosition, {start, c.end}));
        const float d = panel->handAnim()->GetAnimationDuration(guides::kHandPress);
        ASSERT_GT(d, 0.0f) << "the press's length comes from the skeleton";
        // The hand is in place as soon as the points have arrived; whether it shows is checked
        // after one more step.
        EXPECT_TRUE(Near(panel->hand()->localPosition().x, -240));
        EXPECT_TRUE(Near(panel->hand()->localPosition().y, -560));
        EXPECT_EQ(panel->hand()->localPosition().z, 0.0f);
        Step();
        EXPECT_TRUE(HandShown());
        EXPECT_EQ(panel->handAnim()->AnimationState().GetCurrent(0)->animationName(), guides::kHandPress);
        const Vector3 s = panel->hand()->localPosition();
        // The speed is fixed, so the time grows with the distance. At 200 units a second the zero
        // end's drag of about 316 units takes about 1.6 s, the given end's 1208 units about 6 s.
        const float leg = (c.expectedLocal - s).magnitude() / FirstLevelHandGuideUIPanel::kDragSpeed;
        // Stops one step short of the end, where the hand must still be up; the two steps that
        // follow cross the end and must find it lifted.
        Advance(float(sent + d + leg - now) - kDt);
        EXPECT_TRUE(HandShown());
        Advance(2 * kDt);
        EXPECT_TRUE(Near(panel->hand()->localPosition().x, c.expectedLocal.x, 1.0f));
        EXPECT_TRUE(Near(panel->hand()->localPosition().y, c.expectedLocal.y, 1.0f));
        EXPECT_FALSE(HandShown()) << "lifted at the end";
        // The next round presses at the start again, 0.5 s later.
        const std::vector<double> again = Appearances(0.6f);
        // The 0.6 s window is a little longer than the 0.5 s pause, so exactly one new appearance
        // fits in.
        ASSERT_EQ(again.size(), 1u);
        EXPECT_NEAR(again[0] - sent, d + leg + 0.5, kTolerance);
        EXPECT_TRUE(Near(panel->hand()->localPosition().y, -560, 1.0f));
        // The next case opens the panel under the same name, so this one has to be gone first.
        UIManager::Instance().RemovePanel(kPanel, {}, false);
        Step();
    }
}

TEST_F(FirstLevelHandTest, TheBackAndForthCycleLastsDPlusFourLegsPlus35Seconds) {
    // 200 apart: a leg of 1 s.
    ASSERT_TRUE(OpenWith(EventName::FirstLevelHandPintPangGuidePosition, {{300, 400, 0}, {500, 400, 0}}));
    const float d = panel->handAnim()->GetAnimationDuration(guides::kHandPress);
    ASSERT_TRUE(StepUntil([&] { return HandShown(); }, 0.1f));
    const double first = now;
    // Each cycle lasts d + 4 + 3.5 s, counted from the first appearance, so the window holds two
    // cycles and a small margin. Exactly two appearances also mean that the hand is hidden just
    // once in a cycle.
    const std::vector<double> up = Appearances(2 * (d + 4 + 3.5f) + 0.1f);
    ASSERT_EQ(up.size(), 2u);
    EXPECT_NEAR(up[0] - first, d + 4 * 1.0 + 3.5, kTolerance);
    EXPECT_NEAR(up[1] - up[0], d + 4 * 1.0 + 3.5, kTolerance);
}

TEST_F(FirstLevelHandTest, TouchesAreSwallowedForHalfASecondThenTheNextOneCloses) {
    int clicks = 0;
    // The canvas centre is the screen point (540, 960), so the taps below land on this button
    // unless the guide takes them.
    CountingButton("BoardButton", {0, 0}, {300, 300}, clicks);
    ASSERT_TRUE(OpenWith(EventName::FirstLevelHandGuidePosition, {{300, 400, 0}, {0, 0, 0}}));
    Advance(0.2f);
    Tap({540, 960});
    EXPECT_EQ(clicks, 0) << "swallowed";
    EXPECT_FALSE(panel->canClose());
    // 0.2 + 0.4 = 0.6 s, past the half second in which touches are swallowed.
    Advance(0.4f);
    EXPECT_TRUE(panel->canClose());
    EXPECT_TRUE(Shown(kPanel)) << "the early touch did not close it";
    EXPECT_TRUE(closedAt.empty());
    Tap({540, 960});
    EXPECT_EQ(clicks, 1) << "the touch reaches the board";
    EXPECT_FALSE(Shown(kPanel));
    ASSERT_TRUE(StepUntil([&] { return !closedAt.empty(); }));
    // A further second shows that the callback does not run again once the panel is gone.
    Advance(1.0f);
    EXPECT_EQ(closedAt.size(), 1u);
}

TEST_F(FirstLevelHandTest, AnotherPanelOverTheLevelClosesItOnTheNextFrame) {
    ASSERT_TRUE(OpenWith(EventName::FirstLevelHandGuidePosition, {{300, 400, 0}, {700, 900, 0}}));
    // Past the first half second, so the guide is free to close as soon as the other panel shows.
    Advance(0.6f);
    ASSERT_TRUE(Shown(kPanel));
    UIManager::Instance().ShowPanelAsync("PauseUIPanel", {}, false);
    ASSERT_TRUE(StepUntil([&] { return Shown("PauseUIPanel"); }, 1.0f));
    Step();
    EXPECT_FALSE(Shown(kPanel));
    ASSERT_TRUE(StepUntil([&] { return !closedAt.empty(); }));
    EXPECT_TRUE(Shown("GameUIPanel"));
}

TEST_F(FirstLevelHandTest, OverALevelOutsideThePanelsItStaysUntilTouched) {
    // Without the level's panel the guide is the only one open, which must not be taken for
    // another panel lying over the level.
    UIManager::Instance().RemovePanel("GameUIPanel", {}, false);
    Step();
    ASSERT_TRUE(OpenWith(EventName::FirstLevelHandGuidePosition, {{300, 400, 0}, {700, 900, 0}}));
    Advance(2.0f);
    EXPECT_TRUE(Shown(kPanel)) << "nothing is open over the level";
    UIManager::Instance().ShowPanelAsync("PauseUIPanel", {}, false);
    ASSERT_TRUE(StepUntil([&] { return Shown("PauseUIPanel"); }, 1.0f));
    Step();
    EXPECT_FALSE(Shown(kPanel)) << "a panel over it closes it";
}

TEST_F(FirstLevelHandTest, WithinTheFirstHalfSecondAnotherPanelDoesNotCloseIt) {
    ASSERT_TRUE(OpenWith(EventName::FirstLevelHandGuidePosition, {{300, 400, 0}, {700, 900, 0}}));
    UIManager::Instance().ShowPanelAsync("PauseUIPanel", {}, false);
    // The other panel must show within 0.3 s, so the check after it still falls inside the guide's
    // first half second.
    ASSERT_TRUE(StepUntil([&] { return Shown("PauseUIPanel"); }, 0.3f));
    Step();
    EXPECT_TRUE(Shown(kPanel));
    // No touch is sent: the panel that opened early is still noticed once the half second is over.
    ASSERT_TRUE(StepUntil([&] { return !Shown(kPanel); }, 0.5f)) << "closed once free";
}

TEST_F(FirstLevelHandTest, TheOpenersCloseRemovesItAndRunsTheCloseCallback) {
    ASSERT_TRUE(OpenWith(EventName::FirstLevelHandGuidePosition, {{300, 400, 0}, {700, 900, 0}}));
    // Called right after the guide is made, so the half second that holds back touches does not
    // hold back the opener.
    opener.Close();
    Step();
    EXPECT_FALSE(Shown(kPanel));
    EXPECT_EQ(closedAt.size(), 1u);
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace tessavel::testing
