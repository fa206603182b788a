#pragma once
// Generated grid piece templates: for a grid of any size, every cell with its neighbours and edge
// shapes, as the loader reads "Config/Mask/<id>". A frame edge is straight (0); each inner edge is
// a tab (1 or 2) on one side and the matching hole (-1 or -2) on the facing side, drawn from a
// generator seeded by the caller, so the same seed always gives the same bytes. Standard library
// only: the content generator, the tests and the benchmarks share it.
#include <cstdint>
#include <string>
#include <vector>

namespace tessavel::gridtemplate {

struct Cell {
    int x = 0, y = 0;
    // Edge shapes.
    int up = 0, down = 0, right = 0, left = 0;
};

// Cells row by row from the bottom (y = 0), left to right.
std::vector<Cell> Cells(int columns, int rows, std::uint64_t seed);
// The template file: one member per home cell "x_y", neighbours as "x_y" or "-1_-1".
std::string Json(int columns, int rows, std::uint64_t seed);

// The grid difficulties the game ships, with their square grids and area layouts.
struct Difficulty {
    int id;
    const char* name;
    int size;  // columns = rows
    int areaRow, areaColumn;
};
const std::vector<Difficulty>& Difficulties();
// The seed of a shipped difficulty's template.
std::uint64_t SeedOf(int difficultyId);

}  // namespace tessavel::gridtemplate
