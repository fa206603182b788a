#pragma once
// The ad-free offers' code-built templates.
#include "engine/assets/AssetStore.h"

namespace tessavel {

// "Main/LimitRemoveAdUIPanel", "Main/RemoveAdUIPanel" and the home's RemoveAd and NewPlayerGift
// feature buttons ("Home/FunctionBtn/8", "Home/FunctionBtn/11").
void RegisterRemoveAdTemplates(engine::AssetStore& store);

}  // namespace tessavel
