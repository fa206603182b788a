#pragma once
// The board backgrounds: eight pictures "GameBg<i>" in the game atlas, each with the plain colour
// of the strip under the board.
#include <string>

#include "engine/core/Color.h"

namespace tessavel {
namespace GameTools {

inline constexpr const char* kGameAtlas = "SpriteAtlas/Game";
inline constexpr int kGameBgCount = 8;

// The strip colour of background `index` (1 to 8); opaque white for any other index.
engine::Color GetGameBgColor(int index);
// "GameBg" followed by the index, as the atlas names the pictures.
std::string GameBgSpriteName(int index);

}  // namespace GameTools
}  // namespace tessavel
