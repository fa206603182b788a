// The parts of a board's template that drags, merges and covers show: the selection frame's
// "click" pulse, the two merge lights and the arrival light (a ring and a soft glow played as
// skeletons from the theme's bundle), the reward light, the star that flies to the book and the
// puffs of a cover coming off.
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/assets/ComponentRegistry.h"
#include "events/merge_boards/MergeBoardContent.h"
#include "framework/LogUtility.h"
#include "framework/ui/RectNodes.h"
#include "framework/widgets/TemplateParts.h"

namespace tessavel::boardparts {

namespace {

// Any state jumps to the pulse on the "click" trigger. The scale peaks at 1.12 after 0.1 s and is
// back at 1 by 0.25 s, when Idle takes over. Idle changes no property, so the last key has to be 1
// or the frame would rest at the wrong size.
const char* const kSideAnimator = R"({ "name": "MergeSide", "layers": [ { "name": "Base", "default": "Idle",
  "any": [ { "trigger": "click", "to": "click" } ],
  "states": [
    { "name": "Idle", "duration": 1.0, "loop": true },
    { "name": "click", "duration": 0.25, "next": "Idle", "changes": [ { "property": "localScale",
      "keys": [ [0, 1, 1, 1], [0.1, 1.12, 1.12, 1], [0.25, 1, 1, 1] ] } ] } ] } ] })";

// Builds a light one and a half times the cell's size: a side of 100 gives 150 by 150. The
// skeleton gets no data here; MergeBoardPanel::DressMoveEffects loads it once the theme is known.
engine::GameObject* Light(const char* name, engine::RectTransform* board, float side) {
    engine::RectTransform* rt = RectNode(name, board, {side * 1.5f, side * 1.5f});
    auto* skeleton = rt->gameObject()->AddComponent<engine::SkeletonGraphic>();
    // The light is larger than a cell, so it must not catch touches meant for the cells under it.
    skeleton->SetRaycastTarget(false);
    rt->gameObject()->SetActive(false);
    return rt->gameObject();
}

// A burst of chips and dust in the cover's wood colour, once.
engine::GameObject* Puff(const char* name, engine::RectTransform* board, float side) {
    engine::RectTransform* rt = RectNode(name, board, {side, side});
    rt->gameObject()->SetActive(false);
    auto* draw = rt->gameObject()->AddComponent<engine::UIParticleSystem>();
    draw->SetRaycastTarget(false);
    auto* fx = rt->gameObject()->AddComponent<engine::ParticleSystem>();
    auto& p = fx->settings();
    p.loop = false;
    p.duration = 0.6f;
    // With no steady rate and no loop, the 26 particles released at time 0 are the whole effect.
    p.rate = 0;
    p.bursts = {{0.0f, 26}};
    p.lifetime = 0.7f;
    p.lifetimeRandom = 0.2f;
    p.speed = 320;
    p.speedRandom = 140;
    p.size = 20;
    p.sizeRandom = 8;
    p.endSize = 0.3f;
    p.gravity = {0, -520};
    // Particles start within 60% of the cell's side, so a side of 100 spreads them over 60 units.
    p.shapeScale = {side * 0.6f, side * 0.6f, 0};
    // These colours are defaults: DressMoveEffects replaces both with the theme's. The end colour
    // has alpha 0, so the chips fade out instead of vanishing.
    p.startColor = {0.72f, 0.5f, 0.3f, 1};
    p.endColor = {0.92f, 0.82f, 0.66f, 0};
    return rt->gameObject();
}

}  // namespace

void MoveEffects(MergeBoardPanel* panel, engine::RectTransform* root, engine::RectTransform* board,
                 SpriteKeeper*, float side) {
    // The lights and puffs are copied from these templates: their parts must clone.
    auto& registry = engine::ComponentRegistry::Instance();
    // The lookup before each registration lets this run for every board built without registering
    // a type twice.
    if (!registry.Find(typeid(engine::SkeletonGraphic)))
        registry.Register<engine::SkeletonGraphic>("SkeletonGraphic");
    if (!registry.Find(typeid(engine::ParticleSystem)))
        registry.Register<engine::ParticleSystem>("ParticleSystem");
    if (!registry.Find(typeid(engine::UIParticleSystem)))
        registry.Register<engine::UIParticleSystem>("UIParticleSystem");
    // The frame has to be on the panel before this call, or no animator is attached here.
    if (engine::GameObject* frame = panel->side.get()) {
        auto* animator = frame->AddComponent<engine::Animator>();
        std::string error;
        // Static, so the JSON is parsed on the first call and later boards share the same
        // controller.
        static std::shared_ptr<engine::AnimatorController> controller =
            engine::AnimatorController::FromJson(kSideAnimator, &error);
        if (controller)
            animator->SetController(controller);
        else
            LogUtility::LogWarning("merge board frame animator: " + error);
        panel->sideAni = animator;
    }
    panel->inLightPool.prefab = Light("InLight", board, side);
    panel->createLightPool.prefab = Light("CreateLight", board, side);
    panel->lightPool.prefab = Light("RewardLight", board, side);
    // Hangs under the root instead of the board. It stays clear until DressMoveEffects finds the
    // theme's star picture, so no blank square shows.
    engine::RectTransform* star = RectNode("AddSaveEff", root, {90, 90});
    templateparts::Fill(star, engine::Color::clear())->SetPreserveAspect(true);
    star->gameObject()->SetActive(false);
    panel->addSaveEff = star->gameObject();
    // One puff per direction, four in all, matching the slots 0 to 3 that CoverNeighbours hands
    // out.
    for (int slot = 0; slot < 4; ++slot)
        panel->_removeCoverParticles[size_t(slot)] =
            Puff(("RemoveCoverParticle_" + std::to_string(slot)).c_str(), board, side);
    panel->_coverParticlePool.prefab = Puff("CoverParticle", board, side);
}

// Gives the start colour of a theme's puffs; DressMoveEffects derives the lighter end colour from
// it. A theme without a case gets the brown of the default.
engine::Color CoverPuffColour(int theme) {
    switch (theme) {
        case 20001:
            return {0.71f, 0.4f, 0.44f, 1};
        case 20002:
            return {0.79f, 0.64f, 0.42f, 1};
        case 20003:
            return {0.55f, 0.43f, 0.39f, 1};
        case 20004:
            return {0.63f, 0.53f, 0.5f, 1};
        case 20005:
            return {0.49f, 0.56f, 0.65f, 1};
        case 20006:
            return {0.69f, 0.54f, 0.41f, 1};
        default:
            return {0.61f, 0.42f, 0.24f, 1};
    }
}

}  // namespace tessavel::boardparts
