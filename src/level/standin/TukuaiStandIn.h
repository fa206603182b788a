#pragma once
// The win check of a tile level, until the in-level screen's own lands (CutBoardStandIn).
#include "board/modes/TukuaiPiece.h"
#include "level/standin/CutBoardStandIn.h"

namespace tessavel {


class TukuaiStandIn final : public CutBoardStandIn {
public:
    // The report and the win of every later tile level.
    static void SetOptions(CutBoardOptions options) { OptionsOf<TukuaiStandIn>() = std::move(options); }
    static TukuaiStandIn* Add(engine::GameObject* boardView) { return AddTo<TukuaiStandIn>(boardView); }

protected:
    bool AllComplete(const LevelGameData& level) const override {
        return EveryPieceComplete(level.TukuaiPieceTable);
    }
};

}  // namespace tessavel
