/*
 * Each helper adds its components to the object that owns the given RectTransform and sets their
 * look, so a template is built by making rects and passing them through. The rect must not be
 * null.
 */
#pragma once
// The small parts every template built in code is made of: a filled image, a plain or localized
// text, an outline and a button over a graphic.
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/localization/LocalizationText.h"
#include "framework/widgets/CircleOutline.h"

namespace tessavel::templateparts {

using engine::Color;

// Raycasts are off unless asked for, so a picture that is itself meant to be hit by clicks needs
// true here.
inline engine::Image* Fill(engine::RectTransform* rt, Color color, bool raycast = false) {
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(raycast);
    return image;
}

inline engine::Text* Plain(engine::RectTransform* rt, int size, Color color) {
    auto* text = rt->gameObject()->AddComponent<engine::Text>();
    text->SetFontSize(size);
    text->SetColor(color);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);
    return text;
}

// Builds on Plain, so the Text is already on the object when LocalizationText is added. A key of 0
// means none: SetKey is then not called.
inline LocalizationText* Localized(engine::RectTransform* rt, int size, Color color, int key = 0) {
    Plain(rt, size, color);
    auto* text = rt->gameObject()->AddComponent<LocalizationText>();
    if (key) text->SetKey(key);
    return text;
}

inline void Outlined(engine::RectTransform* rt, Color colour, float distance = 3) {
    auto* outline = rt->gameObject()->AddComponent<CircleOutline>();
    outline->SetEffectColor(colour);
    // The y part is negated: a distance of 3 gives (3, -3).
    outline->SetEffectDistance({distance, -distance});
}

inline engine::Button* ButtonOn(engine::RectTransform* rt, engine::Image* graphic) {
    auto* button = rt->gameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(graphic);
    return button;
}

}  // namespace tessavel::templateparts
