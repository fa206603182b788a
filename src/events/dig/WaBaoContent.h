#pragma once
// The dig event's code-built templates: its two home buttons and the themes' button icons.
#include "engine/assets/AssetStore.h"

namespace tessavel {

// "Home/FunctionBtn/20" and "/21", and "Assets/Prefabs/WaBaoIcon_<theme>" and
// "Assets/Prefabs/WaBaoGiftIcon_<theme>" for the four themes.
void RegisterWaBaoTemplates(engine::AssetStore& store);

// The icons' pictures and skeletons, by theme.
std::string WaBaoIconSpriteKey(int themeId, bool gift);
std::string WaBaoIconSkeletonKey(int themeId, bool gift);

}  // namespace tessavel
