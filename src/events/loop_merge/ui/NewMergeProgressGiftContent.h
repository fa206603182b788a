#pragma once
#include "engine/assets/AssetStore.h"

namespace tessavel {

// The progress pass's panel ("Main/NewMergeProgressGiftUIPanel") and row
// ("Main/NewMergeProgressGiftItem") templates, built in code.
void RegisterNewMergeProgressGiftTemplates(engine::AssetStore& store);

}  // namespace tessavel
