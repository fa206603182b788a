// The guide character: where it starts, the callback 0.55 s after Play, a second Play that leaves
// head and bubble where they are, the skip button with and without a skip action, and the move
// down for a tall bubble.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameui/guides/GameForceGuideUIPanel.h"
#include "gameui/guides/GuideNode.h"
#include "gameui/guides/GuideTestSupport.h"

namespace tessavel::testing {
namespace {

// Opens the forced guide's panel to reach its character, plays texts on it and follows head,
// bubble, skip button and callback as time is stepped. A first Play brings the character in from
// the left, while later ones on the same node change text, sprite and skip action in place. Tests
// that need the entrance or an unmoved character therefore begin with a new panel. The tolerance,
// in seconds, leaves room for time that moves in whole steps.
constexpr float kGuideNodeTolerance = 0.021f;

class GuideNodeTest : public GuideTest {
protected:
    // The panel owns the node, so the pointer is good only while that panel is open. It is null if
    // the panel didn't open, which is why callers assert it before use.
    GuideNode* MakeNode() {
        auto* panel = Open<GameForceGuideUIPanel>(guides::kForceGuidePanelName);
        return panel ? panel->_helpGameGuideNode.get() : nullptr;
    }
    static float HeadX(GuideNode* n) { return n->_headRectTransform->localPosition().x; }
    static float BubbleX(GuideNode* n) { return n->_guideTextBgTransform->localPosition().x; }
};

TEST_F(GuideNodeTest, ItStartsOffTheLeftEdgeAndSlidesInWithTheCallbackAt055Seconds) {
    GuideNode* node = MakeNode();
    ASSERT_TRUE(node);
    // 1080 wide at one unit a pixel: the head 540 past −357.
    EXPECT_FLOAT_EQ(HeadX(node), GuideNode::kHeadX - 540);
    EXPECT_FLOAT_EQ(BubbleX(node), -914);
    EXPECT_FLOAT_EQ(node->_guideTextBgTransform->localPosition().y, -203);
    // Keeps the time of each call, so one list proves both when the callback ran and that it ran
    // once.
    std::vector<double> calls;
    const double played = now;
    node->Play(true, "Hello", [&] { calls.push_back(now); }, false);
    EXPECT_EQ(node->_headImage->sprite(), node->_guideHead[0].get()) << "happy";
    Advance(0.3f);
    EXPECT_NEAR(HeadX(node), GuideNode::kHeadX, 0.5f);
    EXPECT_LT(BubbleX(node), 0) << "the bubble waits 0.25 s";
    ASSERT_TRUE(StepUntil([&] { return !calls.empty(); }));
    EXPECT_NEAR(calls[0] - played, 0.55, kGuideNodeTolerance);
    EXPECT_NEAR(BubbleX(node), GuideNode::kBubbleX, 0.5f);
    // A further second, in which a repeated callback would show up as a second entry.
    Advance(1.0f);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(GuideNodeTest, ASecondPlayLeavesHeadAndBubbleInPlace) {
    GuideNode* node = MakeNode();
    ASSERT_TRUE(node);
    node->Play(true, "First", {}, false);
    Advance(1.0f);
    int second = 0;
    node->Play(false, "Second", [&] { ++second; }, false);
    // Looks at each frame, not just the last one, because a slide that started again would be back
    // in place by the end. The 0.01 tolerance is tight enough to show even a small movement.
    for (int i = 0; i < 60; ++i) {
        Step();
        ASSERT_NEAR(HeadX(node), GuideNode::kHeadX, 0.01f) << i;
        ASSERT_NEAR(BubbleX(node), GuideNode::kBubbleX, 0.01f) << i;
    }
    // The callback still comes although nothing slides, so callers can wait for it after any Play.
    EXPECT_EQ(second, 1);
    EXPECT_EQ(node->_headImage->sprite(), node->_guideHead[1].get()) << "the sprite changes";
}

TEST_F(GuideNodeTest, TheSkipButtonFollowsTheSkipAction) {
    GuideNode* node = MakeNode();
    ASSERT_TRUE(node);
    node->Play(true, "No skip", {}, false);
    EXPECT_EQ(node->GetJumpBtnTransfrom(), nullptr);
    EXPECT_FALSE(node->_jumpBtn->gameObject()->activeSelf());
    // Without a skip action this must do nothing; the counts further down would not reveal a
    // failure here, but a crash would.
    node->InvokeJumpCallback();  // nothing to run

    int skipped = 0;
    node->Play(true, "Skip", {}, false, [&] { ++skipped; });
    EXPECT_EQ(node->GetJumpBtnTransfrom(), node->_jumpBtnTouchRectTransform.get());
    EXPECT_TRUE(node->_jumpBtn->gameObject()->activeSelf());
    // The button is active at once but has zero scale; it is still growing at 0.56 s and has its
    // full size by 0.81 s.
    EXPECT_FLOAT_EQ(node->_jumpBtn->transform()->localScale().x, 0.0f);
    Advance(0.56f);
    EXPECT_LT(node->_jumpBtn->transform()->localScale().x, 1.0f) << "grows after the bubble";
    Advance(0.25f);
    EXPECT_NEAR(node->_jumpBtn->transform()->localScale().x, 1.0f, 1e-3f);
    // Drops the sounds made so far, so that the single entry below belongs to the skip.
    sounds.clear();
    node->InvokeJumpCallback();
    EXPECT_EQ(skipped, 1);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0], BaseMonoBehaviour::kClickSound);

