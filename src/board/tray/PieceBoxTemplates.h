#pragma once
// The code-built tray: the cell template "Game/PieceInBoxCell" and the tray itself, a band under
// the board with its scroll view, list, touch surface and the "FirstPiecePos" marker.
//
// Layout of the tray (each level is the parent of the next):
//   PieceBoxArea (LayoutElement)  → PieceBoxFrame  → PieceBoxBand (LayoutElement, rectBox)
//     → PieceBox (ScrollRect, RecyclingList, PieceBox) → Viewport (RectMask2D) → Content
//                                                    → FirstPiecePos, Touch (PieceBoxContent)
// A cell: PieceInBoxCell (250 square) → Rect (rect: the slot plate) → OffsetRoot (199 square,
// scaled by the tray) → IconRoot (mIconRoot) → Shadow (mShadowRoot), RectIcon (rectIcon, its
// mask) → Piece (pieceGraphic).
#include <memory>

namespace engine {
class AssetStore;
class Template;
class Transform;
}  // namespace engine

namespace tessavel {

class PieceBox;
class PieceBoxForRound;

inline constexpr const char* kPieceInBoxCellTemplate = "Game/PieceInBoxCell";

// Both cell templates: the grid one and "Game/PieceInBoxCellForRound".
void RegisterPieceBoxTemplates(engine::AssetStore& store);

// The tray of the level in play under `parent`, anchored to its bottom edge and as wide as it.
// The cell template must be registered. Null without a level in play.
PieceBox* BuildPieceBox(engine::Transform* parent);
// The shaped tray, laid out the same way, with shaped cells and the shaped touch surface.
PieceBoxForRound* BuildPieceBoxForRound(engine::Transform* parent);

}  // namespace tessavel
