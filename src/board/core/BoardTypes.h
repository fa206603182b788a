#pragma once
// The board's shared names: the board variants, the tray filter's types and the board-view
// classes the level model refers to. Those classes belong to the board view and the tray, above
// this library: the model holds weak handles to them and never calls them.
#include <cstdint>

#include "gamedata/game/ActivityLevelType.h"

namespace tessavel {

inline bool IsActivityLevel(ActivityLevelType type) {
    return type != ActivityLevelType::Normal;
}

// The tray's area filter.
enum class PieceAreaType : std::int32_t { All = 0, Single = 1 };
// Which pieces the tray filter keeps by the frame.
enum class PieceBorderType : std::int32_t { Border = 0, UnBorder = 1, All = 2 };

// Board-view and tray classes (held by weak handle only).
class PieceBox;
class PieceBoxForRound;
class BlockBox;
class TouchZoom;
class TukuaiPiece;
class RingPiece;
class TukuaiBgItem;
// The shared piece material of shader mode.
class PieceMaterial;

}  // namespace tessavel
