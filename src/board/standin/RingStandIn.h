#pragma once
// The in-level screen's share of a ring level, until that screen lands: once the ring builder has
// cut the rings into the level model and "GameUIPanel" is up, the level's board view under the
// panel takes every ring onto its board layer as it loads (in index order, so ring 0 ends in
// front), lays the ring backgrounds and asks for the ring guide; the win is tested on
// "CheckWin". Main thread only.
#include <string>

#include "board/standin/CutBoardStandIn.h"

namespace engine {
class Transform;
}  // namespace engine

namespace tessavel {

// The board side of a ring level, in board units (the pixels of its 1024 x 1024 picture).
inline constexpr float kRingBoardSide = 1024.0f;

class RingStandIn final : public CutBoardStandIn {
public:
    // Registers the ring show with the in-level stand-in; `options` serve every later show.
    static void RegisterShow(CutBoardOptions options = {});
    // Shows the level's built rings under `panel`; empty when shown, else what is missing.
    static std::string Show(engine::Transform* panel, LevelGameData& level, CutBoardOptions options);

protected:
    bool AllComplete(const LevelGameData& level) const override;
};

}  // namespace tessavel
