#pragma once
// The record of misses behind the magnet offer. While enough pieces are unfinished, each group laid
// down without any fit is recorded as the list of its cells (at most kMaxMissRecords lists); every
// fit and every completed hint empties the lists, which stay to be reused. The move execution and
// the hint call these on the level in play (GameDataManager::CurrLevelGameData).
#include <vector>

#include "board/core/Piece.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"

namespace tessavel::GameTools {

// Fewer unfinished pieces than this and misses are no longer recorded.
inline constexpr int kMagnetLeftCount = 11;
inline constexpr int kMaxMissRecords = 10;

// At least kMagnetLeftCount pieces are unfinished: on a locked area among its cells, otherwise on
// the board, where a cell without a piece yet counts as unfinished. False without a level.
bool LeftCountCanShowMagnet();

// Records a miss of the moved pieces and their owner (grid: home cells; shaped: image cells), in
// the moved list's order with the owner last and once, into the first empty list or a new one.
// Nothing is recorded while recording is off, when the gate answers false, when a moved piece is
// already in a record or when all kMaxMissRecords lists are in use. True when it recorded.
bool RecordUnCompletePieces(const std::vector<engine::Ref<Piece>>& moved, const Piece* owner);
bool RecordUnCompletePiecesForRound(const std::vector<engine::Ref<PieceForRound>>& moved,
                                    const PieceForRound* owner);

// Empties every miss record (the lists stay), while recording is on.
void ClearUnCompletePieceRecord();

// The hook the moves and hints call after each drop: on a Normal level after a miss
// (`ignoreFailed` false) with recording on and all the miss lists in use it reads the record, and
// decides nothing yet; what the player is offered then is still open. `postiion` is the owner's or
// hinted piece's world position.
void CheckGetMagnet(engine::Vector3 postiion, bool ignoreFailed);

}  // namespace tessavel::GameTools
