#pragma once
// The code-built templates of the merge event's home screen parts: the feature button (type 22),
// the theme icons "Assets/Prefabs/NewMergeIcon_<theme>" (a skeleton looping "idle" over the
// theme's badge, shipped with the game) and the box arrival panel.
#include <string>

#include "engine/assets/AssetStore.h"

namespace tessavel {

// "Sprites/NewMerge/Icon_<theme>" and "Spines/NewMerge/Icon_<theme>".
std::string NewMergeIconSpriteKey(int themeId);
std::string NewMergeIconSkeletonKey(int themeId);

void RegisterNewMergeHomeTemplates(engine::AssetStore& store);

}  // namespace tessavel
