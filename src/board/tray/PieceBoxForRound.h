#pragma once
// The piece tray of shaped-piece levels: the tray (TrayBox.h) on shaped pieces, whose cells have a
// width per index. The level model holds it (LevelGameData::PieceBoxForRound).
#include "board/tray/TrayBox.h"

namespace tessavel {

class PieceBoxForRound final : public TrayBox<ShapedTray> {
public:
    // The scale at which `piece` looks as large as a picture `cellHeight` high in a cell.
    float TrayScale(const PieceForRound& piece, float cellHeight) const;
};

}  // namespace tessavel
