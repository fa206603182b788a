/*
 * Drives the application frame by frame on a manual clock that moves only when a step advances it.
 * Every stepping loop goes through Step, which advances the clock before running the frame, so
 * that frame already sees the new time. The two counted loops hold an UndrawnSteps, while
 * StepUntil leaves rasterizing as it finds it.
 */
#include "engine/core/FrameStepper.h"

#include <chrono>
#include <thread>

#include "engine/core/FrameDrawing.h"

namespace engine::testing {

FrameStepper::FrameStepper() : clock_(std::make_shared<ManualClock>()) {
    Application& app = Application::Instance();
    app.SetClock(clock_);
    app.ResetForTests();
    // A test's frames see the other threads' work done, however loaded the machine is.
    app.SetLockstep(true);
    Time::SetTimeScale(1.0f);
}

FrameStepper::~FrameStepper() {
    Application& app = Application::Instance();
    app.ResetForTests();
    app.SetClock(nullptr);
}

void FrameStepper::Step(float dt) {
    clock_->Advance(dt);
    Application::Instance().RunFrame();
}

UndrawnSteps::UndrawnSteps() : was_(FrameRasterizing()) { SetFrameRasterizing(false); }

// Inside another holder was_ is false, so the inner one neither turns rasterizing back on nor
// draws; that is left to the outer. With no frame stepped, as in StepFrames(0), nothing is drawn.
UndrawnSteps::~UndrawnSteps() {
    SetFrameRasterizing(was_);
    if (stepped_ && was_) Application::Instance().RenderAgain();
}

void FrameStepper::StepFrames(int frames, float dt) {
    UndrawnSteps run;
    for (int i = 0; i < frames; ++i) {
        Step(dt);
        run.Stepped();
    }
}

void FrameStepper::StepSeconds(float seconds, float dt) {
    UndrawnSteps run;
    // The nanosecond of slack keeps a sum of steps that falls short by rounding alone from costing
    // an extra frame.
    double end = clock_->Now() + seconds - 1e-9;
    while (clock_->Now() < end) {
        Step(dt);
        run.Stepped();
    }
}

bool FrameStepper::StepUntil(const std::function<bool()>& done, Patience patience, float dt) {
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(patience.seconds));
    for (int frame = 0; !done(); ++frame) {
        // With 3600 frames and 60 s, a fast run at frame 3600 after 2 s still goes on.
        if (frame >= patience.frames && std::chrono::steady_clock::now() >= deadline) return false;
        Step(dt);
        std::this_thread::yield();
    }
    return true;
}

}  // namespace engine::testing
