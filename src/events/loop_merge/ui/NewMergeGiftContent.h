#pragma once
#include "engine/assets/AssetStore.h"

namespace tessavel {

// The gift packs' panel, its three card layouts and the celebration and dessert themes' titles.
void RegisterNewMergeGiftTemplates(engine::AssetStore& store);

}  // namespace tessavel
