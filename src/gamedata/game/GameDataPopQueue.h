#pragma once
// What the rating and remove-ads pop-up checks read and write, answered from the game-data facade:
// the feature unlocks, the player and flags records, and the network clock. Installed with
// PopQueueManager::SetGameData at start-up.
#include "framework/ui/PopQueueManager.h"

namespace tessavel {

class GameDataPopQueue final : public IPopQueueGameData {
public:
    bool FunctionShowsAndUnlocks(int functionType) override;
    // Automatic requests are on and none was shown since the start of today.
    bool EvaluationCanShow() override;
    bool UserShowAd() override;
    int64_t LimitRemoveAdEndTime() override;
    int64_t LastAutoShowLimitRemoveAdTime() override;
    int64_t NetNowMilliseconds() override;
    int64_t TodayStartMilliseconds() override;
    void SetWaitShowEvaluation() override;
    void SetWaitShowLimitRemoveAd() override;
    void SaveFragmentData() override;
};

}  // namespace tessavel
