/*
 * Answers where a tile's slot sits by scaling fixed fractions with the picture size of the tile's
 * template. The corners are written as text, one list per template of a layout, and the build
 * parses them into one flat array per shape, in row order. A lookup picks the shape's table, walks
 * its rows while adding up their slot counts to find where the wanted row's corners begin, then
 * multiplies the fraction by the width or height from the caller's data row. The listing functions
 * at the end read the same rows. All of it is constant data, so the calls need no set-up and no
 * particular order.
 */
#include "gamedata/board/tables/TukuaiSlots.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace tessavel {
namespace {

// One template of one layout: its slot corners, slot 0 first, as "(x, y) (x, y) ...", x in units
// of the template's width and y in units of its height. Numbers are integers, fractions "-1/3" or
// mixed numbers "-1 1/3".
struct LayoutRow {
    // The first three fields together are the key of a row. They are compared with the data row's
    // ID and LayoutType and with the template number the caller asks for, and RowsOrdered makes
    // sure that no key occurs twice.
    int id;
    int layoutType;
    int templateIndex;
    // Must equal the number of corners in the text below. It is also the distance from this row's
    // first corner to the next row's in the flat array, so a wrong count would shift the rows
    // after it; ReadCorners refuses to build in that case.
    int slots;
    // The position in the text is the slot index, so reordering the pairs renumbers the slots.
    const char* corners;
};

// Square layouts: one template, units of the tile's side.
constexpr LayoutRow kSquareRows[] = {
    {0, 0, 0, 4, "(-1, -1/2) (-1/2, 0) (0, -1/2) (-1/2, -1)"},
    {0, 1, 0, 4, "(-1, -1) (-1, 0) (0, 0) (0, -1)"},
    {1, 0, 0, 5, "(-1 1/2, -1/2) (-1/2, 1/2) (1/2, -1/2) (-1/2, -1 1/2) (-1/2, -1/2)"},
    {1, 1, 0, 5, "(-1, 0) (0, 0) (0, -1) (-1, -1) (-1/2, -1/2)"},
    {2, 0, 0, 6, "(-1, 1/2) (0, 1/2) (-1, -1/2) (0, -1/2) (-1, -1 1/2) (0, -1 1/2)"},
    {2, 1, 0, 6, "(-1 1/2, 0) (-1/2, 0) (1/2, 0) (-1 1/2, -1) (-1/2, -1) (1/2, -1)"},
    {3, 0, 0, 7,
     "(-1 1/2, 1/2) (-1/2, 1/2) (-1 1/2, -1/2) (-1/2, -1/2) (1/2, -1/2) (-1/2, -1 1/2) "
     "(1/2, -1 1/2)"},
    {4, 0, 0, 8,
     "(-1 1/2, -1/4) (-1, 1/4) (-1/2, -1/4) (0, 1/4) (1/2, -1/4) (-1, -3/4) (0, -3/4) "
     "(-1/2, -1 1/4)"},
    {4, 1, 0, 8, "(-2, 0) (-1, 1) (-1, 0) (0, 0) (-1, -1) (0, -1) (1, -1) (0, -2)"},
    {4, 2, 0, 8,
     "(-1 1/2, -3/4) (-1, -1/4) (-1, -1 1/4) (-1/2, 1/4) (-1/2, -3/4) (0, -1/4) (0, -1 1/4) "
     "(1/2, -3/4)"},
    {5, 0, 0, 9,
     "(-1 1/2, -1/2) (-1, 0) (-1, -1) (-1/2, 1/2) (-1/2, -1/2) (0, 0) (0, -1) (1/2, -1/2) "
     "(-1/2, -1 1/2)"},
    {5, 1, 0, 9,
     "(-1 1/2, 1/2) (-1/2, 1/2) (1/2, 1/2) (-1 1/2, -1/2) (-1/2, -1/2) (1/2, -1/2) "
     "(-1 1/2, -1 1/2) (-1/2, -1 1/2) (1/2, -1 1/2)"},
    {6, 0, 0, 10,
     "(-1 1/2, 1) (-1/2, 1) (-1 1/2, 0) (-1/2, 0) (1/2, 0) (-1 1/2, -1) (-1/2, -1) "
     "(1/2, -1) (-1/2, -2) (1/2, -2)"},
    {6, 1, 0, 10,
     "(-2, 1/2) (-1, 1/2) (0, 1/2) (1, 1/2) (-2, -1/2) (1, -1/2) (-2, -1 1/2) (-1, -1 1/2) "
     "(0, -1 1/2) (1, -1 1/2)"},
    {7, 0, 0, 12,
     "(-1, 1) (0, 1) (-2, 0) (-1, 0) (0, 0) (1, 0) (-2, -1) (-1, -1) (0, -1) (1, -1) "
     "(-1, -2) (0, -2)"},
    {7, 1, 0, 12,
     "(-1, 1/2) (0, 1/2) (-1 1/2, 0) (-1/2, 0) (1/2, 0) (-1, -1/2) (0, -1/2) (-1 1/2, -1) "
     "(-1/2, -1) (1/2, -1) (-1, -1 1/2) (0, -1 1/2)"},
    {7, 2, 0, 12,
     "(-2, 1) (-1, 1) (0, 1) (1, 1) (-1, 0) (0, 0) (-1, -1) (0, -1) (-2, -2) (-1, -2) "
     "(0, -2) (1, -2)"},
    {8, 0, 0, 13,
     "(-1 1/2, 1/2) (-1/2, 1/2) (1/2, 1/2) (-1, 0) (0, 0) (-1 1/2, -1/2) (-1/2, -1/2) "
     "(1/2, -1/2) (-1, -1) (0, -1) (-1 1/2, -1 1/2) (-1/2, -1 1/2) (1/2, -1 1/2)"},
    {9, 0, 0, 14,
     "(-2, 1) (-1, 1) (0, 1) (-2, 0) (-1, 0) (0, 0) (1, 0) (-2, -1) (-1, -1) (0, -1) "
     "(1, -1) (-1, -2) (0, -2) (1, -2)"},
    {10, 0, 0, 16,
     "(-2, 1) (-1, 1) (0, 1) (1, 1) (-2, 0) (-1, 0) (0, 0) (1, 0) (-2, -1) (-1, -1) "
     "(0, -1) (1, -1) (-2, -2) (-1, -2) (0, -2) (1, -2)"},
};

// Rectangle layouts: one or two templates, each in units of its own width and height.
constexpr LayoutRow kRectangleRows[] = {
    {0, 0, 0, 8,
     "(-1, 0) (-1 1/3, 1/3) (0, 1/3) (1/3, 0) (-1 1/3, -1) (-1, -1 1/3) (0, -1) "
     "(1/3, -1 1/3)"},
    {0, 0, 1, 2, "(-2/3, -2/3) (-1/3, -1/3)"},
    {1, 0, 0, 11,
     "(-1, 1/2) (0, 1/2) (-1 1/2, 1 1/2) (-1/2, 1 1/2) (1/2, 1 1/2) (-1/2, -1/2) "
     "(-1, -1 1/2) (0, -1 1/2) (-1 1/2, -2 1/2) (-1/2, -2 1/2) (1/2, -2 1/2)"},
    {2, 0, 0, 6, "(-3/4, 1 1/2) (1/4, 1 1/2) (-3/4, 1/2) (-1/4, -1 1/2) (-1 1/4, -2 1/2) (-1/4, -2 1/2)"},
    {2, 0, 1, 6, "(-2 1/2, 1/4) (-2 1/2, -3/4) (-1 1/2, -3/4) (1/2, -1/4) (1 1/2, -1/4) (1 1/2, -1 1/4)"},
    {2, 1, 0, 12,
     "(-2 1/2, 0) (-2 1/2, -1) (-1 1/2, 1/2) (-1 1/2, -1/2) (-1 1/2, -1 1/2) (-1/2, 0) "
     "(-1/2, -1) (1/2, 1/2) (1/2, -1/2) (1/2, -1 1/2) (1 1/2, 0) (1 1/2, -1)"},
    {2, 2, 0, 6, "(-1 1/2, 1) (-1 1/2, 0) (0, 0) (-1, -1) (1/2, -1) (1/2, -2)"},
    {2, 2, 1, 6, "(-1, 0) (0, 1/2) (1, 1/2) (-2, -1 1/2) (-1, -1 1/2) (0, -1)"},
    {2, 3, 0, 6, "(-1 1/2, 2) (-1 1/2, 1) (1/2, 0) (-1/2, -1) (1/2, -1) (-1/2, -2)"},
    {2, 3, 1, 6, "(-3, -1/2) (-2, -1/2) (-1, 0) (0, 0) (1, -1 1/2) (2, -1 1/2)"},
    {3, 0, 0, 13,
     "(-2 1/2, 1/2) (-2 1/2, -1/2) (-2 1/2, -1 1/2) (-1 1/2, 0) (-1 1/2, -1) (-1/2, 1/2) "
     "(-1/2, -1/2) (-1/2, -1 1/2) (1/2, 0) (1/2, -1) (1 1/2, 1/2) (1 1/2, -1/2) "
     "(1 1/2, -1 1/2)"},
    {3, 1, 0, 8,
     "(-1 1/2, 1/6) (-1 1/6, -1/6) (-1/6, 1/6) (1/6, -1/6) (-1 1/6, -5/6) (-5/6, -1 1/6) "
     "(-1/6, -1 1/6) (1/6, -1 1/2)"},
    {3, 1, 1, 5, "(-5/6, 1/2) (1/2, 1/2) (-1/2, -1/2) (-1 1/2, -1 1/2) (1/2, -5/6)"},
    {3, 2, 0, 6, "(1/4, 2) (1/4, 1) (-1 1/4, 0) (-1 1/4, -1) (-1/4, -2) (-1/4, -3)"},
    {3, 2, 1, 7,
     "(-1 1/2, 1/2) (-1/2, 1/2) (-1/2, -1/2) (1/2, -1/2) (1 1/2, -1/2) (-2 1/2, -1 1/2) "
     "(-1 1/2, -1 1/2)"},
    {3, 3, 0, 13,
     "(-1 1/2, 1/2) (-5/6, 1/2) (-1/6, 1/2) (-1 1/2, -1/6) (-5/6, -1/6) (1/2, -1/6) "
     "(-1 1/2, -5/6) (-1/2, -1/2) (-1/6, -5/6) (1/2, -5/6) (-5/6, -1 1/2) (-1/6, -1 1/2) "
     "(1/2, -1 1/2)"},
    {4, 0, 0, 6, "(-1, 2) (0, 2) (-1/2, 1) (-1/2, -2) (-1, -3) (0, -3)"},
    {4, 0, 1, 8, "(-3, 0) (-2, 0) (1, 0) (2, 0) (-3, -1) (-2, -1) (1, -1) (2, -1)"},
    {4, 1, 0, 6, "(-1, 2) (0, 2) (-1/2, 1) (-1/2, -2) (-1, -3) (0, -3)"},
    {4, 1, 1, 8, "(-3, -1/2) (-2, 0) (1, 0) (2, 1/2) (-3, -1 1/2) (-2, -1) (1, -1) (2, -1/2)"},
    {5, 0, 0, 4, "(-1 1/4, 2) (1/4, 2) (-1 1/4, -3) (1/4, -3)"},
    {5, 0, 1, 11,
     "(-2 1/2, 0) (-1 1/2, 0) (-1/2, 1/2) (1/2, 0) (1 1/2, 0) (-1/2, -1/2) (-2 1/2, -1) "
     "(-1 1/2, -1) (1/2, -1) (1 1/2, -1) (-1/2, -1 1/2)"},
    {6, 0, 0, 6, "(-1, 2) (0, 2) (-1/2, 1) (-1/2, -2) (-1, -3) (0, -3)"},
    {6, 0, 1, 10,
     "(-3, 1/2) (-3, -1/2) (-3, -1 1/2) (-2, 0) (-2, -1) (1, 0) (1, -1) (2, 1/2) (2, -1/2) "
     "(2, -1 1/2)"},
    {7, 0, 0, 6, "(-1, 2) (0, 2) (-1/2, 1) (-1/2, -2) (-1, -3) (0, -3)"},
    {7, 0, 1, 12,
     "(-3, 1/2) (-3, -1/2) (-3, -1 1/2) (-2, 0) (-2, -1) (-1, -1/2) (0, -1/2) (1, 0) "
     "(1, -1) (2, 1/2) (2, -1/2) (2, -1 1/2)"},
};

// Triangle layouts: always two templates, each in units of its own width and height.
constexpr LayoutRow kTriangleRows[] = {
    {0, 0, 0, 6, "(-1, 1/2) (-1, -1/2) (-1, -1 1/2) (0, 0) (0, -1) (1, -1/2)"},
    {0, 0, 1, 6, "(-2, -1/2) (-1, 0) (-1, -1) (0, 1/2) (0, -1/2) (0, -1 1/2)"},
    {1, 0, 0, 6, "(-1 1/2, 1/2) (-1/2, 1/2) (1/2, 1/2) (-1, -1/2) (0, -1/2) (-1/2, -1 1/2)"},
    {1, 0, 1, 7, "(-1, 1/2) (0, 1/2) (-1 1/2, -1/2) (-1/2, -1/2) (1/2, -1/2) (-1, -1 1/2) (0, -1 1/2)"},
    {2, 0, 0, 7, "(-2, -1/4) (-1, 1/4) (-1, -3/4) (0, -1/4) (0, -1 1/4) (1, 1/4) (1, -3/4)"},
    {2, 0, 1, 7, "(-2, 1/4) (-2, -3/4) (-1, -1/4) (-1, -1 1/4) (0, 1/4) (0, -3/4) (1, -1/4)"},
    {3, 0, 0, 7, "(-1 1/2, 1) (1/2, 1) (-1, 0) (0, 0) (-1/2, -1) (-1, -2) (0, -2)"},
    {3, 0, 1, 8, "(-1 1/2, 0) (-1/2, 0) (1/2, 0) (-1, -1) (0, -1) (-1 1/2, -2) (-1/2, -2) (1/2, -2)"},
    {4, 0, 0, 8, "(-2, 1/2) (-2, -1/2) (-2, -1 1/2) (-1, 0) (-1, -1) (0, -1/2) (1, 0) (1, -1)"},
    {4, 0, 1, 8, "(-2, 0) (-2, -1) (-1, -1/2) (0, 0) (0, -1) (1, 1/2) (1, -1/2) (1, -1 1/2)"},
    {4, 1, 0, 8, "(-1/2, 1) (-1, 0) (0, 0) (-1 1/2, -1) (-1/2, -1) (1/2, -1) (-1, -2) (0, -2)"},
    {4, 1, 1, 8, "(-1, 1) (0, 1) (-1/2, 0) (-1, -1) (0, -1) (-1 1/2, -2) (-1/2, -2) (1/2, -2)"},
    {4, 2, 0, 8, "(-1 1/2, 1) (-1/2, 1) (1/2, 1) (-1, 0) (0, 0) (-1 1/2, -1) (-1/2, -1) (1/2, -1)"},
    {4, 2, 1, 8, "(-1 1/2, 0) (-1/2, 0) (1/2, 0) (-1, -1) (0, -1) (-1 1/2, -2) (-1/2, -2) (1/2, -2)"},
    {5, 0, 0, 10,
     "(-1 1/2, 1/2) (-1/2, 1/2) (1/2, 1/2) (-2, -1/2) (-1, -1/2) (0, -1/2) (1, -1/2) "
     "(-1 1/2, -1 1/2) (-1/2, -1 1/2) (1/2, -1 1/2)"},
    {5, 0, 1, 7,
     "(-1 1/2, -1/2) (-1/2, -1/2) (1/2, -1/2) (-2, -1 1/2) (-1, -1 1/2) (0, -1 1/2) "
     "(1, -1 1/2)"},
    {6, 0, 0, 8, "(-2, 1) (-1, 1) (0, 1) (1, 1) (-1 1/2, 0) (-1/2, 0) (1/2, 0) (-1/2, -1)"},
    {6, 0, 1, 10,
     "(-1 1/2, 1) (-1/2, 1) (1/2, 1) (-2, 0) (-1, 0) (0, 0) (1, 0) (-1, -1) (0, -1) "
     "(-1/2, -2)"},
    {6, 1, 0, 9,
     "(-1/4, 1) (3/4, 1) (-1 3/4, 0) (-3/4, 0) (1/4, 0) (-1 1/4, -1) (-1/4, -1) (3/4, -1) "
     "(1/4, -2)"},
    {6, 1, 1, 9,
     "(1/4, 1) (-1 1/4, 0) (-1/4, 0) (3/4, 0) (-1 3/4, -1) (-3/4, -1) (1/4, -1) (-1/4, -2) "
     "(3/4, -2)"},
    {6, 2, 0, 9,
     "(-1 3/4, 1/2) (-3/4, 1/2) (1/4, 1/2) (-1 1/4, -1/2) (-1/4, -1/2) (3/4, -1/2) "
     "(-1 3/4, -1 1/2) (-3/4, -1 1/2) (1/4, -1 1/2)"},
    {6, 2, 1, 9,
     "(-1 1/4, 1/2) (-1/4, 1/2) (3/4, 1/2) (-1 3/4, -1/2) (-3/4, -1/2) (1/4, -1/2) "
     "(-1 1/4, -1 1/2) (-1/4, -1 1/2) (3/4, -1 1/2)"},
    {7, 0, 0, 11,
     "(-1 1/2, 1) (1/2, 1) (-2, 0) (-1, 0) (0, 0) (1, 0) (-1 1/2, -1) (-1/2, -1) (1/2, -1) "
     "(-1, -2) (0, -2)"},
    {7, 0, 1, 8, "(-1 1/2, 0) (-1/2, 0) (1/2, 0) (-2, -1) (-1, -1) (0, -1) (1, -1) (-1/2, -2)"},
    {8, 0, 0, 10,
     "(-2, 1) (-1, 1) (0, 1) (1, 1) (-1/2, 0) (-1, -1) (0, -1) (-1 1/2, -2) (-1/2, -2) "
     "(1/2, -2)"},
    {8, 0, 1, 10,
     "(-1 1/2, 1) (-1/2, 1) (1/2, 1) (-2, 0) (-1, 0) (0, 0) (1, 0) (-1/2, -1) (-1, -2) "
     "(0, -2)"},
    {8, 1, 0, 10,
     "(-2, 3/4) (-2, -1/4) (-1, 1/4) (-1, -3/4) (-1, -1 3/4) (0, -1/4) (0, -1 1/4) (1, 1/4) "
     "(1, -3/4) (1, -1 3/4)"},
    {8, 1, 1, 10,
     "(-2, 1/4) (-2, -3/4) (-2, -1 3/4) (-1, -1/4) (-1, -1 1/4) (0, 1/4) (0, -3/4) "
     "(0, -1 3/4) (1, 3/4) (1, -1/4)"},
    {8, 2, 0, 10,
     "(-3/4, 1) (1/4, 1) (-1 1/4, 0) (-1/4, 0) (3/4, 0) (-1 3/4, -1) (-3/4, -1) (1/4, -1) "
     "(-1 1/4, -2) (-1/4, -2)"},
    {8, 2, 1, 10,
     "(-1 1/4, 1) (-1/4, 1) (-1 3/4, 0) (-3/4, 0) (1/4, 0) (-1 1/4, -1) (-1/4, -1) "
     "(3/4, -1) (-3/4, -2) (1/4, -2)"},
    {8, 3, 0, 10,
     "(-2, 1/4) (-2, -3/4) (-2, -1 3/4) (-1, 3/4) (-1, -1 1/4) (0, -3/4) (0, -1 3/4) "
     "(1, 3/4) (1, -1/4) (1, -1 1/4)"},
    {8, 3, 1, 10,
     "(-2, 3/4) (-2, -1/4) (-2, -1 1/4) (-1, -3/4) (-1, -1 3/4) (0, 3/4) (0, -1 1/4) "
     "(1, 1/4) (1, -3/4) (1, -1 3/4)"},
    {9, 0, 0, 11,
     "(-2, 1) (-1, 1) (0, 1) (1, 1) (-1 1/2, 0) (1/2, 0) (-1, -1) (0, -1) (-1 1/2, -2) "
     "(-1/2, -2) (1/2, -2)"},
    {9, 0, 1, 10,
     "(-1 1/2, 1) (-1/2, 1) (1/2, 1) (-2, 0) (1, 0) (-1 1/2, -1) (-1/2, -1) (1/2, -1) "
     "(-1, -2) (0, -2)"},
    {10, 0, 0, 12,
     "(-1, 1) (0, 1) (-1 1/2, 0) (-1/2, 0) (1/2, 0) (-2, -1) (-1, -1) (0, -1) (1, -1) "
     "(-1 1/2, -2) (-1/2, -2) (1/2, -2)"},
    {10, 0, 1, 10,
     "(-1/2, 1) (-1, 0) (0, 0) (-1 1/2, -1) (-1/2, -1) (1/2, -1) (-2, -2) (-1, -2) (0, -2) "
     "(1, -2)"},
    {10, 1, 0, 11,
     "(-2, 1) (-1, 1) (0, 1) (1, 1) (-1 1/2, 0) (-1/2, 0) (1/2, 0) (-2, -1) (-1, -1) "
     "(0, -1) (1, -1)"},
    {10, 1, 1, 11,
     "(-2, 0) (-1, 0) (0, 0) (1, 0) (-1 1/2, -1) (-1/2, -1) (1/2, -1) (-2, -2) (-1, -2) "
     "(0, -2) (1, -2)"},
    {10, 2, 0, 11,
     "(-2, 1/4) (-2, -3/4) (-1, 3/4) (-1, -1/4) (-1, -1 1/4) (0, 1/4) (0, -3/4) "
     "(0, -1 3/4) (1, 3/4) (1, -1/4) (1, -1 1/4)"},
    {10, 2, 1, 11,
     "(-2, 3/4) (-2, -1/4) (-2, -1 1/4) (-1, 1/4) (-1, -3/4) (-1, -1 3/4) (0, 3/4) "
     "(0, -1/4) (0, -1 1/4) (1, 1/4) (1, -3/4)"},
    {10, 3, 0, 11,
     "(-2, 1/2) (-2, -1/2) (-2, -1 1/2) (-1, 1) (-1, -2) (0, 1/2) (0, -1 1/2) (1, 1) "
     "(1, 0) (1, -1) (1, -2)"},
    {10, 3, 1, 11,
     "(-2, 1) (-2, 0) (-2, -1) (-2, -2) (-1, 1/2) (-1, -1 1/2) (0, 1) (0, -2) (1, 1/2) "
     "(1, -1/2) (1, -1 1/2)"},
    {11, 0, 0, 12,
     "(-2, 1/4) (-2, -3/4) (-2, -1 3/4) (-1, 3/4) (-1, -1/4) (-1, -1 1/4) (0, 1/4) "
     "(0, -3/4) (0, -1 3/4) (1, 3/4) (1, -1/4) (1, -1 1/4)"},
    {11, 0, 1, 12,
     "(-2, 3/4) (-2, -1/4) (-2, -1 1/4) (-1, 1/4) (-1, -3/4) (-1, -1 3/4) (0, 3/4) "
     "(0, -1/4) (0, -1 1/4) (1, 1/4) (1, -3/4) (1, -1 3/4)"},
    {11, 1, 0, 12,
     "(-2, 1) (-1, 1) (0, 1) (1, 1) (-1/2, 0) (-2, -1) (-1, -1) (0, -1) (1, -1) "
     "(-1 1/2, -2) (-1/2, -2) (1/2, -2)"},
    {11, 1, 1, 12,
     "(-1 1/2, 1) (-1/2, 1) (1/2, 1) (-2, 0) (-1, 0) (0, 0) (1, 0) (-1/2, -1) (-2, -2) "
     "(-1, -2) (0, -2) (1, -2)"},
    {11, 2, 0, 12,
     "(-1 1/2, 1) (-1/2, 1) (1/2, 1) (-2, 0) (-1, 0) (0, 0) (1, 0) (-1 1/2, -1) (-1/2, -1) "
     "(1/2, -1) (-1, -2) (0, -2)"},
    {11, 2, 1, 12,
     "(-1, 1) (0, 1) (-1 1/2, 0) (-1/2, 0) (1/2, 0) (-2, -1) (-1, -1) (0, -1) (1, -1) "
     "(-1 1/2, -2) (-1/2, -2) (1/2, -2)"},
    {11, 3, 0, 12,
     "(-2, 1) (-1, 1) (0, 1) (1, 1) (-1 1/2, 0) (-1/2, 0) (1/2, 0) (-1, -1) (0, -1) "
     "(-1 1/2, -2) (-1/2, -2) (1/2, -2)"},
    {11, 3, 1, 12,
     "(-1 1/2, 1) (-1/2, 1) (1/2, 1) (-2, 0) (-1, 0) (0, 0) (1, 0) (-1 1/2, -1) (-1/2, -1) "
     "(1/2, -1) (-1, -2) (0, -2)"},
    {12, 0, 0, 14,
     "(-2, 1/2) (-2, -1/2) (-2, -1 1/2) (-1, 1) (-1, 0) (-1, -1) (-1, -2) (0, 1/2) "
     "(0, -1/2) (0, -1 1/2) (1, 1) (1, 0) (1, -1) (1, -2)"},
    {12, 0, 1, 14,
     "(-2, 1) (-2, 0) (-2, -1) (-2, -2) (-1, 1/2) (-1, -1/2) (-1, -1 1/2) (0, 1) (0, 0) "
     "(0, -1) (0, -2) (1, 1/2) (1, -1/2) (1, -1 1/2)"},
};

// An exact rational whose sign sits in the numerator, so the denominator stays positive. It is
// kept as written and not reduced. The default is 0/1, which can be scaled without dividing by
// zero.
struct Fraction {
    std::int32_t num = 0;
    std::int32_t den = 1;
};

// The two parts are scaled by different sizes, x by the template's width and y by its height, so
// equal fractions give equal pixels only for a square picture.
struct Corner {
    Fraction x, y;
};

// Reads the corner lists at compile time; a malformed list, an unexpected denominator or a list
// whose length differs from its slot count stops the build.
class CornerReader {
public:
    // The text must end with a null character. The reader has no length and relies on that
    // terminator failing its checks for a digit or a bracket.
    constexpr explicit CornerReader(const char* text) : p_(text) {}

