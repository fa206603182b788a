// The decoration renderers in a small scene tree (scene / decoration / pictures / renderer) over the
// generated effects: the show and hide tables, the done particle's size by area and tier and its
// timing, the flash on the chapter's last purchase, the directional fill and its material
// references, a renderer destroyed during its fill, the skeleton's animations and the particle
// renderer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonData.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "framework/PathU.h"
#include "framework/assets/SkeletonFromStore.h"
#include "home/HomeButtonsTestSupport.h"
#include "home/scene/DecorationRenderers.h"
#include "home/scene/SceneBinders.h"
#include "home/scene/SceneContent.h"
#include "home/scene/SceneWidgets.h"

namespace tessavel::testing {
namespace {

using decorationfx::DoneParticleSize;
using Type = HelpGameDecorateType;

// Drives the picture, skeleton and particle renderers through show, hide and unload inside a scene
// tree, and checks what can be seen from outside: alpha, animator state, animation names, sounds,
// child objects and resource references. A test makes a renderer with Picture or Skeleton, sets
// its public fields, calls Preload where materials or animators matter, then PlayShow or PlayHide,
// and moves the clock on with Step, Advance or StepUntil. Sound times and logged errors accumulate
// in soundTimes and errors, so tests that count them across cases clear them first. Resource state
// is shared through ResU and reset when the fixture goes.
class DecorationRenderersTest : public HomeButtonsTest {
protected:
    // The effect templates are registered before a renderer can ask for them. The nesting matters
    // too: a renderer node lies under Pictures, Decoration and HelpScene_1, which makes scene_ its
    // third ancestor, the parent the done particle is expected to take.
    DecorationRenderersTest() {
        RegisterHelpSceneEffectTemplates(engine::AssetStore::Instance());
        Progress().mCurrentHelpSceneId = 1;
        SceneOneSells({5, 5});
        scene_ = RectNode("HelpScene_1", canvasRect, {1080, 1920});
        holder_ = RectNode("Pictures", RectNode("Decoration", scene_, {1080, 1920}), {1080, 1920});
    }
    // ResU is reached statically, so without the reset a reference left by one test could still
    // answer the IsLoaded checks of the next.
    ~DecorationRenderersTest() override { ResU::ResetForTests(); }

    // The image and the optional animator go on before the renderer, so they are in place when its
    // first step runs. The fill tests pass false for withAnimator. The offset (120, -40) is what
    // the done particle's position is compared with later.
    HGSingleRawImage* Picture(engine::Vector2 size, bool withAnimator = true) {
        engine::RectTransform* rt = RectNode("Picture", holder_, size, {120, -40});
        auto* raw = rt->gameObject()->AddComponent<engine::RawImage>();
        raw->SetTexture(std::make_shared<engine::PixelTexture>(16, 16, engine::Color32(200, 80, 40)));
        if (withAnimator) rt->gameObject()->AddComponent<engine::Animator>();
        auto* renderer = rt->gameObject()->AddComponent<HGSingleRawImage>();
        Step();
        return renderer;
    }
    // The skeleton sits on the child Body while the renderer sits on Role, so the renderer has to
    // find it among its children. The offset (-60, 30) belongs to Role and comes back from
    // GetLocalCenter.
    HGSingleSpine* Skeleton(const std::string& json, engine::Vector2 size) {
        engine::RectTransform* rt = RectNode("Role", holder_, size, {-60, 30});
        engine::RectTransform* body = RectNode("Body", rt, size);
        auto* skeleton = body->gameObject()->AddComponent<engine::SkeletonGraphic>();
        skeleton->SetSkeletonData(engine::SkeletonData::FromJson(json));
        skeleton->Initialize(false);
        auto* renderer = rt->gameObject()->AddComponent<HGSingleSpine>();
        Step();
        return renderer;
    }
    // Builds skeleton data holding just the asked-for animations. The comma is written only when
    // both are present, and with neither the list is empty, so the JSON stays valid in all four
    // combinations.
    static std::string Animations(bool active, bool idle) {
        std::string json = R"({"name": "s", "animations": [)";
        if (active) json += R"({"name": "active", "duration": 0.8, "loop": false})";
        if (active && idle) json += ", ";
        if (idle) json += R"({"name": "idle", "duration": 1.2, "loop": true})";
        return json + "]}";
    }
    static float Alpha(HGSingleRawImage* r) { return r->rawImage->color().a; }
    // A picture without an animator counts as being in no state, so the check gives false instead
    // of reading through null.
    static bool InState(HGSingleRawImage* r, const char* state) {
        return r->animator && r->animator->GetCurrentAnimatorStateInfo(0).IsName(state);
    }
    // Counts bursts by their sound, not by their objects, so a burst still counts after its
    // particle object has been dropped.
    size_t Bursts() { return soundTimes[decorationfx::kDoneSound].size(); }
    // Gives null until the done particle exists. The true argument makes the search include
    // inactive children.
    engine::ParticleSystem* DoneSystem(DecorationDoneParticleOwner* r) {
        engine::GameObject* go = r->_decorateDoneParticle.get();
        return go ? go->GetComponentInChildren<engine::ParticleSystem>(true) : nullptr;
    }

