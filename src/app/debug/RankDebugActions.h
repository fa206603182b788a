#pragma once
// The developer panel's leaderboard rows, on the leaderboard itself.
#include "app/debug/DebugServices.h"

namespace tessavel {

class RankDebugActions final : public IRankDebugActions {
public:
    void SetComboCount(int count) override;
    bool ForceRankEnd() override;
    void EndWithRankType(int rankType) override;
};

}  // namespace tessavel
