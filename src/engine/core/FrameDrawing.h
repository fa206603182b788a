#pragma once
// Whether frames run their layout and render phases (on by default). Off, a frame still advances
// time and runs input, updates, routines, tweens and destroys: for measuring the work of frames
// apart from their drawing. Main thread.

namespace engine {

void SetFrameDrawing(bool on);
bool FrameDrawing();

// Whether a drawn frame's draw list is rasterized by the render backend (on by default). Off, layout
// and the draw list are still built each frame and only the backend's drawing is left out: a test
// stepper runs its in-between frames this way and draws the last one, the only one a test can look
// at. Main thread.
void SetFrameRasterizing(bool on);
bool FrameRasterizing();

}  // namespace engine