    // Moves past trailing spaces before testing, so a list may end in blanks. Anything else left
    // over counts as another corner and makes the answer false.
    constexpr bool AtEnd() {
        while (*p_ == ' ') ++p_;
        return *p_ == '\0';
    }

    // Reads one "(x, y)" pair and leaves the cursor just behind the closing bracket. Spaces before
    // the pair are optional, but exactly one space must follow the comma. Called at the end of the
    // text, it fails on the missing opening bracket, which is how a list that is too short is
    // noticed.
    constexpr Corner Next() {
        while (*p_ == ' ') ++p_;
        Expect('(');
        Fraction x = Number();
        Expect(',');
        Expect(' ');
        Fraction y = Number();
        Expect(')');
        return {x, y};
    }

private:
    static constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    // The readers run only while constants are being evaluated, where reaching a throw is not
    // allowed. A mismatch therefore becomes a build error and not an exception at run time.
    constexpr void Expect(char c) {
        if (*p_ != c) throw "malformed slot corner list";
        ++p_;
    }

    // Needs at least one digit, so an empty number such as "(, 1)" is refused. A value too large
    // for 32 bits also stops the build, since signed overflow is not permitted in a constant
    // expression.
    constexpr std::int32_t Digits() {
        if (!IsDigit(*p_)) throw "malformed slot corner list";
        std::int32_t v = 0;
        while (IsDigit(*p_)) v = v * 10 + (*p_++ - '0');
        return v;
    }

