#pragma once
// `tessavel --demo grid`, `--demo round` and `--demo block` (a grid board played from block slots): a
// generated picture cut on a template (grid: the 6 x 6 one unless another difficulty is asked; shaped:
// template 0), some pieces locked home and the rest loose at seeded places, drawn in shader mode. The board
// is saved as it is built and a saved board of the demo level is continued. Pieces and groups are lifted and
// dragged with the mouse, with their shadows; on a turning board a tap turns them. Until the board view and
// level play take it over.
#include <functional>

namespace engine {
class Texture2D;
}

namespace tessavel {

// The demo level: the gallery's first picture (its board record is saved under it).
inline constexpr int kBoardDemoLevelId = 1;
// The block demo's level, saved apart from the grid demo's.
inline constexpr int kBlockDemoLevelId = 900048;

struct BoardDemoOptions {
    bool round = false;
    int difficulty = 0;
    // Grid pieces cut from the composed piece atlas instead of drawn through the unit template.
    bool atlas = false;
    // Loose pieces of a new board lie turned, and a tap turns a group a quarter turn.
    bool rotate = false;
    // The pieces not locked home start in the tray under the board (else loose on it), with the
    // stand-in hint and clear buttons; on a shaped board the frame pieces start placed and every
    // other piece in the tray.
    bool tray = false;
    // A block level (grid only, no tray): the preset board's pieces joined into blocks that are
    // dealt into three slots under the board, with hint, magnet and guide buttons.
    bool block = false;
    // Whether the game data has started (none: it has).
    std::function<bool()> ready;
    // Called once the board is built (or could not be: false).
    std::function<void(bool built)> done;
};

// Starts the demo on a canvas of its own, on the composed game data.
void BuildBoardDemo(BoardDemoOptions options);

// The demo's generated picture: smooth colour ramps with a ring pattern, side x side pixels.
engine::Texture2D* BoardDemoPicture();

}  // namespace tessavel
