#pragma once
// Walking the rings of the level in play, in table order (ring 0, the innermost, first).
#include "board/core/LevelGameData.h"
#include "board/modes/RingPiece.h"

namespace tessavel {

template <class Fn>
void ForEachRing(const LevelGameData* level, Fn&& fn) {
    if (!level || !level->RingPieceTable) return;
    for (auto& [key, ref] : *level->RingPieceTable)
        if (RingPiece* r = ref.get()) fn(r);
}

// Ring `index` of the level in play, or null.
RingPiece* FindRing(const LevelGameData* level, int index);

}  // namespace tessavel
