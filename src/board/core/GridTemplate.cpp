/*
 * Generates the cut of a rectangular grid from a seed and writes it as JSON. Cells draws one
 * signed tab type for each edge between two cells and stores it on both sides with opposite signs;
 * Json runs Cells and adds the names of each cell's neighbours. The same size and seed give the
 * same text, which holds only while the order of the draws stays as it is.
 */
#include "board/core/GridTemplate.h"

namespace tessavel::gridtemplate {

namespace {
// splitmix64: fixed arithmetic, so every platform and run draws the same shapes.
struct Draw {
    std::uint64_t state;
    std::uint64_t Next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // A tab of shape 1 or 2, pointing either way.
    int Edge() {
        // Bit 0 picks the shape and bit 1 the sign: a value ending in binary 01 gives -2, one
        // ending in 10 gives 1.
        const std::uint64_t r = Next();
        const int shape = (r & 1u) ? 2 : 1;
        return (r & 2u) ? shape : -shape;
    }
};

std::string CellText(int x, int y) {
    return std::to_string(x) + "_" + std::to_string(y);
}
std::string Neighbour(int x, int y, int columns, int rows) {
    if (x < 0 || y < 0 || x >= columns || y >= rows) return "-1_-1";
    return CellText(x, y);
}
}  // namespace

std::vector<Cell> Cells(int columns, int rows, std::uint64_t seed) {
    std::vector<Cell> cells;
    if (columns <= 0 || rows <= 0) return cells;
    cells.resize(static_cast<size_t>(columns) * static_cast<size_t>(rows));
    // Rows lie one after another from y = 0: with 6 columns, cell (2, 1) is at index 8.
    auto at = [&](int x, int y) -> Cell& { return cells[static_cast<size_t>(y) * columns + x]; };
    Draw draw{seed};
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x) {
            Cell& c = at(x, y);
            c.x = x;
            c.y = y;
            // The right edge is drawn before the upper one, and a cell's left and down types were
            // set by earlier cells. Sides on the frame draw nothing, so a 2 x 2 grid makes 4
            // draws.
            if (x + 1 < columns) {
                const int t = draw.Edge();
                c.right = t;
                at(x + 1, y).left = -t;
            }
            if (y + 1 < rows) {
                const int t = draw.Edge();
                c.up = t;
                at(x, y + 1).down = -t;
            }
        }
    return cells;
}

std::string Json(int columns, int rows, std::uint64_t seed) {
    std::string out = "{";
    bool first = true;
    for (const Cell& c : Cells(columns, rows, seed)) {
        // The separator goes before each entry, so no comma trails the last one; an empty grid
        // leaves just the braces.
        out += first ? "\n" : ",\n";
        first = false;
        out += " \"" + CellText(c.x, c.y) + "\": {\"Pos\": \"" + CellText(c.x, c.y) + "\", \"LeftPos\": \"" +
               Neighbour(c.x - 1, c.y, columns, rows) + "\", \"RightPos\": \"" +
               Neighbour(c.x + 1, c.y, columns, rows) + "\", \"UpPos\": \"" +
               Neighbour(c.x, c.y + 1, columns, rows) + "\", \"DownPos\": \"" +
               Neighbour(c.x, c.y - 1, columns, rows) + "\", \"UpType\": " + std::to_string(c.up) +
               ", \"DownType\": " + std::to_string(c.down) + ", \"RightType\": " + std::to_string(c.right) +
               ", \"LeftType\": " + std::to_string(c.left) + "}";
    }
    out += "\n}\n";
    return out;
}

const std::vector<Difficulty>& Difficulties() {
    // The leading number doesn't follow the grid size: Twelve has 6 and comes after TwentyFive
    // with 5.
    static const std::vector<Difficulty> list = {
        {-2, "Four", 4, 1, 1},       {0, "Six", 6, 1, 1},      {1, "Eight", 8, 1, 1},
        {2, "Ten", 10, 1, 2},        {3, "Fifteen", 15, 2, 2}, {4, "Twenty", 20, 2, 3},
        {5, "TwentyFive", 25, 3, 3}, {6, "Twelve", 12, 2, 2},
    };
    return list;
}

std::uint64_t SeedOf(int difficultyId) {
    // The id is widened before 16 is added, so the sum can't overflow, and different ids give
    // different seeds: -2 adds 14, 6 adds 22.
    return 0x7E55A0E1ull * 1000003ull +
           static_cast<std::uint64_t>(static_cast<std::int64_t>(difficultyId) + 16);
}

}  // namespace tessavel::gridtemplate
