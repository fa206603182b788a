#pragma once
// The pieces the shop's, the sale's and the ad-free offers' code-built layouts share: plain and
// kept-sprite images, the rounded plate that keeps its corners at any size, labels, keyed labels,
// outlines, atlas buttons, the "?" help button, a struck-through price and the clock with its hand.
#include "engine/core/Color.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace tessavel {

class SpriteKeeper;

namespace shopui {

inline constexpr engine::Color kInk{0.36f, 0.22f, 0.12f, 1};
inline constexpr engine::Color kGoldInk{0x99 / 255.0f, 0x4a / 255.0f, 0, 1};

engine::Image* Fill(engine::RectTransform* rt, engine::Color colour, bool raycast = false);
// The keeper's sprite `key` on an image of `colour`, its aspect kept.
engine::Image* Kept(engine::RectTransform* rt, SpriteKeeper* keeper, const char* key, engine::Color colour,
                    bool raycast = false);
// The rounded plate cut at its corners, so a card of any size keeps round corners of one size.
engine::Image* Plate(engine::RectTransform* rt, SpriteKeeper* keeper, engine::Color colour, bool raycast = false);
// A sprite of the common atlas.
engine::Image* AtlasImage(engine::RectTransform* rt, const char* sprite);
engine::Text* Label(engine::RectTransform* rt, int size, engine::Color colour,
                    engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter);
// A label showing localized text `key`.
engine::Text* Keyed(engine::RectTransform* rt, int size, engine::Color colour, int key,
                    engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter);
void Outline(engine::RectTransform* rt, engine::Color colour);
// A sliced button of the common atlas.
engine::Button* AtlasButton(engine::RectTransform* rt, const char* sprite);
// The round "?" of a card's help ("ButtonInfo").
engine::Button* HelpButton(engine::RectTransform* parent, SpriteKeeper* keeper, engine::Vector2 position);
// A price with a line across it: `name` holding "TextPrice" and "Line".
engine::Text* StruckPrice(engine::RectTransform* parent, const char* name, engine::Vector2 size,
                          engine::Vector2 position, int fontSize, engine::Color colour);
// A clock face ("Clock") and its hand ("ImagePointer", pivot at its foot), answered, beside each other
// under `parent`.
engine::RectTransform* ClockWithHand(engine::RectTransform* parent, SpriteKeeper* keeper,
                                     engine::Vector2 position, float size);
// A close button ("CloseBtn").
engine::Button* CloseButton(engine::RectTransform* parent, SpriteKeeper* keeper, engine::Vector2 position);

}  // namespace shopui

}  // namespace tessavel
