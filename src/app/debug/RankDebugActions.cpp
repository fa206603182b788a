/*
 * Turns the developer panel's leaderboard calls into short sequences on the RankManager singleton.
 */
#include "app/debug/RankDebugActions.h"

#include "events/leaderboard/RankManager.h"

namespace tessavel {

void RankDebugActions::SetComboCount(int count) {
    RankManager& rank = RankManager::Instance();
    rank.SetShowComboCount(count);
    rank.SetTotalComboCount(count);
    // Sorted last, so both counts are already in place.
    rank.ForceSortWithSelfNewData();
}

bool RankDebugActions::ForceRankEnd() {
    return RankManager::Instance().ForceRankEnd();
}

void RankDebugActions::EndWithRankType(int rankType) {
    RankManager& rank = RankManager::Instance();
    // Set before RankEnd, so the run ends with this type.
    rank.SetRankType(rankType);
    rank.RankEnd();
}

}  // namespace tessavel
