#pragma once
// The win check of a ring level, until the in-level screen's own lands (CutBoardStandIn).
#include "board/modes/RingPiece.h"
#include "level/standin/CutBoardStandIn.h"

namespace tessavel {


class RingStandIn final : public CutBoardStandIn {
public:
    // The report and the win of every later ring level.
    static void SetOptions(CutBoardOptions options) { OptionsOf<RingStandIn>() = std::move(options); }
    static RingStandIn* Add(engine::GameObject* boardView) { return AddTo<RingStandIn>(boardView); }

protected:
    bool AllComplete(const LevelGameData& level) const override { return EveryPieceComplete(level.RingPieceTable); }
};

}  // namespace tessavel