    engine::RectTransform* scene_ = nullptr;
    engine::RectTransform* holder_ = nullptr;
};

TEST_F(DecorationRenderersTest, DoneParticleSizeFollowsAreaAndTier) {
    struct Case {
        const char* name;
        bool skeleton;
        engine::Vector2 scale;
        bool high, all;
        float size;
        int count;
    };
    // The scale is the size divided by 100, and the bands go by its area a: 800 x 600 gives 8 * 6
    // = 48, just under the 50 at which a picture's particles grow from 0.5 to 0.7. The tier
    // changes the count but not the size: at a = 48 it is 20 on high and 10 on low. The caps are
    // 100 and 50.
    const Case cases[] = {
        {"picture 800 x 600, high", false, {8, 6}, true, false, 0.5f, 20},
        {"picture 800 x 600, low", false, {8, 6}, false, false, 0.5f, 10},
        {"picture a = 50 starts the middle band", false, {10, 5}, true, false, 0.7f, 20},
        {"picture a = 125, high", false, {12.5f, 10}, true, false, 0.7f, 35},
        {"picture a = 450, high", false, {22.5f, 20}, true, false, 0.9f, 75},
        {"picture capped on high", false, {60, 60}, true, false, 0.9f, 100},
        {"picture capped on low", false, {60, 60}, false, false, 0.9f, 50},
        {"picture halved for a whole chapter", false, {8, 6}, true, true, 0.5f, 5},
        {"skeleton 1000 x 1000, low", true, {10, 10}, false, false, 0.9f, 31},
        {"skeleton 1000 x 1000, high", true, {10, 10}, true, false, 0.9f, 53},
        {"skeleton a = 5, high", true, {2.5f, 2}, true, false, 0.5f, 20},
        {"skeleton a = 40, low", true, {8, 5}, false, false, 0.7f, 23},
        {"skeleton capped on high", true, {40, 40}, true, false, 0.9f, 100},
        {"skeleton capped on low", true, {40, 40}, false, false, 0.9f, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Pictures and skeletons have separate bands, so the two functions can't stand in for each
        // other: a skeleton with a = 100 already gets size 0.9, while a picture with a = 125 still
        // gets 0.7.
        const DoneParticleSize s = c.skeleton ? decorationfx::SkeletonParticleSize(c.scale, c.high, c.all)
                                              : decorationfx::PictureParticleSize(c.scale, c.high, c.all);
        EXPECT_FLOAT_EQ(s.startSize, c.size);
        EXPECT_EQ(s.count, c.count);
    }
}

TEST_F(DecorationRenderersTest, PictureShowTable) {
    struct Case {
        RawImagePlayShowType show;
        Type type;
        bool fades;  // else the animator's appearance
        float delay;
    };
    // With None the decoration type decides: Normal uses the animator and Besom fades. An explicit
    // show type wins over the decoration type, and a value outside the enum, here 7, falls back to
    // the fade. The burst's delay is 0.7 s on both routes.
    const Case cases[] = {
        {RawImagePlayShowType::None, Type::Normal, false, 0.7f},
        {RawImagePlayShowType::None, Type::Besom, true, 0.7f},
        {RawImagePlayShowType::RunAppearAction, Type::Besom, false, 0.7f},
        {RawImagePlayShowType::Fade, Type::Normal, true, 0.7f},
        {static_cast<RawImagePlayShowType>(7), Type::Normal, true, 0.7f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.show)) + " / " + std::to_string(int(c.type)));
        // Cleared for each row, so that entry 0 below is this row's burst and not an earlier
        // one's.
        soundTimes.clear();
        HGSingleRawImage* r = Picture({800, 600});
        r->_showType = c.show;
        r->Preload(nullptr);
        ASSERT_TRUE(r->animator->runtimeAnimatorController()) << "the picture animator is assigned";
        const double shown = now;
        r->PlayShow(c.type, true, false);
        Step();
        if (c.fades) {
            // One step into a fade the picture must be nearly transparent, which shows that the
            // fade starts from zero and not from the picture's current alpha.
            EXPECT_LT(Alpha(r), 0.2f);
            EXPECT_FALSE(InState(r, "Appear"));
            Advance(0.75f);
            EXPECT_FLOAT_EQ(Alpha(r), 1.0f);
        } else {
            EXPECT_TRUE(InState(r, "Appear"));
        }
        ASSERT_TRUE(StepUntil([&] { return Bursts() > 0; }, 2.0f));
        // Compares the recorded time of the sound, not the current time: in the fading rows the
        // clock has already moved 0.75 s, past the burst at 0.7 s, and StepUntil returns at once.
        EXPECT_NEAR(soundTimes[decorationfx::kDoneSound][0] - shown, c.delay, 0.03);
        r->UnloadRes();
        EXPECT_TRUE(r->animatorPath.empty());
        engine::Destroy(r->gameObject());
        Step();
    }
}

TEST_F(DecorationRenderersTest, PictureHideTable) {
    // The outcomes a row can expect; Disappear is recognised by the animator's state, the others
    // by the alpha at two moments.
    enum class Seen { Fade, Disappear, Keep, DelayFade };
    struct Case {
        RawImagePlayHideType hide;
        Type type;
        Seen seen;
    };
    // None again leaves the choice to the decoration type, an explicit hide type overrides it, and
    // the unknown value 9 fades. Keep holds even for Besom, which would fade under None.
    const Case cases[] = {
        {RawImagePlayHideType::None, Type::Normal, Seen::Disappear},
        {RawImagePlayHideType::None, Type::Besom, Seen::Fade},
        {RawImagePlayHideType::RunDisappearAction, Type::Besom, Seen::Disappear},
        {RawImagePlayHideType::Fade, Type::Normal, Seen::Fade},
        {static_cast<RawImagePlayHideType>(9), Type::Normal, Seen::Fade},
        {RawImagePlayHideType::Keep, Type::Besom, Seen::Keep},
        {RawImagePlayHideType::DelayFade, Type::Normal, Seen::DelayFade},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.hide)) + " / " + std::to_string(int(c.type)));
        HGSingleRawImage* r = Picture({400, 300});
        r->_hideType = c.hide;
        r->Preload(nullptr);
        r->PlayHide(c.type, false);
        Step();
        EXPECT_EQ(InState(r, "Disappear"), c.seen == Seen::Disappear);
        // The first look, about 0.6 s in, tells the two fades apart: an immediate one is below 0.3
        // by now, while a delayed one has not begun and still shows alpha 1.
        Advance(0.6f);
        const bool fadesAtOnce = c.seen == Seen::Fade;
        const bool fadesLater = c.seen == Seen::DelayFade;
        if (fadesAtOnce) {
            EXPECT_LT(Alpha(r), 0.3f);
        } else if (fadesLater || c.seen == Seen::Keep) {
            EXPECT_FLOAT_EQ(Alpha(r), 1.0f);
        }
        // The second look, about 1.1 s in, tells DelayFade from Keep, which were alike at the
        // first: the delayed fade has reached 0 and the kept picture is still at 1.
        Advance(0.5f);
        // The animator's disappearance fades the picture on its own clock.
        if (c.seen != Seen::Disappear) {
            EXPECT_FLOAT_EQ(Alpha(r), fadesAtOnce || fadesLater ? 0.0f : 1.0f);
        }
        engine::Destroy(r->gameObject());
        Step();
    }
}

