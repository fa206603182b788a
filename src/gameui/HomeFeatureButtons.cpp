/*
 * Builds the shared frame of the home screen's feature buttons, registers their templates under
 * keys made from the feature type, and remembers which button was placed for each type. A frame is
 * plain layout at first; dressing it adds the sprites and a light name plate. The child names used
 * here are the ones FunctionBtnBase looks up in Awake, so the two must change together. The record
 * of placed buttons is one map shared by the note, find and forget functions.
 */
#include "gameui/HomeFeatureButtons.h"

#include <map>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/localization/LocalizationText.h"
#include "gameui/FunctionBtnBase.h"

namespace tessavel {

namespace {

constexpr FunctionType kLeft[] = {
    FunctionType::MyPuzzle,  FunctionType::Collections,    FunctionType::Daily,
    FunctionType::DailyTask, FunctionType::DailyBonus,     FunctionType::LevelPromotion,
    FunctionType::Black5,    FunctionType::RemoveAd,       FunctionType::NewPlayerGift,
};
constexpr FunctionType kRight[] = {
    FunctionType::Rank,         FunctionType::WaBao,                FunctionType::WaBaoGift,
    FunctionType::NewMerge,     FunctionType::NewMergeGift,         FunctionType::NewMergeProgressGift,
    FunctionType::Christmas,    FunctionType::ChristmasGift,
};

std::map<FunctionType, engine::Ref<FunctionBtnBase>>& Placed() {
    static std::map<FunctionType, engine::Ref<FunctionBtnBase>> placed;
    return placed;
}

engine::RectTransform* Child(const char* name, engine::Transform* parent, engine::Vector2 size,
                             engine::Vector2 anchor, engine::Vector2 position) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    auto* rt = static_cast<engine::RectTransform*>(go->transform());
    // Equal minimum and maximum anchors fix the child to one point of its parent, so the size
    // delta is its full size and does not stretch with the parent.
    rt->SetAnchorMin(anchor);
    rt->SetAnchorMax(anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

LocalizationText* Caption(engine::RectTransform* rt, int fontSize, engine::Color color) {
    auto* text = rt->gameObject()->AddComponent<engine::Text>();
    text->SetFontSize(fontSize);
    text->SetColor(color);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);
    // The localized text must sit on the same object as the Text, because
    // FunctionBtnBase::nameShown() looks for the Text beside it.
    return rt->gameObject()->AddComponent<LocalizationText>();
}

}  // namespace

std::span<const FunctionType> HomeFeatureButtonsLeft() {
    // The span only points at the array, which lives for the whole run, so callers may keep it.
    return kLeft;
}
std::span<const FunctionType> HomeFeatureButtonsRight() {
    return kRight;
}

std::string HomeFeatureButtonKey(FunctionType type) {
    // The key holds the enumerator's number, so a type with the value 3 gives
    // "Home/FunctionBtn/3"; renumbering the enum changes the keys.
    return "Home/FunctionBtn/" + std::to_string(static_cast<int>(type));
}

void RegisterHomeFeatureButton(engine::AssetStore& store, FunctionType type, engine::TemplateBuilder build) {
    store.RegisterTemplate(HomeFeatureButtonKey(type), std::move(build));
}

// Adds no FunctionBtnBase. The caller attaches its own, and the children must be there before that
// component's Awake runs, or its references stay empty.
engine::RectTransform* BuildFunctionBtnFrame(engine::Transform* parent, const std::string& name,
                                             engine::Vector2 size) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    auto* root = static_cast<engine::RectTransform*>(go->transform());
    root->SetSizeDelta(size);
    auto* touch = go->AddComponent<engine::Image>();
    // Fully transparent, but still the graphic that takes the touches for the whole frame; the
    // images and captions above it refuse raycasts so that taps reach it.
    touch->SetColor({1, 1, 1, 0});
    go->AddComponent<engine::Button>()->SetTargetGraphic(touch);

