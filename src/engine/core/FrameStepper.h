#pragma once
// Test support: steps the frame loop with exact delta times on a manual clock, in the engine's lock
// step (Application::SetLockstep), which a test of the threads' own pace turns off.
//
//   engine::testing::FrameStepper frames;   // fresh world, time 0
//   frames.Step(0.1f);                        // one frame of 0.1 s
//   frames.StepSeconds(2.0f);                 // frames of 1/60 s until 2 s have passed, the last
//                                             // one drawn
#include <functional>
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Time.h"

namespace engine::testing {

// While it lives, frames are laid out but not rasterized; at its end the last frame stepped is drawn
// (Application::RenderAgain). A test sees the screen only between its steps, and drawing every frame
// in software was most of the time such tests took. StepFrames and StepSeconds step this way; a
// fixture's own loop of single steps holds one around the loop and calls Stepped() after each.
class UndrawnSteps {
public:
    UndrawnSteps();
    ~UndrawnSteps();
    UndrawnSteps(const UndrawnSteps&) = delete;
    UndrawnSteps& operator=(const UndrawnSteps&) = delete;
    void Stepped() { stepped_ = true; }

private:
    bool was_;
    bool stepped_ = false;
};

class FrameStepper {
public:
    FrameStepper();
    ~FrameStepper();
    FrameStepper(const FrameStepper&) = delete;
    FrameStepper& operator=(const FrameStepper&) = delete;

    void Step(float dt = 1.0f / 60.0f);
    void StepFrames(int frames, float dt = 1.0f / 60.0f);
    // Steps frames of dt until at least `seconds` of clock time have passed.
    void StepSeconds(float seconds, float dt = 1.0f / 60.0f);

    // How long StepUntil keeps trying: it gives up only once both bounds are spent. Frames alone
    // would starve work that runs in real time on another thread (a transfer from a test server);
    // real time alone would fail a loaded machine whose frames are slow.
    struct Patience {
        int frames = 3600;
        double seconds = 60;
    };
    // Steps frames of dt until `done` holds (checked before each frame); false when it still does
    // not once the patience is spent.
    bool StepUntil(const std::function<bool()>& done, Patience patience, float dt = 1.0f / 60.0f);
    bool StepUntil(const std::function<bool()>& done) { return StepUntil(done, Patience{}); }
    ManualClock& clock() { return *clock_; }

private:
    std::shared_ptr<ManualClock> clock_;
};

}  // namespace engine::testing
