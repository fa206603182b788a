#pragma once
// How far the board is, and the orders in which its cells are visited: whether the level, its frame
// or its inner part is finished, the piece total, the ring spread and the walk around the frame, and
// hiding the loose groups outside a locked area. None of them changes a piece's state or the level
// model. Those without a level argument read the level in play (GameDataManager::CurrLevelGameData).
//
// Cells are (column, row) from the bottom-left piece; a shaped piece's cell is its image cell. A
// piece is in place when its record's PieceState is Complete.
#include <cstdint>
#include <vector>

#include "board/core/OrderedMap.h"
#include "board/core/Piece.h"
#include "gamedata/board/templates/PieceMaskData.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"

namespace tessavel {

class LevelGameData;

// The direction of one step of the frame walk: Left is column - 1, Up row + 1.
enum class CheckDirection : std::int32_t { None = 0, Left = 1, Up = 2, Right = 3, Down = 4 };

using PieceCells = OrderedMap<engine::Vector2, engine::Ref<Piece>>;
using PieceForRoundCells = OrderedMap<engine::Vector2, engine::Ref<PieceForRound>>;
// Shaped templates in a walk: entries of the level's template table or a piece's own template, the
// same piece when their ids are equal.
using TemplateRefs = std::vector<const PieceMaskDataForRound*>;

}  // namespace tessavel

namespace tessavel::GameTools {

// The pieces of the level: rows x columns on a grid board; 28, 44 or 64 on a shaped board of
// difficulty 0, 1 or 2, and 0 for any other; 0 without a level.
int GetPieceTotalCount(const LevelGameData* levelGameData);

// The grid piece at `pos` is Complete: the piece table's, else on block levels the block table's.
bool CheckPieceComplete(engine::Vector2 pos, const LevelGameData* levelGameData);

// The level is solved: with a locked area every area of the grid's area split is complete;
// otherwise every piece of the board is in place (on Block levels a cell's piece may sit in the
// block table). False without a level.
bool CheckAllOver();

// Every frame piece (`border`) or every inner piece is in place, on the locked area's cells unless
// `ignoreLockArea` or no area is locked. A kind without cells is in place.
bool CheckAllBorderOrUnBorderOver(bool border, bool ignoreLockArea);
bool CheckAllBorderOrUnBorderOverForRound(bool border, bool ignoreLockArea);

// The cell lies in the first or last row or column of the grid (compared exactly).
bool CheckBorderPositionValid(engine::Vector2 pos, int rowCount, int columnCount);

// Inside the grid, a piece of `totalMap` and not yet in `recordList`.
bool CheckAvailable(engine::Vector2 position, const PieceCells& totalMap,
                    const std::vector<engine::Vector2>& recordList, int rowCount, int columnCount);

// One ring of a breadth-first spread: every available neighbour (left, right, up, down) of each
// cell of `preStepList`, in order, appended once to `list` and to `recordList`.
void GetStepPosition(std::vector<engine::Vector2>& list, const std::vector<engine::Vector2>& preStepList,
                     std::vector<engine::Vector2>& recordList, const PieceCells& totalMap, int rowCount,
                     int columnCount);
// The shaped ring: every linked template of `preStepList` with a piece in `totalMap`, once.
void GetStepPositionForRound(TemplateRefs& list, const TemplateRefs& preStepList, TemplateRefs& recordList,
                             const PieceForRoundCells& totalMap, const LevelGameData& levelGameData);

// One step along the frame of a maxX x maxY grid from `startPosition`, going on in `direction`
// where it can and never turning back; with a locked area only onto its cells. The cell taken is
// appended to `allList` and `line`; None when there is none (or the start is not a frame cell).
CheckDirection GetNextPosition(engine::Vector2 startPosition, std::vector<engine::Vector2>& line,
                               std::vector<engine::Vector2>& allList, int maxX, int maxY,
                               CheckDirection direction);
// The shaped frame walk: every unvisited frame piece linked to a template of `preList` is
// appended to `returnList` and `allList`; true when any was.
bool GetNextPositionForRound(const TemplateRefs& preList, TemplateRefs& returnList, TemplateRefs& allList,
                             const LevelGameData& levelGameData, const PieceForRoundCells& pieceTable);

// With a locked area, hides every loose group lying wholly outside it; Complete pieces and groups
// reaching into the area stay.
void RecycleOtherAreaPieces();
// Shows or hides every piece of the board's piece table (not the block table).
void SetAllPieceVisible(bool visible);

}  // namespace tessavel::GameTools
