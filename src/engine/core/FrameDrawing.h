#pragma once
// Whether frames run their layout and render phases (on by default). Off, a frame still advances
// time and runs input, updates, routines, tweens and destroys: for measuring the work of frames
// apart from their drawing. Main thread.

namespace engine {

void SetFrameDrawing(bool on);
bool FrameDrawing();

}  // namespace engine
