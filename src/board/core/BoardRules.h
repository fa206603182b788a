#pragma once
// Two rules that set how forgiving the board is, and the check a board passes before it is built.
//
// The snap radius is how far from an exact fit a dropped piece may lie and still be pulled into
// place: a fraction of the piece size that grows with the grid. The border rule lets a group lock
// home only when it holds a frame piece, so the picture is built from the frame inwards, or while
// the board shows its preview. Both read the level in play (GameDataManager::CurrLevelGameData).
#include <string>
#include <vector>

#include "board/core/BoardTypes.h"
#include "board/core/Piece.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "gamedata/game/LevelInfoData.h"

namespace tessavel {
class LevelGameData;
}

namespace tessavel::GameTools {

// The factor of the piece size for a board kind (any mode but Normal is shaped), difficulty id
// and level kind.
float AdsorptionFactor(GameMode gameMode, int difficultyId, bool activityLevel);
// PieceSize times the factor, both components alike; callers use x as the radius (a distance equal
// to it is inside). Zero when no level is in play.
engine::Vector2 GetAdsorptionSize(GameMode gameMode);

// Whether the group may lock home: the board is in preview, or a piece of the list (in order) is a
// frame piece. Without a level in play there is no preview to ask, only the frame test. Handles of
// pieces already gone are skipped.
bool CheckPiecesCanOver(const std::vector<engine::Ref<Piece>>& pieceList);
bool CheckPiecesForRoundCanOver(const std::vector<engine::Ref<PieceForRound>>& pieceList);

// Empty when the level may be built: its difficulty row has a grid, and its templates cover it (a
// grid board's table holds exactly the cells of RowCount x ColumnCount; a shaped board's is not
// empty). Otherwise why not, for the loading screen to report. Tile and ring levels bring their
// own boards and need no templates.
std::string CheckBoardCanBuild(const LevelGameData& level);

}  // namespace tessavel::GameTools
