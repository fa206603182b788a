#pragma once
// The in-level screen's share of each board kind, until that screen lands: once a builder has
// filled the level model and the "GameUIPanel" stand-in has been created, the panel hands the level
// to the show function of its kind, which puts the built pieces on a board view under the panel
// (with the tray, the slot strip, the tile box or the ring backgrounds the kind needs).
// Each kind's owner registers its function at start-up. Main thread only.
#include <functional>
#include <string>

namespace engine {
class Transform;
}  // namespace engine

namespace tessavel {

class LevelGameData;

namespace InLevelStandIn {

enum class BoardKind { Grid, Round, Tukuai, Ring };

// The kind a level model is shown as: tile-swap levels (ActivityLevelType 2), ring levels (6, 21),
// shaped pieces (GameMode not 0), else the grid (block levels included).
BoardKind KindOf(const LevelGameData& level);
const char* KindName(BoardKind kind);

// Shows the level's built board under `panel`; an empty answer means shown, else what went wrong.
using ShowBoard = std::function<std::string(engine::Transform* panel, LevelGameData& level)>;

// Replaces the function of a kind; an empty one clears it.
void Register(BoardKind kind, ShowBoard show);
// The level shown through its kind's function; a kind nobody registered answers an error.
std::string Show(engine::Transform* panel, LevelGameData& level);

// Test support: every kind cleared.
void ResetForTests();

}  // namespace InLevelStandIn
}  // namespace tessavel
