#pragma once
// The in-level screen's share of a tile level, until that screen lands: once the tile builder has
// cut the tiles into the level model and "GameUIPanel" is up, the level's board view under the
// panel takes every tile onto its board layer as the tile loads, lays the slot backgrounds and
// gets the mode's box; the win is tested on "CheckWin". Main thread only.
#include <string>

#include "board/standin/CutBoardStandIn.h"

namespace engine {
class Transform;
}  // namespace engine

namespace tessavel {

// The board side of a tile level, in board units (the pixels of its 1024 x 1024 picture).
inline constexpr float kTukuaiBoardSide = 1024.0f;

class TukuaiStandIn final : public CutBoardStandIn {
public:
    // Registers the tile show with the in-level stand-in; `options` serve every later show.
    static void RegisterShow(CutBoardOptions options = {});
    // Shows the level's built tiles under `panel`; empty when shown, else what is missing.
    static std::string Show(engine::Transform* panel, LevelGameData& level, CutBoardOptions options);

protected:
    bool AllComplete(const LevelGameData& level) const override;
};

}  // namespace tessavel
