// Display-object helpers.
#include "AssetsFixture.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "framework/DueTimeCases.h"
#include "framework/assets/GameObjectU.h"

namespace assetstest {
namespace {

using tessavel::AutoDisappearGameObject;
using tessavel::GameObjectExtensions;
using tessavel::GameObjectU;
using tessavel::TransformExtensions;

// Checks the static helpers that resize, reparent, empty and extend display objects, and the
// component that hides or destroys its object after a delay. The helpers act at once, so their
// results are read straight after the call. Destruction and the delay need the frame stepper, and
// objects expected to die are watched through Ref, which turns false once they are gone.
class GameObjectUTest : public AssetsTest {};

TEST_F(GameObjectUTest, SizeDeltaKeepsTheSidesGivenAsNegative) {
    struct Case {
        float w, h;
        engine::Vector2 expected;
    } cases[] = {{-1, 200, {100, 200}}, {300, -1, {300, 50}}, {-1, -1, {100, 50}}, {0, 0, {0, 0}}};
    // Each case starts again from 100 by 50, so {300, -1} gives 300 by 50. Zero is a real size and
    // is applied; only negative values keep a side.
    for (const auto& c : cases) {
        auto* go = engine::GameObject::CreateWith<engine::RectTransform>("R");
        auto* rt = static_cast<engine::RectTransform*>(go->transform());
        rt->SetSizeDelta({100, 50});
        GameObjectU::ChangeRectTransformSizeDelta(rt, c.w, c.h);
        EXPECT_EQ(rt->sizeDelta(), c.expected) << c.w << ", " << c.h;
    }
    // A null transform is accepted and does nothing.
    GameObjectU::ChangeRectTransformSizeDelta(nullptr, 1, 1);
}

TEST_F(GameObjectUTest, PositionsInAnotherParentAndMovingKeepTheWorldPlace) {
    auto* a = engine::GameObject::Create("A");
    a->transform()->SetLocalPosition({10, 0, 0});
    a->transform()->SetLocalScale({2, 2, 1});
    auto* child = engine::GameObject::Create("Child", a->transform());
    child->transform()->SetLocalPosition({5, 5, 0});  // world (20, 10)
    auto* b = engine::GameObject::Create("B");
    b->transform()->SetLocalPosition({0, 10, 0});
    // A puts the child at 10 + 2 * 5 = 20 and 0 + 2 * 5 = 10 in the world. Seen from B at (0, 10)
    // that is (20, 0). The child itself stays under A until the move below.
    engine::Vector3 inB = GameObjectU::GetLocalPosInNewParent(child->transform(), b->transform());
    EXPECT_NEAR(inB.x, 20, 1e-4);
    EXPECT_NEAR(inB.y, 0, 1e-4);
    EXPECT_EQ(GameObjectU::GetLocalPosInNewParent(nullptr, b->transform()), engine::Vector3::zero());

    GameObjectU::MoveToNewParentAndCorrectPos(child->transform(), b->transform());
    EXPECT_EQ(child->transform()->parent(), b->transform());
    EXPECT_NEAR(child->transform()->position().x, 20, 1e-4);
    EXPECT_NEAR(child->transform()->position().y, 10, 1e-4);
    // A null parent leaves the child where it is; it is not moved to the top level.
    GameObjectU::MoveToNewParentAndCorrectPos(child->transform(), nullptr);
    EXPECT_EQ(child->transform()->parent(), b->transform());
}

TEST_F(GameObjectUTest, RemoveAllChildDestroysAndDetachesEveryChild) {
    auto* parent = engine::GameObject::Create("P");
    engine::Ref<engine::GameObject> c1(engine::GameObject::Create("C1", parent->transform()));
    engine::Ref<engine::GameObject> c2(engine::GameObject::Create("C2", parent->transform()));
    GameObjectU::RemoveAllChild(parent->transform());
    // The children are detached at once, but they are only checked as destroyed after the next
    // frame.
    EXPECT_EQ(parent->transform()->childCount(), 0);
    frames.Step();
    EXPECT_FALSE(c1);
    EXPECT_FALSE(c2);
}

TEST_F(GameObjectUTest, GetOrAddComponentReportsWhetherItAdded) {
    auto* go = engine::GameObject::Create("G");
    bool added = false;
    auto* first = GameObjectU::GetOrAddComponent<AutoDisappearGameObject>(go, added);
    EXPECT_TRUE(added);
    // The flag is written on both paths, so the true left by the first call becomes false here.
    EXPECT_EQ(GameObjectU::GetOrAddComponent<AutoDisappearGameObject>(go, added), first);
    EXPECT_FALSE(added);
    EXPECT_EQ(GameObjectU::GetOrAddComponent<AutoDisappearGameObject>(go), first);
}

TEST_F(GameObjectUTest, AutoDisappearHidesInTheFrameThatReachesItsTime) {
    for (const auto& c : frameworktest::kDueCases) {
        SCOPED_TRACE(c);
        auto* go = engine::GameObject::Create("Fading");
        go->AddComponent<AutoDisappearGameObject>()->disappearTime = c.delay;
        EXPECT_EQ(frameworktest::FramesUntil(frames, c.dt, c.frame, [&] { return !go->activeSelf(); }),
                  c.frame);
        // Removed at once so that this object takes no part in the frames of the next case.
        engine::DestroyImmediate(go);
    }
}

TEST_F(GameObjectUTest, ExtensionsSetOnlyTheAxesTheyName) {
    auto* go = engine::GameObject::Create("T");
    go->transform()->SetLocalPosition({1, 2, 3});
    go->transform()->SetLocalScale({4, 5, 6});
    go->transform()->SetEulerAngles({0, 0, 10});
    // The starting values differ on every axis, so a z that was overwritten would show: position z
    // stays 3 and scale z stays 6.
    TransformExtensions::SetLocalPositionXY(go->transform(), {7, 8});
    TransformExtensions::SetScaleXY(go->transform(), 0.5f);
    TransformExtensions::SetRotationZ(go->transform(), 45);
    EXPECT_EQ(go->transform()->localPosition(), engine::Vector3(7, 8, 3));
    EXPECT_EQ(go->transform()->localScale(), engine::Vector3(0.5f, 0.5f, 6));
    EXPECT_NEAR(go->transform()->eulerAngles().z, 45, 1e-3);

    auto* child = GameObjectExtensions::AddChild<AutoDisappearGameObject>(go, false);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->transform()->parent(), go->transform());
    // A null picture still yields the image component.
    auto* image = GameObjectExtensions::AddImage(engine::GameObject::Create("I"), nullptr);
    EXPECT_NE(image, nullptr);
}

TEST_F(GameObjectUTest, RestartParticleSystemPlaysAgainFromTheStart) {
    auto* go = engine::GameObject::Create("Fx");
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    // Stopped first, so that playing afterwards can only come from the restart.
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    GameObjectU::RestartParticleSystem(go);
    EXPECT_TRUE(ps->isPlaying());
    // An object without a particle system and a null object are both accepted.
    GameObjectU::RestartParticleSystem(engine::GameObject::Create("Plain"));
    GameObjectU::RestartParticleSystem(nullptr);
}

TEST_F(GameObjectUTest, AutoDisappearHidesAfterItsTimeAgainAfterEachEnable) {
    auto* go = engine::GameObject::Create("Tip");
    auto* auto_ = go->AddComponent<AutoDisappearGameObject>();
    EXPECT_EQ(auto_->disappearTime, 2.0f);
    // 19 frames of 0.1 s make 1.9 s, just short of the 2 s default, and two more make 2.1 s.
    // Staying a frame away on either side keeps float rounding out of the result.
    frames.StepFrames(19, 0.1f);  // Start runs in the first frame
    EXPECT_TRUE(go->activeSelf());
    frames.StepFrames(2, 0.1f);
    EXPECT_FALSE(go->activeSelf());
    // Enabling must start the count from zero. If the old 2.1 s still counted, the object would
    // hide again well before these 19 frames are over.
    go->SetActive(true);
    frames.StepFrames(19, 0.1f);
    EXPECT_TRUE(go->activeSelf());
    frames.StepFrames(2, 0.1f);
    EXPECT_FALSE(go->activeSelf());

    auto* doomed = engine::GameObject::Create("Doomed");
    auto* d = doomed->AddComponent<AutoDisappearGameObject>();
    // This flag makes the component destroy its object instead of hiding it.
    d->isDestory = true;
    d->disappearTime = 0.3f;
    engine::Ref<engine::GameObject> ref(doomed);
    // Five frames make 0.5 s, which covers the 0.3 s delay and leaves frames over for the
    // destruction to take effect.
    frames.StepFrames(5, 0.1f);
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace assetstest
