/*
 * Builds the event's home buttons and their theme icons as node trees in code, and registers the
 * builders with the asset store under string keys. BuildButton restyles the shared function button
 * frame and attaches the event or gift behaviour. Icons are separate templates, built by BuildIcon
 * from a theme and a gift flag. RegisterWaBaoTemplates ties both together and has to run before
 * those keys are asked for.
 */
#include "events/dig/WaBaoContent.h"

#include <string>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/text/Text.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ShineSweep.h"
#include "events/dig/FunctionBtnWaBao.h"
#include "framework/assets/SkeletonFromStore.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/ui/RectNodes.h"
#include "gameui/HomeFeatureButtons.h"

namespace tessavel {

namespace {

constexpr float kIconSide = 150.0f;

engine::GameObject* BuildIcon(engine::Transform* parent, int theme, bool gift) {
    const std::string name = std::string(gift ? "WaBaoGiftIcon_" : "WaBaoIcon_") + std::to_string(theme);
    engine::RectTransform* root = RectNode(name.c_str(), parent, {kIconSide, kIconSide});
    // Theme 10000 is drawn as a still sprite with a shine; every other theme id takes the skeleton
    // branch, so a new theme needs a skeleton under its key unless it is added here.
    if (theme == 10000) {
        // A picture with a light sweeping over it now and then.
        auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
        auto* picture = StretchedRectNode("Icon", root)->gameObject()->AddComponent<engine::Image>();
        // If the store has no sprite for the key, the image keeps its default look and the rest of
        // the icon is still built.
        if (engine::Sprite* s = keeper->Keep(WaBaoIconSpriteKey(theme, gift))) picture->SetSprite(s);
        picture->SetPreserveAspect(true);
        // The icon's graphics are not raycast targets, so they do not catch touches meant for the
        // button they sit in.
        picture->SetRaycastTarget(false);
        // The shine is a child of this mask, which clips the sweep to the middle of the icon: 150
        // * 0.7 gives a square of 105 units.
        engine::RectTransform* mask = RectNode("ShineMask", root, {kIconSide * 0.7f, kIconSide * 0.7f});
        mask->gameObject()->AddComponent<engine::RectMask2D>();
        auto* shine = StretchedRectNode("Shine", mask)->gameObject()->AddComponent<engine::ShineSweep>();
        shine->SetColor({1, 1, 0.85f, 0.45f});
        shine->SetWidth(0.22f);
        shine->SetAngle(25);
        shine->SetLocation(0);
        shine->SetRaycastTarget(false);
    } else {
        auto* skeleton = StretchedRectNode("Skeleton", root)->gameObject()->AddComponent<engine::SkeletonGraphic>();
        skeleton->SetRaycastTarget(false);
        SetSkeletonFromStore(skeleton, WaBaoIconSkeletonKey(theme, gift));
        // The skeleton data has to contain an animation with this exact name; it is the one that
        // loops from the start.
        skeleton->SetStartingAnimation("idle");
        skeleton->SetStartingLoop(true);
    }
    return root->gameObject();
}

// The registered icon builders receive only the parent, so theme and gift flag are fixed as
// template arguments, and each pair becomes a function of its own.
template <int Theme, bool Gift>
engine::GameObject* BuildThemeIcon(engine::Transform* parent) {
    return BuildIcon(parent, Theme, Gift);
}

engine::GameObject* BuildButton(engine::Transform* parent, const char* name, bool gift) {
    engine::RectTransform* root = BuildFunctionBtnFrame(parent, name);
    // The theme's icon takes the icon's place once the button knows the theme; the name reads on a
    // light plate in the base's dark network colour, the red point is a round dot.
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    // The frame's own icon is made transparent instead of removed, so the node stays in place for
    // code that looks it up by name. Each lookup here is checked, and a part the frame lacks is
    // skipped.
    if (engine::Transform* icon = root->Find("ImageIcon"))
        if (auto* image = icon->gameObject()->GetComponent<engine::Image>()) image->SetColor({1, 1, 1, 0});
    if (engine::Transform* plate = root->Find("Image")) {
        // The cast is unchecked and relies on the plate being a rect node, as does the one for its
        // caption.
        static_cast<engine::RectTransform*>(plate)->SetSizeDelta({208, 44});
        if (auto* image = plate->gameObject()->GetComponent<engine::Image>()) image->SetColor({1, 0.96f, 0.86f, 0.95f});
        if (engine::Transform* caption = plate->Find("Text")) {
            // Slightly smaller than the 208 by 44 plate, which leaves 2 units on each side of a
            // centred caption.
            static_cast<engine::RectTransform*>(caption)->SetSizeDelta({204, 40});
            if (auto* text = caption->gameObject()->GetComponent<engine::Text>()) text->SetFontSize(22);
        }
    }
    // The dot keeps the frame's own sprite when the disc cannot be loaded.
    if (engine::Transform* red = root->Find("RedPoint"))
        if (auto* image = red->gameObject()->GetComponent<engine::Image>())
            if (engine::Sprite* disc = keeper->Keep("Sprites/HelpGame/Disc")) image->SetSprite(disc);
    // The behaviour goes on after the frame's children are restyled, so it is attached to a
    // finished tree. Exactly one of the two is added, and it decides which feature the button
    // serves.
    if (gift)
        root->gameObject()->AddComponent<FunctionBtnWaBaoGift>();
    else
        root->gameObject()->AddComponent<FunctionBtnWaBao>();
    return root->gameObject();
}

}  // namespace

// The gift flag changes the file prefix and the theme id ends the key: theme 10000 with gift gives
// Sprites/WaBao/GiftIcon_10000.
std::string WaBaoIconSpriteKey(int themeId, bool gift) {
    return std::string(gift ? "Sprites/WaBao/GiftIcon_" : "Sprites/WaBao/Icon_") + std::to_string(themeId);
}

std::string WaBaoIconSkeletonKey(int themeId, bool gift) {
    return std::string(gift ? "Spines/WaBao/GiftIcon_" : "Spines/WaBao/Icon_") + std::to_string(themeId);
}

engine::GameObject* BuildFunctionBtnWaBao(engine::Transform* parent) {
    return BuildButton(parent, "FunctionBtnWaBao", false);
}

engine::GameObject* BuildFunctionBtnWaBaoGift(engine::Transform* parent) {
    return BuildButton(parent, "FunctionBtnWaBaoGift", true);
}

void RegisterWaBaoTemplates(engine::AssetStore& store) {
    RegisterHomeFeatureButton(store, FunctionType::WaBao, &BuildFunctionBtnWaBao);
    RegisterHomeFeatureButton(store, FunctionType::WaBaoGift, &BuildFunctionBtnWaBaoGift);
    // The key's number and the template argument must agree, since nothing else links them: a
    // mismatch would show another theme's icon. A further theme needs one line in each of the two
    // groups.
    store.RegisterTemplate(std::string(FunctionBtnWaBao::kIconPrefix) + "10000", &BuildThemeIcon<10000, false>);
    store.RegisterTemplate(std::string(FunctionBtnWaBao::kIconPrefix) + "10001", &BuildThemeIcon<10001, false>);
    store.RegisterTemplate(std::string(FunctionBtnWaBao::kIconPrefix) + "10002", &BuildThemeIcon<10002, false>);
    store.RegisterTemplate(std::string(FunctionBtnWaBao::kIconPrefix) + "10003", &BuildThemeIcon<10003, false>);
    store.RegisterTemplate(std::string(FunctionBtnWaBaoGift::kIconPrefix) + "10000", &BuildThemeIcon<10000, true>);
    store.RegisterTemplate(std::string(FunctionBtnWaBaoGift::kIconPrefix) + "10001", &BuildThemeIcon<10001, true>);
    store.RegisterTemplate(std::string(FunctionBtnWaBaoGift::kIconPrefix) + "10002", &BuildThemeIcon<10002, true>);
    store.RegisterTemplate(std::string(FunctionBtnWaBaoGift::kIconPrefix) + "10003", &BuildThemeIcon<10003, true>);
}

}  // namespace tessavel
