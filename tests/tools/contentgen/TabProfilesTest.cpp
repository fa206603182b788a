#include "TabProfiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using contentgen::tabs::RenderSideMask;
using contentgen::tabs::RenderUnitArray;
using contentgen::tabs::Side;
using contentgen::tabs::SideCoverage;

// Each side with the side that faces it across a shared edge, and the offset from a point in the
// first piece's cell to the same point in its neighbour's cell.
struct Facing {
    Side side, other;
    double dx, dy;
} const kFacings[] = {
    {Side::Up, Side::Down, 0, -1},
    {Side::Down, Side::Up, 0, 1},
    {Side::Right, Side::Left, -1, 0},
    {Side::Left, Side::Right, 1, 0},
};

// Across every shared edge, for every shape: the piece's coverage and its neighbour's (which has
// the opposite type on the facing side) sum to one, so neighbours at home neither leave a gap
// nor overlap.
TEST(TabProfiles, NeighboursCoveragesSumToOneAcrossTheSharedEdge) {
    const double pixel = 1.5 / 192;
    for (const Facing& f : kFacings)
        for (int type : contentgen::tabs::kTypes) {
            double worst = 0;
            // The band either side of the edge that a tab or a hole can reach.
            for (int i = 0; i <= 120; ++i)
                for (int j = 0; j <= 60; ++j) {
                    double along = -0.25 + 1.5 * i / 120.0, across = -0.3 + 0.6 * j / 60.0;
                    double x, y;
                    switch (f.side) {
                        case Side::Up:
                            x = along, y = 1 + across;
                            break;
                        case Side::Down:
                            x = along, y = across;
                            break;
                        case Side::Left:
                            x = across, y = along;
                            break;
                        default:
                            x = 1 + across, y = along;
                    }
                    double sum = SideCoverage(f.side, type, x, y, pixel) +
                                 SideCoverage(f.other, -type, x + f.dx, y + f.dy, pixel);
                    worst = std::max(worst, std::abs(sum - 1.0));
                }
            EXPECT_LT(worst, 1e-5) << "side " << int(f.side) << " type " << type;
        }
}

// The same in the drawn slices: a quad of 96 pixels puts a cell at 64 pixels, so the neighbour's
// pixel centres fall on the piece's.
TEST(TabProfiles, DrawnMasksOfNeighboursSumToOne) {
    const int size = 96, cell = 64;
    for (const Facing& f : kFacings)
        for (int type : contentgen::tabs::kTypes) {
            std::vector<uint8_t> mine = RenderSideMask(f.side, type, size, size, 0.25);
            std::vector<uint8_t> theirs = RenderSideMask(f.other, -type, size, size, 0.25);
            int worst = 0;
            int dx = int(f.dx) * cell, dyDown = -int(f.dy) * cell;  // rows run down
            for (int r = 0; r < size; ++r)
                for (int c = 0; c < size; ++c) {
                    int r2 = r + dyDown, c2 = c + dx;
                    if (r2 < 0 || r2 >= size || c2 < 0 || c2 >= size) continue;
                    int sum = mine[size_t(r) * size + c] + theirs[size_t(r2) * size + c2];
                    worst = std::max(worst, std::abs(sum - 255));
                }
            EXPECT_LE(worst, 1) << "side " << int(f.side) << " type " << type;
        }
}

