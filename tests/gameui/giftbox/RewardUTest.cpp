// The gift-box slot layout: the tables for 2 to 9 rewards, one and none at the one-reward height,
// and every reward past the ninth on its own place on further rows.
#include "gameui/giftbox/RewardU.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace tessavel {
namespace {

TEST(RewardUTest, ChestHeights) {
    struct Case {
        int n;
        bool tip;
        float y;
    };
    const Case cases[] = {{0, true, -80},   {0, false, -200}, {1, true, -80},    {1, false, -200},
                          {2, false, -80},  {5, false, -80},  {6, false, -500},  {7, true, -320},
                          {8, false, -320}, {9, false, -500}, {10, false, -500}, {23, false, -500}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(RewardU::ChestY(c.n, c.tip), c.y) << c.n << " tip " << c.tip;
}

TEST(RewardUTest, TargetsFromTheTables) {
    struct Case {
        int n, i;
        float x, y;
    };
    const Case cases[] = {{1, 0, 0, 360},    {2, 1, 170, 360}, {3, 1, 0, 460},    {4, 3, 400, 360},
                          {5, 3, -150, 130}, {6, 5, 0, -10},   {6, 0, -320, 450}, {7, 6, 140, 150},
                          {8, 6, 0, 220},    {9, 8, 0, -70},   {12, 8, 0, -70},   {12, 0, -400, 300}};
    for (const Case& c : cases) {
        const engine::Vector2 t = RewardU::RewardTarget(c.n, c.i);
        EXPECT_FLOAT_EQ(t.x, c.x) << c.n << "/" << c.i;
        EXPECT_FLOAT_EQ(t.y, c.y) << c.n << "/" << c.i;
    }
}

TEST(RewardUTest, RewardsPastTheNinthGetDistinctPlacesOnRowsBelow) {
    for (int n : {10, 14, 15, 21}) {
        std::set<std::pair<float, float>> places;
        for (int i = 0; i < n; ++i) {
            const engine::Vector2 t = RewardU::RewardTarget(n, i);
            places.insert({t.x, t.y});
            if (i >= RewardU::kTableMax) {
                EXPECT_LT(t.y, -70.0f) << n << "/" << i;
            }
        }
        EXPECT_EQ(places.size(), static_cast<size_t>(n)) << "every reward has a place of its own, n " << n;
    }
    // A lone tenth sits centred under the fan; a full row is centred too.
    EXPECT_FLOAT_EQ(RewardU::RewardTarget(10, 9).x, 0.0f);
    EXPECT_FLOAT_EQ(RewardU::RewardTarget(14, 9).x, -400.0f);
    EXPECT_FLOAT_EQ(RewardU::RewardTarget(14, 13).x, 400.0f);
    EXPECT_FLOAT_EQ(RewardU::RewardTarget(15, 14).y, RewardU::kExtraRowTop - RewardU::kExtraRowStep);
}

TEST(RewardUTest, FanStart) {
    EXPECT_FLOAT_EQ(RewardU::FanStartY(1, false), -80.0f);
    EXPECT_FLOAT_EQ(RewardU::FanStartY(6, false), -530.0f);
    EXPECT_FLOAT_EQ(RewardU::FanStartY(3, true), -110.0f);
}

}  // namespace
}  // namespace tessavel