    // The fraction's part after the slash; the numerator must be smaller than it.
    constexpr std::int32_t Denominator(std::int32_t numerator) {
        Expect('/');
        std::int32_t den = Digits();
        // A new denominator has to be added here before a table can use it. Cutting is exact only
        // if the denominator divides the numerator times the size, so a larger set also changes
        // which picture sizes give exact corners.
        if (den != 2 && den != 3 && den != 4 && den != 6) throw "slot corner denominator outside 2, 3, 4, 6";
        // Refuses 0/2, 2/2 and 3/2, so a value above one has to be written as a mixed number such
        // as "1 1/2". An unreduced fraction such as 2/4 passes.
        if (numerator <= 0 || numerator >= den) throw "slot corner fraction not proper";
        return den;
    }

    // Accepts three forms, told apart by what follows the first digits: a slash makes them a
    // numerator, a space and a digit make them the whole part of a mixed number, and anything else
    // makes them an integer. The character that ends the number is left for the caller to check.
    constexpr Fraction Number() {
        std::int32_t sign = 1;
        // The minus belongs to the whole number, fraction part included, and is applied only when
        // the result is built. A second minus before the fraction part would not be read as a
        // digit and would fail.
        if (*p_ == '-') {
            sign = -1;
            ++p_;
        }
        std::int32_t whole = Digits();
        if (*p_ == '/') {
            std::int32_t den = Denominator(whole);
            return {sign * whole, den};
        }
        // Looking one character ahead is within the text, because the current one is a space and
        // so at least the terminator follows. The digit test keeps a stray space from being taken
        // for a mixed number.
        if (*p_ == ' ' && IsDigit(p_[1])) {
            ++p_;
            std::int32_t part = Digits();
            std::int32_t den = Denominator(part);
            // Whole part and fraction are joined before the sign is applied. For "-1 3/4" this
            // gives -(1 x 4 + 3) = -7 over 4; putting the sign on the whole part alone would give
            // -4 + 3 = -1 over 4.
            return {sign * (whole * den + part), den};
        }
        return {sign * whole, 1};
    }

