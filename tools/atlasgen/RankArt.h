#pragma once
// The leaderboard's pictures (see RankArt.cpp).
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/ImageCodec.h"

namespace atlasgen {

// A sprite of "SpriteAtlas/Rank" or a podium chest of "SpriteAtlas/Common"; none for other names.
std::optional<engine::PixelImage> RenderRank(const std::string& name);
// Single pictures by key (the cups and the button's trophies), written as <key>.png.
std::vector<std::pair<std::string, engine::PixelImage>> RankPictures();
// "Spines/RankBtnSkeleton.json": "idle1" .. "idle4", each on its tier's trophy.
std::string RankButtonSkeleton();

}  // namespace atlasgen
