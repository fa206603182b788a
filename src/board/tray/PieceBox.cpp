/*
 * Answers two questions about a level's tray: at what scale a board piece matches the piece in its
 * cell, and where a cell lies on the screen.
 */
#include "board/tray/PieceBox.h"

#include "board/core/LevelGameData.h"
#include "board/tray/PieceBoxForRound.h"
#include "board/tray/TrayMath.h"

namespace tessavel {

float PieceBox::TrayScale() const {
    LevelGameData* lv = level();
    return traymath::TrayScale(pieceSize, lv ? lv->PieceSize.x : 0.0f, BoardScale());
}

// ---- The cell lookup of the board core -----------------------------------------------------------

LevelTrayCells& LevelTrayCells::Instance() {
    static LevelTrayCells cells;
    return cells;
}

std::optional<engine::Vector2> LevelTrayCells::CellScreenPosition(const LevelGameData& level, bool forRound,
                                                                  int index) {
    // The kind asked for picks the tray; a level without that tray gives nullopt, so callers must
    // expect no position.
    if (forRound)
        return level.PieceBoxForRound ? level.PieceBoxForRound->CellScreenPosition(index) : std::nullopt;
    if (!level.PieceBox) return std::nullopt;
    return level.PieceBox->CellScreenPosition(index);
}

}  // namespace tessavel
