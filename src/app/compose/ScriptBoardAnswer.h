#pragma once
// The game's answer to the script's `place-pieces`: the level in play's first tray piece wholly on
// the screen, where a piece is drawn and where its home is on the screen, and whether pieces are
// moving. Reads the model only; the script moves pieces by touches alone. Main thread only.
#include "app/testing/ScriptBoard.h"

namespace tessavel {

class LevelScriptBoard final : public testing::IScriptBoard {
public:
    std::optional<TrayPiece> NextTrayPiece() override;
    std::optional<engine::Vector2> PieceScreen(engine::Vector2 cell) override;
    std::optional<engine::Vector2> HomeScreen(engine::Vector2 cell) override;
    bool Busy() override;
};

}  // namespace tessavel
