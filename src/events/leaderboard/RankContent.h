#pragma once
// The leaderboard's templates built in code: its home button, its three panels and the list's
// three cell kinds.
#include "engine/assets/AssetStore.h"

namespace tessavel {

inline constexpr const char* kRankListItemKey = "Rank/RankListItem";
inline constexpr const char* kRankListLineKey = "Rank/RankListLine";
inline constexpr const char* kRankListLineZoneKey = "Rank/RankListLineZone";

void RegisterLeaderboardTemplates(engine::AssetStore& store);

}  // namespace tessavel
