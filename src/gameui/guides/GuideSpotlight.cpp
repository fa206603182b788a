/*
 * Builds a clear hole in a dark surround out of interface elements: the component's own rectangle
 * is the hole, four dark bands hang on its sides, and a rim picture stretched over it can narrow
 * it to a circle or a sprite's outline. As the bands are anchored to the hole, moving or resizing
 * it carries the dark along. Shapes are made by drawing an inverted alpha picture, clear where the
 * shape is and opaque around it, which the component owns and hands to the rim. Colour and
 * strength are kept apart and combined whenever either changes.
 */
#include "gameui/guides/GuideSpotlight.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/assets/FieldIO.h"
#include "engine/core/GameObject.h"
#include "framework/LogUtility.h"
#include "framework/ui/RectNodes.h"

namespace tessavel {

namespace {

using engine::Vector2;

engine::Image* Dark(engine::RectTransform* rt) {
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    // The dark parts are there to be seen and neither catch nor block a touch.
    image->SetRaycastTarget(false);
    return image;
}

// A band anchored to one side of the hole: anchors and offsets relative to the hole's rectangle.
engine::Image* Band(const char* name, engine::Transform* hole, Vector2 anchorMin, Vector2 anchorMax,
                    Vector2 offsetMin, Vector2 offsetMax) {
    // The zero size is a placeholder, since the anchors and offsets set next decide the rectangle.
    engine::RectTransform* rt = RectNode(name, hole, {0, 0});
    rt->SetAnchorMin(anchorMin);
    rt->SetAnchorMax(anchorMax);
    rt->SetOffsetMin(offsetMin);
    rt->SetOffsetMax(offsetMax);
    return Dark(rt);
}

}  // namespace

// The hole starts at 100 by 100 and is meant to be moved and sized through its rectangle. The
// parts are created first because the colour and shape calls at the end work on them.
GuideSpotlight* GuideSpotlight::Build(const char* name, engine::Transform* parent, engine::Color dark) {
    constexpr float e = kBandReach;
    engine::RectTransform* hole = RectNode(name, parent, {100, 100});
    engine::GameObject* go = hole->gameObject();
    auto* click = go->AddComponent<GameForceGuideClick>();
    engine::RectTransform* rimRect = StretchedRectNode("Rim", hole);
    engine::Image* rim = Dark(rimRect);
    auto* light = go->AddComponent<GuideSpotlight>();
    light->_click = click;
    light->_rim = rim;
    // Top and bottom span the full width; left and right fill the hole's height between them.
    light->_bands[0] = Band("Top", hole, {0, 1}, {1, 1}, {-e, 0}, {e, e});
    // For a hole of 100 by 100 the top band runs from x = -e to 100 + e above y = 100, while the
    // left one covers just y = 0 to 100. The bands therefore meet without overlapping, which would
    // show as darker corners in a translucent colour.
    light->_bands[1] = Band("Bottom", hole, {0, 0}, {1, 0}, {-e, -e}, {e, 0});
    light->_bands[2] = Band("Left", hole, {0, 0}, {0, 1}, {-e, 0}, {0, 0});
    light->_bands[3] = Band("Right", hole, {1, 0}, {1, 1}, {0, 0}, {e, 0});
    light->SetDarkColor(dark);
    light->SetRectangle();
    return light;
}

// The cast holds because Build puts the component on a node that has a RectTransform.
engine::RectTransform* GuideSpotlight::rect() const {
    return static_cast<engine::RectTransform*>(const_cast<GuideSpotlight*>(this)->transform());
}

void GuideSpotlight::SetDarkColor(engine::Color dark) {
    _dark = dark;
    // Repaints with the current strength, so a new colour does not undo a fade in progress.
    SetDarkAlpha(_alpha);
}

// The value is a factor on the dark colour's own alpha: 0.5 on a colour of alpha 0.7 gives 0.35.
// The stored colour stays unchanged, so repeated calls do not multiply up.
void GuideSpotlight::SetDarkAlpha(float alpha) {
    _alpha = alpha;
    engine::Color c = _dark;
    c.a *= alpha;
    for (auto& band : _bands)
        if (band) band->SetColor(c);
    if (_rim) _rim->SetColor(c);
}

// The component keeps the texture and the sprite alive because the rim image is given a bare
// pointer. Without a texture the rim is switched off, leaving the whole rectangle clear.
void GuideSpotlight::UseRim(std::shared_ptr<engine::PixelTexture> texture) {
    _rimTexture = std::move(texture);
    _rimSprite = _rimTexture ? engine::Sprite::Create(_rimTexture) : nullptr;
    if (!_rim) return;
    _rim->SetSprite(_rimSprite.get());
    _rim->gameObject()->SetActive(_rimSprite != nullptr);
}

void GuideSpotlight::SetRectangle() {
    _shape = Shape::Rectangle;
    UseRim(nullptr);
}

void GuideSpotlight::SetCircle() {
    _shape = Shape::Circle;
    UseRim(InvertedCircle(kCircleSide));
}

// On failure the former shape and rim stay in place, so a caller can choose another shape after a
// false result.
bool GuideSpotlight::SetHoleSprite(const engine::Sprite* sprite) {
    std::shared_ptr<engine::PixelTexture> copy = sprite ? InvertedCopy(*sprite) : nullptr;
    if (!copy) {
        LogUtility::LogWarning("guide spotlight: the hole's shape has no readable picture");
        return false;
    }
    _shape = Shape::Sprite;
    UseRim(std::move(copy));
    return true;
}

// Copies the sprite's part of its texture in white with the alpha reversed, so that the rim's
// colour alone decides the tint. Returns null when the pixels cannot be read.
std::shared_ptr<engine::PixelTexture> GuideSpotlight::InvertedCopy(const engine::Sprite& sprite) {
    const engine::ITexture* texture = sprite.texture();
    const uint8_t* pixels = texture ? texture->pixels() : nullptr;
    if (!pixels) return nullptr;
    const engine::Rect r = sprite.rect();
    const int x0 = int(std::lround(r.x)), y0 = int(std::lround(r.y));
    const int w = int(std::lround(r.width)), h = int(std::lround(r.height));
    const int tw = texture->width(), th = texture->height();
    // Rejects an empty rectangle or one reaching beyond the texture, as the loop below reads the
    // bytes unchecked.
    if (w <= 0 || h <= 0 || x0 < 0 || y0 < 0 || x0 + w > tw || y0 + h > th) return nullptr;
    auto out = std::make_shared<engine::PixelTexture>(w, h, engine::Color32(255, 255, 255, 255));
    for (int row = 0; row < h; ++row) {
        // The sprite's rect counts rows from the texture's bottom; pixels run from its top.
        const int textureRow = th - 1 - (y0 + (h - 1 - row));
        // Pixels take four bytes with alpha last, so an alpha of 200 becomes 55 in the copy.
        const uint8_t* src = pixels + (size_t(textureRow) * size_t(tw) + size_t(x0)) * 4;
        for (int x = 0; x < w; ++x)
            out->SetPixel(x, row, engine::Color32(255, 255, 255, uint8_t(255 - src[size_t(x) * 4 + 3])));
    }
    out->Apply();
    return out;
}

std::shared_ptr<engine::PixelTexture> GuideSpotlight::InvertedCircle(int side) {
    if (side <= 0) return nullptr;
    auto out = std::make_shared<engine::PixelTexture>(side, side, engine::Color32(255, 255, 255, 255));
    const float c = float(side) / 2.0f, radius = float(side) / 2.0f;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // Distance is taken from the pixel's centre, hence the half. With a side of 100 the
            // radius is 50: clear up to 48.5, half covered at 49.25 and opaque from 50, corners
            // included.
            const float d = std::hypot(float(x) + 0.5f - c, float(y) + 0.5f - c);
            // Clear inside, dark outside, a pixel and a half of soft edge between.
            const float cover = std::clamp((d - (radius - 1.5f)) / 1.5f, 0.0f, 1.0f);
            out->SetPixel(x, y, engine::Color32(255, 255, 255, uint8_t(std::lround(cover * 255))));
        }
    out->Apply();
    return out;
}

void GuideSpotlight::OnDestroy() {
    // The image lets go of the sprite before it is freed, and the sprite goes before the texture
    // it was made from.
    if (_rim) _rim->SetSprite(nullptr);
    _rimSprite.reset();
    _rimTexture.reset();
    engine::Behaviour::OnDestroy();
}

// The shape, the dark colour and the rim's picture are not visited; the setters establish them.
void GuideSpotlight::VisitFields(engine::FieldVisitor& v) {
    engine::Behaviour::VisitFields(v);
    v.Field("_rim", _rim);
    v.Field("_click", _click);
    v.Field("_bandTop", _bands[0]);
    v.Field("_bandBottom", _bands[1]);
    v.Field("_bandLeft", _bands[2]);
    v.Field("_bandRight", _bands[3]);
}

}  // namespace tessavel
