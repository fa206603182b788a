#pragma once
// The shaped tray's arithmetic: cells of a width per index (W(i), the piece size less 20 for an
// entry of the tray and 0 past it), so every place the grid tray multiplies a width by a count
// sums widths instead. Kept apart from the scene so the boundary cases are plain to test.
#include <optional>
#include <vector>

#include "engine/core/Vector.h"

namespace tessavel::traymath {

inline constexpr float kRoundCellInset = 20.0f;

// W(i): `pieceSize` − 20 inside a tray of `count` entries, 0 outside it.
float CellWidthForRound(int index, int count, float pieceSize);
// The widths of the tray's `count` cells.
std::vector<float> CellWidthsForRound(int count, float pieceSize);
// W(0) + … + W(end − 1).
float WidthBefore(const std::vector<float>& widths, int end);
// The sum of the widths less the view's own width (may be 0 or below).
float ScrollableWidthForRound(const std::vector<float>& widths, float viewWidth);

// The cell under x: 0 left of the end of the first cell, the index of the cell holding x, and −1
// at or beyond the right end of the last cell.
int RawDragSlotForRound(float x, const std::vector<float>& widths);

// The direction memory of one drag over the tray (the gesture's PreDragX/Index).
struct DragOverMemory {
    float preX = 0.0f;
    int preIndex = 0;
};
// The slot of a drag at x: during one drag it only grows while moving right and only shrinks
// while moving left (or standing). 0 for an empty tray, which leaves the memory as it is.
int DragOverSlotForRound(float x, const std::vector<float>& widths, DragOverMemory& memory);
// The reserved slot after a drag-over slot: none when it stays (a slot of −1 while none is
// reserved included), else max(slot, 0): a piece that has a slot and moves left past the end goes
// to the left end.
std::optional<int> NextDragInIndexForRound(int slot, int dragInIndex);

// The slot of a forced put at x: the cell holding x, else the left end (0).
int ForcedPutSlotForRound(float x, const std::vector<float>& widths);

// The cell of a long press d units right of the list's left padding: the first whose running sum
// of widths reaches d; −1 inside the padding (d < 0) or past the last cell.
int LongPressIndexForRound(float d, const std::vector<float>& widths);

// The size of a shaped piece's picture in a cell of maxWidth × maxHeight, before its turn: it fits
// (maxWidth − 20) × (maxHeight − 20) on screen once turned by `direction` degrees.
engine::Vector2 FitIconForRound(engine::Vector2 templateSize, float maxWidth, float maxHeight, int direction);
// The picture's extent on screen: (width, height), swapped when lying on its side.
engine::Vector2 TurnedSize(engine::Vector2 size, int direction);

// The scale at which a shaped board piece (template T, rectangle R) looks as large as a cell
// picture `cellHeight` high: T.x × (cellHeight / T.y) / R.x / board scale.
float TrayScaleForRound(engine::Vector2 templateSize, float cellHeight, engine::Vector2 rectSize,
                        float boardScale);

}  // namespace tessavel::traymath
