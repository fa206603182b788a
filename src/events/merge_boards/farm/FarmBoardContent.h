#pragma once
#include "engine/assets/AssetStore.h"

namespace tessavel {

// The farm board's components and its code-built template "Main/NewMergeView".
void RegisterFarmBoard(engine::AssetStore& store);

}  // namespace tessavel
