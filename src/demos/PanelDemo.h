#pragma once
// A demo scene of the panel framework: a root canvas with the screen root, and a driver that opens
// and closes one dialog per effect style in turn (Fade, Popup, Scale, ScaleForAreaComplete,
// DailyScale), for ever. It registers the templates "Main/Demo<Style>Panel" and puts the
// framework's and the panels' steps in the managers' frame driver, installing it if needed.
namespace engine {
class GameObject;
}

namespace tessavel {

// Builds the scene and returns the canvas object.
engine::GameObject* BuildPanelDemo();

}  // namespace tessavel
