#pragma once
// The board-game event's code-built templates: its two home buttons ("Home/FunctionBtn/25" and
// "/26"), the notice, open, gift and end dialogs and the dice fly panel ("Main/<name>"). Their
// pictures are drawn by the content generator under "Sprites/Christmas/" and "Christmas/".
#include "engine/assets/AssetStore.h"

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

}  // namespace tessavel