    // Points into the literal being read and only moves forward, so each reader serves one list
    // once.
    const char* p_;
};

// The sum becomes the length of the shape's corner array, so it has to be a compile-time constant.
// The twenty square rows, for example, add up to 178 corners.
template <std::size_t N>
constexpr std::size_t TotalSlots(const LayoutRow (&rows)[N]) {
    std::size_t total = 0;
    for (const LayoutRow& row : rows) total += static_cast<std::size_t>(row.slots);
    return total;
}

// Fills the flat array row after row. Total must be the TotalSlots of the same rows: a smaller
// value would write past the array and stop the build, while a larger one would leave unused (0,
// 0) corners at the end.
template <std::size_t Total, std::size_t N>
constexpr std::array<Corner, Total> ReadCorners(const LayoutRow (&rows)[N]) {
    std::array<Corner, Total> corners{};
    // Runs on across the rows and is not reset. This is what makes a corner's place equal to the
    // slots of the rows before it plus its own index, the sum that FindCorner repeats.
    std::size_t k = 0;
    for (const LayoutRow& row : rows) {
        CornerReader reader(row.corners);
        for (int i = 0; i < row.slots; ++i) corners[k++] = reader.Next();
        // Catches a list with more corners than slots. One with fewer has already failed inside
        // Next.
        if (!reader.AtEnd()) throw "more slot corners than slots";
    }
    return corners;
}

// Rows ascend by (ID, layout, template) without repeats, and the templates of one layout are
// 0, 1, ... without gaps, so a layout's rows are its templates in order.
template <std::size_t N>
constexpr bool RowsOrdered(const LayoutRow (&rows)[N]) {
    // Looks only at each row and the one before it, which is enough because the order carries over
    // from neighbour to neighbour.
    for (std::size_t i = 0; i < N; ++i) {
        const LayoutRow& row = rows[i];
        // An empty row would list a layout without any slot, and a negative count would wrap to a
        // huge number when TotalSlots converts it.
        if (row.slots <= 0) return false;
        bool sameLayout = i > 0 && rows[i - 1].id == row.id && rows[i - 1].layoutType == row.layoutType;
        // A row that continues a layout must have the next template number, and one that opens a
        // layout must have 0. The first row has no predecessor and so must be template 0 as well.
        // This lets TukuaiListedLayouts count a layout by its template 0 row.
        if (sameLayout ? row.templateIndex != rows[i - 1].templateIndex + 1 : row.templateIndex != 0)
            return false;
        // A new layout must have a larger ID, or the same ID with a larger layout number. A layout
        // whose rows were split by another one is refused too, because its second group would not
        // ascend.
        if (i > 0 && !sameLayout &&
            (row.id < rows[i - 1].id ||
             (row.id == rows[i - 1].id && row.layoutType <= rows[i - 1].layoutType)))
            return false;
    }
    return true;
}

// Comes before the arrays are built, so their slot counts are known to be positive there. Rows
// added to a table have to be inserted at their sorted place and not appended.
static_assert(RowsOrdered(kSquareRows) && RowsOrdered(kRectangleRows) && RowsOrdered(kTriangleRows));

// The corner arrays have static storage, which lets the shape tables below hold plain pointers
// into them as constants.
constexpr auto kSquareCorners = ReadCorners<TotalSlots(kSquareRows)>(kSquareRows);
constexpr auto kRectangleCorners = ReadCorners<TotalSlots(kRectangleRows)>(kRectangleRows);
constexpr auto kTriangleCorners = ReadCorners<TotalSlots(kTriangleRows)>(kTriangleRows);

// Ties a shape's rows to its corners without owning either. The corner array carries no row
// boundaries, so both pointers must come from the same shape; rows paired with another shape's
// corners would give wrong positions or read past the end.
struct ShapeTable {
    const LayoutRow* rows;
    std::size_t rowCount;
    const Corner* corners;
};

constexpr ShapeTable kSquares{kSquareRows, std::size(kSquareRows), kSquareCorners.data()};
constexpr ShapeTable kRectangles{kRectangleRows, std::size(kRectangleRows), kRectangleCorners.data()};
constexpr ShapeTable kTriangles{kTriangleRows, std::size(kTriangleRows), kTriangleCorners.data()};

// Gives null for a value outside the three shapes, which the enum can hold when it was converted
// from a stored integer. The returned table is constant and lives as long as the program.
const ShapeTable* TableOf(TukuaiType shape) {
    switch (shape) {
        case TukuaiType::Square:
            return &kSquares;
        case TukuaiType::Rectangle:
            return &kRectangles;
        case TukuaiType::EquilateralTriangle:
            return &kTriangles;
    }
    return nullptr;
}

// The listed corner of the slot, or none.
const Corner* FindCorner(const ShapeTable& table, int id, int layoutType, int templateIndex, int index) {
    // Counts the corners of the rows passed so far. Rectangle ID 0, layout 0, template 1, index 1
    // skips the 8 slots of template 0 and reads corner 8 + 1 = 9, which is (-1/3, -1/3).
    std::size_t offset = 0;
    for (std::size_t i = 0; i < table.rowCount; ++i) {
        const LayoutRow& row = table.rows[i];
        if (row.id == id && row.layoutType == layoutType && row.templateIndex == templateIndex) {
            // The index has to be checked against this row and not against the whole array. Index
            // 8 of an 8-slot template would otherwise quietly return the first corner of the next
            // row.
            if (index < 0 || index >= row.slots) return nullptr;
            return &table.corners[offset + static_cast<std::size_t>(index)];
        }
        offset += static_cast<std::size_t>(row.slots);
    }
    return nullptr;
}

// Multiplies before dividing, in 64 bits so that the product cannot overflow. For -3/2 and a size
// of 205 it gives -615 / 2 = -307, cut toward zero; dividing first would give 102 x -3 = -306.
std::int32_t Cut(Fraction f, std::int32_t size) {
    return static_cast<std::int32_t>(static_cast<std::int64_t>(f.num) * size / f.den);
}

// Each failed check gives the same (0, 0), which is also a real corner: square ID 0, layout 1
// lists it for slot 2. A caller cannot recognise a failure from the result and has to compare the
// layout with TukuaiLayoutSlotCounts beforehand.
engine::Vector2Int Lookup(TukuaiType shape, const TukuaiDifficultyData& data, int templateIndex, int index) {
    if (templateIndex < 0) return {};
    auto t = static_cast<std::size_t>(templateIndex);
    // Both lists are tested because they are separate vectors in the data row and may differ in
    // length.
    if (t >= data.ImageSizeWidth.size() || t >= data.ImageSizeHeight.size()) return {};
    const ShapeTable* table = TableOf(shape);
    if (table == nullptr) return {};
    const Corner* corner = FindCorner(*table, data.ID, data.LayoutType, templateIndex, index);
    if (corner == nullptr) return {};
    // With a 300 x 300 picture, slot 0 of square ID 0, layout 0 has the corner (-1, -1/2) and
    // lands at (-300, -150). Its box then reaches to (0, 150).
    return {Cut(corner->x, data.ImageSizeWidth[t]), Cut(corner->y, data.ImageSizeHeight[t])};
}

}  // namespace

