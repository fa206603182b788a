#pragma once
// The piece tray of grid levels: the tray (TrayBox.h) on grid pieces. The level model holds it
// (LevelGameData::PieceBox).
#include <optional>

#include "board/core/BoardCoreServices.h"
#include "board/tray/TrayBox.h"
#include "engine/core/Vector.h"

namespace tessavel {

class PieceBox final : public TrayBox<GridTray> {
public:
    // The scale at which a board piece looks as large as the piece drawn in a cell.
    float TrayScale() const;
};

// The board core's cell lookup, answered by the level's tray of its piece kind.
class LevelTrayCells final : public ITrayCells {
public:
    std::optional<engine::Vector2> CellScreenPosition(const LevelGameData& level, bool forRound,
                                                      int index) override;
    static LevelTrayCells& Instance();
};

}  // namespace tessavel
