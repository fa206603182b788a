#pragma once
// Delays in game seconds against steady frame steps, and the frame (counted from 1) in which each
// must end. Frame steps add up to a delay only within a rounding error, so a count that has no
// tolerance ends a frame late; one that is too loose ends early.
#include <functional>
#include <ostream>
#include <sstream>

#include "engine/core/FrameStepper.h"

namespace frameworktest {

struct DueCase {
    float delay;
    float dt;
    int frame;
};
inline std::ostream& operator<<(std::ostream& os, const DueCase& c) {
    std::ostringstream text;  // at the default precision: "0.3", not the float's every digit
    text << "delay " << c.delay << " s in frames of " << c.dt << " s";
    return os << text.str();
}

inline constexpr DueCase kDueCases[] = {
    {0.3f, 0.1f, 3},       {0.4f, 0.1f, 4},  {0.5f, 0.1f, 5},       {0.6f, 0.1f, 6},
    {1.0f, 0.2f, 5},       {0.6f, 0.2f, 3},  {1.0f, 1.0f / 60, 60}, {3.0f, 1.0f / 60, 180},
    {2.0f, 1.0f / 30, 60}, {0.25f, 0.1f, 3}, {0.3001f, 0.1f, 4},    {0.1f, 0.1f, 1},
    {0.0f, 0.1f, 1},
};

// Steps frames of dt until `done` holds after a step; the number of frames stepped, or 0 when it
// still does not hold a few frames after `expected`.
inline int FramesUntil(engine::testing::FrameStepper& frames, float dt, int expected,
                       const std::function<bool()>& done) {
    for (int frame = 1; frame <= expected + 3; ++frame) {
        frames.Step(dt);
        if (done()) return frame;
    }
    return 0;
}

}  // namespace frameworktest
