#pragma once
// The one touch gesture on a board: where the finger holds what it drags, the finished piece
// pressed (the finished pieces fade while it is held), the piece pulled out of the tray with the
// cell it came from, and what the tray remembers of that pull (its direction, whether the piece's
// centre or its lower edge decides the tray band, whether the drag has stayed inside the band). The gesture code owns it: the
// pieces' states and the tray's touch surface write it as the finger moves, the tray, the board
// view and the in-level screen read it. A new level model starts it afresh and leaving a level
// clears it. Main thread only.
#include "board/core/Piece.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"

namespace tessavel {

class LevelGameData;

// The gesture's part on one piece kind.
template <class P>
struct KindGesture {
    // The finished piece pressed; its release brings the faded finished pieces back.
    engine::Ref<P> Pressed;
    // The piece pulled out of the tray and still held, and the tray cell it left.
    engine::Ref<P> Dragged;
    int DraggedIndex = 0;
    // The pulled piece keeps to its cell's x while it is still inside the tray band.
    bool LockX = false;
    // The drag from the tray has not left the tray band yet.
    bool AllIn = false;
};

class DragGesture {
public:
    static DragGesture& Current();

    // Where the finger holds the dragged piece or tile: finger minus piece, in screen units.
    engine::Vector2 Offset;
    // The tray band is tested at the dragged piece's centre, not at its lower edge.
    bool CheckCenter = false;
    // The shaped tray's memory of the drag's direction over it.
    float PreDragX = 0.0f;
    int PreDragIndex = 0;
    // The group being lifted comes out of a block slot: it grows from the slot's scale to 1.
    bool FromSlot = false;

    KindGesture<Piece> Grid;
    KindGesture<PieceForRound> Shaped;

    template <class P>
    KindGesture<P>& Of();
    template <class P>
    const KindGesture<P>& Of() const;

    // The screen point of the tray cell the held piece of kind P left; (0, 0) while no piece
    // pulled out of the tray is held or its cell is not shown.
    template <class P>
    engine::Vector2 DraggedCellScreenPosition(const LevelGameData& level) const;

    // Nothing held, nothing pressed, no offset.
    void Reset() { *this = DragGesture(); }
};

template <>
inline KindGesture<Piece>& DragGesture::Of<Piece>() {
    return Grid;
}
template <>
inline KindGesture<PieceForRound>& DragGesture::Of<PieceForRound>() {
    return Shaped;
}
template <>
inline const KindGesture<Piece>& DragGesture::Of<Piece>() const {
    return Grid;
}
template <>
inline const KindGesture<PieceForRound>& DragGesture::Of<PieceForRound>() const {
    return Shaped;
}

}  // namespace tessavel
