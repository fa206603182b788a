// The shared pieces of the shop's code-built layouts.
#include "monetization/ui/ShopWidgets.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/RectNodes.h"
#include "framework/widgets/CircleOutline.h"
#include "monetization/ui/ShopRules.h"

namespace tessavel::shopui {

namespace {

using engine::Color;

}  // namespace

// The base of the image helpers below. Without a sprite the image is a plain rectangle of the
// colour. Raycast is off by default, so decoration lets touches through to what lies beneath.
engine::Image* Fill(engine::RectTransform* rt, Color colour, bool raycast) {
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    image->SetColor(colour);
    image->SetRaycastTarget(raycast);
    return image;
}

engine::Image* Kept(engine::RectTransform* rt, SpriteKeeper* keeper, const char* key, Color colour,
                    bool raycast) {
    engine::Image* image = Fill(rt, colour, raycast);
    // If the keeper has no sprite for the key, the image stays a plain area of the colour.
    if (engine::Sprite* s = keeper->Keep(key)) image->SetSprite(s);
    image->SetPreserveAspect(true);
    return image;
}

// The rounded plate cut at its corners, so a card of any size keeps round corners of one size.
engine::Image* Plate(engine::RectTransform* rt, SpriteKeeper* keeper, Color colour, bool raycast) {
    constexpr float kBorder = 190.0f;
    engine::Image* image = Fill(rt, colour, raycast);
    const engine::Vector4 border{kBorder, kBorder, kBorder, kBorder};
    if (engine::Sprite* s = keeper->KeepSliced("Sprites/Common/Panel_Bg", border)) {
        image->SetSprite(s);
        image->SetType(engine::Image::Type::Sliced);
        // The multiplier shrinks the drawn border: where sprite and canvas use the same pixels per
        // unit, 190 / 4.5 gives corners of about 42 units.
        image->SetPixelsPerUnitMultiplier(4.5f);
    }
    return image;
}

engine::Image* AtlasImage(engine::RectTransform* rt, const char* sprite) {
    // White leaves the sprite's own colours unchanged.
    engine::Image* image = Fill(rt, Color::white());
    if (engine::Sprite* s = SpriteAtlasDataManager::Instance().GetSprite(shop::kCommonAtlas, sprite))
        image->SetSprite(s);
    image->SetPreserveAspect(true);
    return image;
}

engine::Text* Label(engine::RectTransform* rt, int size, Color colour,
                    engine::TextAnchor anchor) {
    auto* text = rt->gameObject()->AddComponent<engine::Text>();
    text->SetFontSize(size);
    text->SetColor(colour);
    text->SetAlignment(anchor);
    // Text takes no touches, so a label over a button leaves the hit to the button's own image.
    text->SetRaycastTarget(false);
    // Lines that do not fit the height are drawn past the rect instead of being cut off.
    text->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
    return text;
}

engine::Text* Keyed(engine::RectTransform* rt, int size, Color colour, int key,
                    engine::TextAnchor anchor) {
    engine::Text* text = Label(rt, size, colour, anchor);
    // The localization component goes on the object that already carries the Text added by Label.
    rt->gameObject()->AddComponent<LocalizationText>()->SetKey(key);
    return text;
}

void Outline(engine::RectTransform* rt, Color colour) {
    rt->gameObject()->AddComponent<CircleOutline>()->SetEffectColor(colour);
}

engine::Button* AtlasButton(engine::RectTransform* rt, const char* sprite) {
    engine::Image* image = AtlasImage(rt, sprite);
    // Undoes the aspect AtlasImage has set: a sliced sprite should fill the whole rect, with only
    // its middle stretched.
    image->SetPreserveAspect(false);
    image->SetType(engine::Image::Type::Sliced);
    // AtlasImage leaves raycasts off, and without them the button would have no graphic to be hit
    // on.
    image->SetRaycastTarget(true);
    auto* button = rt->gameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(image);
    return button;
}

// The round "?" of a card's help.
engine::Button* HelpButton(engine::RectTransform* parent, SpriteKeeper* keeper, engine::Vector2 position) {
    auto* rt = RectNode("ButtonInfo", parent, {72, 72}, position);
    auto* button = rt->gameObject()->AddComponent<engine::Button>();
    // The disc takes touches, as the true at the end says; the "?" above it does not.
    button->SetTargetGraphic(Kept(rt, keeper, "Sprites/HelpGame/Disc", {0.2f, 0.55f, 0.9f, 1}, true));
    engine::Text* mark = Label(StretchedRectNode("Text", rt), 46, Color::white());
    mark->SetText("?");
    return button;
}

// A price with a line across it.
engine::Text* StruckPrice(engine::RectTransform* parent, const char* name, engine::Vector2 size,
                          engine::Vector2 position, int fontSize, Color colour) {
    // The root carries the name, size and position, with text and line as its children. The answer
    // is the text, so moving or hiding the whole price means going through its parent.
    auto* root = RectNode(name, parent, size, position);
    auto* rt = StretchedRectNode("TextPrice", root);
    engine::Text* text = Label(rt, fontSize, colour);
    // The line follows the box and not the text: a box 200 wide gets a line of 140 by 4, however
    // short the price is. It is created after the text and so lies over it.
    auto* line = RectNode("Line", root, {size.x * 0.7f, 4});
    Fill(line, {0.85f, 0.15f, 0.12f, 0.9f});
    return text;
}

// The card's clock: the face and the hand that turns a quarter each second.
engine::RectTransform* ClockWithHand(engine::RectTransform* parent, SpriteKeeper* keeper,
                                     engine::Vector2 position, float size) {
    auto* face = RectNode("Clock", parent, {size, size}, position);
    Kept(face, keeper, "Sprites/LevelPass/Clock", Color::white());
    // The hand is a sibling of the face, not its child, so moving or hiding the face alone leaves
    // it behind. For a size of 100 it measures 10 by 32.
    auto* hand = RectNode("ImagePointer", parent, {size * 0.1f, size * 0.32f}, position);
    // A pivot at the foot makes the hand swing around the face's centre; with a centred pivot it
    // would spin about its own middle.
    hand->SetPivot({0.5f, 0});
    // Set after the pivot, this puts the foot of the hand on the centre of the face.
    hand->SetAnchoredPosition(position);
    Fill(hand, {0.3f, 0.18f, 0.08f, 1});
    return hand;
}

engine::Button* CloseButton(engine::RectTransform* parent, SpriteKeeper* keeper, engine::Vector2 position) {
    auto* close = RectNode("CloseBtn", parent, {110, 110}, position);
    auto* button = close->gameObject()->AddComponent<engine::Button>();
    // The image has raycasts on so that the button can be hit.
    button->SetTargetGraphic(Kept(close, keeper, "Sprites/Common/Close", Color::white(), true));
    return button;
}

}  // namespace tessavel::shopui
