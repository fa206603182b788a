// The shaped tray's arithmetic: cell widths and their sums, the drag-over slot that only follows
// the drag's direction, the forced put, the long press by summed widths and the picture fit.
#include "board/tray/TrayMathForRound.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace tessavel::traymath {
namespace {

// Feeds hand-worked numbers into the shaped tray's free functions and compares the results.
// CellWidthsForRound builds a list of widths, and the position functions take that list instead of
// one fixed cell size. The drag-over slot is the one with state: a DragOverMemory goes from step
// to step, so its steps must run in order.
constexpr float kPhonePiece = 250;  // cells of 230

TEST(TrayMathForRoundTest, CellsArePieceSizeLessTwentyInsideTheTrayAndNothingPastIt) {
    EXPECT_EQ(CellWidthForRound(0, 3, kPhonePiece), 230);
    EXPECT_EQ(CellWidthForRound(2, 3, kPhonePiece), 230);
    EXPECT_EQ(CellWidthForRound(3, 3, kPhonePiece), 0);
    EXPECT_EQ(CellWidthForRound(-1, 3, kPhonePiece), 0);
    // Ten entries in a 1,000-unit tray scroll 2,300 − 1,000 units.
    EXPECT_FLOAT_EQ(ScrollableWidthForRound(CellWidthsForRound(10, kPhonePiece), 1000), 1300);
    // With no cells the sum is 0, and 0 − 1,000 stays negative: the result isn't clamped, so
    // callers must expect values below 0.
    EXPECT_FLOAT_EQ(ScrollableWidthForRound(CellWidthsForRound(0, kPhonePiece), 1000), -1000);
    // The cell at the index itself isn't counted: 3 × 230 = 690 is where cell 3 would begin.
    EXPECT_FLOAT_EQ(WidthBefore(CellWidthsForRound(10, kPhonePiece), 3), 690);
}

TEST(TrayMathForRoundTest, TheDragOverSlotOnlyFollowsTheDragsDirection) {
    // Three cells of 230: ends at 230, 460, 690.
    struct Step {
        float x;
        int slot;
        std::optional<int> reserved;  // the reserved slot after the step (none: no slot yet)
    };
    struct Case {
        const char* name;
        int cells;
        std::optional<int> reservedBefore;
        std::vector<Step> steps;
    };
    // A small wobble against the drag changes nothing: from 400 to 420 stays in slot 1. Past the
    // end at 690 a rightward step keeps the last slot, while a leftward one gives −1. That −1
    // holds even back inside at 600, until the step right to 650 finds slot 2.
    const Case cases[] = {
        {"right with wobble within and back across a cell",
         3,
         0,
         {{100, 0, 0}, {300, 1, 1}, {290, 1, 1}, {470, 2, 2}, {465, 2, 2}, {900, 2, 2}}},
        {"left, never right again while moving left",
         3,
         0,
         {{600, 2, 2}, {400, 1, 1}, {420, 1, 1}, {100, 0, 0}}},
        {"left beyond the end with a slot goes to the left end until moving right",
         3,
         0,
         {{600, 2, 2}, {800, 2, 2}, {750, -1, 0}, {600, -1, 0}, {650, 2, 2}}},
        {"reaching the tray beyond the end without a slot gets none until moving right",
         3,
         std::nullopt,
         {{800, -1, std::nullopt}, {700, -1, std::nullopt}, {600, -1, std::nullopt}, {610, 2, 2}}},
        {"one cell: at its end already beyond", 1, 0, {{100, 0, 0}, {230, 0, 0}, {240, 0, 0}, {235, -1, 0}}},
        {"an empty tray", 0, 0, {{100, 0, 0}, {300, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<float> widths = CellWidthsForRound(c.cells, kPhonePiece);
        DragOverMemory memory;
        int dragIn = c.reservedBefore.value_or(-1);
        for (const Step& s : c.steps) {
            SCOPED_TRACE(::testing::Message() << "x " << s.x);
            const DragOverMemory before = memory;
            EXPECT_EQ(DragOverSlotForRound(s.x, widths, memory), s.slot);
            if (widths.empty()) {
                EXPECT_EQ(memory.preX, before.preX) << "an empty tray leaves the memory alone";
                EXPECT_EQ(memory.preIndex, before.preIndex);
            }
            // The expected slot is passed on, not the returned one, so a wrong slot doesn't also
            // upset the reserved one. An empty result keeps the old value. For slot −1 a reserved
            // 2 becomes 0, while a reserved −1 remains.
            if (auto next = NextDragInIndexForRound(s.slot, dragIn)) dragIn = *next;
            EXPECT_EQ(dragIn, s.reserved.value_or(-1));
        }
    }
}

// A cell includes its left edge but not its right one: 229 is in cell 0, 230 in cell 1. At 690 and
// at −1 there is no cell, so the slot falls back to 0.
TEST(TrayMathForRoundTest, AForcedPutLandsInItsCellElseAtTheLeftEnd) {
    const std::vector<float> widths = CellWidthsForRound(3, kPhonePiece);
    struct Case {
        float x;
        int slot;
    } cases[] = {{0, 0}, {229, 0}, {230, 1}, {689, 2}, {690, 0}, {5000, 0}, {-1, 0}};
    for (const Case& c : cases) EXPECT_EQ(ForcedPutSlotForRound(c.x, widths), c.slot) << c.x;
    EXPECT_EQ(ForcedPutSlotForRound(100, {}), 0);
}

// Unlike in the forced put, a boundary belongs to the cell on its left: 230 is still cell 0.
// Outside the cells the answer is −1, not a fallback cell.
TEST(TrayMathForRoundTest, ALongPressFindsItsCellBySummedWidths) {
    const std::vector<float> widths = CellWidthsForRound(3, kPhonePiece);
    struct Case {
        float d;
        int index;
    } cases[] = {{-0.5f, -1}, {0, 0}, {230, 0}, {230.5f, 1}, {690, 2}, {690.5f, -1}};
    for (const Case& c : cases) EXPECT_EQ(LongPressIndexForRound(c.d, widths), c.index) << c.d;
}

// The expected sizes fit the turned picture into 210 × 230, 20 less each way than the 230 × 250
// passed in. On its side, 100 × 50 shows as 50 × 100, so the scale is the smaller of 210 / 50 and
// 230 / 100, which is 2.3, and the unturned picture is 230 × 115.
TEST(TrayMathForRoundTest, APictureFitsTheCellAfterItsTurn) {
    struct Case {
        const char* name;
        engine::Vector2 size;
        int direction;
        engine::Vector2 picture, onScreen;
    } cases[] = {
        {"wide, upright", {100, 50}, 0, {210, 105}, {210, 105}},
        {"wide, upside down", {100, 50}, 180, {210, 105}, {210, 105}},
        {"wide, on its side", {100, 50}, 90, {230, 115}, {115, 230}},
        {"wide, turned back", {100, 50}, -270, {230, 115}, {115, 230}},
        {"tall, upright", {50, 100}, 0, {115, 230}, {115, 230}},
        {"very tall, on its side", {40, 200}, 270, {42, 210}, {210, 42}},
        {"no size", {0, 0}, 0, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::Vector2 picture = FitIconForRound(c.size, 230, 250, c.direction);
        EXPECT_NEAR(picture.x, c.picture.x, 1e-3f);
        EXPECT_NEAR(picture.y, c.picture.y, 1e-3f);
        const engine::Vector2 screen = TurnedSize(picture, c.direction);
        EXPECT_NEAR(screen.x, c.onScreen.x, 1e-3f);
        EXPECT_NEAR(screen.y, c.onScreen.y, 1e-3f);
    }
}

// Matching heights gives 105 / 100 = 1.05 and a width of 210; over the 250-wide rectangle and the
// board scale 0.5 that is 1.68. A template of height 0 can't be divided by, so its scale is 1.
TEST(TrayMathForRoundTest, TheTrayScaleFitsTheTemplateToTheCellPicture) {
    // A 200 × 100 template whose rectangle is 250 wide, over a 105-high picture on a board at 0.5.
    EXPECT_FLOAT_EQ(TrayScaleForRound({200, 100}, 105, {250, 120}, 0.5f), 200 * 1.05f / 250 / 0.5f);
    EXPECT_FLOAT_EQ(TrayScaleForRound({200, 0}, 105, {250, 120}, 0.5f), 1.0f);
}

}  // namespace
}  // namespace tessavel::traymath
