#pragma once
// The code-built templates of the merge event's notice and opening pop-ups ("Main/NewMergeNoticeUIPanel",
// "Main/NewMergeOpenUIPanel"), the dessert theme's header ("Assets/Prefabs/NewMergeThemeHeader_20006"),
// the rising hearts ("ani_valentine_heart"), the petal title ("ani_flowermerge_title") and the door
// light the door boards load through NewMergeManager::InitHandles. Their pictures travel in the
// theme bundles.
#include "engine/assets/AssetStore.h"

namespace tessavel {

void RegisterNewMergeNoticeTemplates(engine::AssetStore& store);

}  // namespace tessavel
