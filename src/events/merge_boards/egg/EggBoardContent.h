#pragma once
#include "engine/assets/AssetStore.h"

namespace tessavel {

// The egg board's components and its templates "Main/EasterMergeView", "…2" and "…3".
void RegisterEggBoard(engine::AssetStore& store);

}  // namespace tessavel
