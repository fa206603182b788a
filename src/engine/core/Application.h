#pragma once
// The frame loop. One frame runs these phases in order; engine modules add their work as hooks:
//
//   Input        poll devices
//   EventSystem  deliver pointer events to the UI
//   Update       hooks, then Start (first frame of each behaviour), then every Update
//   Routines     named delayed calls (Invoke), then routines resumed
//   Animation    tweens and animators
//   LateUpdate   every LateUpdate, then hooks
//   EndOfFrame   routines waiting for the frame's end, hooks, then Destroy()ed objects are freed
//                and a requested scene is loaded
//   Layout       UI layout
//   Render       drawing
//
// Time comes from an IClock (a system clock by default; tests install a manual one through
// engine::testing::FrameStepper).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"

namespace engine {

enum class FramePhase { Input, EventSystem, Update, Routines, Animation, LateUpdate, EndOfFrame, Layout, Render };

class Application {
public:
    static Application& Instance();

    using HookId = int;
    // Hooks of one phase run by ascending order, then by registration. Errors are logged.
    HookId AddFrameHook(FramePhase phase, std::function<void()> fn, int order = 0);
    void RemoveFrameHook(HookId id);

    // Runs exactly one frame, taking the time from the clock.
    void RunFrame();
    // Runs frames until Quit() (or until maxFrames frames when > 0), holding the target frame rate.
    // Returns the exit code given to Quit().
    int Run(int maxFrames = 0);
    void Quit(int exitCode = 0);
    bool quitRequested() const { return quitRequested_; }
    int exitCode() const { return exitCode_; }

    // Pause and resume, as a phone's app switcher does. Behaviours hear OnApplicationPause; listeners too.
    void SetPaused(bool paused);
    bool isPaused() const { return paused_; }
    HookId AddPauseListener(std::function<void(bool)> fn);
    // The window gained or lost the input focus. Behaviours hear OnApplicationFocus.
    void SetFocused(bool focused);
    bool isFocused() const { return focused_; }
    // Called once when the application quits (after behaviours' OnApplicationQuit).
    HookId AddQuitListener(std::function<void()> fn);
    void RemoveListener(HookId id);

    void SetClock(std::shared_ptr<IClock> clock);
    const IClock& clock() const { return *clock_; }

    // Frames per second Run() aims for; <= 0 runs as fast as possible.
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    const std::string& persistentDataPath() const { return persistentDataPath_; }
    void SetPersistentDataPath(std::string path) { persistentDataPath_ = std::move(path); }
    // The read-only folder of files shipped inside the app package; read through "file://" links.
    // Empty until the executable sets it.
    const std::string& streamingAssetsPath() const { return streamingAssetsPath_; }
    void SetStreamingAssetsPath(std::string path) { streamingAssetsPath_ = std::move(path); }
    bool isHeadless() const { return headless_; }
    void SetHeadless(bool h) { headless_ = h; }
    // In lock step, work handed to another thread (a background task, a picture's decode) is
    // finished before the frame that takes up its result, however slow the machine: for runs on a
    // manual clock (scripts, headless frame counts) whose outcome must depend only on their frames.
    bool lockstep() const { return lockstep_; }
    void SetLockstep(bool on) { lockstep_ = on; }
    // Runs the layout and render phases once more without advancing time: the frame just run, drawn
    // again (a test stepper draws its last frame this way after stepping undrawn ones).
    void RenderAgain();
    bool isDebugBuild() const;

    // Test support: frees every object, resets time and the quit/pause state. Hooks stay.
    void ResetForTests();

private:
    Application();
    void RunHooks(FramePhase phase);
    void AdvanceTime();
    void NotifyQuit();

    struct Hook {
        HookId id;
        FramePhase phase;
        int order;
        std::function<void()> fn;
    };
    struct Listener {
        HookId id;
        std::function<void(bool)> pause;
        std::function<void()> quit;
    };
    std::vector<Hook> hooks_;
    std::vector<Listener> listeners_;
    HookId nextId_ = 1;
    std::shared_ptr<IClock> clock_;
    int targetFrameRate_ = 60;
    bool quitRequested_ = false;
    bool quitNotified_ = false;
    bool paused_ = false;
    bool focused_ = true;
    bool headless_ = false;
    bool lockstep_ = false;
    int exitCode_ = 0;
    std::string persistentDataPath_ = ".";
    std::string streamingAssetsPath_;
};

}  // namespace engine