namespace GameTools {

// The square rows have template 0 only, so the tile's number in the level is already the index
// within the template.
engine::Vector2Int GetSquareTukuaiTargetLocalPosition(const TukuaiDifficultyData& data, int index) {
    return Lookup(TukuaiType::Square, data, 0, index);
}

// The index starts again at 0 for each template. In ID 0, layout 0, with 8 and 2 slots, the
// level's tenth tile is template 1, index 1.
engine::Vector2Int GetRectangleTukuaiTargetLocalPosition(const TukuaiDifficultyData& data, int templateIndex,
                                                         int index) {
    return Lookup(TukuaiType::Rectangle, data, templateIndex, index);
}

engine::Vector2Int GetEquilateralTriangleTukuaiTargetLocalPosition(const TukuaiDifficultyData& data,
                                                                   int templateIndex, int index) {
    return Lookup(TukuaiType::EquilateralTriangle, data, templateIndex, index);
}

engine::Vector2Int GetTukuaiTargetLocalPosition(TukuaiType shape, const TukuaiDifficultyData& data,
                                                int templateIndex, int index) {
    switch (shape) {
        case TukuaiType::Square:
            return GetSquareTukuaiTargetLocalPosition(data, index);
        case TukuaiType::Rectangle:
            return GetRectangleTukuaiTargetLocalPosition(data, templateIndex, index);
        case TukuaiType::EquilateralTriangle:
            return GetEquilateralTriangleTukuaiTargetLocalPosition(data, templateIndex, index);
    }
    // Reached only for a shape value outside the enum's names, with the same fallback as a failed
    // lookup.
    return {};
}

}  // namespace GameTools

