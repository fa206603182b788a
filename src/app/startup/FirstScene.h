#pragma once
// The game's first scene: the persistent root with the scene-placed managers, the splash, and the
// composition of the whole game; and scene "main", which the splash loads at the end of start-up.
#include "app/compose/ComposeGame.h"
#include "app/startup/DonotDestroyOnLoad.h"

namespace tessavel {

// Call once the data folder and the screen are set and the quality tier is fixed. The start-up
// machine runs from the next frame on.
DonotDestroyOnLoad* BuildFirstScene(const GameFolders& folders);

// Test support: undoes BuildFirstScene (or a plain ComposeGame) and resets every singleton the
// start-up touches, so one process can start the game again on the same data folder.
void ResetStartupForTests();

}  // namespace tessavel
