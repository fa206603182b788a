#pragma once
#include "engine/assets/AssetStore.h"

namespace tessavel {

// The door board's components and its templates "Main/OpenDoorMergeView", "…2" and "…3", with the
// door's key panels.
void RegisterDoorBoard(engine::AssetStore& store);

}  // namespace tessavel