TEST(TabProfiles, TabsBulgeWithinTheQuadAndHolesCutAsDeep) {
    const double pixel = 1.0 / 1000;
    for (int tab : {1, 2}) {
        // The knob reaches beyond the edge, but stops short of the quad's border.
        double reach = 0;
        for (double n = 0; n <= 0.3; n += 0.001)
            if (SideCoverage(Side::Up, tab, 0.5, 1 + n, pixel) > 0.5) reach = n;
        EXPECT_GT(reach, 0.15) << tab;
        EXPECT_LE(reach, 0.25) << tab;
        // Its hole goes as deep inward.
        double depth = 0;
        for (double n = 0; n <= 0.3; n += 0.001)
            if (SideCoverage(Side::Up, -tab, 0.5, 1 - n, pixel) < 0.5) depth = n;
        EXPECT_NEAR(depth, reach, 0.002) << tab;
        // Along the edge away from the knob, and at the corners, it is the straight edge.
        for (double x : {-0.2, 0.1, 0.9, 1.2}) {
            EXPECT_FLOAT_EQ(SideCoverage(Side::Up, tab, x, 0.98, pixel), 1.0f) << tab << " " << x;
            EXPECT_FLOAT_EQ(SideCoverage(Side::Up, tab, x, 1.02, pixel), 0.0f) << tab << " " << x;
        }
    }
    // The straight edge is the cell's edge on every side.
    EXPECT_FLOAT_EQ(SideCoverage(Side::Up, 0, 0.5, 1.01, pixel), 0.0f);
    EXPECT_FLOAT_EQ(SideCoverage(Side::Down, 0, 0.5, -0.01, pixel), 0.0f);
    EXPECT_FLOAT_EQ(SideCoverage(Side::Left, 0, -0.01, 0.5, pixel), 0.0f);
    EXPECT_FLOAT_EQ(SideCoverage(Side::Right, 0, 1.01, 0.5, pixel), 0.0f);
    EXPECT_FLOAT_EQ(SideCoverage(Side::Right, 0, 0.99, 0.5, pixel), 1.0f);
    // A tab reaches out of its own side: the left tab covers left of the cell.
    EXPECT_FLOAT_EQ(SideCoverage(Side::Left, 1, -0.15, 0.5, pixel), 1.0f);
    EXPECT_FLOAT_EQ(SideCoverage(Side::Right, -2, 0.85, 0.5, pixel), 0.0f);
}

TEST(TabProfiles, TheTwoTabShapesDiffer) {
    std::vector<uint8_t> one = RenderSideMask(Side::Up, 1, 96, 96, 0.25);
    std::vector<uint8_t> two = RenderSideMask(Side::Up, 2, 96, 96, 0.25);
    int differing = 0;
    for (size_t i = 0; i < one.size(); ++i) differing += std::abs(one[i] - two[i]) > 128;
    EXPECT_GT(differing, 20);
}

TEST(TabProfiles, TheUnitArrayStacksTheSlicesInSideAndTypeOrder) {
    const int size = 48;
    engine::PixelImage strip = RenderUnitArray(size);
    ASSERT_EQ(strip.width, size);
    ASSERT_EQ(strip.height, size * 20);
    const int types[] = {0, 1, 2, -1, -2};
    for (int side = 0; side < 4; ++side)
        for (int k = 0; k < 5; ++k) {
            std::vector<uint8_t> mask = RenderSideMask(static_cast<Side>(side), types[k], size, size, 0.25);
            const uint8_t* slice = strip.data.data() + size_t(5 * side + k) * size * size * 4;
            for (size_t p = 0; p < mask.size(); ++p) {
                ASSERT_EQ(slice[p * 4 + 3], mask[p]) << "side " << side << " type " << types[k];
                ASSERT_EQ(slice[p * 4], 255);
            }
        }
    // Slice 0, the up side's straight edge, is opaque below the edge a sixth from the top, clear above.
    auto alpha = [&](int slice, int x, int row) {
        return strip.data[(size_t(slice * size + row) * size + x) * 4 + 3];
    };
    EXPECT_EQ(alpha(0, size / 2, size / 6 - 2), 0);
    EXPECT_EQ(alpha(0, size / 2, size / 6 + 2), 255);
    // Slice 10, the left side's straight edge, is clear left of its edge.
    EXPECT_EQ(alpha(10, size / 6 - 2, size / 2), 0);
    EXPECT_EQ(alpha(10, size / 6 + 2, size / 2), 255);
}

}  // namespace