std::vector<TukuaiLayoutKey> TukuaiListedLayouts() {
    std::vector<TukuaiLayoutKey> layouts;
    for (TukuaiType shape : {TukuaiType::Square, TukuaiType::Rectangle, TukuaiType::EquilateralTriangle}) {
        // The dereference needs no null check, because the loop names just the three shapes that
        // TableOf knows. A shape added to this list needs its case there first.
        const ShapeTable& table = *TableOf(shape);
        // Each layout has exactly one template 0 row, so taking those rows lists it once however
        // many templates it has. The sorted rows give the order by ID and layout without a sort
        // here.
        for (std::size_t i = 0; i < table.rowCount; ++i)
            if (table.rows[i].templateIndex == 0)
                layouts.push_back({shape, table.rows[i].id, table.rows[i].layoutType});
    }
    return layouts;
}

std::vector<int> TukuaiLayoutSlotCounts(TukuaiType shape, int id, int layoutType) {
    std::vector<int> counts;
    const ShapeTable* table = TableOf(shape);
    if (table == nullptr) return counts;
    // Scans the whole table and collects the layout's rows as they come, which is template order.
    // Triangle ID 1, layout 0 gives 6 and 7; a layout that is not listed matches nothing and
    // leaves the result empty.
    for (std::size_t i = 0; i < table->rowCount; ++i) {
        const LayoutRow& row = table->rows[i];
        if (row.id == id && row.layoutType == layoutType) counts.push_back(row.slots);
    }
    return counts;
}

}  // namespace tessavel
