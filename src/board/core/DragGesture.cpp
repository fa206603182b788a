/*
 * Holds the one shared gesture and asks the tray for the screen point of the cell a held piece
 * came from.
 */
#include "board/core/DragGesture.h"

#include "board/core/BoardCoreServices.h"
#include "board/core/LevelGameData.h"

namespace tessavel {

DragGesture& DragGesture::Current() {
    static DragGesture gesture;
    return gesture;
}

template <class P>
engine::Vector2 DragGesture::DraggedCellScreenPosition(const LevelGameData& level) const {
    const KindGesture<P>& kind = Of<P>();
    // DraggedIndex is 0 by default, so only the handle tells whether a cell was left.
    if (!kind.Dragged) return {};
    return BoardCoreServices::Instance()
        .trayCells()
        .CellScreenPosition(level, std::is_same_v<P, PieceForRound>, kind.DraggedIndex)
        .value_or(engine::Vector2{});
}

// The template's body is in this source file, so another piece kind needs its own instantiation
// here to link.
template engine::Vector2 DragGesture::DraggedCellScreenPosition<Piece>(const LevelGameData&) const;
template engine::Vector2 DragGesture::DraggedCellScreenPosition<PieceForRound>(const LevelGameData&) const;

}  // namespace tessavel
