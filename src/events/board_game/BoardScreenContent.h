#pragma once
// The board screen's code-built templates: "Main/MonoPolyMainWnd" with its slot views and
// flights, the help page "Main/ChristmasTipView" and the forced guide
// "Main/ChristmasForceGuideUIPanel". Their pictures are drawn by the content generator under
// "Sprites/ChristmasBoard/", their skeletons under "Spines/ChristmasBoard/".
#include "engine/assets/AssetStore.h"

namespace tessavel {

void RegisterBoardScreenTemplates(engine::AssetStore& store);

namespace boardscreenart {
inline constexpr const char* kRoot = "Sprites/ChristmasBoard/";
inline constexpr const char* kNormalSlot = "Monopoly/BoardSlots/Normal";
inline constexpr const char* kStartSlot = "Monopoly/BoardSlots/Start";
inline constexpr const char* kEventSlot = "Monopoly/BoardSlots/Event";
inline constexpr const char* kGameSlot = "Monopoly/BoardSlots/Game";
inline constexpr const char* kFlyMoney = "Monopoly/BoardFly/Money";
inline constexpr const char* kFlyDice = "Monopoly/BoardFly/Dice";
}  // namespace boardscreenart

}  // namespace tessavel
