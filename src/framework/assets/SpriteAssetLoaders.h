#pragma once
// Sprite and sprite-atlas loaders for the asset store.
//
// A sprite is a whole PNG or JPEG picture. An atlas is a ".atlas.json" file:
//   {"texture": "SpriteAtlas/Common.png",
//    "sprites": [{"name": "Coin", "rect": [x, y, w, h], "pivot": [0.5, 0.5], "border": [l, b, r, t]}]}
// `texture` is a key of the same store; rects are pixels with the origin at the bottom left.
#include "engine/assets/AssetStore.h"

namespace tessavel {

// Also registers the texture loader the atlases read their pages with.
void RegisterSpriteAssetLoaders(engine::AssetStore& store);

}  // namespace tessavel
