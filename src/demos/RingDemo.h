#pragma once
// `tessavel --demo ring [--rings 6|7|8]`: a ring level on a generated picture of a colour wheel, its
// row from the ring difficulty table (6 rings: ring type 0, 7: 1, 8: 2), every ring starting at a
// random angle in its save record, on a real board view. Rings are turned by dragging round the
// centre with the mouse; the hint button sends the top bar's "HintPiece"; the ring guide is asked
// for once on entry; the "won" banner shows once every ring is complete. Until level play and
// the in-level screen take it over.
#include <cstdint>
#include <functional>
#include <optional>

namespace tessavel {

inline constexpr int kRingDemoLevelId = 900047;

struct RingDemoOptions {
    int rings = 6;
    // The start angles' seed; none: drawn anew each run.
    std::optional<std::uint32_t> seed;
    // Whether the game data has started (none: it has).
    std::function<bool()> ready;
    // Called once the board is built (or could not be: false).
    std::function<void(bool built)> done;
};

// The ring type of a ring count: 6, 7 and 8 rings are types 0, 1 and 2; -1 for any other.
int RingDemoType(int rings);

void BuildRingDemo(RingDemoOptions options);

}  // namespace tessavel
