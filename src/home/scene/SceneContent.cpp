// The scene effects are authored in effect units at a particle scale of 100 (one unit is 100 canvas
// units), the scale the renderers size the done particle in: an element's size / 100.
#include "home/scene/SceneContent.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Texture2D.h"
#include "engine/text/Text.h"
#include "framework/PathU.h"
#include "framework/assets/GameObjectU.h"
#include "framework/assets/SkeletonFromStore.h"
#include "framework/ui/RectNodes.h"
#include "home/scene/DecorationRenderers.h"
#include "home/scene/HGDecorateManager.h"
#include "home/scene/SceneBinders.h"
#include "home/scene/SceneWidgets.h"

namespace tessavel {

namespace {

using engine::Color;

constexpr float kEffectScale = 100.0f;
constexpr const char* kParticleTexture = "Sprites/HelpGame/Glow";
constexpr const char* kSkeletonFolder = "Res/Spines/HelpScene/";

// Puts the drawing component and the emitter on the same object and answers the emitter, whose
// settings the builders go on to fill. Only the two colours are set here. If the texture is
// missing, the effect is still built, without one.
engine::ParticleSystem* Effect(engine::RectTransform* rt, Color start, Color end) {
    auto* ui = rt->gameObject()->AddComponent<engine::UIParticleSystem>();
    ui->SetRaycastTarget(false);
    ui->SetScale(kEffectScale);
    if (auto texture = engine::AssetStore::Instance().Load<engine::Texture2D>(kParticleTexture))
        ui->SetTexture(std::move(texture));
    auto* emitter = rt->gameObject()->AddComponent<engine::ParticleSystem>();
    engine::ParticleSettings& s = emitter->settings();
    s.startColor = start;
    s.endColor = end;
    return emitter;
}

// A burst over the element's area; the renderer sets its area, start size and count.
engine::GameObject* BuildDoneParticle(engine::Transform* parent) {
    engine::RectTransform* rt = RectNode("DecorateDoneParticle", parent, {100, 100});
    // The reference stays good after this line because the settings live in the emitter component,
    // which the game object owns.
    engine::ParticleSettings& s = Effect(rt, Color(1.0f, 0.96f, 0.72f, 1), Color(1.0f, 0.85f, 0.4f, 0))->settings();
    s.loop = false;
    s.duration = 0.6f;
    s.lifetime = 0.9f;
    s.lifetimeRandom = 0.25f;
    s.speed = 0.6f;
    s.speedRandom = 0.4f;
    // Half an effect unit, so about 50 canvas units across until the renderer sets its own size.
    s.size = 0.5f;
    s.sizeRandom = 0.15f;
    s.endSize = 0.2f;
    s.rate = 0;
    s.bursts = {{0.0f, 20}};
    // Positive y is upward here: the lights drift up as they fade, while the spray further down
    // uses a negative value to fall.
    s.gravity = {0, 0.4f};
    return rt->gameObject();
}

// Large soft light over the whole screen, gone in a second; fewer and smaller on low tier.
engine::GameObject* BuildFlash(engine::Transform* parent, bool high) {
    engine::RectTransform* rt = RectNode("HGFullScreenFlashParticle", parent, {100, 100});
    engine::ParticleSettings& s = Effect(rt, Color(1, 1, 0.94f, 0.95f), Color(1, 0.97f, 0.8f, 0))->settings();
    s.loop = false;
    s.duration = 0.3f;
    s.lifetime = 0.9f;
    s.lifetimeRandom = 0.2f;
    s.speed = 0.3f;
    s.size = high ? 4.0f : 3.0f;
    s.sizeRandom = 1.0f;
    s.endSize = 1.6f;
    s.rate = 0;
    // The only tier differences are this count, 60 against 24, and the size above, 400 against 300
    // canvas units.
    s.bursts = {{0.0f, high ? 60 : 24}};
    // In effect units: 10.8 by 19.2 is an area of 1080 by 1920 canvas units, so the burst starts
    // spread over the screen and not from one point.
    s.shapeScale = {10.8f, 19.2f, 0.0f};
    {
        auto* gone = rt->gameObject()->AddComponent<AutoDisappearGameObject>();
        // Leaves room for the slowest light: the burst comes at time 0 and lives about 0.9 plus
        // 0.2 seconds, so nothing is cut off at 1.5.
        gone->disappearTime = 1.5f;
        gone->isDestory = true;
    }
    return rt->gameObject();
}

// The sparkles round a speaker while the new look arrives.
engine::GameObject* BuildRoleParticle(engine::Transform* parent, bool high) {
    engine::RectTransform* rt = RectNode("RoleParticle", parent, {100, 100});
    engine::ParticleSettings& s = Effect(rt, Color(1, 0.92f, 0.6f, 1), Color(1, 0.7f, 0.9f, 0))->settings();
    s.loop = false;
    s.duration = 0.8f;
    s.lifetime = 0.8f;
    s.speed = 1.6f;
    s.speedRandom = 0.6f;
    s.size = 0.3f;
    s.sizeRandom = 0.1f;
    s.endSize = 0.1f;
    // Over the 0.8 seconds of emission this makes about 32 sparkles on the high tier and 12 on the
    // low one.
    s.rate = high ? 40.0f : 15.0f;
    s.shapeScale = {3.0f, 4.0f, 0.0f};
    {
        auto* gone = rt->gameObject()->AddComponent<AutoDisappearGameObject>();
        // The last sparkle is emitted at 0.8 seconds and lives another 0.8, so all are gone by
        // about 1.6, before the object is.
        gone->disappearTime = 2.0f;
        gone->isDestory = true;
    }
    return rt->gameObject();
}

// A scene piece's looping effect: a slow drift of light, or a spray that falls back.
engine::GameObject* BuildPieceEffect(engine::Transform* parent, const std::string& name, bool spray) {
    // Both kinds loop and carry no disappear timer, unlike the flash and the sparkles, so the
    // object lasts until its owner destroys it; for a scene piece that is the binder that created
    // it.
    engine::RectTransform* rt = RectNode(name.c_str(), parent, {100, 100});
    engine::ParticleSettings& s =
        Effect(rt, spray ? Color(0.7f, 0.88f, 1, 0.9f) : Color(1, 0.9f, 0.55f, 0.9f),
               spray ? Color(0.8f, 0.95f, 1, 0) : Color(1, 0.8f, 0.4f, 0))
            ->settings();
    s.loop = true;
    s.lifetime = spray ? 1.0f : 1.8f;
    s.speed = spray ? 3.0f : 0.3f;
    s.speedRandom = spray ? 0.6f : 0.15f;
    s.spread = spray ? 30.0f : 360.0f;
    s.size = spray ? 0.14f : 0.3f;
    s.sizeRandom = 0.06f;
    s.endSize = 0.3f;
    // With the lifetimes above, about 30 drops or 14 lights are alive at once.
    s.rate = spray ? 30.0f : 8.0f;
    // A drop shot straight up at 3.0 against a pull of 5.0 turns after 0.6 seconds, 0.9 units or
    // 90 canvas units up, and falls for the rest of its one second.
    s.gravity = spray ? engine::Vector2(0, -5.0f) : engine::Vector2(0, 0.1f);
    s.shapeScale = spray ? engine::Vector3(0.3f, 0.1f, 0) : engine::Vector3(1.2f, 1.2f, 0);
    return rt->gameObject();
}

engine::GameObject* BuildPieceSkeleton(engine::Transform* parent, const std::string& name,
                                       const std::string& skeletonKey) {
    engine::RectTransform* rt = RectNode(name.c_str(), parent, {300, 300});
    auto* skeleton = rt->gameObject()->AddComponent<engine::SkeletonGraphic>();
    skeleton->SetRaycastTarget(false);
    SetSkeletonFromStore(skeleton, skeletonKey);
    // The starting animation and its loop are set before Initialize, which takes them up when it
    // prepares the skeleton.
    skeleton->SetStartingAnimation("idle");
    skeleton->SetStartingLoop(true);
    skeleton->Initialize(false);
    return rt->gameObject();
}

}  // namespace

namespace helpscene {

// The keys follow the form the binders derive, without the common prefix: "Lamp_Sparkle_high" is
// grandparent "Lamp", own name "Sparkle" and a parent ending in "_high". The flag picks a skeleton
// over a particle effect. The list is built on the first call and stays valid, so a reference may
// be kept.
const std::vector<BinderPiece>& BinderPieces() {
    static const std::vector<BinderPiece> pieces = {
        {"HelpScene_1/Lamp_Glow", false},     {"HelpScene_1/Lamp_Sparkle_high", false},
        {"HelpScene_1/Lamp_Sparkle_low", false}, {"HelpScene_1/Cat_Spine", true},
        {"HelpScene_2/Fountain_Spray", false}, {"HelpScene_2/Bird_Spine", true},
    };
    return pieces;
}

}  // namespace helpscene

void RegisterHelpSceneComponents() {
    engine::ComponentRegistry& r = engine::ComponentRegistry::Instance();
    // The pointer only tells the lambda which type is meant; it is null and never read. A type
    // already registered is skipped, so this may run more than once or after another part has
    // registered the same component.
    auto add = [&r]<class T>(const char* name, T*) {
        if (!r.Find(typeid(T))) r.Register<T>(name);
    };
    add("SkeletonGraphic", static_cast<engine::SkeletonGraphic*>(nullptr));
    add("Text", static_cast<engine::Text*>(nullptr));
    add("Animator", static_cast<engine::Animator*>(nullptr));
    add("UIParticleSystem", static_cast<engine::UIParticleSystem*>(nullptr));
    add("BindHelpSceneParticle", static_cast<BindHelpSceneParticle*>(nullptr));
    add("BindHelpSceneSpine", static_cast<BindHelpSceneSpine*>(nullptr));
    add("BindHelpSceneRawImage", static_cast<BindHelpSceneRawImage*>(nullptr));
    add("DecoratedSpineOnceAnim", static_cast<DecoratedSpineOnceAnim*>(nullptr));
    add("HGRedOutLineShader", static_cast<HGRedOutLineShader*>(nullptr));
    add("HGProgressUI", static_cast<HGProgressUI*>(nullptr));
    add("HGScaleAnimation", static_cast<HGScaleAnimation*>(nullptr));
    add("HGSpineName", static_cast<HGSpineName*>(nullptr));
    add("HGTopHubFit", static_cast<HGTopHubFit*>(nullptr));
    add("HGSingleRawImage", static_cast<HGSingleRawImage*>(nullptr));
    add("HGSingleSpine", static_cast<HGSingleSpine*>(nullptr));
    add("HGSingleParticle", static_cast<HGSingleParticle*>(nullptr));
    add("HGSingleDecoration", static_cast<HGSingleDecoration*>(nullptr));
    add("HGDecorateManager", static_cast<HGDecorateManager*>(nullptr));
}

void RegisterHelpSceneEffectTemplates(engine::AssetStore& store) {
    store.RegisterTemplate(decorationfx::kDoneParticle, BuildDoneParticle);
    store.RegisterTemplate(QVEffectPath::HG_FullScreenFlashParticle_high,
                           [](engine::Transform* parent) { return BuildFlash(parent, true); });
    store.RegisterTemplate(QVEffectPath::HG_FullScreenFlashParticle_low,
                           [](engine::Transform* parent) { return BuildFlash(parent, false); });
    // The speaker's sparkles are asked for by their tier-less key, which resolves to a tier.
    const std::string role(QVEffectPath::HG_RoleParticle);
    // The tier is put before the last slash, so "A/Role" would be registered as "A_high/Role" and
    // "A_low/Role".
    const size_t slash = role.rfind('/');
    for (const bool high : {true, false})
        store.RegisterTemplate(role.substr(0, slash) + (high ? "_high" : "_low") + role.substr(slash),
                               [high](engine::Transform* parent) { return BuildRoleParticle(parent, high); });
    for (const helpscene::BinderPiece& piece : helpscene::BinderPieces()) {
        const std::string key = std::string(helpscene::kResPrefix) + piece.key;
        // The part after the last slash, such as "Lamp_Glow", becomes the name of the created
        // object.
        const std::string name = key.substr(key.rfind('/') + 1);
        if (piece.skeleton) {
            // "HelpScene_1/Cat_Spine" plays the skeleton "Res/Spines/HelpScene/HelpScene_1/Cat".
            const std::string rel = piece.key;
            // Cut at the last underscore, not the first, because the scene's name contains one of
            // its own.
            const std::string skeletonKey = kSkeletonFolder + rel.substr(0, rel.rfind('_'));
            // Both strings are copied into the builder, which outlives this turn of the loop.
            store.RegisterTemplate(key, [name, skeletonKey](engine::Transform* parent) {
                return BuildPieceSkeleton(parent, name, skeletonKey);
            });
        } else {
            // The name alone picks the look: "Fountain_Spray" becomes a spray, while "Lamp_Glow"
            // and both "Lamp_Sparkle" tiers become the slow drift. The match is case-sensitive, so
            // a new spray must have "Spray" in its key.
            const bool spray = name.find("Spray") != std::string::npos;
            store.RegisterTemplate(key, [name, spray](engine::Transform* parent) {
                return BuildPieceEffect(parent, name, spray);
            });
        }
    }
}

}  // namespace tessavel
