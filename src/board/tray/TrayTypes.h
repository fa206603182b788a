#pragma once
// The records the piece tray, its cells and the in-level screen exchange through events.
#include "gamedata/board/templates/PieceMaskData.h"
#include "board/core/BoardSession.h"
#include "engine/core/Vector.h"

namespace tessavel {

// Payload of "HintPiece": how the hint is paid. Neither flag: a repeated free hint.
struct HintData {
    // A hint item (HintFree before Hint).
    bool UseItem = false;
    // The hint price in gold.
    bool UseGold = false;
};

// Where a drag over the tray opens its gap (PieceBox::OpenGap): the dragged piece's x in the tray
// content's space, and its template.
struct PieceDragInData {
    float GlobalMousePosX = 0.0f;
    tessavel::PieceMaskData PieceMaskData;
};

// One entry of the tray's snapshot of the shown list.
struct PieceInBoxData {
    PieceMaskData data;
};

// The shaped tray's twins of the two above.
struct PieceDragInDataForRound {
    float GlobalMousePosX = 0.0f;
    PieceMaskDataForRound PieceMaskData;
};
struct PieceInBoxDataForRound {
    PieceMaskDataForRound data;
};

}  // namespace tessavel
