#pragma once
// The code-built templates of a chapter scene's buy button: "HelpScene/HGDecorateBtn" and the two
// effects of its affordable look, "Prefabs/DecorationBtnBgParticle" (sparkles round a warm glow
// behind the button) and "Prefabs/DecorationBtnOutLine" (a bright ring round the icon).
#include "engine/assets/AssetStore.h"

namespace tessavel {

inline constexpr const char* kDecorateBtnTemplate = "HelpScene/HGDecorateBtn";

void RegisterDecorateBtnTemplates(engine::AssetStore& store);

}  // namespace tessavel