    // Playing without an action also forgets the earlier one; otherwise the next call would run a
    // stale callback and make the count 2.
    node->Play(true, "Skip gone", {}, false);
    EXPECT_EQ(node->GetJumpBtnTransfrom(), nullptr);
    node->InvokeJumpCallback();
    EXPECT_EQ(skipped, 1);
}

TEST_F(GuideNodeTest, ATallBubbleMovesTheCharacterDownOneFrameLater) {
    struct Case {
        float bubbleHeight;
        bool check;
        float movedDown;
    };
    // The character moves down by the bubble's height beyond 260: 300 gives 40, 420 gives 160 and
    // 260 itself gives nothing. With the check off, even 300 leaves it in place.
    for (const Case& c : {Case{300, true, 40}, Case{260, true, 0}, Case{300, false, 0}, Case{420, true, 160}}) {
        SCOPED_TRACE(std::to_string(int(c.bubbleHeight)) + (c.check ? " checked" : " unchecked"));
        GuideNode* node = MakeNode();
        ASSERT_TRUE(node);
        const float y = node->transform()->localPosition().y;
        node->Play(true, "Text", {}, c.check);
        // Set after Play, which sizes the bubble from its text and would overwrite the height. The
        // check comes a frame later and so sees this value.
        node->_guideTextBgTransform->SetSizeDelta({640, c.bubbleHeight});
        Step();
        Step();
        EXPECT_NEAR(y - node->transform()->localPosition().y, c.movedDown, 0.01f);
        // The next case needs a new panel, or it would start from a character already moved down.
        UIManager::Instance().RemovePanel(guides::kForceGuidePanelName, {}, false);
        Step();
    }
}

TEST_F(GuideNodeTest, TheBubbleGrowsWithItsText) {
    GuideNode* node = MakeNode();
    ASSERT_TRUE(node);
    node->Play(true, "Short", {}, false);
    // Read right after Play, with no step between, so the bubble is sized within the call. It is
    // saved now because the second Play resizes the same bubble.
    const float shortHeight = node->_guideTextBgTransform->sizeDelta().y;
    std::string longText;
    for (int i = 0; i < 12; ++i) longText += "A rather long line of guide text that wraps. ";
    node->Play(true, longText, {}, false);
    EXPECT_GT(node->_guideTextBgTransform->sizeDelta().y, shortHeight);
    EXPECT_GE(shortHeight, GuideNode::kBubbleMinHeight);
}

}  // namespace
}  // namespace tessavel::testing
