#pragma once
// The fixed tables behind the board areas, as pure functions of the difficulty id and the area
// number, so that the geometry can be checked without a board.
#include <optional>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/core/Vector.h"

namespace tessavel::area {

// One area's size in pieces.
struct AreaSize {
    int columns = 0;
    int rows = 0;
};

// The split of a grid board, areas in number order (row by row from the top left); empty for a
// difficulty without areas.
const std::vector<AreaSize>& GridAreaSizes(int difficultyId);
// Area rows and columns of that split; (0, 0) for none.
engine::Vector2Int GridAreaLayout(int difficultyId);

// A cell list per area (x column from the left, y row from the bottom; bottom row first, left to
// right), or nullopt when the board's rows, columns or area layout disagree with the split.
std::optional<std::vector<std::vector<engine::Vector2>>> SplitGrid(int difficultyId, int rowCount,
                                                                   int columnCount, int areaRows,
                                                                   int areaColumns);

// The area's scroll fractions; nullopt for a difficulty outside the table.
std::optional<engine::Vector2> ScrollFraction(int difficultyId, int areaIndex);

// What the lock's margins are computed from.
struct LockInputs {
    float scale = 1.0f;          // the lock scale L
    engine::Vector2 pieceSize;   // PW, PH
    int rows = 0, columns = 0;   // of the locked area
    engine::Vector2 centerSize;  // W, H: the board centre
    engine::Vector2 viewSize;    // the board view
    bool pad = false;            // tested before long
    bool longScreen = false;
};

// The drag margins (x, y, width, height), each at least 0.
engine::Rect LockMoveRect(int difficultyId, int areaIndex, const LockInputs& in);
// The cover's local position from those margins.
engine::Vector3 LockMaskLocalPosition(int difficultyId, int areaIndex, engine::Rect margins, float scale);

}  // namespace tessavel::area
