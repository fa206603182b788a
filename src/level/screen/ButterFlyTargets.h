#pragma once
// Where the win's butterflies land: the cell of the last piece put first, then finished pieces of
// the board picked at random, as points of the board root's space.
#include "engine/core/Vector.h"
#include "base/data/CollectionCaches.h"

namespace tessavel {

class LevelGameData;

namespace GameTools {

inline constexpr int kFlyButterFlyCount = 5;
// A ring target lies this far inside its ring image's edge.
inline constexpr int kButterFlyRingInset = 30;

// At least five points from the list pool (give it back with ListCache::RecycleList): the point
// of `ignorePos` first, then finished pieces (shaped boards leave their border pieces out) or
// rings or tiles, each once, repeating earlier entries when too few are finished. Ring boards
// answer the angles 36°, 108° … 324° on each entry's ring. A cell without a piece or tile gives
// (0, 0). Empty for a kind without butterflies or without a level.
ListCache::List<engine::Vector2> GetFlyButterFlyPositions(const LevelGameData* levelGameData,
                                                          engine::Vector2 ignorePos);

}  // namespace GameTools
}  // namespace tessavel