TEST_F(DecorationRenderersTest, DoneParticleIsSizedOnceUnderTheSceneAndDropped) {
    // The tier has to be set before the show, since it decides the count: 800 x 600 on high gives
    // the 20 checked below, where low would give 10.
    GameDataManager::Instance().QualityType = QualityType::High;
    HGSingleRawImage* r = Picture({800, 600});
    r->PlayShow(Type::Normal, true, false);
    ASSERT_TRUE(StepUntil([&] { return r->_decorateDoneParticle.get() != nullptr; }, 2.0f));
    EXPECT_EQ(r->_particlePath, decorationfx::kDoneParticle);
    engine::GameObject* burst = r->_decorateDoneParticle.get();
    EXPECT_EQ(burst->transform()->parent(), scene_) << "under the renderer's third ancestor";
    // The particle hangs under the scene and not under the picture, yet must appear where the
    // picture is, so it carries the picture's offset (120, -40).
    EXPECT_FLOAT_EQ(burst->transform()->localPosition().x, 120.0f);
    EXPECT_FLOAT_EQ(burst->transform()->localPosition().y, -40.0f);
    engine::ParticleSystem* system = DoneSystem(r);
    ASSERT_NE(system, nullptr);
    EXPECT_FLOAT_EQ(system->settings().shapeScale.x, 8.0f);
    EXPECT_FLOAT_EQ(system->settings().shapeScale.y, 6.0f);
    EXPECT_FLOAT_EQ(system->settings().size, 0.5f);
    // The limit and the burst's count are both checked, because a limit below the count would cut
    // the burst short; the live particle count after 0.2 s confirms that all 20 come out.
    EXPECT_EQ(system->settings().maxParticles, 20);
    ASSERT_FALSE(system->settings().bursts.empty());
    EXPECT_EQ(system->settings().bursts[0].count, 20);
    Advance(0.2f);
    EXPECT_EQ(system->particleCount(), 20);

    // A second show adds no second burst.
    r->PlayShow(Type::Normal, true, false);
    // One second is longer than the 0.7 s delay, so a second burst would have sounded by the time
    // the count is read.
    Advance(1.0f);
    EXPECT_EQ(Bursts(), 1u);
    // Hidden scene: no burst at all.
    HGSingleRawImage* quiet = Picture({800, 600});
    quiet->PlayShow(Type::Normal, false, false);
    Advance(1.0f);
    EXPECT_EQ(Bursts(), 1u);
    // The empty path shows that a hidden scene doesn't even choose a particle, beyond not sounding
    // one.
    EXPECT_TRUE(quiet->_particlePath.empty());

    r->UnloadAssets();
    Step();
    EXPECT_FALSE(r->_decorateDoneParticle);
    EXPECT_TRUE(r->_particlePath.empty());
    EXPECT_FALSE(ResU::IsLoaded(decorationfx::kDoneParticle, engine::AssetType::Template));
    // Unloading clears the object, the path and the template's reference, but the mark that the
    // burst was added stays set.
    EXPECT_TRUE(r->_isHadAddDoneParticle);
}

