#pragma once
// Two rules over the loose pieces of the board. The recalculation pulls loose pieces and groups
// back into the part of the board that can be seen after the board zoomed to a locked area; the
// zoom controller runs it every frame while the zoom lasts. The clear rule says whether the tray's
// clear tool may take a piece back: while an area is locked, only a piece of that area.
#include <vector>

#include "board/core/OrderedMap.h"
#include "board/core/Piece.h"
#include "gamedata/board/templates/PieceMaskData.h"
#include "engine/core/Vector.h"

namespace tessavel {
class LevelGameData;
}

namespace tessavel::GameTools {

// Pulls every loose piece (or group) of the current level whose key is to be checked back into
// the visible board: all of them, or only the locked area's, which are also made visible.
void ReCalculatePiecePosition();
// The passes over one table: `toCheck` are the keys to look at, `handled` collects the keys done.
void ReCalculatePiecePositionForPiece(LevelGameData& level, const std::vector<engine::Vector2>& toCheck,
                                      const OrderedMap<engine::Vector2, engine::Ref<Piece>>& pieces,
                                      std::vector<engine::Vector2>& handled);
void ReCalculatePiecePositionForPieceForRound(
    LevelGameData& level, const std::vector<engine::Vector2>& toCheck,
    const OrderedMap<engine::Vector2, engine::Ref<PieceForRound>>& pieces,
    std::vector<engine::Vector2>& handled);

// Whether the clear tool may return the piece of this template: always without an area lock,
// else only when its home cell (grid) or image cell (shaped) lies in the locked area.
bool CanClearPiece(const PieceMaskData& pieceTemplate);
bool CanClearPieceForRound(const PieceMaskDataForRound& pieceTemplate);

}  // namespace tessavel::GameTools
