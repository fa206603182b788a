#pragma once
// The put decision: where a dropped or turned group goes and what it becomes. It tries, in order,
// a lock where it lies, a join where it lies, a snap home within the snap radius and the pull back
// into the visible board; candidates are set directly, tested and put back, and only the chosen
// target goes to the move execution, which tweens the group and finishes its states. It also keeps
// the combo count and, on block levels, moves a dropped block out of its slot for good.
//
// Every working collection comes from the pools and goes back before the call returns. The combo
// steps it queues run 0.2 s later under the level's task owner, so leaving the level cancels them.
// Main thread only.
#include <vector>

#include "board/core/Piece.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "base/data/CollectionCaches.h"

namespace tessavel {
class LevelGameData;
}

namespace tessavel::GameTools {

// A joined group as a pooled list, and a pooled list of such groups.
using PieceList = ListCache::List<engine::Ref<Piece>>;
using PieceForRoundList = ListCache::List<engine::Ref<PieceForRound>>;
using PieceGroupList = ListCache::List<PieceList>;
using PieceForRoundGroupList = ListCache::List<PieceForRoundList>;

// Capacities asked of the pools.
inline constexpr int kGroupListCapacity = 16;
inline constexpr int kGridPieceListCapacity = 512;
inline constexpr int kShapedPieceListCapacity = 128;

// The joined piece of another group that a join reached, and where it lies.
struct WillMovePositionAndPiecesData {
    bool Existed = false;
    engine::Vector3 NewPosition;
    engine::Ref<tessavel::Piece> Piece;
    int BigIndex = 0;
    engine::Vector3 InContrastPosition;
    engine::Ref<tessavel::Piece> InContrastPiece;
};
struct WillMovePositionAndPiecesDataForRound {
    bool Existed = false;
    engine::Vector3 NewPosition;
    engine::Ref<PieceForRound> Piece;
    int BigIndex = 0;
    engine::Vector3 InContrastPosition;
    engine::Ref<PieceForRound> InContrastPiece;
};

// Where a piece was found among groups: the group's index and its index inside it.
struct CheckPieceExistedInGroupData {
    bool Existed = false;
    int Index1 = -1;
    int Index2 = -1;
};

// The home-snap answer: whether the piece may snap home, and its home position.
struct CanMoveCompleteData {
    bool Can = false;
    engine::Vector3 Position;
};

// Settles a dropped or turned group (see above). True when it was sent home or joined.
bool CheckPut(Piece* owner, LevelGameData& levelGameData);
bool CheckPutForRound(PieceForRound* owner, LevelGameData& levelGameData);

// Every member of the piece's joined group in join order (the piece alone when it has none), in a
// pooled list the caller gives back.
PieceList GetPieceJoinPieces(Piece* piece);
PieceForRoundList GetPieceForRoundJoinPieces(PieceForRound* piece);
void RecycleGroups(PieceGroupList groups);
void RecycleGroups(PieceForRoundGroupList groups);

// Every joined group of the level's table but those holding a piece of ignoreList (and, unless
// ignoreComplete, those holding a Complete piece), in table order. Shaped boards keep complete
// groups always.
PieceGroupList GetNormalPieceList(const std::vector<engine::Ref<Piece>>& ignoreList,
                                  const LevelGameData& levelGameData, bool ignoreComplete);
PieceForRoundGroupList GetNormalPieceForRoundList(const std::vector<engine::Ref<PieceForRound>>& ignoreList,
                                                  const LevelGameData& levelGameData);

// The first group holding a piece with the same home cell (shaped: template position).
CheckPieceExistedInGroupData CheckPieceExistInGroup(const std::vector<PieceList>& pieceList,
                                                    const Piece* piece);
CheckPieceExistedInGroupData CheckPieceForRoundExistInGroup(const std::vector<PieceForRoundList>& pieceList,
                                                            const PieceForRound* piece);

// The first piece of another group the owner's group joined, with the position it lies at.
WillMovePositionAndPiecesData GetWillMovePositionAndPieces(
    const std::vector<PieceList>& normalPieceList, const std::vector<engine::Ref<Piece>>& ownerJointPieceList,
    Piece* owner, const LevelGameData& levelGameData);
WillMovePositionAndPiecesDataForRound GetWillMovePositionAndPiecesForRound(
    const std::vector<PieceForRoundList>& normalPieceList,
    const std::vector<engine::Ref<PieceForRound>>& ownerJointPieceList, PieceForRound* owner,
    const LevelGameData& levelGameData);

// Yes, with the home position, when the piece is not turned and lies within the snap radius of home.
CanMoveCompleteData CheckCanMoveComplete(const Piece* piece);
CanMoveCompleteData CheckCanMoveCompleteForRound(const PieceForRound* piece);

// The owner's local position clamped into the visible board: the screen's width and the board's
// lower and upper bounds, half a cell inside each edge, in the board layer's space; z kept.
engine::Vector3 GetCalculateMovePosition(const Piece* owner, const LevelGameData& levelGameData);
engine::Vector3 GetCalculateMovePositionForRound(const PieceForRound* owner,
                                                 const LevelGameData& levelGameData);

// Returns a group to rest: every piece to Complete when one already is, else to Normal.
void DoChangeNormalState(const std::vector<engine::Ref<Piece>>& pieceList);
void DoChangeNormalStateForRound(const std::vector<engine::Ref<PieceForRound>>& pieceList);

}  // namespace tessavel::GameTools
