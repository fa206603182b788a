/*
 * Fits a shaped piece to a tray cell by handing both its sizes and the board scale to traymath.
 */
#include "board/tray/PieceBoxForRound.h"

#include "board/core/Piece.h"
#include "board/tray/TrayMathForRound.h"

namespace tessavel {

float PieceBoxForRound::TrayScale(const PieceForRound& piece, float cellHeight) const {
    return traymath::TrayScaleForRound(piece.GetTemplateSize(), cellHeight, piece.GetRectTransSize(),
                                       BoardScale());
}

}  // namespace tessavel