TEST_F(DecorationRenderersTest, ChapterCompletedShowsTheFlashUnsized) {
    // These ids stand for the two decorations the fixture put on sale in scene 1. With both
    // recorded the chapter counts as finished, and the assertion below checks that before the show
    // relies on it.
    Progress().mHadDecoratedIdList = std::vector<int32_t>{1001, 1002};
    ASSERT_TRUE(Progress().IsCurSceneHadDecoratedFinished(-1));
    HGSingleRawImage* r = Picture({800, 600});
    // The flash is not kept in _decorateDoneParticle, so its arrival is noticed by the scene
    // gaining a child.
    const int before = scene_->childCount();
    r->PlayShow(Type::Normal, true, false);
    // The path is chosen within PlayShow itself, so it can be read before any step; the object
    // arrives later and is waited for.
    EXPECT_EQ(r->_particlePath, QVEffectPath::HG_FullScreenFlashParticle());
    ASSERT_TRUE(StepUntil([&] { return scene_->childCount() > before; }, 2.0f));
    EXPECT_TRUE(scene_->GetChild(scene_->childCount() - 1)->gameObject()->name().starts_with("HGFullScreenFlashParticle"));
    EXPECT_FALSE(r->_decorateDoneParticle) << "the flash is left as it was made";
}

