/*
 * Moves an object between frames and checks the trail it leaves behind. Points are recorded as
 * frames step, drop out once older than the trail's time, and become a mesh strip that narrows
 * from width 20 to 0 and fades out. Each test therefore moves the object first and steps a frame
 * before it looks.
 */
#include <gtest/gtest.h>

#include "AnimFixture.h"
#include "engine/anim/TrailRenderer.h"
#include "engine/ui/VertexHelper.h"

namespace {

using engine::TrailRenderer;
using engine::Vector3;

class TrailTest : public AnimTest {
protected:
    TrailRenderer* MakeTrail() {
        auto* go = MakeUiObject("trail");
        auto* trail = go->AddComponent<TrailRenderer>();
        trail->SetTime(0.3f);
        trail->SetWidths(20, 0);
        trail->SetColors({1, 1, 1, 1}, {1, 1, 1, 0});
        trail->SetMinVertexDistance(1);
        return trail;
    }
};

TEST_F(TrailTest, KeepsTheRecentPositionsAndDropsTheOld) {
    TrailRenderer* trail = MakeTrail();
    for (int i = 0; i < 5; ++i) {
        trail->transform()->SetPosition({float(i) * 10, 0, 0});
        frames.Step(0.1f);
    }
    // Points older than 0.3 s are gone; the head is where the object stands.
    ASSERT_GE(trail->positionCount(), 3);
    ASSERT_LE(trail->positionCount(), 4);
    // Points run from oldest to newest, so back() is the head, at the last position set: 4 * 10 =
    // 40.
    EXPECT_FLOAT_EQ(trail->points().back().world.x, 40);
    for (const TrailRenderer::Point& p : trail->points()) EXPECT_LE(p.age, 0.3f + 1e-4f);
    // A strip of two vertices per point, narrowing and fading towards the tail.
    const engine::VertexHelper& mesh = trail->GetMesh();
    ASSERT_EQ(mesh.currentVertCount(), 2 * trail->positionCount());
    engine::UIVertex tail, head;
    mesh.PopulateUIVertex(tail, 0);
    mesh.PopulateUIVertex(head, mesh.currentVertCount() - 2);
    EXPECT_LT(tail.color.a, head.color.a);
    // The path runs along y = 0, so half of the width 20 lies on this side of it.
    EXPECT_NEAR(head.position.y, 10.0f, 1e-3f);
}

TEST_F(TrailTest, ClearForgetsEveryPointAndAStillObjectDrawsNothing) {
    TrailRenderer* trail = MakeTrail();
    trail->transform()->SetPosition({0, 0, 0});
    frames.Step(0.05f);
    trail->transform()->SetPosition({0, 100, 0});
    frames.Step(0.05f);
    EXPECT_EQ(trail->positionCount(), 2);
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
    EXPECT_EQ(trail->GetMesh().currentVertCount(), 0);
    // Moved away and shown again: no streak back to the old place.
    trail->transform()->SetPosition({500, 500, 0});
    frames.Step(0.05f);
    EXPECT_EQ(trail->positionCount(), 1);
    EXPECT_EQ(trail->GetMesh().currentVertCount(), 0);
    // A frame without movement adds no second point, and a single point makes no strip.
    frames.Step(0.05f);
    EXPECT_EQ(trail->positionCount(), 1);
}

}  // namespace
