#pragma once
// The dig screen's rules that need no scene: the look of each theme, the grid's geometry, where a
// sticker base lies under its cells, the book's page count and its arrows, and which award view a
// level's awards take.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "events/dig/WaBaoData.h"

namespace tessavel::wabao {

// ---- Themes ---------------------------------------------------------------------------------------

struct ScreenTheme {
    int id = 0;
    const char* prefix = "";      // the sprites' prefix: "sticker", "winter", "spring", "summer"
    int levelCount = 0;           // WaBaoManager::MaxLevelCount
    int wandArea = 0;             // which of the three bottom wand areas the theme uses
    bool bookIcon = false;        // the theme loads its own book icon
    engine::Color bottomCentreTint;
    engine::Color fullBarTint;
    const char* hitEffect = "";   // covered-cell hit effect
    bool flipCopies = false;      // the last cover flips over on a copy of the cell (else breaks)
    const char* lastCoverEffect = "";
    const char* flipEffect = "";  // flip-over effect beside the copies; empty without copies
    engine::Vector3 wandAnimOffset;
    float wandAnimKeepTime = 0;
    float collectParticleWaitTime = 0;
    int fireworkTipKey = 0;
    const char* ambient = "";     // the High tier's drifting effect; empty for none
    engine::Color pageOutline;    // the book's page numbers: outline, and colour unless kept
    bool pageNumberTinted = false;
    engine::Color pageNumber;
};

// Null for a theme outside the four.
const ScreenTheme* FindScreenTheme(int themeId);

// "Assets/Textures/Texture/Wabao/<theme>/<prefix>_<name>".
std::string PanelArtKey(const ScreenTheme& theme, const std::string& name);
// "Assets/AssetBundles/Wabao/<theme>/<name>".
std::string EffectKey(int themeId, const std::string& name);
// "<prefix>_<name>", a sprite of the atlas "SpriteAtlas/WaBao".
std::string AtlasName(const ScreenTheme& theme, const char* name);

inline constexpr const char* kAtlas = "SpriteAtlas/WaBao";
inline constexpr const char* kCommonAtlas = "SpriteAtlas/Common";
inline constexpr const char* kBoxAnimKey = "Assets/MergeResources/Prefabs/Animations/MergeBox4";
inline constexpr float kBoxAnimScale = 0.45f;
inline constexpr const char* kWandAnimName = "MagicWandAnim";
inline constexpr int kEffectCopies = 3;

// ---- The grid -------------------------------------------------------------------------------------

inline constexpr float kGridSide = 660.0f;
inline constexpr float kSquarePanelWidth = 700.0f;
inline constexpr float kPanelPadding = 40.0f;
inline constexpr float kBoardMargin = 80.0f;
inline constexpr float kStickerArtPerCell = 200.0f;

struct GridLayout {
    float cellSize = 0;
    float panelWidth = 0;
};
// 660 / max(rows, columns); the panel 700 wide when square, else cell × columns + 40.
GridLayout LayoutGrid(int rows, int columns);
// The side of the square board in an area: min(width, height) − 80.
float BoardSide(engine::Vector2 area);
// The grid panel's scale on the board: the larger ratio when square, else the smaller.
float BoardFit(engine::Vector2 board, engine::Vector2 panel, int rows, int columns);

// The centre of cell `index` (row by row from the top left) in a grid of `cellSize` cells, from
// the grid's centre.
engine::Vector3 CellCentre(int index, int rows, int columns, float cellSize);

struct StickerBase {
    std::string id;
    engine::Vector3 position;  // the mean of its cells' local positions
    float rotationZ = 0;       // 90 when it spans more columns than rows
    float scale = 0;           // cell / 200
};
// The bases of the distinct stickers ("0" left out) in order of first appearance. `cellPositions`
// holds each cell's local position in the grid, row by row.
void PlaceStickerBases(const std::vector<WaBaoCellData>& cells, int columns,
                       const std::vector<engine::Vector3>& cellPositions, float cellSize,
                       std::vector<StickerBase>& out);

// ---- Cells ----------------------------------------------------------------------------------------

// The overlay's cover index for a count of layers; -1 hides the overlay.
inline int OverlayCover(int coverCount) {
    return coverCount < 2 ? -1 : coverCount - 2;
}
// Where the stripped cells' shakes start: index × 2 / 60 s.
inline float StripDelay(int index) {
    return static_cast<float>(index) * 2.0f / 60.0f;
}
// The first tap of the first level on an empty cell while all nine covers remain swaps the layout.
inline bool TapRelayouts(int levelIndex, int allCovers, const WaBaoCellData& cell) {
    return levelIndex == 0 && allCovers == 9 && cell.Id() == "0";
}

// ---- The book -------------------------------------------------------------------------------------

// 2n − 1 with n = the designed levels, or the level index + 1 once past them.
int TotalPageCount(int maxLevelCount, int levelIndex);
struct Arrows {
    bool back = false;
    bool forward = false;
};
Arrows ArrowsFor(int shownLevel, int maxLevelCount, int levelIndex);
// Where a back press goes: -1 nothing (first page), -2 straight back to the current level, else
// the page two before.
int BackTarget(int currentPage, int levelIndex);
// Where a forward press goes: -1 nothing (last page), else the page two after.
int ForwardTarget(int currentPage, int totalPages);

enum class AwardView { Paid, Gold, Item, Box, None };
AwardView AwardViewFor(int shownLevel, int levelIndex, const std::vector<WaBaoAwardData>& awards);
// The single item's count text: empty for one.
std::string ItemCountText(int count);
// The tooltip's rows sit at (150, −120) for three awards or more, else (0, −120).
engine::Vector3 TipRowsPosition(std::size_t awards);
inline constexpr engine::Vector3 kTipOffset{0, -80, 0};

// The page's badge and number: levels past the designed ones show the badge and no number.
struct PageLabel {
    bool badge = false;
    std::string number;
};
PageLabel PageLabelFor(int pageLevel, int maxLevelCount);

}  // namespace tessavel::wabao