TEST_F(DecorationRenderersTest, FillRevealsThePictureAndGivesItsMaterialBack) {
    const std::string material = decorationfx::kFillMaterial;
    HGSingleRawImage* r = Picture({400, 300}, false);
    r->_showType = RawImagePlayShowType::UVFill;
    // Both directions have length 2 on purpose: the shader values read below are expected to
    // follow the normalised directions, (0, 1) at the start and (1, 0) at the end.
    r->uvFillStartDir = {0, 2};
    r->uvFillEndDir = {2, 0};
    r->Preload(nullptr);
    r->Preload(nullptr);
    EXPECT_EQ(r->fillMaterialReferences(), 1) << "one preload reference however often asked";
    EXPECT_TRUE(StepUntil([&] { return ResU::IsLoaded(material, engine::AssetType::Json); }, 2.0f));

    const double shown = now;
    r->PlayShow(Type::Normal, true, false);
    // The running fill takes a reference of its own on top of the preload's, so the count goes 1,
    // 2, and back to 1 when the fill ends. Unloading the preload can't then pull the material from
    // under a running fill.
    EXPECT_EQ(r->fillMaterialReferences(), 2);
    ASSERT_TRUE(StepUntil([&] { return r->rawImage->material().effect == engine::MaterialEffect::Fill; }, 1.0f));
    std::vector<float> fronts;
    float dirX = 0, dirY = 0;
    // Samples the fill amount once per step until the material comes off the image. The 3 s limit
    // ends the loop if it never does, and the timing check after it then fails instead of the test
    // hanging.
    while (r->rawImage->material().effect == engine::MaterialEffect::Fill && now - shown < 3.0) {
        fronts.push_back(r->rawImage->material().GetFloat("_FillAmount"));
        // The direction turns during the fill, so only samples from the first 0.1 s are kept to
        // compare with the start direction.
        if (now - shown < 0.1) {
            dirX = r->rawImage->material().GetFloat("_FillDirX");
            dirY = r->rawImage->material().GetFloat("_FillDirY");
        }
        Step();
    }
    // Asserted, not just expected, because front() and back() below need a vector that isn't
    // empty; it also shows that the fill ran over many steps.
    ASSERT_GT(fronts.size(), 10u);
    // The front travels from below 0 to above 1, beyond the plain 0 to 1 range. The start has the
    // wider tolerance because the first sample may be taken a little way into the fill, while the
    // last must sit on the end value.
    EXPECT_NEAR(fronts.front(), -0.307f, 0.05f);
    EXPECT_NEAR(fronts.back(), 1.207f, 1e-3f);
    for (size_t i = 1; i < fronts.size(); ++i) EXPECT_GE(fronts[i], fronts[i - 1]);
    EXPECT_LT(dirX, 0.3f) << "starts along the start direction, normalised";
    EXPECT_GT(dirY, 0.7f);
    EXPECT_NEAR(now - shown, 1.0, 0.05) << "the material comes off as the fill ends";
    EXPECT_FALSE(r->_mat);
    EXPECT_EQ(Bursts(), 1u);
    // With a fill the burst waits for the picture to be fully revealed, at 1.0 s, in place of the
    // 0.7 s of the other show types.
    EXPECT_NEAR(soundTimes[decorationfx::kDoneSound][0] - shown, 1.0, 0.03);

    // The fill gave its reference back; the preload's goes with UnloadRes.
    EXPECT_EQ(r->fillMaterialReferences(), 1);
    EXPECT_TRUE(ResU::IsLoaded(material, engine::AssetType::Json));
    r->UnloadRes();
    EXPECT_EQ(r->fillMaterialReferences(), 0);
    EXPECT_FALSE(ResU::IsLoaded(material, engine::AssetType::Json));
}

