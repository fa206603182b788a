// The tile cutter: the mask's red marks the tile (above 125), its green minus blue shades the
// picture per channel within 0 and 255, its alpha is the tile's; the tile's window is found from
// its lower-left corner; the mask keys; the demo's first arrangement.
#include <gtest/gtest.h>

#include <vector>

#include "board/standin/TukuaiDemo.h"
#include "board/standin/TukuaiStandIn.h"

namespace tessavel {
namespace {

using engine::Color32;
using engine::PixelImage;

TEST(TukuaiCut, TheMaskShapesAndShadesThePicture) {
    struct Case {
        const char* name;
        Color32 mask, picture, expected;
    };
    const std::vector<Case> cases = {
        {"red 125 is outside", {125, 200, 0, 255}, {10, 20, 30, 255}, {10, 20, 30, 0}},
        {"red 126 is inside, lightened", {126, 60, 10, 200}, {10, 20, 30, 255}, {60, 70, 80, 200}},
        {"darkened", {255, 0, 40, 255}, {10, 100, 200, 255}, {0, 60, 160, 255}},
        {"lightened past white", {255, 255, 0, 128}, {10, 100, 200, 255}, {255, 255, 255, 128}},
        {"unshaded", {200, 7, 7, 90}, {1, 2, 3, 255}, {1, 2, 3, 90}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PixelImage mask = PixelImage::Blank(1, 1, c.mask);
        const PixelImage picture = PixelImage::Blank(4, 4, c.picture);
        const PixelImage tile = tukuaicut::GenerateTukuai({2, 1}, 1, 1, mask, picture);
        ASSERT_FALSE(tile.empty());
        const Color32 got = tile.At(0, 0);
        EXPECT_EQ(got.r, c.expected.r);
        EXPECT_EQ(got.g, c.expected.g);
        EXPECT_EQ(got.b, c.expected.b);
        EXPECT_EQ(got.a, c.expected.a);
    }
    EXPECT_EQ(tukuaicut::ClampToByte(-1), 0);
    EXPECT_EQ(tukuaicut::ClampToByte(256), 255);
    EXPECT_EQ(tukuaicut::ClampToByte(77), 77);
}

TEST(TukuaiCut, TheWindowStartsAtTheLowerLeftCorner) {
    // A 4 x 3 picture whose pixel tells its place: red = column, green = row from the bottom.
    PixelImage picture = PixelImage::Blank(4, 3);
    for (int row = 0; row < 3; ++row)
        for (int c = 0; c < 4; ++c) picture.Set(c, row, Color32(std::uint8_t(c), std::uint8_t(2 - row), 0, 255));
    const PixelImage mask = PixelImage::Blank(2, 2, Color32(255, 0, 0, 255));
    const PixelImage tile = tukuaicut::GenerateTukuai({1, 1}, 2, 2, mask, picture);
    ASSERT_EQ(tile.width, 2);
    ASSERT_EQ(tile.height, 2);
    // The tile's top row is the picture's row 2 from the bottom, its left column column 1.
    EXPECT_EQ(tile.At(0, 0).r, 1);
    EXPECT_EQ(tile.At(0, 0).g, 2);
    EXPECT_EQ(tile.At(1, 1).r, 2);
    EXPECT_EQ(tile.At(1, 1).g, 1);
}

TEST(TukuaiCut, ABadWindowOrMaskCutsNothing) {
    const PixelImage picture = PixelImage::Blank(8, 8, Color32(1, 1, 1, 255));
    const PixelImage mask = PixelImage::Blank(4, 4, Color32(255, 0, 0, 255));
    EXPECT_FALSE(tukuaicut::GenerateTukuai({0, 0}, 4, 4, mask, picture).empty());
    EXPECT_TRUE(tukuaicut::GenerateTukuai({5, 0}, 4, 4, mask, picture).empty()) << "past the right edge";
    EXPECT_TRUE(tukuaicut::GenerateTukuai({0, -1}, 4, 4, mask, picture).empty()) << "below the bottom";
    EXPECT_TRUE(tukuaicut::GenerateTukuai({0, 0}, 4, 3, mask, picture).empty()) << "mask of another size";
}

TEST(TukuaiCut, MaskKeysByShape) {
    EXPECT_EQ(tukuaicut::MaskKey(TukuaiType::Square, "square_336"), "MaskTukuai/0/square_336");
    EXPECT_EQ(tukuaicut::MaskKey(TukuaiType::Rectangle, "1_168x112"), "MaskTukuai/1/rectangle_1_168x112");
    EXPECT_EQ(tukuaicut::MaskKey(TukuaiType::EquilateralTriangle, "2_96x84"), "MaskTukuai/2/triangle_2_96x84");
}

TEST(TukuaiCut, TheDemosFirstArrangementPutsNoTileHomeAndKeepsTemplates) {
    TukuaiDifficultyData row;
    row.TotalCount = 9;
    row.UseTemplatePieceCount = {4, 1, 3};
    const std::vector<int> square = TukuaiDemoArrangement(TukuaiType::Square, row);
    EXPECT_EQ(square, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 0}));
    const std::vector<int> triangle = TukuaiDemoArrangement(TukuaiType::EquilateralTriangle, row);
    // Template 0: 0-3, template 1: 4 alone (home), template 2: 5-7.
    EXPECT_EQ(triangle, (std::vector<int>{1, 2, 3, 0, 4, 6, 7, 5}));
}

}  // namespace
}  // namespace tessavel
