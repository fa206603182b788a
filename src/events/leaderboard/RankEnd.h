#pragma once
// A finished run's result: the rewards the final place earns at the player's tier, the tier it
// moves to, the two texts and the trophies of the tier change, and the claim that pays it all.
#include <cstdint>
#include <vector>

#include "base/const/AppConst.h"

namespace tessavel::rank {

inline constexpr int kClaimKey = 1000004;     // claim the rewards
inline constexpr int kOkKey = 1000017;        // a place without rewards
inline constexpr int kDaysLeftKey = 1000022;  // "{0} days left"
inline constexpr int kHeadKeyForEver = 1010024;
inline constexpr int kEndUpKey = 4010035;  // + 1: the second line
inline constexpr int kEndTopKeepKey = 4010037;
inline constexpr int kEndKeepKey = 4010039;
inline constexpr int kEndDownKey = 4010041;
inline constexpr int kPodiumFrameDays = 5;
inline constexpr std::int64_t kPodiumFrameMs = std::int64_t(kPodiumFrameDays) * 86'400'000;
inline constexpr int kTopTier = 3;

// The rewards of a final place at a tier (coins first, a podium frame last); none for places 31 to
// 100, for a place outside 1..100 or a tier outside 0..3.
std::vector<ItemStableData> EndRewards(int place, int tier);

// The tier after the claim: up for places 1 to 30, down for 71 to 100, never outside 0..3.
int EndTier(int place, int tier);

struct EndTip {
    int firstKey = 0;
    int secondKey = 0;
    int leftTrophy = 1;   // the number in "ranking_icon_trophy_0{0}"
    int rightTrophy = 0;  // 0: the arrow and the right trophy are hidden
    bool up = false;
    bool down = false;
};
EndTip EndTipFor(int place, int tier);

// Pays the run's result in one step: the coins and items, the podium frame for five days, the new
// tier and the run's end, with every waiting save queued together. Nothing without an ended run
// (a second claim pays nothing). Gives what was paid.
std::vector<ItemStableData> ClaimRunEnd(int place);

}  // namespace tessavel::rank
