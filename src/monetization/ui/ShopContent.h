#pragma once
// The shop's and the sale's code-built templates.
#include "engine/assets/AssetStore.h"

namespace tessavel {

// "Main/ShopUIPanel", "Main/Black5UIPanel" and the sale's home button ("Home/FunctionBtn/24").
void RegisterShopTemplates(engine::AssetStore& store);

}  // namespace tessavel
