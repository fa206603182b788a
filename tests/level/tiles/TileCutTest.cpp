// The tile and ring cutters' shared rules: the mask's red marks the inside (above 125), green
// minus blue shades each channel within 0..255, the mask's alpha is the piece's; windows are found
// by their lower-left corner on bottom-up arrays and refused when they leave the picture or the
// arrays are short; the mask keys; ring windows centred on the picture; the row order at the
// texture edge.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "level/launch/GameManager.h"
#include "level/launch/TileCut.h"

namespace tessavel {
namespace {

using engine::Color32;

bool Same(Color32 a, Color32 b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

TEST(TileCut, TheMaskShapesAndShadesEachChannel) {
    struct Case {
        const char* name;
        Color32 mask, picture, expected;
    };
    const std::vector<Case> cases = {
        {"red 125 is outside: the picture's colour at alpha 0",
         {125, 200, 0, 255},
         {10, 20, 30, 255},
         {10, 20, 30, 0}},
        {"red 126 is inside: shaded, the mask's alpha",
         {126, 60, 10, 200},
         {10, 20, 30, 255},
         {60, 70, 80, 200}},
        {"darkened below 0 in one channel only", {255, 0, 40, 255}, {10, 100, 200, 255}, {0, 60, 160, 255}},
        {"lightened past 255 in two channels", {255, 120, 0, 128}, {10, 140, 200, 255}, {130, 255, 255, 128}},
        {"full darkening", {255, 0, 255, 77}, {254, 255, 1, 255}, {0, 0, 0, 77}},
        {"unshaded inside", {200, 7, 7, 90}, {1, 2, 3, 255}, {1, 2, 3, 90}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Color32 got = tilecut::MaskPixel(c.mask, c.picture);
        EXPECT_TRUE(Same(got, c.expected))
            << int(got.r) << "," << int(got.g) << "," << int(got.b) << "," << int(got.a);
    }
    EXPECT_EQ(GameManager::ClampToByte(-1), 0);
    EXPECT_EQ(GameManager::ClampToByte(256), 255);
    EXPECT_EQ(GameManager::ClampToByte(77), 77);
}

// A 4 x 3 picture, bottom-up, whose pixel tells its place: red = column, green = row from the
// bottom. A 2 x 2 window at (1, 1) takes columns 1-2 of rows 1-2.
TEST(TileCut, TheWindowIsCutFromItsLowerLeftCornerOnBottomUpRows) {
    std::vector<Color32> picture;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) picture.emplace_back(std::uint8_t(x), std::uint8_t(y), 0, 255);
    const std::vector<Color32> mask(4, Color32(255, 0, 0, 255));
    std::vector<Color32> out(4);
    ASSERT_EQ(tilecut::CheckWindow({1, 1}, 2, 2, mask.size(), out.size(), picture.size(), 4), "");
    tilecut::CutWindow({1, 1}, 2, 2, mask, out, picture, 4);
    const std::vector<std::pair<int, int>> expected{{1, 1}, {2, 1}, {1, 2}, {2, 2}};
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(out[k].r, expected[k].first) << k;
        EXPECT_EQ(out[k].g, expected[k].second) << k;
    }
}

TEST(TileCut, AWindowThatDoesNotFitIsRefusedBeforeAnyPixel) {
    struct Case {
        const char* name;
        engine::Vector2Int start;
        int w, h;
        size_t mask, colors, picture;
        int pictureWidth;
        bool ok;
    };
    const std::vector<Case> cases{
        {"fits exactly", {4, 4}, 4, 4, 16, 16, 64, 8, true},
        {"a longer work buffer is fine", {0, 0}, 4, 4, 16, 40, 64, 8, true},
        {"past the right edge", {5, 0}, 4, 4, 16, 16, 64, 8, false},
        {"past the top", {0, 5}, 4, 4, 16, 16, 64, 8, false},
        {"left of the picture", {-1, 0}, 4, 4, 16, 16, 64, 8, false},
        {"below the bottom", {0, -1}, 4, 4, 16, 16, 64, 8, false},
        {"mask of another size", {0, 0}, 4, 4, 12, 16, 64, 8, false},
        {"short work buffer", {0, 0}, 4, 4, 16, 15, 64, 8, false},
        {"picture of broken rows", {0, 0}, 4, 4, 16, 16, 63, 8, false},
        {"no picture width", {0, 0}, 4, 4, 16, 16, 64, 0, false},
        {"empty size", {0, 0}, 0, 4, 0, 16, 64, 8, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string why =
            tilecut::CheckWindow(c.start, c.w, c.h, c.mask, c.colors, c.picture, c.pictureWidth);
        EXPECT_EQ(why.empty(), c.ok) << why;
    }
}

TEST(TileCut, MaskKeys) {
    EXPECT_EQ(tilecut::TukuaiMaskKey(TukuaiType::Square, "square_336"), "MaskTukuai/0/square_336");
    EXPECT_EQ(tilecut::TukuaiMaskKey(TukuaiType::Rectangle, "1"), "MaskTukuai/1/rectangle_1");
    EXPECT_EQ(tilecut::TukuaiMaskKey(TukuaiType::EquilateralTriangle, "2"), "MaskTukuai/2/triangle_2");

    struct Case {
        int type, count;
        std::vector<std::string> keys;
    };
    const std::vector<Case> rings{
        {2, 1, {"MaskRing/Min"}},
        {1, 2, {"MaskRing/Min", "MaskRing/Max"}},
        {0, 5, {"MaskRing/Min", "MaskRing/0/2", "MaskRing/0/3", "MaskRing/0/4", "MaskRing/Max"}},
        {2,
         8,
         {"MaskRing/Min", "MaskRing/2/2", "MaskRing/2/3", "MaskRing/2/4", "MaskRing/2/5", "MaskRing/2/6",
          "MaskRing/2/7", "MaskRing/Max"}},
    };
    for (const Case& c : rings) {
        SCOPED_TRACE(c.count);
        std::vector<std::string> keys;
        for (int i = 0; i < c.count; ++i) keys.push_back(tilecut::RingMaskKey(c.type, i, c.count));
        EXPECT_EQ(keys, c.keys);
    }
}

TEST(TileCut, RingWindowsAreCentredAndAnOddOneReachesFurtherRight) {
    RingDifficultyData row;
    row.RingCount = 4;
    row.ImageWidth = {196, 451, 5, 1024};
    row.ImageHeight = {196, 451, 7, 1024};
    const std::vector<engine::Vector2Int> expected{{414, 414}, {287, 287}, {510, 509}, {0, 0}};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(tilecut::RingStart(row, i), expected[size_t(i)]) << "ring " << i;
    // The 5-wide ring covers columns 510..514: two left of the centre column 512, and the pixel
    // right of 511.5 is the odd one.
    EXPECT_EQ(tilecut::RingStart(row, 2).x + 5 - 1 - 511, 3);
    EXPECT_EQ(511 - tilecut::RingStart(row, 2).x + 1, 2);
}

TEST(TileCut, BottomUpArraysMeetTexturesRowsFromTheTop) {
    // A 2 x 3 texture, rows from the top: row 0 is red, row 2 blue.
    engine::Texture2D texture(2, 3);
    std::vector<Color32> top{{255, 0, 0, 255}, {255, 0, 0, 255}, {0, 255, 0, 255},
                             {0, 255, 0, 255}, {0, 0, 255, 255}, {0, 0, 255, 255}};
    ASSERT_TRUE(texture.SetPixels32(top));
    const std::vector<Color32> up = tilecut::ReadBottomUp(texture);
    ASSERT_EQ(up.size(), 6u);
    EXPECT_EQ(up[0].b, 255) << "the bottom row first";
    EXPECT_EQ(up[5].r, 255) << "the top row last";

    engine::Texture2D copy(2, 3);
    ASSERT_TRUE(tilecut::WriteBottomUp(copy, up));
    EXPECT_EQ(copy.GetPixel(0, 0).r, 255);
    EXPECT_EQ(copy.GetPixel(1, 2).b, 255);
    EXPECT_FALSE(tilecut::WriteBottomUp(copy, std::vector<Color32>(5))) << "a short array is not written";

    copy.Apply(false, true);
    EXPECT_TRUE(tilecut::ReadBottomUp(copy).empty()) << "an uploaded texture is not readable";
}

}  // namespace
}  // namespace tessavel
