#pragma once
// The board-game event's code-built templates: its two home buttons ("Home/FunctionBtn/25" and
// "/26"), the notice, open, gift and end dialogs and the dice fly panel ("Main/<name>"). Their
// pictures are drawn by the content generator under "Sprites/Christmas/" and "Christmas/".
#include "engine/assets/AssetStore.h"
#include "engine/core/Vector.h"

namespace engine {
class Button;
class RectTransform;
class ShineSweep;
class Text;
}  // namespace engine

namespace tessavel {

void RegisterChristmasTemplates(engine::AssetStore& store);

namespace christmasart {
inline constexpr const char* kIcon = "Sprites/Christmas/Icon";
inline constexpr const char* kIconSkeleton = "Spines/Christmas/Icon";
inline constexpr const char* kGiftIcon = "Sprites/Christmas/GiftIcon";
inline constexpr const char* kDie = "Sprites/Christmas/Die";
inline constexpr const char* kCoins = "Sprites/Christmas/Coins";
inline constexpr const char* kClockFace = "Sprites/Christmas/ClockFace";
inline constexpr const char* kClockHand = "Sprites/Christmas/ClockHand";
inline constexpr const char* kCard = "Sprites/Christmas/Card";
inline constexpr const char* kBanner = "Sprites/Christmas/Banner";
inline constexpr const char* kNoticeScene = "Sprites/Christmas/NoticeScene";
inline constexpr const char* kPadlock = "Sprites/Christmas/Padlock";
inline constexpr const char* kPlate = "Sprites/Christmas/Plate";
inline constexpr const char* kPackCard = "Sprites/Christmas/PackCard";
inline constexpr const char* kGreenButton = "Sprites/Christmas/GreenButton";
inline constexpr const char* kCloseButton = "Sprites/Christmas/CloseButton";
}  // namespace christmasart

// The two dice packs the gift dialog and the dice shop both offer: a pack card's button and
// texts go to the panel's fields for its pack; the second, better pack also shows the reference
// price crossed out (at `priceY` on its card) and a light sweeping over the card (`maskSize`).
namespace christmasparts {
struct PackParts {
    engine::Button* button = nullptr;
    engine::Text* dice = nullptr;
    engine::Text* gold = nullptr;
    engine::Text* cost = nullptr;
};
struct BetterPackParts {
    engine::Text* preCost = nullptr;
    engine::ShineSweep* shine = nullptr;
};
BetterPackParts AddBetterPackParts(engine::RectTransform* pack, float priceY, engine::Vector2 maskSize);

template <class Panel>
void WirePack(Panel* panel, int i, const PackParts& parts, engine::RectTransform* pack, float priceY,
              engine::Vector2 maskSize) {
    if (i == 0) {
        panel->_item1Btn = parts.button;
        panel->_item1ChristmasDiceText = parts.dice;
        panel->_item1GoldText = parts.gold;
        panel->_item1CostText = parts.cost;
        return;
    }
    panel->_item2Btn = parts.button;
    panel->_item2ChristmasDiceText = parts.dice;
    panel->_item2GoldText = parts.gold;
    panel->_item2CostText = parts.cost;
    const BetterPackParts better = AddBetterPackParts(pack, priceY, maskSize);
    panel->_item2PreCostText = better.preCost;
    panel->_shinyEffectForUgui = better.shine;
}
}  // namespace christmasparts

}  // namespace tessavel
