#pragma once
// The game's answer to the script's `place-pieces`: the level in play's next tray piece to drag (of
// the cells wholly on the screen the first whose piece locks when dropped home, else the first),
// where a piece is drawn and where its home is on the screen, and whether pieces are moving. Reads
// the model only; the script moves pieces by touches alone. Main thread only.
#include <optional>
#include <vector>

#include "framework/testing/ScriptBoard.h"
#include "board/core/LevelGameData.h"
#include "gamedata/board/templates/PieceMaskData.h"

namespace tessavel {

class LevelScriptBoard final : public testing::IScriptBoard {
public:
    std::optional<TrayPiece> NextTrayPiece() override;
    std::optional<TraySwipe> SwipeTowardsALockingPiece() override;
    std::optional<engine::Vector2> PieceScreen(engine::Vector2 cell) override;
    std::optional<engine::Vector2> HomeScreen(engine::Vector2 cell) override;
    bool Busy() override;

    // Whether the tray piece locks at once when dropped on its home, as the board's border rule has
    // it: always on a preview, a border piece, or one beside a piece already home. An inner piece
    // dropped home with no such neighbour stays loose there and does not count as done yet.
    static bool LocksWhenHome(const LevelGameData& level, const PieceMaskData& piece);
    static bool LocksWhenHome(const LevelGameData& level, const PieceMaskDataForRound& piece);

    // A tray cell in the tray's order: where it shows (none when scrolled out of view) and whether
    // its piece locks when dropped home.
    struct TrayCell {
        std::optional<engine::Vector2> screen;
        bool locks = false;
    };
    // The swipe that brings the first locking piece into the cells that take a press (centres far
    // enough inside the screen's sides), on a screen that wide; none when no piece locks, one
    // already takes a press, or no cell does.
    static std::optional<TraySwipe> SwipeTowards(const std::vector<TrayCell>& tray, float width);
};

}  // namespace tessavel
