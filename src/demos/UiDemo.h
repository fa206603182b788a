#pragma once
// A showcase scene of the UI layer on a 1080x1920 design screen: sliced frames, a clipped scroll
// list, a grid, fills, toggles, a faded and a greyed panel, and grey bars where text would go.
// The executable shows it with --demo ui; it also serves as a visual check of the renderer.
namespace engine {

class GameObject;

// Builds the scene under a new root canvas and returns the canvas object.
GameObject* BuildUiDemoScene();

}  // namespace engine
