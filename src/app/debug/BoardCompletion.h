#pragma once
// The developer panel's board completion through the board core: every cell of the grid level gets
// a piece at its home position (a new one, locked, for a cell still in the tray), the bottom row
// shows its shadows, and the tray is emptied and reloaded. The area lock and the main level path
// are still only recorded.
#include "app/debug/DebugServices.h"
#include "gamedata/board/templates/PieceMaskData.h"

namespace tessavel {

class CoreLevelActions final : public ILevelDebugActions {
public:
    void SelectLockArea(LevelGameData& level, int areaIndex) override;
    void SetMainPathIndex(int index) override;
    void CompleteBoard(LevelGameData& level, engine::Behaviour& host) override;
    // The completion itself, once the templates are there.
    static void CompleteWith(LevelGameData& level, const PieceMaskTable& templates);
};

}  // namespace tessavel