    const float iconSide = size.x - 20;
    // The icon hangs from the top edge with a gap of 4. For a width of 140 the side is 120 and the
    // centre lies at -64, which puts the icon's top at -4.
    auto* icon = Child("ImageIcon", root, {iconSide, iconSide}, {0.5f, 1}, {0, -iconSide / 2 - 4});
    icon->gameObject()->AddComponent<engine::Image>()->SetRaycastTarget(false);
    // At 44 high with its centre 22 above the bottom edge, the plate rests on that edge; it
    // reaches 10 past the frame on either side.
    auto* plate = Child("Image", root, {size.x + 20, 44}, {0.5f, 0}, {0, 22});
    auto* plateImage = plate->gameObject()->AddComponent<engine::Image>();
    plateImage->SetColor({0.23f, 0.16f, 0.1f, 0.75f});
    plateImage->SetRaycastTarget(false);
    Caption(Child("Text", plate, {size.x + 16, 40}, {0.5f, 0.5f}, {0, 0}), 28, {1, 1, 1, 1});
    // The centre lies 14 inside the top right corner and half the size is 23, so the dot sticks
    // out by 9 on both sides.
    auto* red = Child("RedPoint", root, {46, 46}, {1, 1}, {-14, -14});
    auto* redImage = red->gameObject()->AddComponent<engine::Image>();
    redImage->SetColor({0.89f, 0.19f, 0.16f, 1});
    redImage->SetRaycastTarget(false);
    Caption(Child("Count", red, {46, 46}, {0.5f, 0.5f}, {0, 0}), 26, {1, 1, 1, 1});
    // Hidden until a subclass shows it; the base still finds its text, as that search includes
    // inactive objects.
    red->gameObject()->SetActive(false);
    // Left empty: the base passes it as the place for the padlock when it draws the locked look.
    Child("LockRoot", root, {64, 64}, {0.5f, 0.5f}, {0, 10});
    return root;
}

// Missing children or images are skipped, and a sprite that cannot be had leaves the image as it
// was. The keeper is returned so that the caller can keep further sprites with it.
SpriteKeeper* DressFunctionBtnFrame(engine::RectTransform* root, const std::string& iconKey) {
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    if (engine::Transform* icon = root->Find("ImageIcon"))
        if (auto* image = icon->gameObject()->GetComponent<engine::Image>()) {
            if (engine::Sprite* s = keeper->Keep(iconKey)) image->SetSprite(s);
            image->SetPreserveAspect(true);
        }
    // A light plate, so the name reads in the base's dark network colour.
    if (engine::Transform* plate = root->Find("Image"))
        if (auto* image = plate->gameObject()->GetComponent<engine::Image>())
            image->SetColor({1, 0.96f, 0.86f, 0.95f});
    // The base's red point as a round dot.
    if (engine::Transform* red = root->Find("RedPoint"))
        if (auto* image = red->gameObject()->GetComponent<engine::Image>())
            if (engine::Sprite* disc = keeper->Keep("Sprites/HelpGame/Disc")) image->SetSprite(disc);
    return keeper;
}

engine::RectTransform* FunctionBtnIcon(FunctionBtnBase* button) {
    if (!button) return nullptr;
    if (engine::Transform* icon = button->transform()->Find("ImageIcon"))
        if (auto* rt = dynamic_cast<engine::RectTransform*>(icon)) return rt;
    // Without a usable icon the whole button stands in for it, so callers still get a place on the
    // screen.
    return dynamic_cast<engine::RectTransform*>(button->transform());
}

void NoteHomeFeatureButton(FunctionType type, FunctionBtnBase* button) {
    // A second button noted for the same type replaces the first.
    Placed()[type] = button;
}

void ForgetHomeFeatureButtons() {
    Placed().clear();
}

FunctionBtnBase* FindHomeFeatureButton(FunctionType type) {
    // Uses find() rather than the index operator, so asking about a type that was not placed adds
    // no empty entry.
    auto it = Placed().find(type);
    return it == Placed().end() ? nullptr : it->second.get();
}

}  // namespace tessavel
