// The jump tweens and the ease through keyed points.
#include <gtest/gtest.h>

#include <cmath>

#include "TweenFixture.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"

namespace {

using engine::EaseKeys;
using engine::Tween;
using engine::Vector3;

// The split of the double card's die: over the end, back under it, onto it.
const EaseKeys kSplit{{0, 0}, {0.6f, 1.1f}, {0.8f, 0.95f}, {1, 1}};

TEST(EaseKeysTest, PassesThroughEveryKeyAndHoldsOutsideThem) {
    struct Case {
        float t, value;
    } cases[] = {{-1, 0}, {0, 0}, {0.6f, 1.1f}, {0.8f, 0.95f}, {1, 1}, {2, 1}, {NAN, 0}};
    for (const Case& c : cases) EXPECT_NEAR(kSplit.Evaluate(c.t), c.value, 1e-6f) << "t " << c.t;
}

TEST(EaseKeysTest, FlatKeysEaseBetweenTheirValues) {
    // Between two flat keys the curve is the smooth step: half way at the middle, never past them.
    EXPECT_NEAR(kSplit.Evaluate(0.3f), 0.55f, 1e-5f);
    EXPECT_NEAR(kSplit.Evaluate(0.7f), (1.1f + 0.95f) / 2, 1e-5f);
    for (float t = 0.6f; t <= 0.8f; t += 0.01f) {
        EXPECT_LE(kSplit.Evaluate(t), 1.1f + 1e-6f);
        EXPECT_GE(kSplit.Evaluate(t), 0.95f - 1e-6f);
    }
    // Rising to the overshoot, the curve climbs all the way.
    float last = -1;
    for (float t = 0; t <= 0.6f; t += 0.02f) {
        EXPECT_GE(kSplit.Evaluate(t), last - 1e-6f);
        last = kSplit.Evaluate(t);
    }
}

TEST(EaseKeysTest, SlopesShapeThePieceAndKeysAreSortedByTime) {
    // A straight line when the slopes match it.
    EaseKeys line{{1, 1, 1, 1}, {0, 0, 1, 1}};
    ASSERT_EQ(line.keys().front().time, 0.0f);
    for (float t = 0; t <= 1; t += 0.1f) EXPECT_NEAR(line.Evaluate(t), t, 1e-5f);
    // No key: linear.
    EXPECT_FLOAT_EQ(EaseKeys{}.Evaluate(0.25f), 0.25f);
}

TEST_F(TweenTest, AKeyedEaseDrivesATweenAndAPlainEaseReplacesIt) {
    engine::Transform* node = MakeNode();
    Tween::DOLocalMoveX(node, 100, 1.0f).SetEase(kSplit);
    frames.Step(0.6f);
    EXPECT_NEAR(node->localPosition().x, 110, 0.01f);
    frames.Step(0.2f);
    EXPECT_NEAR(node->localPosition().x, 95, 0.01f);
    frames.Step(0.2f);
    EXPECT_NEAR(node->localPosition().x, 100, 0.01f);

    engine::Transform* other = MakeNode("other");
    Tween::DOLocalMoveX(other, 100, 1.0f).SetEase(kSplit).SetEase(engine::Ease::Linear);
    frames.Step(0.6f);
    EXPECT_NEAR(other->localPosition().x, 60, 0.01f);
}

TEST_F(TweenTest, ALocalJumpArcsItsTimesAndLandsOnTheEnd) {
    engine::Transform* parent = MakeNode("parent");
    parent->SetPosition({1000, 1000, 0});
    engine::Transform* node = MakeNode();
    node->SetParent(parent, false);
    node->SetLocalPosition({0, 0, 0});
    Tween::DOLocalJump(node, {200, 0, 0}, 50, 2, 1.0f).SetEase(engine::Ease::Linear);
    struct Case {
        float step, x, y;
    } path[] = {
        {0.125f, 25, 37.5f},  // a quarter of the first arc
        {0.125f, 50, 50},     // its top
        {0.25f, 100, 0},      // the first landing
        {0.25f, 150, 50},     // the second arc's top
        {0.25f, 200, 0},      // on the end
    };
    for (const Case& c : path) {
        frames.Step(c.step);
        EXPECT_NEAR(node->localPosition().x, c.x, 0.01f);
        EXPECT_NEAR(node->localPosition().y, c.y, 0.01f);
    }
    // Local: the parent's place is not part of it.
    EXPECT_NEAR(node->position().x, 1200, 0.01f);
}

TEST_F(TweenTest, AJumpStartsWhereTheNodeStandsWhenItStartsAndDiesWithIt) {
    engine::Transform* node = MakeNode();
    node->SetPosition({10, 20, 0});
    engine::Sequence s = Tween::Sequence();
    s.AppendInterval(0.5f);
    s.Append(Tween::DOJump(node, {110, 20, 0}, 30, 1, 1.0f).SetEase(engine::Ease::Linear));
    frames.Step(0.25f);
    node->SetPosition({-90, 20, 0});  // moved before the jump began
    frames.Step(0.75f);
    EXPECT_NEAR(node->position().x, 10, 0.01f);  // half way from -90 to 110
    EXPECT_NEAR(node->position().y, 50, 0.01f);
    // A jump is a tween of its transform: killed with it.
    engine::Transform* lone = MakeNode("lone");
    Tween::DOLocalJump(lone, {50, 0, 0}, 10, 1, 1.0f);
    EXPECT_EQ(Tween::Kill(lone), 1);
    frames.Step(0.5f);
    EXPECT_FLOAT_EQ(lone->localPosition().x, 0);
}

}  // namespace
