#include "Resample.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <utility>
#include <vector>

namespace contentgen {
namespace {

using engine::Color32;
using engine::PixelImage;

TEST(CentredSquareTest, KeepsTheMiddleOfEveryShape) {
    struct Case {
        int width, height;
        SquareRect expected;
    };
    const Case cases[] = {
        {300, 200, {50, 0, 200}},  // landscape
        {200, 300, {0, 50, 200}},  // portrait
        {201, 100, {50, 0, 100}},  // odd margin: the extra column stays on the right
        {64, 64, {0, 0, 64}},      // already square
        {5120, 2880, {1120, 0, 2880}},
    };
    for (const Case& c : cases) {
        const SquareRect r = CentredSquare(c.width, c.height);
        EXPECT_EQ(r.x, c.expected.x) << c.width << "x" << c.height;
        EXPECT_EQ(r.y, c.expected.y) << c.width << "x" << c.height;
        EXPECT_EQ(r.side, c.expected.side) << c.width << "x" << c.height;
    }
}

// A 300x200 picture: magenta margins of 50 columns each side, and a centred 200x200 square of four
// coloured quadrants.
class SquareFitTest : public ::testing::TestWithParam<int> {
protected:
    static constexpr Color32 kMargin{255, 0, 255, 255};
    static constexpr Color32 kQuadrant[4] = {
        {200, 30, 30, 255}, {30, 200, 30, 255}, {30, 30, 200, 255}, {220, 220, 40, 255}};

    static PixelImage Fixture() {
        PixelImage image = PixelImage::Blank(300, 200, kMargin);
        for (int y = 0; y < 200; ++y)
            for (int x = 50; x < 250; ++x) image.Set(x, y, kQuadrant[(y >= 100) * 2 + (x >= 150)]);
        return image;
    }
    static bool Near(Color32 a, Color32 b, int tolerance) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance && a.a == b.a;
    }
};

TEST_P(SquareFitTest, CutsTheCentreAndScalesToTheExactSize) {
    const int size = GetParam();
    const PixelImage out = SquareFit(Fixture(), size);
    ASSERT_EQ(out.width, size);
    ASSERT_EQ(out.height, size);
    ASSERT_EQ(out.data.size(), static_cast<size_t>(size) * size * 4);

    // Along every border, away from where two quadrants meet, the quadrant colours: a square
    // cut off centre would bring in the margin there.
    const int half = size / 2;
    auto expected = [&](int x, int y) { return kQuadrant[(y >= half) * 2 + (x >= half)]; };
    for (int i = 0; i < size; ++i) {
        if (std::abs(i - half) < 4) continue;
        for (auto [x, y] : {std::pair{i, 0}, {i, size - 1}, {0, i}, {size - 1, i}})
            ASSERT_TRUE(Near(out.At(x, y), expected(x, y), 2))
                << size << " at " << x << "," << y << ": " << int(out.At(x, y).r) << " "
                << int(out.At(x, y).g) << " " << int(out.At(x, y).b);
    }
    // Each quadrant keeps its colour at its middle and at the outer corners.
    const int q = size / 4, last = size - 1;
    EXPECT_TRUE(Near(out.At(q, q), kQuadrant[0], 1));
    EXPECT_TRUE(Near(out.At(last - q, q), kQuadrant[1], 1));
    EXPECT_TRUE(Near(out.At(q, last - q), kQuadrant[2], 1));
    EXPECT_TRUE(Near(out.At(last - q, last - q), kQuadrant[3], 1));
    EXPECT_TRUE(Near(out.At(0, 0), kQuadrant[0], 1));
    EXPECT_TRUE(Near(out.At(last, 0), kQuadrant[1], 1));
    EXPECT_TRUE(Near(out.At(0, last), kQuadrant[2], 1));
    EXPECT_TRUE(Near(out.At(last, last), kQuadrant[3], 1));
}

// Down by an exact and an uneven factor, the same size, and up by an uneven factor.
INSTANTIATE_TEST_SUITE_P(Sizes, SquareFitTest, ::testing::Values(50, 64, 200, 333));

TEST(ResizeTest, ShrinkingAveragesTheAreaEachPixelCovers) {
    // One row of grey levels; each output pixel is the mean over the exact source interval it
    // covers, partly covered pixels counting by their share.
    struct Case {
        std::vector<int> in, out;
    };
    const Case cases[] = {
        {{0, 255, 0}, {85, 85}},       // [0, 1.5) and [1.5, 3)
        {{255, 0, 0}, {170, 0}},       // the first pixel whole, half of the second
        {{10, 20, 30, 40}, {15, 35}},  // an exact factor of two
        {{0, 90, 180, 255}, {131}},    // everything into one
        {{0, 0, 255, 255, 255}, {0, 204, 255}},
    };
    for (const Case& c : cases) {
        const int width = static_cast<int>(c.in.size());
        PixelImage row = PixelImage::Blank(width, 1, Color32(0, 0, 0, 255));
        for (int x = 0; x < width; ++x) row.Set(x, 0, Color32(static_cast<uint8_t>(c.in[x]), 7, 7, 255));
        const PixelImage out = ResizeRegion(row, 0, 0, width, 1, static_cast<int>(c.out.size()), 1);
        for (size_t x = 0; x < c.out.size(); ++x) {
            EXPECT_NEAR(out.At(static_cast<int>(x), 0).r, c.out[x], 1)
                << "case of " << width << ", pixel " << x;
            EXPECT_EQ(out.At(static_cast<int>(x), 0).g, 7);
        }
    }

    // A one-pixel checkerboard keeps its mean; sampling pixels would give 0 or 255 instead.
    PixelImage board = PixelImage::Blank(120, 120, Color32(0, 0, 0, 255));
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 120; ++x)
            if ((x + y) % 2) board.Set(x, y, Color32(255, 255, 255, 255));
    for (int size : {60, 45}) {
        const PixelImage out = ResizeRegion(board, 0, 0, 120, 120, size, size);
        double sum = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                ASSERT_NEAR(out.At(x, y).r, 127.5, size == 60 ? 0.5 : 12.0)
                    << size << " at " << x << "," << y;
                sum += out.At(x, y).r;
            }
        EXPECT_NEAR(sum / (size * size), 127.5, 1.0) << size;
    }
}

