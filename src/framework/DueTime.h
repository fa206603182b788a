#pragma once
// Delays counted in game seconds by the frame loop's steps. They count in double and are due
// within engine::kTimeTolerance, as the engine's own waits are: counted in float, three 0.1 s
// frames fall short of a 0.3 s delay by a rounding error and the delay ends a frame late.
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"

namespace tessavel {

// Takes `dt` off the seconds `left`; true once the delay is due.
inline bool CountDown(double& left, double dt) {
    left -= dt;
    return left <= engine::kTimeTolerance;
}

// Whether `elapsed` seconds have reached `delay`.
inline bool Reached(double elapsed, double delay) {
    return elapsed + engine::kTimeTolerance >= delay;
}

}  // namespace tessavel
