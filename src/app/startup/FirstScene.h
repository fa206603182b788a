#pragma once
// The game's first scene: the persistent root with the scene-placed managers, the splash, and the
// composition of the whole game; and scene "main", which the splash loads at the end of start-up.
#include "app/compose/ComposeGame.h"
#include "app/startup/DonotDestroyOnLoad.h"

namespace tessavel {

struct FirstSceneOptions {
    // A developer build's first scene also holds the debug switch (made before the root, which
    // reads debug mode when it starts) and the error console.
    bool developer = false;
};

// Call once the data folder and the screen are set and the quality tier is fixed. The start-up
// machine runs from the next frame on.
DonotDestroyOnLoad* BuildFirstScene(const GameFolders& folders, FirstSceneOptions options = {});

// Test support: undoes BuildFirstScene (or a plain ComposeGame) and resets every singleton the
// start-up touches, so one process can start the game again on the same data folder.
void ResetStartupForTests();

}  // namespace tessavel
