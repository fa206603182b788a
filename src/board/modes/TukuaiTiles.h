#pragma once
// Walking the tiles of the level in play, in the order the level builder added them (Index order).
#include "board/core/LevelGameData.h"
#include "board/modes/TukuaiPiece.h"

namespace tessavel {

template <class Fn>
void ForEachTile(const LevelGameData* level, Fn&& fn) {
    if (!level || !level->TukuaiPieceTable) return;
    for (auto& [key, ref] : *level->TukuaiPieceTable)
        if (TukuaiPiece* t = ref.get()) fn(t);
}

}  // namespace tessavel
