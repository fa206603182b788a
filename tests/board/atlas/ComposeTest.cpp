#include <gtest/gtest.h>

#include <cstring>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "AtlasFixtures.h"
#include "board/atlas/ProcessNormalBigTextureTask.h"

namespace {

using atlastest::Pixels;
using engine::Color32;
using tessavel::ComposePieceAtlas;
using tessavel::ComposePiecePixel;

std::string Str(Color32 c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a) + ")";
}

struct PixelCase {
    const char* name;
    Color32 mask, picture, expected;
};

TEST(PiecePixelRule, LightsPiecePixelsAndHidesTheRest) {
    const PixelCase cases[] = {
        {"red 125 is not a piece pixel", {125, 10, 0, 255}, {50, 60, 70, 255}, {50, 60, 70, 0}},
        {"red 126 is lit and sets alpha", {126, 10, 0, 255}, {50, 60, 70, 255}, {60, 70, 80, 126}},
        {"green and blue together", {255, 30, 50, 0}, {100, 101, 102, 255}, {80, 81, 82, 255}},
        {"sums above 255 clamp", {200, 100, 0, 0}, {200, 10, 250, 255}, {255, 110, 255, 200}},
        {"sums below 0 clamp", {255, 0, 100, 0}, {50, 150, 99, 255}, {0, 50, 0, 255}},
        {"non-piece keeps the colour, alpha 0", {0, 200, 200, 255}, {1, 2, 3, 77}, {1, 2, 3, 0}},
        {"the picture's alpha is ignored", {140, 0, 0, 0}, {9, 8, 7, 0}, {9, 8, 7, 140}},
    };
    for (const PixelCase& c : cases)
        EXPECT_EQ(Str(ComposePiecePixel(c.mask, c.picture)), Str(c.expected)) << c.name;
}

// Target pixels from..to (inclusive) show the picture from `source` on.
struct Segment {
    int from, to, source;
};

struct WindowCase {
    const char* name;
    int rows, columns, picture, mask;
    std::vector<Segment> xs, ys;  // worked by hand from the cell sizes
};

int Map(const std::vector<Segment>& segments, int t) {
    int out = -1;
    for (const Segment& s : segments)
        if (t >= s.from && t <= s.to) out = s.source + (t - s.from);
    return out;
}

// With a mask that covers everything and adds no light, the atlas shows which picture pixel
// landed where.
Pixels Expected(const WindowCase& c) {
    Pixels out(static_cast<size_t>(c.mask) * c.mask, Color32(0, 0, 0, 0));
    for (int y = 0; y < c.mask; ++y)
        for (int x = 0; x < c.mask; ++x) {
            const int sx = Map(c.xs, x), sy = Map(c.ys, y);
            if (sx >= 0 && sy >= 0)
                out[static_cast<size_t>(y) * c.mask + x] = Color32(uint8_t(sx), uint8_t(sy), 7, 255);
        }
    return out;
}

void ExpectSame(std::span<const Color32> got, const Pixels& want, int side, const std::string& name) {
    ASSERT_EQ(got.size(), want.size()) << name;
    int shown = 0;
    for (size_t i = 0; i < got.size(); ++i)
        if (Str(got[i]) != Str(want[i]) && shown++ < 6)
            ADD_FAILURE() << name << ": pixel (" << i % side << ", " << i / side << ") is " << Str(got[i])
                          << ", expected " << Str(want[i]);
    EXPECT_EQ(shown, 0) << name << ": pixels differ";
}

const WindowCase kWindows[] = {
    // cw 8, mw 12: the window starts at G - 10 = -2, lands at 2 and is clipped to the picture.
    {"1x1", 1, 1, 8, 12, {{4, 11, 0}}, {{4, 11, 0}}},
    // cw 4, mw 6, ex 5, qx 1.
    {"2x2", 2, 2, 8, 12, {{1, 5, 0}, {6, 10, 3}}, {{1, 5, 0}, {6, 10, 3}}},
    // The inner cell copies 1.5 cells from a quarter cell before its own.
    {"3x3", 3, 3, 12, 18, {{1, 5, 0}, {6, 11, 3}, {12, 16, 7}}, {{1, 5, 0}, {6, 11, 3}, {12, 16, 7}}},
    // Three columns of mw 6 along x, two rows of mh 9 (ch 6, ey 7, qy 1) along y.
    {"2 rows x 3 columns", 2, 3, 12, 18, {{1, 5, 0}, {6, 11, 3}, {12, 16, 7}}, {{1, 7, 0}, {9, 15, 5}}},
    {"3 rows x 2 columns", 3, 2, 12, 18, {{1, 7, 0}, {9, 15, 5}}, {{1, 5, 0}, {6, 11, 3}, {12, 16, 7}}},
    // M 13 leaves the pixels past the last whole cell (12) empty.
    {"2x2 on a side of 13", 2, 2, 8, 13, {{1, 5, 0}, {6, 10, 3}}, {{1, 5, 0}, {6, 10, 3}}},
    // A picture too big for the atlas: windows overlap (the later cell wins, as in a serial
    // pass) and the last runs past the atlas's side, which it must not wrap around.
    {"overlapping windows", 2, 2, 12, 12, {{1, 5, 0}, {6, 11, 5}}, {{1, 5, 0}, {6, 11, 5}}},
};

