#pragma once
// The board view's cell lookup, shared with the block mode.
#include "engine/core/Vector.h"

namespace tessavel {
class LevelGameData;
class Piece;
}  // namespace tessavel

namespace tessavel::GameTools {

// The piece of the board's table at the cell; failing that, on block levels, the block table's;
// otherwise null.
Piece* GetTablePiece(engine::Vector2 cell, const LevelGameData& levelGameData);

}  // namespace tessavel::GameTools
