#pragma once
// The free hint an idle player gets near the end of a board: when few groups are left (one to
// three on grid and shaped boards, one on a block board, the last two tiles of a tile board) they
// pulse and blink; on a ring board with one ring left the board's ring guide shows instead. The
// in-level screen arms it from its idle check and runs the check below after a wait.
#include <string_view>

namespace tessavel {

class LevelGameData;

namespace autohint {

// From arming to the first check, and from a shown hint to the next.
inline constexpr float kFirstDelay = 3.0f;
inline constexpr float kRepeatDelay = 6.0f;
// The name of the screen's pending check.
inline constexpr std::string_view kInvokeName = "WaitShowAutoHint";
// The working lists' capacities on the grid and on the shaped screen, and of the group list.
inline constexpr int kGridCapacity = 512;
inline constexpr int kShapedCapacity = 128;
inline constexpr int kGroupCapacity = 16;

enum class Outcome {
    Shown,      // a hint showed: check again after kRepeatDelay
    Disarmed,   // the hint does not apply now: CanAutoHint is cleared
    Unchanged,  // nothing changes (tray not empty, block board not full, ring count not one)
};

// The check of the grid screen, by the level's kind (grid pieces, tiles, blocks, rings); the
// ring guide is asked for with "ShowRingClickGuide".
Outcome CheckGridScreen(LevelGameData* level);
// The check of the shaped screen; no level: Unchanged.
Outcome CheckShapedScreen(LevelGameData* level);

}  // namespace autohint
}  // namespace tessavel