// References are counted per renderer while the loaded material is shared. Here a and b hold one
// preload reference each, so the first UnloadRes leaves one holder and only the second lets the
// material go.
TEST_F(DecorationRenderersTest, SharedFillMaterialStaysWhileAnotherRendererHoldsIt) {
    const std::string material = decorationfx::kFillMaterial;
    HGSingleRawImage* a = Picture({400, 300}, false);
    HGSingleRawImage* b = Picture({400, 300}, false);
    a->_showType = b->_showType = RawImagePlayShowType::UVFill;
    a->Preload(nullptr);
    b->Preload(nullptr);
    EXPECT_TRUE(StepUntil([&] { return ResU::IsLoaded(material, engine::AssetType::Json); }, 2.0f));
    a->UnloadRes();
    EXPECT_TRUE(ResU::IsLoaded(material, engine::AssetType::Json)) << "b still holds it";
    b->UnloadRes();
    EXPECT_FALSE(ResU::IsLoaded(material, engine::AssetType::Json));
}

TEST_F(DecorationRenderersTest, RendererDestroyedDuringItsFill) {
    // The three moments catch different states: 0 s right after PlayShow, 0.5 s in the middle of
    // the 1 s fill, and 1.5 s after it has ended, when only the preload's reference is left.
    // UnloadRes is never called, so destruction alone must return whatever is held.
    for (const float after : {0.0f, 0.5f, 1.5f}) {
        SCOPED_TRACE(after);
        HGSingleRawImage* r = Picture({400, 300}, false);
        r->_showType = RawImagePlayShowType::UVFill;
        r->Preload(nullptr);
        r->PlayShow(Type::Normal, true, false);
        Advance(after);
        engine::Destroy(r->gameObject());
        // Runs well past the end of the 1 s fill, so that a callback still pointing at the
        // destroyed renderer would have had its turn and could show up in errors.
        Advance(2.5f);
        EXPECT_FALSE(ResU::IsLoaded(decorationfx::kFillMaterial, engine::AssetType::Json))
            << "its references go with it";
    }
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

TEST_F(DecorationRenderersTest, SkeletonShowByDecorationType) {
    struct Case {
        const char* name;
        Type type;
        bool active, idle;
        const char* playing;  // on track 0 right after
        bool burst;
    };
    // Normal and Normal2 play active and go on to idle, with a burst; without an idle they play
    // active once and no burst comes. RoleCloth prefers idle and falls back to active, without a
    // burst in either case. Talk idles and still has its burst.
    const Case cases[] = {
        {"normal: active, then idle", Type::Normal, true, true, "active", true},
        {"normal2 likewise", Type::Normal2, true, true, "active", true},
        {"normal without idle: active once, no burst", Type::Normal, true, false, "active", false},
        {"role cloth idles", Type::RoleCloth, true, true, "idle", false},
        {"role cloth without idle plays active looping", Type::RoleCloth, true, false, "active", false},
        {"besom: nothing", Type::Besom, true, true, "", false},
        {"talk idles and appears", Type::Talk, true, true, "idle", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        soundTimes.clear();
        HGSingleSpine* r = Skeleton(Animations(c.active, c.idle), {1000, 1000});
        auto* graphic = r->GetComponentInChildren<engine::SkeletonGraphic>();
        ASSERT_NE(graphic, nullptr);
        // Remembered so that the row that plays nothing can be checked: the track must hold the
        // very same entry after PlayShow as before it.
        auto before = graphic->AnimationState().GetCurrent(0);
        r->PlayShow(c.type, true, false);
        if (c.type != Type::Besom) {
            EXPECT_EQ(r->spine.get(), graphic) << "found among the children";
        }
        auto current = graphic->AnimationState().GetCurrent(0);
        if (*c.playing) {
            ASSERT_TRUE(current);
            EXPECT_EQ(current->animationName(), c.playing);
        } else {
            EXPECT_EQ(current, before);
        }
        // Outlasts the 0.8 s of active, so by now track 0 must have moved on to idle and a burst
        // that was due must have sounded.
        Advance(1.2f);
        EXPECT_EQ(Bursts(), c.burst ? 1u : 0u);
        if (c.type == Type::Normal && c.idle) {
            ASSERT_TRUE(r->spine->AnimationState().GetCurrent(0));
            EXPECT_EQ(r->spine->AnimationState().GetCurrent(0)->animationName(), "idle");
            ASSERT_NE(DoneSystem(r), nullptr);
            // 1000 x 1000 becomes scale (10, 10) with a = 100, the skeleton row that gives size
            // 0.9 and 31 particles on low, so the renderer is shown to use the skeleton bands and
            // not the picture's.
            EXPECT_FLOAT_EQ(DoneSystem(r)->settings().size, 0.9f);
            EXPECT_EQ(DoneSystem(r)->settings().maxParticles, 31) << "1000 x 1000 on low tier";
        }
        r->UnloadAssets();
        engine::Destroy(r->gameObject());
        Step();
    }
}

TEST_F(DecorationRenderersTest, SkeletonRestNameAndCenter) {
    HGSingleSpine* r = Skeleton(R"({"name": "s", "animations": [{"name": "sway", "duration": 1, "loop": true},
        {"name": "active", "duration": 0.5, "loop": false}]})",
                                {200, 100});
    // The name component on the skeleton's object overrides the rest animation the caller asks
    // for: idle is requested, the data has none, and sway plays.
    r->GetComponentInChildren<engine::SkeletonGraphic>()->gameObject()->AddComponent<HGSpineName>()->spineName = "sway";
    r->PlayAnimIdle("idle");
    ASSERT_TRUE(r->spine->AnimationState().GetCurrent(0));
    EXPECT_EQ(r->spine->AnimationState().GetCurrent(0)->animationName(), "sway");
    EXPECT_FALSE(r->PlayAnimation(0, "missing", false));
    // An animation that doesn't exist reports a length of 0, so a caller that waits for the
    // returned time doesn't wait at all.
    EXPECT_FLOAT_EQ(r->PlayAnimEndIdle("missing"), 0.0f);
    const engine::Vector3 center = r->GetLocalCenter();
    EXPECT_FLOAT_EQ(center.x, -60.0f);
    EXPECT_FLOAT_EQ(center.y, 30.0f);

    // Without skeleton: logged, nothing plays.
    engine::RectTransform* bare = RectNode("Bare", holder_, {50, 50});
    auto* none = bare->gameObject()->AddComponent<HGSingleSpine>();
    errors.clear();
    EXPECT_FLOAT_EQ(none->PlayAnimEndIdle("active"), 0.0f);
    none->PlayAnimIdle("idle");
    // One entry from each of the two play calls. GetLocalCenter, called next, answers zero when
    // there is no skeleton.
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_EQ(none->GetLocalCenter(), engine::Vector3(0, 0, 0));
}

