#pragma once
// The dig screen's atlas pictures (see WaBaoArt.cpp).
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/ImageCodec.h"

namespace atlasgen {

// The sprite names of "SpriteAtlas/WaBao".
std::vector<std::string> WaBaoSpriteNames();
// A sprite of "SpriteAtlas/WaBao" (and the themes' tools wherever they are listed); none for
// other names.
std::optional<engine::PixelImage> RenderWaBao(const std::string& name);

}  // namespace atlasgen
