#pragma once
// What the board demos share: their canvas and the wait for the composed game data.
#include <cstdint>
#include <functional>

#include "engine/routine/Routine.h"

namespace engine {
class GameObject;
}

namespace tessavel {

// A canvas scaled from 1080 x 1920 (expand) with a dark background, the canvas panels open on, the
// root UI canvas, an event system for the mouse and fingers, and the level in play left at quit.
engine::GameObject* BuildDemoCanvas(const char* name);

// A bare canvas scaled from 1080 x 1920 by its width, for the demos that lay out their own screen.
engine::GameObject* BuildWidthScaledCanvas(const char* name);
// Makes the scene's event system (mouse and fingers) unless there is one.
void EnsureEventSystem();

// How long a demo waits for the game data to start (real time: a scripted run steps frames back
// to back, far faster than 60 a second).
inline constexpr std::int64_t kDemoReadyLimitMs = 60000;

// Whether a demo may go on: the game data has started (or nobody asks) or the wait is over;
// `timedOut` tells which.
bool DemoWaitOver(const std::function<bool()>& ready, std::int64_t startedMs, bool& timedOut);

// Waits, frame by frame, until the game data has started (or nobody asks); `*started` false,
// logged under the demo's name, when the wait ran out.
engine::Routine WaitForGameData(std::function<bool()> ready, const char* demo, bool* started);

}  // namespace tessavel
