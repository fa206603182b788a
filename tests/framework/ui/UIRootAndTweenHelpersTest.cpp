/*
 * Runs the UI root, the section factory and pool, and the tween and delay helpers on a test
 * canvas, with time driven by stepping frames. Much of the state involved is static: the screen
 * size, the loaded section templates, the tween path chosen by DOTweenU::Enable and the host of
 * the delayed calls. The tests that load sections therefore unload them at the end, and those that
 * switch the tween path set it back to false.
 */
#include <gtest/gtest.h>

#include "PanelTestSupport.h"
#include "engine/render/Screen.h"
#include "framework/ui/DOTweenU.h"
#include "framework/ui/UIRoot.h"
#include "framework/ui/UISection.h"

namespace {

using engine::Vector3;
using paneltest::PanelTest;
using tessavel::DOTweenUEx;
using tessavel::LeanTweenU;
using tessavel::UIRoot;

class ScreenRootTest : public PanelTest {};

TEST_F(ScreenRootTest, LongAndTabletScreens) {
    struct Case {
        int w, h;
        bool longScreen, pad;
    };
    // The height-to-width ratio decides: 2042 / 1080 is about 1.8907 and counts as long, 2041 /
    // 1080 is about 1.8898 and does not. 1536 x 2048 gives 1.33 and counts as a pad, while 1080 x
    // 1920 at 1.78 is neither.
    const Case cases[] = {
        {1080, 2400, true, false}, {1536, 2048, false, true},  {1080, 1920, false, false},
        {1080, 2042, true, false}, {1080, 2041, false, false},
    };
    for (const Case& c : cases) {
        engine::Screen::SetSize(c.w, c.h);
        EXPECT_EQ(UIRoot::IsLongScreen(), c.longScreen) << c.w << "x" << c.h;
        EXPECT_EQ(UIRoot::IsLogicPad(), c.pad) << c.w << "x" << c.h;
    }
}

TEST_F(ScreenRootTest, ScaleFactorIsKeptOnceTheCanvasHasASize) {
    engine::Screen::SetSize(540, 960);
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>("Root");
    auto* rect = static_cast<engine::RectTransform*>(go->transform());
    rect->SetSizeDelta({0, 0});
    auto* root = go->AddComponent<UIRoot>();
    EXPECT_EQ(UIRoot::Instance(), root);
    EXPECT_FLOAT_EQ(root->ScaleX, 0.5f);
    EXPECT_FLOAT_EQ(root->MinScale, 0.5f);
    EXPECT_EQ(root->ScaleFactor(), engine::Vector2(0, 0));
    // The zero from an empty canvas is not kept, so the first real size sets the factor: 1080 /
    // 540 = 2 and 1920 / 960 = 2.
    rect->SetSizeDelta({1080, 1920});
    EXPECT_EQ(root->ScaleFactor(), engine::Vector2(2, 2));
    rect->SetSizeDelta({540, 960});
    // Worked out again, these sizes would give 540 / 1080 = 0.5, so the 2 below shows that the
    // first factor stays. CanvasWidth still follows the rectangle.
    engine::Screen::SetSize(1080, 1920);
    EXPECT_EQ(root->ScaleFactor(), engine::Vector2(2, 2));
    EXPECT_FLOAT_EQ(root->CanvasWidth(), 540.0f);
    // A later root does not replace the first.
    engine::GameObject::CreateWith<engine::RectTransform>("Root2")->AddComponent<UIRoot>();
    EXPECT_EQ(UIRoot::Instance(), root);
}

TEST_F(ScreenRootTest, MissingSectionTemplatesAreTriedAgain) {
    const std::string path = "Assets/AddressableAsset/AboutMerge/Sections/Chip.prefab";
    // A failed lookup must not be remembered, or registering the template afterwards would have no
    // effect.
    EXPECT_EQ(tessavel::UISectionFactory::CreateSectionGameObject(path, canvasRect), nullptr);
    engine::AssetStore::Instance().RegisterTemplate(path, [](engine::Transform* parent) {
        return engine::GameObject::CreateWith<engine::RectTransform>("Chip", parent);
    });
    engine::GameObject* made = tessavel::UISectionFactory::CreateSectionGameObject(path, canvasRect);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->transform()->parent(), canvasRect);
    tessavel::UISectionFactory::UnLoadSectionPrefabs();
}

struct Chip : tessavel::UISection {
    std::string Path() const override { return "Chip"; }
};

TEST_F(ScreenRootTest, SectionPoolParksAndReusesSections) {
    engine::AssetStore::Instance().RegisterTemplate(
        "Assets/AddressableAsset/AboutMerge/Sections/Chip.prefab", [](engine::Transform* parent) {
            return engine::GameObject::CreateWith<engine::RectTransform>("Chip", parent);
        });
    auto& pool = tessavel::SectionPool<Chip>::Inst();
    auto sec = pool.Get(canvasRect);
    ASSERT_TRUE(sec->mTf);
    // Kept apart from the section, which is moved into the pool below; it reads false once the
    // transform is destroyed.
    engine::Ref<engine::Transform> tf = sec->mTf;
    sec->Show();
    pool.Release(std::move(sec));
    EXPECT_FALSE(tf->gameObject()->activeSelf());
    EXPECT_EQ(pool.pooledCount(), 1u);
    auto again = pool.Get(canvasRect);
    EXPECT_EQ(again->mTf, tf);
    EXPECT_EQ(tf->parent(), canvasRect);
    // Handed back first, so that the pool holds the section when it is cleared. The destruction is
    // checked after a frame has passed.
    pool.Release(std::move(again));
    pool.ClearPool();
    frames.Step();
    EXPECT_FALSE(tf);
    tessavel::UISectionFactory::UnLoadSectionPrefabs();
}

