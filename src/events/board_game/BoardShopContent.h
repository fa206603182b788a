#pragma once
// The templates of the dice shop and the pass ladder, built in code: "Main/ChristmasBuyDiceUIPanel",
// "Main/MonopolyDecorationUIPanel" and the ladder's row "Prefabs/MonopolyDecorationItem".
#include "engine/assets/AssetStore.h"

namespace tessavel {

void RegisterBoardShopTemplates(engine::AssetStore& store);

}  // namespace tessavel
