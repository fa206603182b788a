/*
 * Computes chest heights and reward positions from fixed layouts, with a formula for rewards
 * beyond the last one. The functions keep no state besides the constant table.
 */
#include "gameui/giftbox/RewardU.h"

#include <algorithm>
#include <array>
#include <vector>

namespace tessavel::RewardU {

namespace {

using engine::Vector2;

struct Layout {
    float chestY;
    std::vector<Vector2> targets;
};

// Index n − 2, built once.
const std::array<Layout, 8>& Table() {
    // The entry for n rewards holds exactly n targets, which RewardTarget relies on when it
    // indexes without a check.
    static const std::array<Layout, 8> table = {{
        {-80, {{-170, 360}, {170, 360}}},
        {-80, {{-320, 360}, {0, 460}, {320, 360}}},
        {-80, {{-400, 360}, {-140, 460}, {140, 460}, {400, 360}}},
        {-80, {{-320, 360}, {0, 460}, {320, 360}, {-150, 130}, {150, 130}}},
        {-500, {{-320, 450}, {0, 550}, {320, 450}, {-150, 220}, {150, 220}, {0, -10}}},
        {-320, {{-400, 300}, {-240, 460}, {0, 550}, {240, 460}, {400, 300}, {-140, 150}, {140, 150}}},
        {-320,
         {{-400, 300}, {-240, 460}, {0, 550}, {240, 460}, {400, 300}, {-230, 100}, {0, 220}, {230, 100}}},
        {-500,
         {{-400, 300},
          {-240, 460},
          {0, 550},
          {240, 460},
          {400, 300},
          {-230, 100},
          {0, 220},
          {230, 100},
          {0, -70}}},
    }};
    return table;
}

}  // namespace

float ChestY(int n, bool tipShown) {
    if (n <= 1) return tipShown ? -80.0f : -200.0f;
    // Above nine rewards the last entry is used: n = 12 reads index 7.
    return Table()[std::min(n, kTableMax) - 2].chestY;
}

Vector2 RewardTarget(int n, int i) {
    if (n <= 1) return {0, 360};
    if (i < kTableMax) return Table()[std::min(n, kTableMax) - 2].targets[static_cast<size_t>(i)];
    // Past the ninth: rows of up to five, centred, each under the one before.
    const int extra = i - kTableMax;
    const int row = extra / kExtraRowSize;
    const int inRow = std::min(kExtraRowSize, n - kTableMax - row * kExtraRowSize);
    const int column = extra % kExtraRowSize;
    // Centres the row on x = 0. With n = 12 the last three rewards share a row and get x = -200, 0
    // and 200 at y = -300.
    const float x = (static_cast<float>(column) - static_cast<float>(inRow - 1) / 2.0f) * kExtraColumnStep;
    return {x, kExtraRowTop - kExtraRowStep * static_cast<float>(row)};
}

float FanStartY(int n, bool tipShown) {
    // A single reward starts at -80 with or without the tip line; otherwise the start is 30 below
    // the chest.
    return n == 1 ? -80.0f : ChestY(n, tipShown) - 30.0f;
}

}  // namespace tessavel::RewardU
