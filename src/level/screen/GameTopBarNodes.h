#pragma once
// Small builders the code-built templates of the top bar, its panels and the progress bar share.
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/RectNodes.h"
#include "gameui/rewards/CoinEffect.h"

namespace tessavel::barnodes {

inline constexpr engine::Color kInk{0.36f, 0.28f, 0.22f, 1};
inline constexpr engine::Color kPanel{0.99f, 0.96f, 0.9f, 1};
inline constexpr engine::Color kDim{0, 0, 0, 0.6f};
inline constexpr engine::Color kGreen{0.3f, 0.7f, 0.35f, 1};
inline constexpr engine::Color kGold{0.96f, 0.74f, 0.2f, 1};

inline engine::Image* Fill(engine::RectTransform* rt, engine::Color colour, bool raycast = false) {
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    image->SetColor(colour);
    image->SetRaycastTarget(raycast);
    return image;
}

// An image of the common atlas (white when the sprite is missing).
inline engine::Image* Icon(engine::RectTransform* rt, std::string_view sprite) {
    engine::Image* image = Fill(rt, engine::Color::white());
    if (engine::Sprite* s = SpriteAtlasDataManager::Instance().GetSprite("SpriteAtlas/Common", sprite))
        image->SetSprite(s);
    image->SetPreserveAspect(true);
    return image;
}

inline engine::Text* Label(engine::RectTransform* rt, int size, engine::Color colour = kInk,
                           engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter) {
    auto* text = rt->gameObject()->AddComponent<engine::Text>();
    text->SetFontSize(size);
    text->SetColor(colour);
    text->SetAlignment(anchor);
    text->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    text->SetRaycastTarget(false);
    return text;
}

// A localized label: the text component and its key-driven wrapper.
inline LocalizationText* LocalLabel(engine::RectTransform* rt, int size, engine::Color colour = kInk) {
    Label(rt, size, colour);
    return rt->gameObject()->AddComponent<LocalizationText>();
}

inline engine::CanvasGroup* Group(engine::RectTransform* rt) {
    return rt->gameObject()->AddComponent<engine::CanvasGroup>();
}

// A clickable rectangle with a background colour.
inline engine::Button* ButtonNode(engine::RectTransform* rt, engine::Color colour) {
    auto* button = rt->gameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(Fill(rt, colour, true));
    return button;
}

// A paying panel's coin burst under `root`: copies of the coin from `start` into `target` (the
// coin bar), landing at 0.8 of their size.
inline CoinEffect* CoinBurst(engine::RectTransform* root, engine::RectTransform* start, engine::RectTransform* target) {
    auto* flying = RectNode("FlyCoin", root, {96, 96});
    Icon(flying, "Coin");
    flying->gameObject()->SetActive(false);
    auto* burst = RectNode("CoinEffect", root, {0, 0})->gameObject()->AddComponent<CoinEffect>();
    burst->mCoin = flying->gameObject();
    burst->StartTransform = start;
    burst->TargetTransform = target;
    burst->EndScale = 0.8f;
    return burst;
}

}  // namespace tessavel::barnodes
