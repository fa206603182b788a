#pragma once
// Builders the code-built finish panels share beside the top bar's (barnodes): the rotating light
// behind an award, its sparkles, the title ribbon, rounded buttons and badges, and text effects.
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "level/screen/GameTopBarNodes.h"

namespace tessavel {

class SpriteKeeper;

namespace finishnodes {

// "You got rewards!", the award card's title.
inline constexpr int kAwardTitleKey = 2000010;
inline constexpr engine::Color kButtonGreen{0.28f, 0.72f, 0.30f, 1};
inline constexpr engine::Color kButtonBlue{0.23f, 0.52f, 0.86f, 1};
inline constexpr engine::Color kCard{0.99f, 0.95f, 0.86f, 1};

// A glow of `size` that turns once every 8 s, under `parent`.
engine::RectTransform* Light(engine::RectTransform* parent, engine::Vector2 size);
// Gold sparks around the centre of `parent`, reaching about `radius`.
engine::UIParticleSystem* Sparkles(engine::RectTransform* parent, float radius);
// The gold ribbon filling `rt`.
engine::Image* Ribbon(engine::RectTransform* rt, SpriteKeeper* keeper);
// A rounded rectangle of `colour` filling `rt`.
engine::Image* Round(engine::RectTransform* rt, SpriteKeeper* keeper, engine::Color colour, bool raycast = false);
// A rounded button of `colour` on `rt`.
engine::Button* RoundButton(engine::RectTransform* rt, SpriteKeeper* keeper, engine::Color colour);
// A dark drop shadow under the text on `rt`.
void Shadowed(engine::RectTransform* rt);
// An outline of `colour` round the text on `rt`.
void Outlined(engine::RectTransform* rt, engine::Color colour);

}  // namespace finishnodes
}  // namespace tessavel
