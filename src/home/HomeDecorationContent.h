#pragma once
// The code-built templates of the home screen's decoration widgets, placed by the home panel:
// "Home/HelpBtnRoot" (the entrance with its view) and "Home/PieceBar" (the star counter).
#include "engine/assets/AssetStore.h"

namespace tessavel {

inline constexpr const char* kHelpBtnRootTemplate = "Home/HelpBtnRoot";
inline constexpr const char* kPieceBarTemplate = "Home/PieceBar";

// Texts of the entrance (in the shipped text tables).
inline constexpr int kEntranceComingSoonKey = 1100201;
inline constexpr int kEntranceNormalChatKey = 1100202;
inline constexpr int kEntranceFinishChatKey = 1100203;
inline constexpr int kEntranceLoadingChatKey = 1100204;

void RegisterHomeDecorationTemplates(engine::AssetStore& store);

}  // namespace tessavel
