#pragma once
// The in-level screen's share of grid and shaped boards, until that screen lands: the show
// functions InLevelStandIn calls once a builder has filled the level model. Each puts a board view
// under the panel, brings every built piece onto its board layer and loads it, rebuilds every
// group from its links once all are loaded, and adds what the loading stand-in's options ask for
// (the tray with the stand-in buttons, or a block level's slot strip, with the level screen).
#include <string>

namespace engine {
class Transform;
}

namespace tessavel {

class LevelGameData;

namespace BoardShowStandIn {

// Registers the grid and the shaped show with InLevelStandIn.
void Register();

// The show of both kinds: empty when the board is shown, else why not.
std::string Show(engine::Transform* panel, LevelGameData& level);

// Every piece of the level's table under its board layer (the level's ScaleRoot, when there is
// one), loaded, then every group rebuilt from the pieces' links.
void LoadPieces(LevelGameData& level);

}  // namespace BoardShowStandIn
}  // namespace tessavel
