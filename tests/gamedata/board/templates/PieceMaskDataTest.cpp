/*
 * Checks two kinds of board piece template, their cell helpers and the parsers that turn "x_y"
 * text into cells. Most tests walk a table of cases, where a missing optional stands for text that
 * must be refused. Grid pieces compare field by field and derive their border state from null
 * neighbours, while shaped pieces compare by id and carry border flags. Both kinds are hashed
 * here, so equality and hash have to change together.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <unordered_set>

#include "gamedata/board/templates/PieceMaskConvert.h"
#include "gamedata/board/templates/PieceMaskData.h"
#include "gamedata/board/templates/Vector2Ex.h"

namespace tessavel {
namespace {

using engine::Vector2;
// Marks "no neighbour on this side" in the grid cases; real cells here have coordinates from 0 up.
constexpr Vector2 kNull{-1, -1};

struct NeighbourCase {
    bool left, right, up, down;
    bool border, corner;
};

// A border piece lacks at least one neighbour. A corner lacks one horizontally and one vertically,
// so left plus right missing is a border but no corner, while left plus up missing is both.
TEST(PieceMaskDataTest, BorderAndCornerFollowTheNullNeighbours) {
    const NeighbourCase cases[] = {
        {false, false, false, false, false, false}, {false, false, true, false, true, false},
        {true, false, true, false, true, true},     {true, true, false, false, true, false},
        {false, false, true, true, true, false},    {true, false, false, true, true, true},
        {false, true, false, true, true, true},     {false, true, true, false, true, true},
        {true, true, true, true, true, true},
    };
    for (const auto& c : cases) {
        PieceMaskData d;
        // The centre lies away from 0, so its four real neighbours cannot be mistaken for the null
        // cell. Up is y + 1 and down is y - 1.
        d.Pos = {3, 3};
        d.LeftPos = c.left ? kNull : Vector2{2, 3};
        d.RightPos = c.right ? kNull : Vector2{4, 3};
        d.UpPos = c.up ? kNull : Vector2{3, 4};
        d.DownPos = c.down ? kNull : Vector2{3, 2};
        SCOPED_TRACE(::testing::Message()
                     << "left " << c.left << " right " << c.right << " up " << c.up << " down " << c.down);
        EXPECT_EQ(d.IsBorder(), c.border);
        EXPECT_EQ(d.IsCorner(), c.corner);
    }
}

TEST(PieceMaskDataTest, ShapedBorderIsAnyFlag) {
    using Flag = bool PieceMaskDataForRound::*;
    EXPECT_FALSE(PieceMaskDataForRound{}.IsBorder());
    // Pointers to members let one loop set a single flag on a fresh object, so a flag left out of
    // IsBorder() fails on its own.
    for (Flag flag : {&PieceMaskDataForRound::LeftBorder, &PieceMaskDataForRound::TopBorder,
                      &PieceMaskDataForRound::RightBorder, &PieceMaskDataForRound::BottomBorder}) {
        PieceMaskDataForRound d;
        d.*flag = true;
        EXPECT_TRUE(d.IsBorder());
    }
}

// Null allows a tiny deviation: -1.000001 still counts as -1, but -0.99 does not. Valid cells
// start at 0 and stop before max, so with max (2, 5) the cell (1, 4) is the last valid one and (2,
// 0) is already outside.
TEST(Vector2ExTest, NullAndValidCells) {
    struct NullCase {
        Vector2 v;
        bool isNull;
    };
    for (const auto& c : {NullCase{{-1, -1}, true}, NullCase{{-1.000001f, -1}, true},
                          NullCase{{-1, -0.99f}, false}, NullCase{{0, 0}, false}, NullCase{{1, 1}, false}}) {
        EXPECT_EQ(Vector2Ex::IsNull(c.v), c.isNull) << c.v.x << "," << c.v.y;
    }
    struct ValidCase {
        Vector2 v, max;
        bool valid;
    };
    for (const auto& c : {ValidCase{{2, 0}, {2, 5}, false}, ValidCase{{1, 4}, {2, 5}, true},
                          ValidCase{{0, 0}, {2, 5}, true}, ValidCase{{0, 5}, {2, 5}, false},
                          ValidCase{{0, -0.5f}, {2, 5}, false}, ValidCase{{-1, -1}, {2, 5}, false}}) {
        EXPECT_EQ(Vector2Ex::IsValid(c.v, c.max), c.valid) << c.v.x << "," << c.v.y;
    }
}

PieceMaskData SampleGrid() {
    PieceMaskData d;
    d.Pos = {1, 1};
    d.LeftPos = {0, 1};
    d.RightPos = kNull;
    d.UpPos = {1, 2};
    d.DownPos = {1, 0};
    d.UpType = 1;
    d.DownType = -2;
    d.RightType = 0;
    d.LeftType = 2;
    return d;
}

TEST(PieceMaskDataTest, EqualWhenAllNineFieldsAreEqual) {
    const PieceMaskData a = SampleGrid();
    EXPECT_EQ(a, SampleGrid());
    EXPECT_EQ(std::hash<PieceMaskData>()(a), std::hash<PieceMaskData>()(SampleGrid()));

    // Each entry alters one field of a fresh sample, so a field forgotten in operator== shows up
    // under its index.
    const std::function<void(PieceMaskData&)> changes[] = {
        [](PieceMaskData& d) { d.Pos.x += 1; },
        [](PieceMaskData& d) { d.LeftPos.y += 1; },
        [](PieceMaskData& d) { d.RightPos.x = 2; },
        [](PieceMaskData& d) { d.UpPos.x += 1; },
        [](PieceMaskData& d) { d.DownPos.y = -1; },
        [](PieceMaskData& d) { d.UpType = -1; },
        [](PieceMaskData& d) { d.DownType = 2; },
        [](PieceMaskData& d) { d.RightType = 1; },
        [](PieceMaskData& d) { d.LeftType = -2; },
        // Exact: closer than the engine's cell tolerance still differs.
        [](PieceMaskData& d) { d.Pos.x += 1e-6f; },
    };
    for (size_t i = 0; i < std::size(changes); ++i) {
        PieceMaskData b = SampleGrid();
        changes[i](b);
        EXPECT_FALSE(a == b) << "change " << i;
    }

    // 0 and -0 are equal, so they hash alike.
    PieceMaskData zero = SampleGrid(), negativeZero = SampleGrid();
    // The two zeros compare equal but differ in their sign bit; a hash taken over the raw bytes
    // would break the rule that equal keys hash alike.
    zero.DownPos = {1, 0.0f};
    negativeZero.DownPos = {1, -0.0f};
    EXPECT_EQ(zero, negativeZero);
    EXPECT_EQ(std::hash<PieceMaskData>()(zero), std::hash<PieceMaskData>()(negativeZero));
}

// The positions of a and b differ on purpose, and c shares a's position, so neither equality nor
// inequality can come from Pos.
TEST(PieceMaskDataTest, ShapedTemplatesAreEqualByIdAndHashAlikeWhenEqual) {
    PieceMaskDataForRound a, b, c;
    a.Id = b.Id = "B12";
    a.Pos = {10, 20};
    b.Pos = {-30, 5};
    c.Id = "C12";
    c.Pos = a.Pos;
    EXPECT_EQ(a, b);
    EXPECT_FALSE(a == c);

    std::unordered_set<PieceMaskDataForRound> set;
    set.insert(std::move(a));
    // The set refuses b as a duplicate of a. That needs the hash to ignore Pos as well, otherwise
    // the two could land in different buckets.
    EXPECT_FALSE(set.insert(std::move(b)).second);
    EXPECT_TRUE(set.insert(std::move(c)).second);
}

TEST(PieceMaskCellTextTest, IntegerCells) {
    struct Case {
        const char* text;
        std::optional<engine::Vector2Int> cell;
    };
    // Spaces around a number and one plus sign are accepted. The lowest int is written as
    // -2147483647 - 1 because 2147483648 does not fit an int literal; as text, that same positive
    // value must be refused, not wrapped.
    const Case cases[] = {
        {"0_0", engine::Vector2Int{0, 0}},
        {"-1_-1", engine::Vector2Int{-1, -1}},
        {" +3_ 4 ", engine::Vector2Int{3, 4}},
        {"24_-2147483648", engine::Vector2Int{24, -2147483647 - 1}},
        {"", std::nullopt},
        {"3", std::nullopt},
        {"3_", std::nullopt},
        {"_3", std::nullopt},
        {"1_2_3", std::nullopt},
        {"1.5_0", std::nullopt},
        {"2147483648_0", std::nullopt},
        {"+-1_0", std::nullopt},
        {"1 2_0", std::nullopt},
        {"a_b", std::nullopt},
        {"0x1_0", std::nullopt},
    };
    for (const auto& c : cases) {
        auto cell = piecemask::ParseIntCell(c.text);
        // A mismatch ends the test here, so *c.cell below is read when both sides hold a value.
        ASSERT_EQ(cell.has_value(), c.cell.has_value()) << '"' << c.text << '"';
        if (cell) {
            EXPECT_EQ(*cell, *c.cell) << '"' << c.text << '"';
        }
    }
}

TEST(PieceMaskCellTextTest, DecimalCellsReadWithAPointWhateverTheLocale) {
    struct Case {
        const char* text;
        std::optional<Vector2> cell;
    };
    // Beyond exponents and bare points, a comma may group thousands and brackets negate, so
    // "1,000_(2)" gives (1000, -2). "12,5" has no underscore and fails, and 1e39 is beyond the
    // largest float, about 3.4e38.
    const Case cases[] = {
        {"12.5_-3.25", Vector2{12.5f, -3.25f}},
        {" 100 _ +7 ", Vector2{100, 7}},
        {"1e2_-2.5E-1", Vector2{100, -0.25f}},
        {".5_5.", Vector2{0.5f, 5}},
        {"1,000_(2)", Vector2{1000, -2}},
        {"", std::nullopt},
        {"12,5", std::nullopt},
        {"12.5_", std::nullopt},
        {"1_2_3", std::nullopt},
        {"1.5.5_0", std::nullopt},
        {"nan_0", std::nullopt},
        {"0_inf", std::nullopt},
        {"1e39_0", std::nullopt},
    };
    for (const auto& c : cases) {
        auto cell = piecemask::ParseFloatCell(c.text);
        ASSERT_EQ(cell.has_value(), c.cell.has_value()) << '"' << c.text << '"';
        if (cell) {
            EXPECT_FLOAT_EQ(cell->x, c.cell->x) << c.text;
            EXPECT_FLOAT_EQ(cell->y, c.cell->y) << c.text;
        }
    }
}

}  // namespace
}  // namespace tessavel
