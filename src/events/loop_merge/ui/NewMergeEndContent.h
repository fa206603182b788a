#pragma once
// The code-built template of the merge event's end pop-up ("Main/NewMergeEndUIPanel"): the four
// title layouts and countdown plates, the tips, the four level strips with their bars, the
// progress plate with the rewards owed, the box's root and the buttons. Its pictures travel in the
// theme bundles.
#include "engine/assets/AssetStore.h"

namespace tessavel {

void RegisterNewMergeEndTemplates(engine::AssetStore& store);

}  // namespace tessavel
