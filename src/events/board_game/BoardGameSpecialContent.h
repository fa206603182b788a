#pragma once
// The templates of the board's special slots, built in code: "Main/ShootBubbleWnd",
// "Main/TreasureHouseWnd", "Main/MonopolyCardUIPanel", "Main/ChristmasSingleAwardUIPanel",
// "Main/MonopolyGameGetAwardUIPanel", the views nothing opens yet ("Main/MonopolyNewItem",
// "Main/MonopolyTipView", "Main/MonopolyLastChanceView", "Main/MonopolyWaitStartView"), and the
// pooled bubble, number pop and burst.
#include "engine/assets/AssetStore.h"

namespace tessavel {

inline constexpr const char* kBoardGameAtlas = "SpriteAtlas/BoardGame";

void RegisterBoardGameSpecialTemplates(engine::AssetStore& store);

}  // namespace tessavel
