#pragma once
// The code-built templates of the merge boards' overlays: "Main/NewMergeTipView" (four layouts of
// illustrated steps, descriptions and arrows, the closing hint and the full-screen close button),
// "Main/NewMergeForceGuideUIPanel" (four masks, the lifted elements' layer, the hand, the guide
// character, the touch blocker) and the two bubble dialogs. Their pictures travel in the theme
// bundles.
#include "engine/assets/AssetStore.h"

namespace tessavel {

void RegisterNewMergeBoardPanelTemplates(engine::AssetStore& store);

}  // namespace tessavel
