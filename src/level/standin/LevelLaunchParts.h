#pragma once
// Level launch as one piece, for the board tests and demos that start a made-up level the way a
// tap does: the game manager bound to a root behaviour (its event handlers on and off with the
// root), the picture levels' loading screen "Main/LoadingUIPanel" with the demo entry's options,
// and the in-level screen's twins with their add-ons. The composed game does the same in level
// play's register function.
// Main thread only.
#include "level/standin/LoadingStandIn.h"

namespace engine {
class AssetStore;
class Behaviour;
}  // namespace engine

namespace tessavel::LevelLaunchParts {

// The picture levels' loading screen's template and the in-level screen's.
void RegisterContent(engine::AssetStore& store, LoadingStandInOptions levels);
// Binds the game manager's routines to `root` and adds the component that forwards the root's
// enable and disable to it.
void Bind(engine::Behaviour* root);
// Puts the game manager's step (the input lock's countdown) in its slot of the frame driver.
void AddFrameStep();
// Undoes both: the manager unbound with its handlers off.
void ResetForTests();

}  // namespace tessavel::LevelLaunchParts
