#pragma once
// Stand-ins for level play's ring builder and for the in-level screen's share of a ring level,
// until those land: the picture reduced to 1024 x 1024, one ring texture cut through each ring's
// mask (on the worker), one ring per ring index from the pool, every ring loaded in index order
// (the board view takes each onto its board layer as it loads), and the win tested on
// "CheckWin". Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/standin/PieceCutting.h"
#include "board/tables/RingDifficulty.h"
#include "engine/core/Vector.h"
#include "engine/routine/Routine.h"
#include "framework/EventManager.h"

namespace engine {
class Texture2D;
}  // namespace engine

namespace tessavel {

namespace ringcut {

// The mask key of ring `index` of a row of `ringCount` rings and ring type `ringType`:
// "MaskRing/Min" for ring 0, "MaskRing/Max" for the last, else "MaskRing/<type>/<index + 1>".
std::string MaskKey(int ringType, int index, int ringCount);

// Where each ring is cut: its image's lower-left corner in picture pixels, the image centred on
// the picture's centre (an odd size reaches one pixel further right and up).
struct RingCut {
    int index = 0;
    engine::Vector2Int start;
    int width = 0, height = 0;
};
std::vector<RingCut> RingCuts(const RingDifficultyData& row);

}  // namespace ringcut

using RingStandInOptions = CutBoardOptions;

// Builds the ring board of the level in play (its row, its record's start angles and its picture
// in GameTexture) and then plays the in-level screen's part. Lives on the board object.
class RingStandIn final : public CutBoardStandIn {
public:
    static RingStandIn* Create(engine::GameObject* host, RingStandInOptions options);

protected:
    engine::Routine Build() override;
    bool AllComplete(const LevelGameData& level) const override;
    const char* boardName() const override { return "Ring board"; }
};

}  // namespace tessavel
