// The scene binders inside code-built scene trees over the generated content: the keys they derive
// from their place, loading and releasing (a repeated release gives back nothing another binder
// holds), the switch that turns a binder off, names that would lead the key out of its root, and the
// skeleton's one-shot appearance and the inert outline.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "framework/assets/SkeletonFromStore.h"
#include "home/HomeButtonsTestSupport.h"
#include "home/scene/SceneBinders.h"
#include "home/scene/SceneContent.h"

namespace tessavel::testing {
namespace {

constexpr const char* kRes = "Assets/Res/Prefabs/UI/HelpScene/HelpSceneRes/";

class SceneBindersTest : public HomeButtonsTest {
protected:
    SceneBindersTest() { RegisterHelpSceneEffectTemplates(engine::AssetStore::Instance()); }
    // The loaded keys are shared state. Without the reset, the IsLoaded checks of one test would
    // see what another had loaded.
    ~SceneBindersTest() override { ResU::ResetForTests(); }

    // canvas / scene / `between` fillers / grandparent / parent / binder; returns the binder's object.
    engine::GameObject* Chain(const std::string& scene, int between, const std::string& grandparent,
                              const std::string& parent, const std::string& binder) {
        engine::Transform* at = RectNode(scene.c_str(), canvasRect, {100, 100});
        // Every filler goes under the one before it, which puts the scene between + 3 levels above
        // the binder: 0 fillers make 3, and 5 make 8.
        for (int i = 0; i < between; ++i) at = RectNode("Room", at, {100, 100});
        at = RectNode(grandparent.c_str(), at, {100, 100});
        at = RectNode(parent.c_str(), at, {100, 100});
        return RectNode(binder.c_str(), at, {100, 100})->gameObject();
    }
    template <class Binder>
    Binder* Add(engine::GameObject* go, bool off = false) {
        auto* b = go->AddComponent<Binder>();
        // Set right after the component is added. A binder starts loading in a later frame, so the
        // switch still comes in time.
        b->isNotNeedLoad = off;
        return b;
    }
    static bool Loaded(const std::string& key) { return ResU::IsLoaded(key, engine::AssetType::Template); }
};

// A key is the scene's name, the grandparent's name and the binder's own name. The scene loses
// "(Clone)" and a trailing variant such as "_B", and the parent adds nothing but a "_low" or
// "_high" ending. Thus HelpScene_7_B(Clone), Lamp, Fx_low and Smoke give
// HelpScene_7/Lamp_Smoke_low.
TEST_F(SceneBindersTest, KeysComeFromThePlaceInTheScene) {
    struct Case {
        const char* scene;
        int levelsAbove;  // of the scene object over the binder; 2 makes it the grandparent
        const char* parent;
        const char* key;      // below the prefix
        const char* oldKey;   // without the tier suffix
    };
    // The scene is looked for from 3 to 7 levels above the binder, and its name must begin with
    // HelpScene_. At 8 levels, at 2, or with the name Scene_12 the scene part stays empty and the
    // key starts with a slash.
    const Case cases[] = {
        {"HelpScene_7(Clone)", 3, "Fx", "HelpScene_7/Lamp_Smoke", "HelpScene_7/Lamp_Smoke"},
        {"HelpScene_7_B", 3, "Fx", "HelpScene_7/Lamp_Smoke", "HelpScene_7/Lamp_Smoke"},
        {"HelpScene_7_B(Clone)", 4, "Fx_low", "HelpScene_7/Lamp_Smoke_low", "HelpScene_7/Lamp_Smoke"},
        {"HelpScene_12", 5, "Fx_high", "HelpScene_12/Lamp_Smoke_high", "HelpScene_12/Lamp_Smoke"},
        {"HelpScene_12", 7, "Lamp", "HelpScene_12/Lamp_Smoke", "HelpScene_12/Lamp_Smoke"},
        {"HelpScene_12", 8, "Fx", "/Lamp_Smoke", "/Lamp_Smoke"},
        {"HelpScene_12", 2, "Fx", "/HelpScene_12_Smoke", "/HelpScene_12_Smoke"},
        {"Scene_12", 3, "Fx_low", "/Lamp_Smoke_low", "/Lamp_Smoke"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + std::to_string(c.levelsAbove));
        // At two levels the scene object takes the grandparent's place, so its name ends up in the
        // piece's name: HelpScene_12_Smoke.
        engine::GameObject* go = c.levelsAbove == 2 ? Chain("Canvas2", 0, c.scene, c.parent, "Smoke")
                                                    : Chain(c.scene, c.levelsAbove - 3, "Lamp", c.parent, "Smoke");
        // Switched off, so the made-up keys are never loaded; the key can be derived all the same.
        auto* binder = Add<BindHelpSceneParticle>(go, true);
        EXPECT_EQ(binder->GetFullPath(), std::string(kRes) + c.key);
        EXPECT_EQ(binder->fullPath, binder->GetFullPath()) << "kept once derived";
        EXPECT_EQ(binder->GetOldFullPath(), std::string(kRes) + c.oldKey);
    }
    // Pictures have their own prefix.
    auto* picture = Add<BindHelpSceneRawImage>(Chain("HelpScene_2", 1, "Bench", "Frame", "Picture"), true);
    EXPECT_EQ(picture->GetFullPath(), "Assets/Res/Textures/NotAtlas/HelpScene/HelpScene_2/Bench_Picture");
}

// Both binders stand in equal places and therefore share one key, which is what makes a careless
// release harmful to the other.
TEST_F(SceneBindersTest, ObjectBindersCreateTheirPieceAndGiveItBackOnce) {
    const std::string key = std::string(kRes) + "HelpScene_1/Lamp_Glow";
    auto* first = Add<BindHelpSceneParticle>(Chain("HelpScene_1(Clone)", 1, "Lamp", "Fx", "Glow"));
    auto* second = Add<BindHelpSceneSpine>(Chain("HelpScene_1(Clone)", 1, "Lamp", "Fx", "Glow"));
    ASSERT_TRUE(StepUntil([&] { return first->go && second->go; }, 2.0f));
    EXPECT_EQ(first->go->transform()->parent(), first->transform()) << "created under the binder";
    EXPECT_TRUE(Loaded(key));

    first->UnloadRes();
    // The created piece is destroyed with the frame, so the reference turns empty after this step.
    Step();
    EXPECT_FALSE(first->go);
    EXPECT_TRUE(first->fullPath.empty());
    // The key is gone although the second binder had loaded it too: holders are not counted. This
    // is why a binder that has already released must not release again.
    EXPECT_FALSE(Loaded(key));
    // The other binder loads the key again; the first one's second release must not take it away.
    second->Preload(nullptr);
    EXPECT_TRUE(StepUntil([&] { return Loaded(key); }, 2.0f));
    first->UnloadRes();
    EXPECT_TRUE(Loaded(key)) << "a repeated release gives back nothing";
    second->UnloadRes();
    EXPECT_FALSE(Loaded(key));
}

// Every active binder adds one to the queue and takes it off when its load ends, so two loads
// bring the count from 2 to 0.
TEST_F(SceneBindersTest, PreloadCountsInTheQueue) {
    auto* a = Add<BindHelpSceneParticle>(Chain("HelpScene_1", 0, "Lamp", "Fx_high", "Sparkle"));
    auto* b = Add<BindHelpSceneSpine>(Chain("HelpScene_1", 0, "Cat", "Body", "Spine"));
    auto* off = Add<BindHelpSceneParticle>(Chain("HelpScene_2", 0, "Fountain", "Fx", "Spray"), true);
    Step();
    auto queue = ResQueueU::GetQueue();
    int ends = 0;
    a->Preload(queue);
    b->Preload(queue);
    off->Preload(queue);
    EXPECT_EQ(queue->count, 2) << "the switched-off binder counts nothing";
    // The end callback counts its calls and does not just set a flag, so a second call would be
    // noticed.
    queue->SetQueueEnd([&] { ++ends; });
    EXPECT_TRUE(StepUntil([&] { return ends > 0; }, 2.0f));
    EXPECT_EQ(queue->count, 0);
    EXPECT_EQ(ends, 1);
    // The parent Fx_high passes its ending on to the key, while Body in the next line has no tier
    // ending and leaves no trace.
    EXPECT_TRUE(Loaded(std::string(kRes) + "HelpScene_1/Lamp_Sparkle_high"));
    EXPECT_TRUE(Loaded(std::string(kRes) + "HelpScene_1/Cat_Spine"));

    // Switched off: nothing at creation, preload or release.
    EXPECT_FALSE(off->go);
    EXPECT_TRUE(off->fullPath.empty());
    EXPECT_FALSE(Loaded(std::string(kRes) + "HelpScene_2/Fountain_Spray"));
    // Releasing a binder that never loaded must be harmless.
    off->UnloadRes();
    EXPECT_TRUE(off->fullPath.empty());
    // Handed back only once the count is 0, when no load still refers to the queue.
    ResQueueU::Recycle(queue);
}

TEST_F(SceneBindersTest, RawImageBinderShowsAndDropsItsTexture) {
    engine::GameObject* go = Chain("HelpScene_1(Clone)", 0, "Window", "Frame", "Picture");
    auto* raw = go->AddComponent<engine::RawImage>();
    auto* binder = go->AddComponent<BindHelpSceneRawImage>();
    // The binder needs its target before the first frame, since without one it does not even
    // derive a key, as the bare binder below shows.
    binder->rawImage = raw;
    ASSERT_TRUE(StepUntil([&] { return raw->texture() != nullptr; }, 2.0f));
    EXPECT_EQ(raw->texture()->width(), 256) << "the generated window picture";
    binder->UnloadRes();
    // The image lets go of its texture as the key is released, so it does not go on showing a
    // picture that has been unloaded.
    EXPECT_EQ(raw->texture(), nullptr);
    EXPECT_FALSE(ResU::IsLoaded("Assets/Res/Textures/NotAtlas/HelpScene/HelpScene_1/Window_Picture",
                                engine::AssetType::Texture));

    // Without a raw image nothing loads at creation.
    auto* bare = Chain("HelpScene_1", 0, "Rug", "Frame", "Picture")->AddComponent<BindHelpSceneRawImage>();
    Advance(0.2f);
    EXPECT_TRUE(bare->fullPath.empty());
}

// One name sits in the grandparent and one in the scene itself, so both the piece part and the
// scene part of a key are tried, for a template and for a texture.
TEST_F(SceneBindersTest, NamesThatLeaveTheRootLoadNothing) {
    // A downloaded scene's names are joined into the key as they are; the store refuses the key.
    auto* particle = Add<BindHelpSceneParticle>(Chain("HelpScene_1", 0, "../../../../Config", "Fx", "Glow"));
    engine::GameObject* go = Chain("HelpScene_../../../Tessavel", 0, "Window", "Frame", "Picture");
    auto* raw = go->AddComponent<engine::RawImage>();
    auto* picture = go->AddComponent<BindHelpSceneRawImage>();
    picture->rawImage = raw;
    // Long enough for both loads to have been tried and refused; nothing may appear afterwards
    // either.
    Advance(0.3f);
    EXPECT_FALSE(particle->go);
    EXPECT_EQ(raw->texture(), nullptr);
    EXPECT_FALSE(errors.empty()) << "the refused keys are reported";
    EXPECT_FALSE(ResU::IsLoaded(particle->fullPath, engine::AssetType::Template));
    // Releasing after a refused load must still clear the derived key.
    particle->UnloadRes();
    picture->UnloadRes();
    EXPECT_TRUE(particle->fullPath.empty());
}

TEST_F(SceneBindersTest, OneShotSkeletonAppearsThenIdles) {
    engine::RectTransform* rt = RectNode("Cat", canvasRect, {300, 300});
    auto* skeleton = rt->gameObject()->AddComponent<engine::SkeletonGraphic>();
    // The skeleton has its data before the one-shot component is added, because that component
    // starts the "active" animation on it.
    ASSERT_TRUE(SetSkeletonFromStore(skeleton, "Res/Spines/HelpScene/HelpScene_1/Cat"));
    rt->gameObject()->AddComponent<DecoratedSpineOnceAnim>();
    Step();
    auto current = skeleton->AnimationState().GetCurrent(0);
    ASSERT_TRUE(current);
    EXPECT_EQ(current->animationName(), "active");
    EXPECT_FALSE(current->loop());
    Advance(1.0f);
    // Read again, because the entry fetched above belonged to "active", which has ended by now and
    // been followed by the looping "idle".
    current = skeleton->AnimationState().GetCurrent(0);
    ASSERT_TRUE(current);
    EXPECT_EQ(current->animationName(), "idle");
    EXPECT_TRUE(current->loop());
}

TEST_F(SceneBindersTest, OutlineIsInertUntilGivenAMaterialThenPulses) {
    engine::RectTransform* rt = RectNode("Sofa", canvasRect, {120, 80});
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    auto* outline = rt->gameObject()->AddComponent<HGRedOutLineShader>();
    EXPECT_EQ(outline->materialPath, HGRedOutLineShader::kMaterialPath);
    // Asked to glow without a material, the outline does nothing and the image keeps its default
    // one.
    outline->ShowRedLight();
    Advance(0.5f);
    EXPECT_FALSE(outline->material);
    EXPECT_EQ(image->material(), engine::Material{}) << "nothing drawn differently without a material";

    outline->SetImageMaterial(outline->materialPath, nullptr);
    EXPECT_FALSE(outline->material) << "a missing material is ignored";
    // Starts with alpha 0, so any glow seen later comes from the pulse.
    const engine::Material glow = engine::Material::Tint(engine::Color(1, 0, 0, 0));
    outline->SetImageMaterial(outline->materialPath, &glow);
    ASSERT_TRUE(outline->material);
    outline->ShowRedLight();
    // Every sixth frame one step of 0.05: up past 0.2, then back down below 0 and up again.
    std::vector<float> seen = {outline->materialAlpha};
    // 72 frames make twelve steps. Counted from 0, even the widest swing fits: five steps up to
    // 0.25 and six down to -0.05, with one left for the way up again.
    for (int frame = 0; frame < 6 * 12; ++frame) {
        Step();
        if (seen.back() != outline->materialAlpha) seen.push_back(outline->materialAlpha);
    }
    ASSERT_GE(seen.size(), 12u);
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_NEAR(std::fabs(seen[i] - seen[i - 1]), 0.05f, 1e-4f) << i;
    const float top = *std::max_element(seen.begin(), seen.end());
    // Leaves out the starting value, so the low point must have been reached by the pulse coming
    // back down.
    const float bottom = *std::min_element(seen.begin() + 1, seen.end());
    EXPECT_GT(top, 0.2f - 1e-4f);
    EXPECT_LT(top, 0.25f + 1e-4f);
    EXPECT_LT(bottom, 0.0f + 1e-4f);
    EXPECT_GT(bottom, -0.05f - 1e-4f);
    // The pulse changes the outline's own number; this checks that it also reaches the material
    // the image is drawn with.
    EXPECT_NEAR(image->material().tint.a, outline->materialAlpha, 1e-4f);

    // Destroys the component and not its object, so the image lives on and can be asked for its
    // material.
    engine::Destroy(outline);
    Step();
    EXPECT_EQ(image->material(), engine::Material{}) << "the private copy is taken off";
}

}  // namespace
}  // namespace tessavel::testing
