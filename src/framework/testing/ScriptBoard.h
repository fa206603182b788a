#pragma once
// What `place-pieces` asks of the game: the next piece of the tray, where a piece is drawn and where
// its home is, as screen points (pixels from the bottom left, as Input takes them), and whether the
// board is still moving pieces. The game registers its answer (the composition does); the script
// only drags with injected touches through the event system, so every placement goes through the
// game's own placing rules. Main thread only.
#include <optional>

#include "engine/core/Vector.h"

namespace tessavel::testing {

class IScriptBoard {
public:
    virtual ~IScriptBoard() = default;
    // The tray piece to drag next (its home cell) and its tray cell's centre: of the pieces shown
    // wholly in the tray, the first that locks when dropped on its home (so every drop counts as
    // done), else the first; none without a level in play or a tray cell on screen.
    struct TrayPiece {
        engine::Vector2 cell;
        engine::Vector2 tray;
        // Whether it locks when dropped home.
        bool locks = true;
    };
    virtual std::optional<TrayPiece> NextTrayPiece() = 0;
    // When no piece shown in the tray locks but one scrolled out of view does: a horizontal swipe
    // along the tray (screen points to press, drag through and release) that brings it nearer.
    struct TraySwipe {
        engine::Vector2 from;
        engine::Vector2 to;
    };
    virtual std::optional<TraySwipe> SwipeTowardsALockingPiece() { return std::nullopt; }
    // Where the piece of that cell is drawn now, and where it locks home; none without the piece.
    virtual std::optional<engine::Vector2> PieceScreen(engine::Vector2 cell) = 0;
    virtual std::optional<engine::Vector2> HomeScreen(engine::Vector2 cell) = 0;
    // Pieces are moving, one is held, or the screen takes no touches: the next drag waits.
    virtual bool Busy() = 0;
};

// The registered answer (not owned); null when the game has none.
void SetScriptBoard(IScriptBoard* board);
IScriptBoard* ScriptBoard();

}  // namespace tessavel::testing
