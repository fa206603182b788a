#pragma once
// What the game adds to the in-level screen until the features they stand for land: the area
// choice over a shaped board split into areas, the win reports of tile and ring boards (their
// demos' banners), and the report that the level is in play (the loading stand-in's `built`, or a
// tile or ring board's options) once the screen's entry has run. Main thread only.
namespace tessavel {

class GameScreenPanel;

namespace InLevelAddOns {

// The add-ons of the level in play on a twin just built (the screen's template hook).
void AddTo(GameScreenPanel& panel);

}  // namespace InLevelAddOns
}  // namespace tessavel
