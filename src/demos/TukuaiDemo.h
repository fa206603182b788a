#pragma once
// `tessavel --demo tukuai [--tukuai SHAPE,ID,LAYOUT]`: a tile-swap level on the board demo's
// generated picture (square 5, layout 1 unless told: a 3 x 3 grid), its row from the tile-swap
// difficulty table. In the first arrangement every template's tiles stand one slot on (tile k of
// a template in the slot of its tile k + 1, the last in the slot of the first), so no tile starts
// home. The board view hosts the tiles and lays the slot backgrounds; tiles are tapped and
// dragged with the mouse; the "won" banner shows once every tile is home. Until level play takes
// it over.
#include <functional>
#include <vector>

#include "gamedata/board/tables/TukuaiDifficulty.h"

namespace tessavel {

inline constexpr int kTukuaiDemoLevelId = 900046;

struct TukuaiDemoOptions {
    TukuaiType shape = TukuaiType::Square;
    int id = 5;
    int layout = 1;
    // Whether the game data has started (none: it has).
    std::function<bool()> ready;
    // Called once the board is built (or could not be: false).
    std::function<void(bool built)> done;
};

void BuildTukuaiDemo(TukuaiDemoOptions options);

// The demo's first arrangement: the slot of each tile, by tile number.
std::vector<int> TukuaiDemoArrangement(TukuaiType shape, const TukuaiDifficultyData& row);

}  // namespace tessavel
