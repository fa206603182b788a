#pragma once
// The fixed slot layouts of tile-swap levels: for each shape, difficulty ID and layout variant,
// the lower-left corner of every slot box in board-layer units (pixels of the picture scaled to
// 1024 x 1024, origin at the picture's centre, y up). A slot's box is its template's
// ImageSizeWidth x ImageSizeHeight. Combinations outside the tables give a fallback no level uses.
//
// Rounding: the tables hold every coordinate as an exact rational in units of the box's width (x)
// or height (y), its denominator 1, 2, 3, 4 or 6. A coordinate is one term, numerator x size /
// denominator, cut toward zero; a mixed number such as -1 1/3 is that single fraction (-4/3), and
// since its whole part and its fraction share the sign this equals whole x size plus the fraction's
// own term cut toward zero. Sizes divisible by 12 make every value exact.
//
// Numbering: square slots by the tile index alone; rectangle and triangle slots by (template,
// index within the template), templates in list order.
//
// Fallback: (0, 0) for an ID, layout, template or index the tables do not list, and for a row
// whose size list lacks the template.
#include <vector>

#include "gamedata/board/tables/TukuaiDifficulty.h"
#include "engine/core/Vector.h"

namespace tessavel::GameTools {

// Corner of square slot `index` (template 0's size).
engine::Vector2Int GetSquareTukuaiTargetLocalPosition(const TukuaiDifficultyData& data, int index);
// Corner of slot `index` of template `templateIndex` (that template's size).
engine::Vector2Int GetRectangleTukuaiTargetLocalPosition(const TukuaiDifficultyData& data, int templateIndex,
                                                         int index);
engine::Vector2Int GetEquilateralTriangleTukuaiTargetLocalPosition(const TukuaiDifficultyData& data,
                                                                   int templateIndex, int index);
// The lookup of `shape` (squares ignore `templateIndex`).
engine::Vector2Int GetTukuaiTargetLocalPosition(TukuaiType shape, const TukuaiDifficultyData& data,
                                                int templateIndex, int index);

}  // namespace tessavel::GameTools

namespace tessavel {

// One listed layout of one shape.
struct TukuaiLayoutKey {
    TukuaiType Shape = TukuaiType::Square;
    int ID = 0;
    int LayoutType = 0;
    friend bool operator==(const TukuaiLayoutKey&, const TukuaiLayoutKey&) = default;
};

// Every layout the tables list, by shape, then ID, then layout.
std::vector<TukuaiLayoutKey> TukuaiListedLayouts();

// Slots per template of a listed layout, templates in order (squares: one entry); empty when the
// tables do not list the layout. A row fits the layout when it has exactly these counts.
std::vector<int> TukuaiLayoutSlotCounts(TukuaiType shape, int id, int layoutType);

}  // namespace tessavel
