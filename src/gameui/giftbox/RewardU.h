#pragma once
// Where the gift-box panel rests its chest and sends each reward, in local units of the reward
// layer. The tables cover 2 to 9 rewards; one reward and none use the one-reward height, and
// rewards past the ninth go on further rows under the nine-reward fan.
#include "engine/core/Vector.h"

namespace tessavel::RewardU {

inline constexpr int kTableMax = 9;
inline constexpr int kExtraRowSize = 5;
inline constexpr float kExtraRowTop = -300.0f;  // the first row under the fan's lowest slot (−70)
inline constexpr float kExtraRowStep = 230.0f;
inline constexpr float kExtraColumnStep = 200.0f;

// The chest's resting height for n rewards in the chest; `tipShown`: the tip line is on.
float ChestY(int n, bool tipShown);
// Reward i's target of n (i < n).
engine::Vector2 RewardTarget(int n, int i);
// The height a reward starts its fan-out from.
float FanStartY(int n, bool tipShown);

}  // namespace tessavel::RewardU
