/*
 * Decorates rects for code-built panels: it fills a node with a colour, lays a sprite on it when a
 * SpriteKeeper can supply one, and attaches buttons, animators, particles or text effects. The
 * image helpers share one fallback path, so a sprite that cannot be had leaves a plain coloured
 * rect. No state is kept between calls.
 */
#include "level/finish/FinishTemplateNodes.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/text/Shadow.h"
#include "framework/LogUtility.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/widgets/CircleOutline.h"
#include "level/screen/ComboCenterShow.h"

namespace tessavel::finishnodes {

namespace {

// One turn goes from 0 to -360 degrees in 8 s, 45 degrees a second on average. Both ends are the
// same orientation, so the loop restarts without a visible jump.
constexpr const char* kSpinController = R"({"name": "AwardLight", "layers": [{"name": "Base", "default": "spin",
  "states": [{"name": "spin", "duration": 8.0, "loop": true, "changes": [
    {"path": "", "property": "localEulerAngles", "keys": [[0, 0, 0, 0], [8.0, 0, 0, -360]]}]}]}]})";

// A null keeper, or a key it returns no sprite for, leaves the plain colour fill; the image is
// returned either way.
engine::Image* Kept(engine::RectTransform* rt, SpriteKeeper* keeper, const char* key, engine::Color colour) {
    engine::Image* image = barnodes::Fill(rt, colour);
    if (keeper)
        if (engine::Sprite* sprite = keeper->Keep(key)) image->SetSprite(sprite);
    return image;
}

}  // namespace

engine::RectTransform* Light(engine::RectTransform* parent, engine::Vector2 size) {
    auto* light = RectNode("RotateLight", parent, size);
    // The keeper is looked up through the parent, so it must already sit there or above for the
    // glow to get its sprite.
    auto* keeper = parent->gameObject()->GetComponentInParent<SpriteKeeper>(true);
    Kept(light, keeper, "Sprites/Game/ComboGlow_4", {1, 0.86f, 0.35f, 0.55f});
    auto* animator = light->gameObject()->AddComponent<engine::Animator>();
    std::string error;
    if (auto controller = engine::AnimatorController::FromJson(kSpinController, &error))
        animator->SetController(controller);
    else
        LogUtility::LogWarning("Award light: " + error);
    return light;
}

engine::UIParticleSystem* Sparkles(engine::RectTransform* parent, float radius) {
    engine::UIParticleSystem* ui = MakeComboBurst("Particles", parent, {1, 0.92f, 0.45f, 1}, 20, radius, 14);
    // A glow that stays behind the sparks, and sparks that keep rising while the node is shown.
    auto* glow = RectNode("Glow", ui->transform(), {radius * 2, radius * 2});
    Kept(glow, parent->gameObject()->GetComponentInParent<SpriteKeeper>(true), "Sprites/Game/ComboGlow_4",
         {1, 0.9f, 0.45f, 0.6f});
    glow->SetAsFirstSibling();
    // 14 sparks a second living 1.2 s keep about 17 in the air; at 0.6 * radius a second, a spark
    // covers about 72 units for a radius of 100.
    if (auto* emitter = ui->gameObject()->GetComponent<engine::ParticleSystem>()) {
        engine::ParticleSettings& s = emitter->settings();
        s.playOnAwake = true;
        s.loop = true;
        s.duration = 1.0f;
        s.rate = 14;
        s.lifetime = 1.2f;
        s.speed = radius * 0.6f;
    }
    return ui;
}

engine::Image* Ribbon(engine::RectTransform* rt, SpriteKeeper* keeper) {
    return Kept(rt, keeper, "Sprites/Game/Ribbon", engine::Color::white());
}

engine::Image* Round(engine::RectTransform* rt, SpriteKeeper* keeper, engine::Color colour, bool raycast) {
    engine::Image* image = Kept(rt, keeper, "Sprites/Common/Panel_Bg", colour);
    image->SetRaycastTarget(raycast);
    return image;
}

engine::Button* RoundButton(engine::RectTransform* rt, SpriteKeeper* keeper, engine::Color colour) {
    auto* button = rt->gameObject()->AddComponent<engine::Button>();
    // The plate is the button's click area, so it has to take raycasts, which Round leaves off by
    // default.
    button->SetTargetGraphic(Round(rt, keeper, colour, true));
    return button;
}

void Shadowed(engine::RectTransform* rt) {
    auto* shadow = rt->gameObject()->AddComponent<engine::Shadow>();
    shadow->SetEffectColor({0.1f, 0.2f, 0.45f, 0.9f});
    shadow->SetEffectDistance({2, -4});
}

void Outlined(engine::RectTransform* rt, engine::Color colour) {
    auto* outline = rt->gameObject()->AddComponent<CircleOutline>();
    outline->SetEffectColor(colour);
    outline->SetEffectDistance({3, -3});
}

}  // namespace tessavel::finishnodes
