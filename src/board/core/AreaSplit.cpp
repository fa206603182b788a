/*
 * Cuts a large board into numbered areas and works out where the view sits while play is locked to
 * one of them, from constant tables and arithmetic alone. The size and layout tables feed
 * SplitGrid, which checks them against the board and turns them into cell lists. For the lock, the
 * margins from LockMoveRect are the input of LockMaskLocalPosition, so both calls need the same
 * difficulty, area number and scale. Area numbers start at 1, while the tables are indexed from 0.
 * A difficulty without a split gives an empty, zero or nullopt result.
 */
#include "board/core/AreaSplit.h"

#include <algorithm>
#include <cmath>

namespace tessavel::area {

namespace {

// The value is the difficulty id; the name is the number of rows and of columns its split adds up
// to. The two do not run in the same order: Twelve has the highest id.
enum Id { Ten = 2, Fifteen = 3, Twenty = 4, TwentyFive = 5, Twelve = 6 };

}  // namespace

// Entries are {columns, rows}. For Fifteen the columns split as 7 + 8 and the rows as 7 above 8.
// The lists are function statics, so the returned reference stays valid.
const std::vector<AreaSize>& GridAreaSizes(int difficultyId) {
    static const std::vector<AreaSize> none;
    static const std::vector<AreaSize> ten{{5, 10}, {5, 10}};
    static const std::vector<AreaSize> fifteen{{7, 7}, {8, 7}, {7, 8}, {8, 8}};
    static const std::vector<AreaSize> twenty{{6, 10}, {7, 10}, {7, 10}, {6, 10}, {7, 10}, {7, 10}};
    static const std::vector<AreaSize> twentyFive{{8, 8}, {8, 8}, {9, 8}, {8, 8}, {8, 8},
                                                  {9, 8}, {8, 9}, {8, 9}, {9, 9}};
    static const std::vector<AreaSize> twelve{{6, 6}, {6, 6}, {6, 6}, {6, 6}};
    switch (difficultyId) {
        case Ten:
            return ten;
        case Fifteen:
            return fifteen;
        case Twenty:
            return twenty;
        case TwentyFive:
            return twentyFive;
        case Twelve:
            return twelve;
        default:
            return none;
    }
}

// Must agree with the list above: x times y is its length, because SplitGrid finds an entry by row
// * columns + column. Twenty gives 2 * 3 = 6.
engine::Vector2Int GridAreaLayout(int difficultyId) {
    switch (difficultyId) {
        case Ten:
            return {1, 2};
        case Fifteen:
            return {2, 2};
        case Twenty:
            return {2, 3};
        case TwentyFive:
            return {3, 3};
        case Twelve:
            return {2, 2};
        default:
            return {0, 0};
    }
}

std::optional<std::vector<std::vector<engine::Vector2>>> SplitGrid(int difficultyId, int rowCount,
                                                                   int columnCount, int areaRows,
                                                                   int areaColumns) {
    const std::vector<AreaSize>& sizes = GridAreaSizes(difficultyId);
    std::vector<std::vector<engine::Vector2>> cells;
    // A difficulty without a split is a valid answer, an empty list; nullopt is kept for a board
    // that disagrees with its table.
    if (sizes.empty()) return cells;
    const engine::Vector2Int layout = GridAreaLayout(difficultyId);
    // Has to come before the first use of at, whose index stays inside the table only for the
    // matching layout.
    if (areaRows != layout.x || areaColumns != layout.y) return std::nullopt;
    auto at = [&](int r, int c) { return sizes[size_t(r * areaColumns + c)]; };
    // Every area row must span the board's columns and every area column its rows, so that no cell
    // falls outside the grid and none is left out.
    for (int r = 0; r < areaRows; ++r) {
        int width = 0;
        for (int c = 0; c < areaColumns; ++c) width += at(r, c).columns;
        if (width != columnCount) return std::nullopt;
    }
    for (int c = 0; c < areaColumns; ++c) {
        int height = 0;
        for (int r = 0; r < areaRows; ++r) height += at(r, c).rows;
        if (height != rowCount) return std::nullopt;
    }
    for (int a = 0; a < int(sizes.size()); ++a) {
        const int r = a / areaColumns, c = a % areaColumns;
        int x0 = 0;
        for (int left = 0; left < c; ++left) x0 += at(r, left).columns;
        // Areas are numbered from the top but cell rows count from the bottom, so this area's rows
        // and those above it are taken off the row count. For Fifteen, index 3 has r = 1 and c =
        // 1: x0 = 7, above = 7 + 8 = 15 and y0 = 0, giving columns 7 to 14 and rows 0 to 7.
        int above = 0;
        for (int up = 0; up <= r; ++up) above += at(up, c).rows;
        const int y0 = rowCount - above;
        std::vector<engine::Vector2>& list = cells.emplace_back();
        for (int j = 0; j < sizes[size_t(a)].rows; ++j)
            for (int k = 0; k < sizes[size_t(a)].columns; ++k) list.push_back({float(x0 + k), float(y0 + j)});
    }
    return cells;
}

std::optional<engine::Vector2> ScrollFraction(int difficultyId, int areaIndex) {
    using V = engine::Vector2;
    // The tables leave out the last area, whose value is passed as other; a number outside the
    // split gets it as well. For Ten, area 1 reads {0, 0.5} and area 2 takes {1, 0.5}.
    auto pick = [&](const std::vector<V>& table, V other) {
        return areaIndex >= 1 && areaIndex <= int(table.size()) ? table[size_t(areaIndex - 1)] : other;
    };
    switch (difficultyId) {
        case Ten:
            return pick({{0, 0.5f}}, {1, 0.5f});
        case Fifteen:
        case Twelve:
            return pick({{0, 1}, {1, 1}, {0, 0}}, {1, 0});
        case Twenty:
            return pick({{0, 1}, {0.46f, 1}, {1, 1}, {0, 0}, {0.46f, 0}}, {1, 0});
        case TwentyFive:
            return pick({{0, 1},
                         {0.473f, 1},
                         {1, 1},
                         {0, 0.535f},
                         {0.473f, 0.535f},
                         {1, 0.535f},
                         {0, 0},
                         {0.473f, 0}},
                        {1, 0});
        default:
            return std::nullopt;
    }
}

engine::Rect LockMoveRect(int difficultyId, int areaIndex, const LockInputs& in) {
    const float L = in.scale, m = 28.0f * L;
    const float W = in.centerSize.x, H = in.centerSize.y;
    const float hx = (W - in.viewSize.x) / 2.0f, hy = (H - in.viewSize.y) / 2.0f;
    const float PW = in.pieceSize.x, PH = in.pieceSize.y;
    // What the centre has left beside the area drawn at the lock scale. With W = 1000, a view 800
    // wide, L = 1 and an area 500 wide, hx is 100, m is 28 and freeW is 500, so the starting x is
    // 128 and the width 372.
    const float freeW = W - L * PW * float(in.columns), freeH = H - L * PH * float(in.rows);
    engine::Rect r;
    // The two margins of an axis share the free space: setting one side gives the other.
    auto setX = [&](float x) { r.x = x, r.width = freeW - x; };
    auto setWidth = [&](float width) { r.width = width, r.x = freeW - width; };
    auto setY = [&](float y) { r.y = y, r.height = freeH - y; };
    auto setHeight = [&](float height) { r.height = height, r.y = freeH - height; };
    // A pad wins over a long screen, so it gets 0 even when both flags are set.
    auto extra = [&](int onLong, int other) { return in.pad ? 0 : in.longScreen ? onLong : other; };
    setX(m + hx);
    setY(m + hy);
    switch (difficultyId) {
        case Ten:
        case Fifteen:
        case Twelve:
            break;
        case Twenty: {
            int k = 0;
            switch (areaIndex) {
                case 1:
                    k = extra(2, 0);
                    break;
                case 2:
                    setX(L * PW + hx);
                    k = extra(1, 0);
                    break;
                case 3:
                    k = extra(1, 0);
                    break;
                case 4:
                    k = extra(3, 1);
                    break;
                case 5:
                    setWidth(L * PW + hx);
                    k = extra(1, 1);
                    break;
                default:
                    k = areaIndex >= 6 ? extra(1, 1) : 0;
                    break;
            }
            // Replaces the y set before the switch and derives the height anew. With k = 2, y
            // becomes 3 * m + hy.
            setY(m + hy + float(k) * m);
            break;
        }
        case TwentyFive:
            switch (areaIndex) {
                case 2:
                case 8:
                    setX(L * PW + hx);
                    break;
                case 4:
                    setHeight(m + hy);
                    break;
                case 5:
                    setX(L * PW + hx);
                    setHeight(L * PH + hy);
                    break;
                case 6:
                    setHeight(L * PH + hy);
                    break;
                default:
                    break;
            }
            break;
        default:
            return {};
    }
    // Clamped last because the setters derive one margin from the other: an area wider than the
    // centre makes freeW negative, which can push a margin below zero.
    r.x = std::max(r.x, 0.0f);
    r.y = std::max(r.y, 0.0f);
    r.width = std::max(r.width, 0.0f);
    r.height = std::max(r.height, 0.0f);
    return r;
}

// The shift is half the difference between the two margins of an axis, divided by the scale. With
// x = 128, width = 372 and scale 2, dx is 244 and the shift 61.
engine::Vector3 LockMaskLocalPosition(int difficultyId, int areaIndex, engine::Rect margins, float scale) {
    if (scale == 0.0f) return {};
    const float dx = margins.width - margins.x, dy = margins.height - margins.y;
    // ax and ay are sizes whose sign the area number picks; sx and sy keep the sign of the
    // difference and serve the splits with three area columns.
    const float ax = std::fabs(dx) / (2 * scale), ay = std::fabs(dy) / (2 * scale);
    const float sx = dx / (2 * scale), sy = dy / (2 * scale);
    // Along a row of three areas: the first +, the middle 0, the last −.
    auto third = [&](int i) { return i == 0 ? sx : i == 1 ? 0.0f : -sx; };
    switch (difficultyId) {
        case Ten:
            return {areaIndex == 1 ? ax : -ax, 0, 0};
        case Fifteen:
        case Twelve:
            switch (areaIndex) {
                case 1:
                    return {ax, -ay, 0};
                case 2:
                    return {-ax, -ay, 0};
                case 3:
                    return {ax, ay, 0};
                default:
                    return {-ax, ay, 0};
            }
        case Twenty:
            if (areaIndex >= 1 && areaIndex <= 3) return {third(areaIndex - 1), -sy, 0};
            // Numbers outside 1 to 6 are placed like area 6, just as ScrollFraction treats them.
            return {third(areaIndex == 4 ? 0 : areaIndex == 5 ? 1 : 2), sy, 0};
        case TwentyFive:
            if (areaIndex >= 1 && areaIndex <= 3) return {third(areaIndex - 1), -sy, 0};
            if (areaIndex >= 4 && areaIndex <= 6) return {third(areaIndex - 4), 0, 0};
            return {third(areaIndex == 7 ? 0 : areaIndex == 8 ? 1 : 2), sy, 0};
        default:
            return {};
    }
}

}  // namespace tessavel::area