TEST(PieceAtlasWindows, PlaceEachCellAsWorkedByHand) {
    for (const WindowCase& c : kWindows) {
        const Pixels mask = atlastest::Filled(c.mask, {255, 0, 0, 255});
        const Pixels picture = atlastest::CoordinatePicture(c.picture);
        for (int width : {1, 4})
            ExpectSame(ComposePieceAtlas(c.rows, c.columns, c.picture, c.mask, mask, picture, width),
                       Expected(c), c.mask, std::string(c.name) + " width " + std::to_string(width));
    }
}

TEST(PieceAtlasWindows, ShortArraysSkipTheirPixelsAndComplete) {
    const WindowCase& square = kWindows[1];  // 2x2, G 8, M 12
    struct Short {
        const char* name;
        size_t pictureSize, maskSize;
    };
    const Short cases[] = {
        {"picture without its last 3 rows", 8 * 5, 12 * 12},
        {"mask without its last 30 pixels", 8 * 8, 12 * 12 - 30},
        {"both empty", 0, 0},
    };
    for (const Short& c : cases) {
        Pixels mask = atlastest::Filled(12, {255, 0, 0, 255});
        Pixels picture = atlastest::CoordinatePicture(8);
        mask.resize(c.maskSize);
        picture.resize(c.pictureSize);
        Pixels want = Expected(square);
        for (size_t i = 0; i < want.size(); ++i) {
            const bool pictureMissing = want[i].a != 0 && size_t(want[i].g) * 8 + want[i].r >= c.pictureSize;
            if (pictureMissing || i >= c.maskSize) want[i] = Color32(0, 0, 0, 0);
        }
        ExpectSame(ComposePieceAtlas(2, 2, 8, 12, mask, picture, 3), want, 12, c.name);
    }
}

TEST(PieceAtlasWindows, ParallelPassesGiveTheBytesOfASerialOne) {
    // The second picture is too big for the atlas, so windows overlap and the order of writes matters.
    for (int pictureSide : {144, 200}) {
        const Pixels mask = atlastest::Noise(216, 11);
        const Pixels picture = atlastest::Noise(pictureSide, 5);
        const tessavel::AtlasPixels serial = ComposePieceAtlas(6, 6, pictureSide, 216, mask, picture, 1);
        size_t covered = 0;
        for (const Color32& c : serial) covered += c.a != 0;
        ASSERT_GT(covered, serial.size() / 3);
        for (int width : {2, 3, 8}) {
            const tessavel::AtlasPixels parallel =
                ComposePieceAtlas(6, 6, pictureSide, 216, mask, picture, width);
            EXPECT_TRUE(parallel == serial) << "picture " << pictureSide << ", width " << width;
        }
    }
}

// Every mask value through the composing pass, set against the pixel rule: an all-covering mask
// first tells which picture pixel each atlas pixel reads, then a noise mask of every red, green
// and blue is composed over the same windows. The image form is the same atlas, rows top first.
TEST(PieceAtlasWindows, EveryPixelFollowsThePixelRuleAndTheImageIsTheAtlasTopDown) {
    constexpr int kMask = 216, kPicture = 144;
    const Pixels picture = atlastest::Noise(kPicture, 7);
    const tessavel::AtlasPixels reads =
        ComposePieceAtlas(6, 6, kPicture, kMask, atlastest::Filled(kMask, {255, 0, 0, 255}), picture, 1);
    const Pixels mask = atlastest::Noise(kMask, 13);
    for (int width : {1, 3}) {
        SCOPED_TRACE("width " + std::to_string(width));
        const tessavel::AtlasPixels atlas = ComposePieceAtlas(6, 6, kPicture, kMask, mask, picture, width);
        ASSERT_EQ(atlas.size(), reads.size());
        int wrong = 0;
        for (size_t i = 0; i < atlas.size() && wrong < 5; ++i) {
            const Color32 read = reads[i];
            const Color32 want = read.a == 0 ? Color32(0, 0, 0, 0)
                                             : ComposePiecePixel(mask[i], Color32(read.r, read.g, read.b, 255));
            if (Str(atlas[i]) == Str(want)) continue;
            ++wrong;
            ADD_FAILURE() << "pixel " << i << ": " << Str(atlas[i]) << " instead of " << Str(want) << " for mask "
                          << Str(mask[i]);
        }
        const engine::PixelImage image =
            tessavel::ComposePieceAtlasImage(6, 6, kPicture, kMask, mask, picture, width);
        ASSERT_EQ(image.width, kMask);
        ASSERT_EQ(image.height, kMask);
        ASSERT_EQ(image.data.size(), atlas.size() * 4);
        for (int y = 0; y < kMask; ++y)
            ASSERT_EQ(std::memcmp(&image.data[size_t(kMask - 1 - y) * kMask * 4], &atlas[size_t(y) * kMask],
                                  size_t(kMask) * 4),
                      0)
                << "atlas row " << y;
    }
}

TEST(PieceAtlasWindows, RefusesCountsAndSidesOutOfRange) {
    struct Bad {
        int rows, columns, picture, mask;
    };
    const Bad cases[] = {{0, 2, 8, 12}, {2, -1, 8, 12}, {2, 2, 0, 12}, {2, 2, 8, 0}, {2, 2, 8, 40000}};
    const Pixels any(4);
    for (const Bad& c : cases)
        EXPECT_THROW(ComposePieceAtlas(c.rows, c.columns, c.picture, c.mask, any, any), std::invalid_argument)
            << c.rows << "x" << c.columns << " G " << c.picture << " M " << c.mask;
}

}  // namespace
