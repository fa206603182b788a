#pragma once
// What the in-level screen adds for the level in play on a twin just built: the area choice over a
// shaped board split into areas, and the win check of tile and ring boards. Main thread only.
namespace tessavel {

class GameScreenPanel;

namespace InLevelAddOns {

// The add-ons of the level in play on a twin just built (the screen's template hook).
void AddTo(GameScreenPanel& panel);

}  // namespace InLevelAddOns
}  // namespace tessavel