// A skeleton the scene's binder creates under the renderer arrives after the decoration has asked
// for its rest: the rest plays when it comes, and nothing is logged on the way.
TEST_F(DecorationRenderersTest, RestAskedForBeforeTheBoundSkeletonArrivesPlaysOnArrival) {
    engine::RectTransform* cat = RectNode("Cat", holder_, {300, 300});
    engine::RectTransform* look = RectNode("Look", cat, {300, 300});
    engine::RectTransform* spine = RectNode("Spine", look, {300, 300});
    auto* binder = spine->gameObject()->AddComponent<BindHelpSceneSpine>();
    auto* renderer = spine->gameObject()->AddComponent<HGSingleSpine>();
    errors.clear();
    // Asked before any step has run, so the binder has had no chance to create the skeleton. The
    // request has to be remembered, not dropped or logged as an error.
    renderer->PlayAnimIdle("idle");
    // Reading front() is fine here because gtest evaluates the streamed message only when the
    // check fails, and then errors has an entry.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_FALSE(renderer->spine);
    ASSERT_TRUE(StepUntil([&] { return binder->go.get() != nullptr; }, 2.0f));
    ASSERT_TRUE(renderer->spine) << "the rest found the skeleton that came";
    const engine::TrackEntry* rest = renderer->spine->AnimationState().GetCurrent(0).get();
    ASSERT_NE(rest, nullptr);
    EXPECT_TRUE(rest->animationName() == "idle" || rest->animationName() == "active") << rest->animationName();
    EXPECT_TRUE(errors.empty()) << errors.front();

    // A binder that loads nothing leaves the renderer without a skeleton: that is still logged.
    engine::RectTransform* bare = RectNode("Spine", RectNode("Look", RectNode("Dog", holder_, {9, 9}), {9, 9}), {9, 9});
    // Set before the renderer is asked to rest: with this flag no skeleton will come, so the
    // renderer must report the lack at once instead of waiting for an arrival.
    bare->gameObject()->AddComponent<BindHelpSceneSpine>()->isNotNeedLoad = true;
    auto* unbound = bare->gameObject()->AddComponent<HGSingleSpine>();
    unbound->PlayAnimIdle("idle");
    // errors was last cleared before the first renderer's request and was still empty after its
    // rest began, so the single entry comes from this unbound renderer.
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(DecorationRenderersTest, ParticleRendererPlaysAndHides) {
    engine::RectTransform* rt = RectNode("Sparkle", holder_, {100, 100});
    auto* renderer = rt->gameObject()->AddComponent<HGSingleParticle>();
    errors.clear();
    renderer->Play();
    ASSERT_EQ(errors.size(), 1u);
    // Compares the end of the message only, leaving room for a prefix. The ending carries the
    // object's name, its child count and its active flags.
    EXPECT_TRUE(errors[0].ends_with("HGSingle Particle Error Sparkle ChildCount:0 activeInHierarchy:True activeSelf:True"))
        << errors[0];

    ResU::Instantiate(std::string(helpscene::kResPrefix) + "HelpScene_1/Lamp_Glow", rt);
    ASSERT_TRUE(StepUntil([&] { return rt->childCount() > 0; }, 2.0f));
    // The failed Play above must leave nothing behind: called again once the child has arrived,
    // the renderer looks again and finds the particle.
    renderer->Play();
    ASSERT_TRUE(renderer->particle);
    EXPECT_TRUE(renderer->particle->isPlaying());

    renderer->_hideType = ParticleHidePlayType::FadeOut;
    // FadeOut brings the CanvasGroup's alpha to 0 within 0.75 s but leaves the object active.
    // None, tried afterwards, deactivates the object straight away, with no step in between.
    renderer->PlayHide(Type::Normal, false);
    Advance(0.75f);
    ASSERT_NE(rt->gameObject()->GetComponent<engine::CanvasGroup>(), nullptr);
    EXPECT_FLOAT_EQ(rt->gameObject()->GetComponent<engine::CanvasGroup>()->alpha(), 0.0f);
    EXPECT_TRUE(rt->gameObject()->activeSelf());
    renderer->_hideType = ParticleHidePlayType::None;
    renderer->PlayHide(Type::Normal, false);
    EXPECT_FALSE(rt->gameObject()->activeSelf());
}

}  // namespace
}  // namespace tessavel::testing
