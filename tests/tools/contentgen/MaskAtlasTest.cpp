#include "MaskAtlas.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "board/core/GridTemplate.h"
#include "engine/assets/ImageCodec.h"

namespace {

namespace grid = tessavel::gridtemplate;
namespace maskatlas = contentgen::maskatlas;

// Red of atlas pixel (i, j) of cell (x, y): i to the right and j down from the cell's top-left
// corner, cells counted from the bottom left.
int Red(const engine::PixelImage& atlas, int cell, int x, int y, int i, int j) {
    return atlas.At(x * cell + i, atlas.height - (y + 1) * cell + j).r;
}

TEST(MaskAtlas, TheSameDifficultyGivesTheSameBytes) {
    const grid::Difficulty& four = grid::Difficulties().front();
    ASSERT_EQ(four.id, -2);
    const maskatlas::AtlasFile first = maskatlas::Build(four);
    const maskatlas::AtlasFile second = maskatlas::Build(four);
    ASSERT_TRUE(first.png.ok()) << first.png.error;
    EXPECT_EQ(first.path, "Mask/-2.png");
    EXPECT_TRUE(first.png.bytes == second.png.bytes);
    const engine::DecodeResult decoded = engine::ImageCodec::Decode(first.png.bytes);
    ASSERT_TRUE(decoded.ok()) << decoded.error;
    EXPECT_EQ(decoded.image.width, 1032);
    EXPECT_EQ(decoded.image.height, 1032);
    EXPECT_TRUE(decoded.image.data ==
                maskatlas::Render(grid::Cells(4, 4, grid::SeedOf(-2)), 4, 4, 1032).data);
}

// Two neighbours at home leave neither gap nor overlap: across each inner edge of a 3 x 3 grid
// their coverages add up to the whole pixel. A cell of 96 pixels puts the own cell at 64, so the
// neighbour's pixel centres fall on the piece's; the band stays clear of the cells' corners.
TEST(MaskAtlas, NeighboursCoverTheirSharedEdgeExactlyOnce) {
    constexpr int kCell = 96, kOwn = 64, kMargin = 16;
    const std::vector<grid::Cell> cells = grid::Cells(3, 3, 77);
    const engine::PixelImage atlas = maskatlas::Render(cells, 3, 3, 3 * kCell);
    ASSERT_EQ(atlas.width, 3 * kCell);
    for (const grid::Cell& c : cells)
        for (int across = kOwn; across < kCell; ++across)
            for (int along = kMargin + 8; along < kMargin + kOwn - 8; ++along) {
                if (c.x + 1 < 3) {  // the right neighbour, kOwn pixels further along x
                    const int sum = Red(atlas, kCell, c.x, c.y, across, along) +
                                    Red(atlas, kCell, c.x + 1, c.y, across - kOwn, along);
                    ASSERT_NEAR(sum, 255, 3)
                        << c.x << "_" << c.y << " right, pixel " << across << ", " << along;
                }
                if (c.y + 1 < 3) {  // the neighbour above, kOwn pixels further up
                    const int sum = Red(atlas, kCell, c.x, c.y, along, kCell - 1 - across) +
                                    Red(atlas, kCell, c.x, c.y + 1, along, kCell - 1 - across + kOwn);
                    ASSERT_NEAR(sum, 255, 3) << c.x << "_" << c.y << " up, pixel " << along << ", " << across;
                }
            }
}

// A single piece: every edge is the frame. Its rim is lit on the upper and left sides and shaded
// on the lower and right ones; the middle and the outside carry no light.
TEST(MaskAtlas, LightsTheUpperLeftRimAndShadesTheLowerRight) {
    constexpr int kCell = 96;  // own cell 16..80
    const engine::PixelImage atlas = maskatlas::Render(grid::Cells(1, 1, 1), 1, 1, kCell);
    ASSERT_EQ(atlas.width, kCell);
    struct Sample {
        const char* where;
        int i, j;  // from the top left
        bool covered, lit, shaded;
    };
    const Sample samples[] = {
        {"middle", 48, 48, true, false, false},
        {"inside the top edge", 48, 17, true, true, false},
        {"inside the left edge", 17, 48, true, true, false},
        {"inside the bottom edge", 48, 78, true, false, true},
        {"inside the right edge", 78, 48, true, false, true},
        {"above the top edge", 48, 12, false, false, false},
        {"right of the right edge", 84, 48, false, false, false},
    };
    for (const Sample& s : samples) {
        const engine::Color32 p = atlas.At(s.i, s.j);
        EXPECT_EQ(p.r > 125, s.covered) << s.where << ": red " << int(p.r);
        EXPECT_EQ(p.g > 20, s.lit) << s.where << ": green " << int(p.g);
        EXPECT_EQ(p.b > 20, s.shaded) << s.where << ": blue " << int(p.b);
        EXPECT_EQ(p.g == 0 && p.b == 0, !s.lit && !s.shaded) << s.where;
    }
}

TEST(MaskAtlas, RefusesGridsItCannotDraw) {
    struct Bad {
        const char* name;
        std::vector<grid::Cell> cells;
        int columns, rows, side;
    };
    const Bad cases[] = {
        {"cells that do not cover the grid", grid::Cells(2, 2, 1), 3, 2, 96},
        {"a cell outside the grid", {{5, 0}}, 1, 1, 96},
        {"no columns", {}, 0, 1, 96},
        {"a side smaller than the grid", grid::Cells(4, 4, 1), 4, 4, 3},
    };
    for (const Bad& c : cases)
        EXPECT_TRUE(maskatlas::Render(c.cells, c.columns, c.rows, c.side).empty()) << c.name;
    EXPECT_FALSE(maskatlas::Build({99, "Unknown", 4, 1, 1}).png.ok());
    EXPECT_EQ(maskatlas::AtlasSide(99), 0);
}

}  // namespace