class TweenHelpersTest : public PanelTest {};

TEST_F(TweenHelpersTest, MissingTargetsGiveNothing) {
    EXPECT_FALSE(DOTweenUEx::DOScaleU(nullptr, 2.0f, 1.0f).IsActive());
    EXPECT_FALSE(DOTweenUEx::DOFadeU(static_cast<engine::CanvasGroup*>(nullptr), 0.0f, 1.0f).IsActive());
    EXPECT_FALSE(DOTweenUEx::DOLocalMoveYU(nullptr, 1.0f, 1.0f).IsActive());
    // DOKillU takes game objects as well as transforms, so the cast picks the overload.
    EXPECT_EQ(DOTweenUEx::DOKillU(static_cast<engine::GameObject*>(nullptr)), 0);
    EXPECT_EQ(DOTweenUEx::DOPauseU(nullptr), 0);
}

TEST_F(TweenHelpersTest, LinkedTweensEndWithTheirObject) {
    auto* go = engine::GameObject::Create("Moving");
    auto tw = DOTweenUEx::DOLocalMoveXU(go->transform(), 100.0f, 1.0f);
    frames.StepSeconds(0.5f, 0.05f);
    EXPECT_TRUE(tw.IsActive());
    engine::Destroy(go);
    frames.StepFrames(2, 0.05f);
    EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenHelpersTest, ShortcutsReachTheirEndValues) {
    tessavel::DOTweenU::Enable = false;
    for (bool alternative : {false, true}) {
        tessavel::DOTweenU::Enable = alternative;
        auto* go = engine::GameObject::CreateWith<engine::RectTransform>("T", canvasRect);
        auto* group = go->AddComponent<engine::CanvasGroup>();
        DOTweenUEx::DOScaleU(go->transform(), 2.0f, 0.2f);
        DOTweenUEx::DOLocalMoveYU(go->transform(), 30.0f, 0.2f);
        DOTweenUEx::DOFadeU(group, 0.25f, 0.2f);
        float value = 0;
        // The callback writes to a local of this pass, so the tween has to finish within it: 0.2 s
        // of tween against 0.3 s of frames.
        tessavel::DOTweenU::To([&](float v) { value = v; }, 1.0f, 5.0f, 0.2f);
        frames.StepSeconds(0.3f, 0.02f);
        EXPECT_EQ(go->transform()->localScale(), Vector3(2, 2, 2)) << alternative;
        EXPECT_FLOAT_EQ(go->transform()->localPosition().y, 30.0f) << alternative;
        EXPECT_FLOAT_EQ(group->alpha(), 0.25f) << alternative;
        EXPECT_FLOAT_EQ(value, 5.0f) << alternative;
        // Finished tweens no longer count for their target, so nothing is left to kill.
        EXPECT_EQ(DOTweenUEx::DOKillU(go->transform()), 0);
        engine::DestroyImmediate(go);
    }
    tessavel::DOTweenU::Enable = false;
}

TEST_F(TweenHelpersTest, AlternativePathStopsOnAnInactiveObject) {
    tessavel::DOTweenU::Enable = true;
    auto* go = engine::GameObject::Create("T");
    auto tw = DOTweenUEx::DOScaleU(go->transform(), 3.0f, 1.0f);
    frames.StepSeconds(0.2f, 0.05f);
    // Switched off 0.2 s into a 1 s tween: the tween ends instead of waiting, and the scale stays
    // short of 3.
    go->SetActive(false);
    frames.StepSeconds(0.2f, 0.05f);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_LT(go->transform()->localScale().x, 3.0f);
    EXPECT_FALSE(DOTweenUEx::DOShakeRotationU(go->transform(), 0.0f, Vector3(1, 1, 1)).IsActive());
    tessavel::DOTweenU::Enable = false;
}

TEST_F(TweenHelpersTest, DelayCallsRunOnAFreshHostAfterTheOldOneIsGone) {
    int calls = 0;
    LeanTweenU::DelayCall(0.1f, [&] { ++calls; });
    frames.StepSeconds(0.15f, 0.05f);
    EXPECT_EQ(calls, 1);
    engine::Destroy(LeanTweenU::Instance());  // as a scene change would
    frames.Step();
    LeanTweenU::DelayCall(0.1f, [&] { ++calls; });
    frames.StepSeconds(0.15f, 0.05f);
    EXPECT_EQ(calls, 2);

    // Cancelling with false drops the call; cancelling with true runs it at once, so 2 + 100 = 102
    // before any frame passes. Stepping beyond both delays must add nothing.
    auto cancelled = LeanTweenU::DelayCall(0.1f, [&] { calls += 10; });
    LeanTweenU::CancelCall(cancelled, false);
    auto completed = LeanTweenU::DelayCall(0.1f, [&] { calls += 100; });
    LeanTweenU::CancelCall(completed, true);
    EXPECT_EQ(calls, 102);
    frames.StepSeconds(0.3f, 0.05f);
    EXPECT_EQ(calls, 102);
    LeanTweenU::CancelCall(completed, true);  // finished: nothing
    EXPECT_EQ(calls, 102);
}

}  // namespace
