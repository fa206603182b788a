// The tray's arithmetic at its edges: the slot under a drop, the scroll positions that keep the
// content still after one insertion or removal, the tray scale and the fling's velocity.
#include "board/tray/TrayMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tessavel::traymath {
namespace {

// Pins down the arithmetic of a tray whose cells share one width, by tables of inputs and expected
// results. The slot, scroll and scale calls stand alone, while Fling keeps a mark and a direction
// between calls, so its cases replay Begin, Move and End in order. The slot lookup treats cells as
// open intervals: with 250-wide cells, x = 500 belongs to none and gives n, the end slot, and so
// does NaN.
TEST(TrayMathTest, TheSlotUnderAnXIsTheCellStrictlyContainingItElseTheEnd) {
    struct Case {
        const char* name;
        float x;
        int n;
        int slot;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"inside the first cell", 1, 5, 0},
        {"inside a middle cell", 612.5f, 5, 2},
        {"inside the last cell", 1249, 5, 4},
        {"left of 0", -10, 5, 5},
        {"at 0", 0, 5, 5},
        {"on the boundary of cells 1 and 2", 500, 5, 5},
        {"on the end", 1250, 5, 5},
        {"past the end", 4000, 5, 5},
        {"not a number", nan, 5, 5},
        {"empty tray, inside", 100, 0, 0},
        {"empty tray, left of 0", -100, 0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(SlotIndex(c.x, 250, c.n), c.slot) << c.name;
}

TEST(TrayMathTest, KeepOffsetPositionsStayInRangeAndAreZeroWhenNothingScrolls) {
    struct Case {
        const char* name;
        float p, V;
        float insert, remove;
    };
    // The expected values are p / V held within 0 to 1: 250 / 1000 = 0.25, and 1200 / 1000 is cut
    // to 1. A V of 0 or less gives 0. In the last row the cut alone would give 1, but so small a V
    // counts as nothing to scroll and gives 0.
    const Case cases[] = {
        {"in the middle", 250, 1000, 0.25f, 0.25f},
        {"at the start", 0, 1000, 0, 0},
        {"an offset past the new end", 1200, 1000, 1, 1},
        {"the list no longer scrolls", 300, 0, 0, 0},
        {"the list is narrower than the view", 300, -400, 0, 0},
        {"a negative (elastic) offset", -40, 1000, 0, 0},
        {"a scroll width too small to divide by", 1, 1e-6f, 0, 0},
    };
    for (const Case& c : cases) {
        const float insert = KeepOffsetInsert(c.p, c.V), remove = KeepOffsetRemove(c.p, c.V);
        EXPECT_FLOAT_EQ(insert, c.insert) << c.name;
        EXPECT_FLOAT_EQ(remove, c.remove) << c.name;
        EXPECT_FALSE(std::isnan(insert) || std::isnan(remove)) << c.name;
    }
    // V for n cells in a view: it can be 0 or below.
    EXPECT_FLOAT_EQ(ScrollableWidth(250, 4, 1000), 0);
    EXPECT_FLOAT_EQ(ScrollableWidth(250, 10, 1000), 1500);
    // A single cell in a wide view leaves 250 − 1000 = −750 unclamped, which is why the functions
    // above must accept a negative V.
    EXPECT_FLOAT_EQ(ScrollableWidth(250, 1, 1000), -750);
}

TEST(TrayMathTest, TheTrayScaleMatchesACellsPieceToTheBoard) {
    // (250 - 40) x 1.1 x 2 / 3 = 154 units for a board cell of 100 at board scale 1 ...
    EXPECT_NEAR(TrayScale(250, 100, 1), 1.54f, 1e-5f);
    // ... and half that when the board is zoomed to 2.
    EXPECT_NEAR(TrayScale(250, 100, 2), 0.77f, 1e-5f);
    // 159 × 1.1 × 2 / 3 / 160 is about 0.729. The 1.1f comes before the 2 / 3, so no integer
    // division cuts the fraction away.
    EXPECT_NEAR(TrayScale(199, 160, 1), (199 - 40) * 1.1f * 2 / 3 / 160, 1e-5f);
}

TEST(TrayMathTest, TheFlingIsMeasuredFromThisGesturesMarkAndNeverDividesByZero) {
    using engine::Vector2;
    struct Step {
        enum Kind { Begin, Move, End } kind;
        float t;
        Vector2 pos;
        float dy = 0;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::optional<Vector2> velocity;
    };
    // The velocity is twice the distance from mark to release, over the time between. In the first
    // row the move at 0.1 sets the mark at (0, 10) and the next move, in the same direction,
    // leaves it there: 2 × 20 / 0.5 = 80. A move with dy 0 has no direction, so the mark stays
    // where Begin put it: 2 × −60 / 0.25 = −480.
    const Case cases[] = {
        {"a steady upward drag: from the first upward move",
         {{Step::Begin, 0, {0, 0}},
          {Step::Move, 0.1f, {0, 10}, 10},
          {Step::Move, 0.2f, {0, 20}, 10},
          {Step::End, 0.6f, {0, 30}}},
         Vector2(0, 2 * 20 / 0.5f)},
        {"a change of direction moves the mark",
         {{Step::Begin, 0, {0, 0}},
          {Step::Move, 0.1f, {0, 10}, 10},
          {Step::Move, 0.3f, {40, 0}, -10},
          {Step::End, 0.5f, {80, -20}}},
         Vector2(2 * 40 / 0.2f, 2 * -20 / 0.2f)},
        {"a purely horizontal drag is measured from its own start, not an earlier gesture",
         {{Step::Begin, 0, {0, 0}},
          {Step::Move, 0.1f, {0, 10}, 10},
          {Step::End, 0.2f, {0, 10}},
          {Step::Begin, 5, {100, 10}},
          {Step::Move, 5.1f, {60, 10}, 0},
          {Step::End, 5.25f, {40, 10}}},
         Vector2(2 * -60 / 0.25f, 0)},
        {"the mark and the release in the same instant give no velocity",
         {{Step::Begin, 0, {0, 0}}, {Step::Move, 0.3f, {0, 10}, 10}, {Step::End, 0.3f, {0, 12}}},
         std::nullopt},
        {"an end without a begin gives no velocity", {{Step::End, 1, {5, 5}}}, std::nullopt},
    };
    for (const Case& c : cases) {
        // One Fling serves the whole case, so in the row with two gestures a mark left over from
        // the first would show in the second. last keeps the result of the final End.
        Fling fling;
        std::optional<Vector2> last;
        for (const Step& s : c.steps) {
            if (s.kind == Step::Begin) fling.Begin(s.t, s.pos);
            if (s.kind == Step::Move) fling.Move(s.dy, s.t, s.pos);
            if (s.kind == Step::End) last = fling.End(s.t, s.pos);
        }
        // ASSERT leaves the test on a mismatch; without it the lines below could dereference an
        // empty c.velocity.
        ASSERT_EQ(last.has_value(), c.velocity.has_value()) << c.name;
        if (last) {
            EXPECT_NEAR(last->x, c.velocity->x, 1e-2f) << c.name;
            EXPECT_NEAR(last->y, c.velocity->y, 1e-2f) << c.name;
            EXPECT_TRUE(std::isfinite(last->x) && std::isfinite(last->y)) << c.name;
        }
        EXPECT_EQ(fling.lastForward(), -1) << c.name << ": no direction between gestures";
    }
}

}  // namespace
}  // namespace tessavel::traymath
