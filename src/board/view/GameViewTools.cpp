/*
 * Finds the piece at a picture cell, trying the ordinary table first and the block table second.
 */
#include "board/view/GameViewTools.h"

#include "board/core/LevelGameData.h"

namespace tessavel::GameTools {

Piece* GetTablePiece(engine::Vector2 cell, const LevelGameData& level) {
    if (level.PieceTable)
        if (auto* found = level.PieceTable->find(cell); found && found->get()) return found->get();
    const ActivityLevelType type = level.ActivityLevelType;
    // An empty slot in the first table also falls through to here, not just an unknown cell.
    if ((type == ActivityLevelType::Block || type == ActivityLevelType::CanjuBlock) && level.BlockPieceTable)
        if (auto* found = level.BlockPieceTable->find(cell); found && found->get()) return found->get();
    return nullptr;
}

}  // namespace tessavel::GameTools
