#pragma once
#include "engine/assets/AssetStore.h"

namespace tessavel {

// The box shop's panel and its three pack card templates ("NewMergeBuy_" and the pack's name).
void RegisterNewMergeBuyBoxTemplates(engine::AssetStore& store);

}  // namespace tessavel
