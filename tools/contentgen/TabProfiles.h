#pragma once
// The outlines of grid pieces: the straight edge, the two tab shapes (each a chain of cubic Bézier
// curves) and their holes, and the coverage they give a piece on each of its four sides. The unit
// arrays of shader mode are drawn from here; anything else that draws grid-piece masks should
// call it too, so that every outline matches.
//
// Geometry is in cell units: the piece's cell is [0, 1] x [0, 1], x to the right, y up. A tab
// bulges at most a quarter cell beyond its edge; a hole cuts as deep inward. Hole -t is tab t
// seen from the facing side, so two neighbours' coverages across their shared edge sum to one.
#include <cstdint>
#include <vector>

#include "engine/assets/TextureFormat.h"

namespace contentgen::tabs {

enum class Side {
    Up = 0,
    Down = 1,
    Left = 2,
    Right = 3
};  // towards row + 1, row - 1, column - 1, column + 1

// Edge types as templates store them: 0 straight, 1 and 2 the tabs, -1 and -2 their holes.
constexpr int kTypes[5] = {0, 1, 2, -1, -2};
// The slice offset of an edge type (0, 1, 2, -1 -> 3, -2 -> 4); -1 for a type that does not exist.
int TypeOffset(int type);

// How much of the point (x, y), in cell units, lies on the piece's side of its `side` edge with
// edge type `type`, from 0 to 1. `pixel` is an output pixel's size in cell units: the boundary
// is anti-aliased over one pixel. An unknown type draws as straight.
float SideCoverage(Side side, int type, double x, double y, double pixel);

// One side's coverage over a quad of width x height pixels, rows from the top, that spans the
// cell with a margin of `margin` cells on every side (the unit arrays use 0.25: a 1.5-cell quad).
// Values 0..255, sampled at pixel centres.
std::vector<uint8_t> RenderSideMask(Side side, int type, int width, int height, double margin);

// A unit array: 20 slices of size x size (1.5-cell quads), stacked from the top; slice
// 5 * side + TypeOffset(type). White, the coverage in alpha.
engine::PixelImage RenderUnitArray(int size);

}  // namespace contentgen::tabs
