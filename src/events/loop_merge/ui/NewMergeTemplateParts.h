#pragma once
// Small pieces the merge event's code-built shop and book templates share: a colour from its hex
// value, a caption with an outline, and a nine-sliced picture.
#include "engine/core/Color.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/widgets/TemplateParts.h"

namespace tessavel::newmergeparts {

// 0xRRGGBB with the alpha `a`.
inline engine::Color Rgb(unsigned rgb, float a = 1) {
    return {float((rgb >> 16) & 0xff) / 255.0f, float((rgb >> 8) & 0xff) / 255.0f, float(rgb & 0xff) / 255.0f, a};
}

// A plain text with an outline two units wide.
inline engine::Text* Caption(engine::RectTransform* rt, int size, engine::Color colour,
                             engine::Color outline = {0, 0, 0, 0.75f}) {
    engine::Text* text = templateparts::Plain(rt, size, colour);
    templateparts::Outlined(rt, outline, 2);
    return text;
}

// The picture `key` kept by `keeper`, sliced with a border of 40 on every side, tinted.
inline engine::Image* Sliced(engine::RectTransform* rt, SpriteKeeper* keeper, const char* key, engine::Color tint,
                             bool raycast = false) {
    engine::Image* image = templateparts::Fill(rt, tint, raycast);
    image->SetSprite(keeper->KeepSliced(key, {40, 40, 40, 40}));
    image->SetType(engine::Image::Type::Sliced);
    return image;
}

}  // namespace tessavel::newmergeparts
