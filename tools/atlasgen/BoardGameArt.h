#pragma once
// The board event's special-slot pictures (see BoardGameArt.cpp).
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/ImageCodec.h"

namespace atlasgen {

// A sprite of "SpriteAtlas/BoardGame" or an event card "dice_card_img_0N" of "SpriteAtlas/Christmas";
// none for other names.
std::optional<engine::PixelImage> RenderBoardGame(const std::string& name);
// The skeletons' pictures by key, written as <key>.png.
std::vector<std::pair<std::string, engine::PixelImage>> BoardGamePictures();
// The skeletons (path under the content folder, JSON), one picture per animation.
std::vector<std::pair<std::string, std::string>> BoardGameSkeletons();

}  // namespace atlasgen
