// The combo display's and the combo bar's rules: how a count looks and sounds, where the display
// goes, the developer read-out, the bar's segments, positions, awards and coins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/screen/ComboBarRules.h"
#include "level/screen/ComboRules.h"
#include "gamedata/records/LevelRecords.h"

namespace tessavel {
namespace {

using namespace ComboRules;
namespace bar = ComboBarRules;

TEST(ComboRulesTest, EachCountHasItsSpriteColourAnimationAndParticles) {
    struct Case {
        int count;
        const char* sprite;
        std::uint32_t shadow;
        const char* animation;
        int slot;
        int textParticle;  // among six
    };
    const Case cases[] = {
        {1, "ranking_combo_eff_01", 0x005d1d, "idle5", 0, 0}, {2, "ranking_combo_eff_02", 0x353f87, "idle4", 1, 1},
        {3, "ranking_combo_eff_03", 0x610099, "idle3", 2, 2}, {4, "ranking_combo_eff_04", 0x993200, "idle2", 3, 3},
        {5, "ranking_combo_eff_05", 0x99007e, "idle1", 4, 4}, {6, "ranking_combo_eff_05", 0x99007e, "idle1", 4, 5},
        {12, "ranking_combo_eff_05", 0x99007e, "idle1", 4, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        const Look look = LookOf(c.count);
        EXPECT_EQ(look.sprite, c.sprite);
        EXPECT_EQ(look.shadowRgb, c.shadow);
        EXPECT_EQ(look.slot, c.slot);
        EXPECT_EQ(CenterAnimations()[size_t(look.slot)], c.animation);
        EXPECT_EQ(TextParticleOf(c.count, 6), c.textParticle);
    }
    // With exactly five text particles the fifth serves every count from 5 on; none without any.
    EXPECT_EQ(TextParticleOf(12, 5), 4);
    EXPECT_EQ(TextParticleOf(3, 0), -1);
}

TEST(ComboRulesTest, TextKeyAndSoundFollowTheCountAndItsBarPosition) {
    EXPECT_EQ(TextKeyOf(1), 4010024);
    EXPECT_EQ(TextKeyOf(2), 4010023);
    EXPECT_EQ(TextKeyOf(12), 4010023);
    EXPECT_EQ(SoundOf(1, 7), "SoundGame/combo_1");
    EXPECT_EQ(SoundOf(7, 7), "SoundGame/combo_7");
    EXPECT_EQ(SoundOf(10, 10), "SoundGame/combo_10");
    // A position past the bar's segments (no bar at all) plays the last sound.
    EXPECT_EQ(SoundOf(3, 0), "SoundGame/combo_10");
}

TEST(ComboRulesTest, TheDisplaysEdgeByScreenLockAndDifficulty) {
    using T = LevelDifficultyType;
    struct Case {
        bool round;
        bool locked;
        T difficulty;
        int area;
        Edge edge;
    };
    const Case cases[] = {
        {false, false, T::Fifteen, 3, Edge::BoardTop},  {false, true, T::Ten, 4, Edge::AreaTop},
        {false, true, T::Fifteen, 1, Edge::AreaTop},    {false, true, T::Fifteen, 2, Edge::AreaTop},
        {false, true, T::Fifteen, 3, Edge::BoardBottom}, {false, true, T::Twelve, 2, Edge::AreaTop},
        {false, true, T::Twelve, 3, Edge::BoardBottom},  {false, true, T::Twenty, 3, Edge::AreaTop},
        {false, true, T::Twenty, 4, Edge::BoardBottom},  {false, true, T::TwentyFive, 1, Edge::BoardBottom},
        // The shaped twin ignores the lock.
        {true, true, T::Fifteen, 3, Edge::BoardTop},    {true, true, T::Twenty, 5, Edge::BoardTop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.round << " " << c.locked << " " << int(c.difficulty) << " " << c.area);
        EXPECT_EQ(ChooseEdge(c.round, c.locked, int(c.difficulty), c.area), c.edge);
    }
}

TEST(ComboRulesTest, PlacementKeepsTheDisplayInsideTheMarkers) {
    struct Case {
        bool above;
        float edge;
        float expectY;
        float expectX;
    };
    // Markers at y 800 (top, x 10) and -700 (bottom, x -20); half height 100; new show adds 20.
    const Case cases[] = {
        {true, 750, 700, 10},     // too close to the top: hangs from the marker
        {true, 650, 725, 10},     // between: halfway from edge to marker
        {true, 300, 420, 10},     // room: above the edge by half its height and the new show's add
        {false, -650, -600, -20},  // too close to the bottom
        {false, -550, -625, -20},  // between
        {false, -100, -220, -20},  // room below the edge
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edge);
        PlaceInput in;
        in.top = {10, 800};
        in.bottom = {-20, -700};
        in.halfHeight = 100;
        in.fitAdd = 20;
        in.above = c.above;
        in.edge = c.edge;
        const engine::Vector2 at = Place(in);
        EXPECT_FLOAT_EQ(at.y, c.expectY);
        EXPECT_FLOAT_EQ(at.x, c.expectX);
    }
    // The edges of a board of height 960 at y 100 zoomed by 0.5, and of its fourth row of 160.
    EXPECT_FLOAT_EQ(BoardTop(100, 960, 0.5f), 340);
    EXPECT_FLOAT_EQ(BoardBottom(100, 960, 0.5f), -140);
    EXPECT_FLOAT_EQ(AreaRowTop(100, 960, 0.5f, 3, 160), 100 + (4 * 160 - 480) * 0.5f);
}

TEST(ComboRulesTest, TheReadOutJoinsTheRunsAboveZero) {
    EXPECT_EQ(DebugText({0, 3, 5}, 2), "Combo值：3+5  [2]");
    EXPECT_EQ(DebugText({0}, 0), "Combo值：  [0]");
    EXPECT_EQ(DebugText({4}, 3), "Combo值：4  [3]");
}

// ---- The bar ------------------------------------------------------------------------------------

TEST(ComboBarRulesTest, SegmentsAreTheLargestComboCappedByTheSet) {
    EXPECT_EQ(bar::Segments(4, bar::NewSet()), 4) << "a 4-ring level";
    EXPECT_EQ(bar::Segments(100, bar::NewSet()), 7);
    EXPECT_EQ(bar::Segments(100, bar::OldSet()), 10);
    EXPECT_EQ(bar::Segments(0, bar::OldSet()), 0) << "nothing to place: no bar";
}

TEST(ComboBarRulesTest, TheAwardOnOfferFollowsThePiecesLeft) {
    struct Case {
        const char* what;
        ComboABTestData set;
        int total, unfinished;
        bool locked;
        int lockIndex, areas;
        int award;
    };
    const ComboABTestData neu = bar::NewSet(), old = bar::OldSet();
    const Case cases[] = {
        {"new, 64 pieces, 20 left", neu, 64, 20, false, 0, 0, bar::kAwardMagnet},
        {"new, 64 pieces, 9 left", neu, 64, 9, false, 0, 0, bar::kAwardCoins},
        {"new, 64 pieces, none left", neu, 64, 0, false, 0, 0, bar::kAwardNone},
        {"old, 10 pieces, 10 left", old, 10, 10, false, 0, 0, bar::kAwardCoins},
        {"old, 10 pieces, none left", old, 10, 0, false, 0, 0, bar::kAwardNone},
        {"old, 64 pieces, 13 left", old, 64, 13, false, 0, 0, bar::kAwardMagnet},
        {"old, 64 pieces, 12 left", old, 64, 12, false, 0, 0, bar::kAwardCoins},
        {"20-cell area 2 of 4 finished", neu, 20, 0, true, 2, 4, bar::kAwardMagnet},
        {"20-cell last area finished", neu, 20, 0, true, 4, 4, bar::kAwardNone},
        {"6-cell area finished", neu, 6, 0, true, 1, 4, bar::kAwardNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bar::AwardInput in;
        in.pieces = {c.total, c.unfinished};
        in.areaLocked = c.locked;
        in.lockAreaIndex = c.lockIndex;
        in.areaCount = c.areas;
        EXPECT_EQ(bar::AwardType(in, c.set), c.award);
    }
}

TEST(ComboBarRulesTest, PositionsCyclesAndCoins) {
    const ComboABTestData neu = bar::NewSet();
    struct Case {
        int count, position, cycle;
    };
    for (const Case& c : {Case{1, 1, 1}, Case{6, 6, 1}, Case{7, 7, 1}, Case{8, 1, 2}, Case{14, 7, 2}, Case{15, 1, 3}}) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(bar::Position(c.count, 7), c.position);
        EXPECT_EQ(bar::Cycle(c.count, 7), c.cycle);
    }
    EXPECT_EQ(bar::Position(5, 0), 0) << "no bar: no position, no division by zero";
    EXPECT_EQ(bar::Cycle(5, 0), 0);
    // The full bar pays what its cycle showed: 5 at count 7, 10 at count 14.
    EXPECT_EQ(bar::CoinsPaid(7, 7, neu), 5);
    EXPECT_EQ(bar::CoinsPaid(14, 7, neu), 10);
    EXPECT_EQ(bar::CoinsOfCycle(2, neu), 10);
    EXPECT_EQ(bar::CoinsOfCycle(3, bar::OldSet()), 30);
    EXPECT_EQ(bar::CoinsPaid(7, 0, neu), 0);
    EXPECT_EQ(bar::CoinIconOf(1), "IconGold_01");
    EXPECT_EQ(bar::CoinIconOf(4), "IconGold_04");
    EXPECT_EQ(bar::CoinIconOf(5), "IconGold_05");
    EXPECT_EQ(bar::CoinIconOf(9), "IconGold_05");
}

}  // namespace
}  // namespace tessavel
