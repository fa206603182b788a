#pragma once
// Pieces put home at once, for the developer's completions: a piece on the board is switched to
// Complete and moved home; a cell without a piece gets one from the board's pool, built from its
// template with a new Complete entry in the board record at its home position. Main thread only.
#include "engine/core/Vector.h"

namespace tessavel {

class LevelGameData;
class Piece;
class PieceForRound;
struct PieceMaskData;
struct PieceMaskDataForRound;

namespace GameTools {

// The grid piece of `cell`; null when it is missing and there is no template for it.
Piece* CompleteGridPiece(LevelGameData& level, engine::Vector2 cell, const PieceMaskData* templateData);
// The shaped piece of the image cell `cell`, likewise.
PieceForRound* CompleteShapedPiece(LevelGameData& level, engine::Vector2 cell,
                                   const PieceMaskDataForRound* templateData);

}  // namespace GameTools
}  // namespace tessavel
