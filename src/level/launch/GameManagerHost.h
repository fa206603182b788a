#pragma once
// The game manager on the root behaviour: its routines run on the root, and its event handlers go
// on and off with the root's enable and disable. Main thread only.
namespace engine {
class Behaviour;
}  // namespace engine

namespace tessavel::GameManagerHost {

// Binds the game manager's routines to `root` and adds the component that forwards the root's
// enable and disable to it.
void Bind(engine::Behaviour* root);
// Puts the game manager's step (the input lock's countdown) in its slot of the frame driver.
void AddFrameStep();

}  // namespace tessavel::GameManagerHost