TEST(ResizeTest, EnlargingInterpolatesSmoothly) {
    // A ramp of 4 levels a pixel: bicubic reproduces a straight line inside the picture, where
    // copying the nearest pixel would make steps of up to 6 levels.
    PixelImage ramp = PixelImage::Blank(64, 8, Color32(0, 0, 0, 255));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 64; ++x) ramp.Set(x, y, Color32(static_cast<uint8_t>(x * 4), 100, 50, 255));
    const PixelImage out = ResizeRegion(ramp, 0, 0, 64, 8, 256, 32);
    ASSERT_EQ(out.width, 256);
    ASSERT_EQ(out.height, 32);
    for (int x = 8; x < 248; ++x) {
        const double centre = (x + 0.5) * 64.0 / 256.0 - 0.5;
        EXPECT_NEAR(out.At(x, 16).r, centre * 4, 1.0) << "x " << x;
        EXPECT_EQ(out.At(x, 16).g, 100);
        EXPECT_EQ(out.At(x, 16).b, 50);
    }
    // Near the edges the repeated border keeps values inside the ramp and in order.
    for (int x = 1; x < 256; ++x) EXPECT_GE(out.At(x, 3).r, out.At(x - 1, 3).r) << "x " << x;
}

TEST(ResizeTest, ReadsOnlyTheGivenRegion) {
    PixelImage image = PixelImage::Blank(10, 10, Color32(0, 0, 0, 255));
    for (int y = 2; y < 6; ++y)
        for (int x = 3; x < 7; ++x) image.Set(x, y, Color32(90, 90, 90, 255));
    const PixelImage out = ResizeRegion(image, 3, 2, 4, 4, 2, 2);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(out.At(i % 2, i / 2).r, 90);
}

TEST(ResizeTest, RefusesRegionsOutsideThePicture) {
    const PixelImage image = PixelImage::Blank(10, 10, Color32(0, 0, 0, 255));
    EXPECT_THROW(ResizeRegion(image, 5, 0, 6, 10, 4, 4), std::invalid_argument);
    EXPECT_THROW(ResizeRegion(image, -1, 0, 5, 5, 4, 4), std::invalid_argument);
    EXPECT_THROW(ResizeRegion(image, 0, 0, 0, 5, 4, 4), std::invalid_argument);
    EXPECT_THROW(ResizeRegion(image, 0, 0, 5, 5, 0, 4), std::invalid_argument);
    EXPECT_THROW(ResizeRegion(PixelImage{}, 0, 0, 1, 1, 1, 1), std::invalid_argument);
}

}  // namespace
}  // namespace contentgen
