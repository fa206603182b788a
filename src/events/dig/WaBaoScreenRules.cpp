/*
 * Answers layout, paging and award questions for the dig screen from the arguments and one
 * constant theme table, with no state kept between calls. A theme looked up by id supplies the id
 * and prefix that the asset keys are built from. On the board, the cell size from LayoutGrid feeds
 * CellCentre, and those positions in turn feed PlaceStickerBases. In the book, level k sits on
 * page 2k, so the page targets move in steps of two and the page total is odd.
 */
#include "events/dig/WaBaoScreenRules.h"

#include <algorithm>

namespace tessavel::wabao {

namespace {

constexpr engine::Color Rgb(std::uint32_t rgb) {
    return {float((rgb >> 16) & 0xff) / 255.0f, float((rgb >> 8) & 0xff) / 255.0f, float(rgb & 0xff) / 255.0f, 1};
}

// Rows are filled by position, so a field inserted in the middle of ScreenTheme shifts the values
// after it in every row. The 10003 row reuses wand area 10002.
const ScreenTheme kThemes[] = {
    {10000, "sticker", 15, 10000, false, Rgb(0x603197), Rgb(0xB442D9), "WebBombParticle", true, "SingleFlipItem",
     "SingleFlipParticle", {0, 0, 0}, 0.8f, 0.0f, 4040012, "", Rgb(0xFFE3B8), false, {}},
    {10001, "winter", 15, 10001, false, Rgb(0x1b5897), Rgb(0x408ede), "WebBombParticle", false, "CardBreakParticle",
     "", {30, 30, 0}, 0.4f, 0.2f, 4040090, "Assets/Prefabs/Snow", Rgb(0xf2e7d7), false, {}},
    {10002, "spring", 15, 10002, true, Rgb(0x32814a), Rgb(0x49c470), "WebBombParticle", false, "CardBreakParticle",
     "", {-50, -50, 0}, 0.4f, 0.2f, 4040097, "Assets/Prefabs/Pugongying", Rgb(0xfce9cc), true,
     Rgb(0xb9a892)},
    {10003, "summer", 13, 10002, true, Rgb(0x2c8fb8), Rgb(0x49c470), "ani_sticker_summer_remove_shell", false,
     "ani_sticker_summer_remove_sand", "", {-50, -50, 0}, 0.1f, 0.2f, 4040097, "", Rgb(0xfce9cc), true,
     Rgb(0xb9a892)},
};

}  // namespace

// The pointer refers to the static table, so callers may keep it and must not free it.
const ScreenTheme* FindScreenTheme(int themeId) {
    for (const ScreenTheme& t : kThemes)
        if (t.id == themeId) return &t;
    return nullptr;
}

std::string PanelArtKey(const ScreenTheme& theme, const std::string& name) {
    return "Assets/Textures/Texture/Wabao/" + std::to_string(theme.id) + "/" + theme.prefix + "_" + name;
}

std::string EffectKey(int themeId, const std::string& name) {
    return "Assets/AssetBundles/Wabao/" + std::to_string(themeId) + "/" + name;
}

std::string AtlasName(const ScreenTheme& theme, const char* name) {
    return std::string(theme.prefix) + "_" + name;
}

// With 4 rows and 3 columns the cell is 660 / 4 = 165 and the panel 165 × 3 + 40 = 535 wide.
GridLayout LayoutGrid(int rows, int columns) {
    GridLayout g;
    const int side = std::max(rows, columns);
    if (side <= 0) return g;
    g.cellSize = kGridSide / static_cast<float>(side);
    g.panelWidth = rows == columns ? kSquarePanelWidth : g.cellSize * static_cast<float>(columns) + kPanelPadding;
    return g;
}

float BoardSide(engine::Vector2 area) {
    return std::max(0.0f, std::min(area.x, area.y) - kBoardMargin);
}

float BoardFit(engine::Vector2 board, engine::Vector2 panel, int rows, int columns) {
    // A panel without a size yet keeps its natural scale instead of dividing by zero.
    if (panel.x <= 0 || panel.y <= 0) return 1.0f;
    const float rx = board.x / panel.x, ry = board.y / panel.y;
    return rows == columns ? std::max(rx, ry) : std::min(rx, ry);
}

// Y grows upwards, so row 0 gets the highest value. In a 3 × 3 grid of 220 cells, index 0 lies at
// (-220, 220) and index 4 at (0, 0).
engine::Vector3 CellCentre(int index, int rows, int columns, float cellSize) {
    if (columns <= 0) return {0, 0, 0};
    const int col = index % columns, row = index / columns;
    return {cellSize * (static_cast<float>(col) + 0.5f - static_cast<float>(columns) / 2.0f),
            cellSize * (static_cast<float>(rows) / 2.0f - static_cast<float>(row) - 0.5f), 0};
}

void PlaceStickerBases(const std::vector<WaBaoCellData>& cells, int columns,
                       const std::vector<engine::Vector3>& cellPositions, float cellSize,
                       std::vector<StickerBase>& out) {
    out.clear();
    if (columns <= 0) return;
    // The shorter list bounds the scan, so a cell without a position is left out.
    const std::size_t n = std::min(cells.size(), cellPositions.size());
    for (std::size_t i = 0; i < n; ++i) {
        const std::string& id = cells[i].ID ? *cells[i].ID : std::string();
        if (id.empty() || id == "0") continue;
        bool seen = false;
        for (const StickerBase& b : out) seen = seen || b.id == id;
        if (seen) continue;
        engine::Vector3 sum{0, 0, 0};
        // The extremes start beyond any real column or row. Cell i itself matches, so count is at
        // least 1 for the division below.
        int count = 0, minCol = 1 << 30, maxCol = -1, minRow = 1 << 30, maxRow = -1;
        for (std::size_t j = i; j < n; ++j) {
            if (!cells[j].ID || *cells[j].ID != id) continue;
            const int col = static_cast<int>(j) % columns, row = static_cast<int>(j) / columns;
            minCol = std::min(minCol, col);
            maxCol = std::max(maxCol, col);
            minRow = std::min(minRow, row);
            maxRow = std::max(maxRow, row);
            sum = sum + cellPositions[j];
            ++count;
        }
        StickerBase base;
        base.id = id;
        base.position = sum / static_cast<float>(count);
        // Two cells side by side span 1 column step against 0 row steps and turn by 90; a 2 × 2
        // block ties and stays upright.
        base.rotationZ = (maxCol - minCol) > (maxRow - minRow) ? 90.0f : 0.0f;
        base.scale = cellSize / kStickerArtPerCell;
        out.push_back(std::move(base));
    }
}

// With 15 designed levels, index 3 gives 29 pages, while index 15 makes n 16 and gives 31.
int TotalPageCount(int maxLevelCount, int levelIndex) {
    const int n = levelIndex >= maxLevelCount ? levelIndex + 1 : maxLevelCount;
    return std::max(1, 2 * n - 1);
}

Arrows ArrowsFor(int shownLevel, int maxLevelCount, int levelIndex) {
    const int last = levelIndex < maxLevelCount ? maxLevelCount - 1 : levelIndex;
    return {shownLevel > 0, shownLevel < last};
}

int BackTarget(int currentPage, int levelIndex) {
    if (currentPage <= 0) return -1;
    // At level 3, page 10 jumps back (6 < 10), but page 6 steps to 4.
    if (levelIndex * 2 < currentPage) return -2;
    return currentPage - 2;
}

int ForwardTarget(int currentPage, int totalPages) {
    if (currentPage >= totalPages - 1) return -1;
    return currentPage + 2;
}

AwardView AwardViewFor(int shownLevel, int levelIndex, const std::vector<WaBaoAwardData>& awards) {
    // Tested before the awards, so a passed level reads as paid even when its list is empty.
    if (shownLevel < levelIndex) return AwardView::Paid;
    if (awards.empty()) return AwardView::None;
    if (awards.size() >= 2) return AwardView::Box;
    return awards.front().ID == 0 ? AwardView::Gold : AwardView::Item;
}

std::string ItemCountText(int count) {
    return count > 1 ? std::to_string(count) : std::string();
}

engine::Vector3 TipRowsPosition(std::size_t awards) {
    return {awards >= 3 ? 150.0f : 0.0f, -120.0f, 0.0f};
}

PageLabel PageLabelFor(int pageLevel, int maxLevelCount) {
    if (pageLevel < maxLevelCount) return {false, std::to_string(pageLevel + 1)};
    return {true, {}};
}

}  // namespace tessavel::wabao
