#pragma once
// Scripted input for end-to-end tests: a script of lines drives the game as it stands in this process
// (whatever scene the caller set up), one frame of 1/60 s of game time after another, and checks what
// the player would see. `tessavel --script FILE` runs the same lines on the composed game.
//
//   auto script = tessavel::testing::GameScript::Load("tests/app/scripts/home.script");
//   auto result = script.Run(frames.clock());   // 0 passed, 3 failed, 2 malformed
//
// The line forms are listed in docs/architecture.md ("Scripted input"). Coordinates are screenshot
// pixels from the top left; `@PATH` is the centre of that active object's rect. Only `screenshot` and
// `expect pixel` draw (offscreen, at the screen's size, through the UI's renderer); no other frame is
// drawn while the script runs.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/input/Input.h"
#include "framework/DateTime.h"

namespace engine {
class ManualClock;
}

namespace tessavel::testing {

// Exit codes of a run (and of `tessavel --script`).
enum ScriptExit : int {
    kScriptPassed = 0,
    kScriptIoError = 1,  // a screenshot could not be written
    kScriptMalformed = 2,
    kScriptFailed = 3,
};

struct ScriptResult {
    int exitCode = kScriptPassed;
    std::string message;  // "file:line: what was expected; what was seen" unless passed
    int frames = 0;       // frames stepped
    int framesDrawn = 0;  // frames drawn for screenshots and pixels
};

// A condition of `expect` and `wait-until`.
struct ScriptCondition {
    enum class Kind { Scene, Panel, Object, Text };
    Kind kind = Kind::Scene;
    bool negated = false;
    std::string name;  // the scene, the panel or the object's path
    std::string text;  // Text: what the object shows
};

// A point: pixels from the top left, or the centre of an object's rect.
struct ScriptPoint {
    float x = 0, y = 0;
    std::string path;  // set for @PATH
};

struct ScriptStep {
    enum class Op {
        AtFrame,    // frames: the script's frame to reach
        Wait,       // frames
        WaitUntil,  // condition, seconds
        Tap,        // a
        Hold,       // a, frames
        Drag,       // a, b, frames, ctrl
        Wheel,      // a, wheel
        Finger,     // finger, a, fingerAction
        Key,        // key
        Type,       // text
        Pause,
        Resume,
        Quit,
        Screenshot,  // file
        Expect,       // condition
        ExpectPixel,  // a (whole pixels), color, tolerance
        PlacePieces,  // frames: how many tray pieces to drag home; until: stop once condition holds
        TapIf,        // a (a path): a tap when that object is active, else two frames
        Kill,         // the process ends at once (SIGKILL), as a killed game does
        Clock,        // clockAt: the calendar set to that date; else seconds: moved on by them
        Photo         // file: the next gallery pick's answer; empty: the pick is cancelled
    };
    enum class FingerAction { Down, Move, Up };

    Op op = Op::Wait;
    int line = 0;
    std::string source;  // the line as written, trimmed
    int frames = 0;
    double seconds = 0;
    ScriptPoint a, b;
    int finger = 0;
    bool ctrl = false;  // Drag: with Ctrl held (the simulated second finger pinches)
    float wheel = 0;    // Wheel: steps, up positive
    FingerAction fingerAction = FingerAction::Down;
    engine::KeyCode key = engine::KeyCode::None;
    std::string file;
    std::string text;  // Type: what is typed
    ScriptCondition condition;
    bool until = false;  // PlacePieces: condition ends the line early
    std::optional<DateTime> clockAt;  // Clock: the date and time set
    engine::Color32 color;
    int tolerance = 0;
};

class GameScript {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;
    static constexpr double kDefaultWaitSeconds = 10.0;
    static constexpr int kDefaultDragFrames = 10;
    // Counts and waits beyond an hour of game time are taken for typing mistakes.
    static constexpr int kMaxFrames = 60 * 60 * 60;

    // "yyyy-MM-ddTHH:mm:ss" as a calendar date and time; none for anything else. The form of
    // `clock` lines and of `tessavel --now`.
    static std::optional<DateTime> ParseDateTime(std::string_view text);
    // "+N" with a unit d, h or m (N a whole number from 1) as seconds; none for anything else.
    static std::optional<double> ParseClockStep(std::string_view text);

    // fileName names the script in messages. A malformed line makes a script that is not ok().
    static GameScript Parse(std::string_view text, std::string fileName);
    // A file that cannot be read makes a script that is not ok().
    static GameScript Load(const std::string& path);

    bool ok() const { return error_.empty(); }
    // "file:line: what is wrong" for a malformed script.
    const std::string& error() const { return error_; }
    const std::vector<ScriptStep>& steps() const { return steps_; }
    const std::string& fileName() const { return fileName_; }

    // Runs the lines against the engine as it stands (installing the UI's frame hooks if they are
    // not): each frame advances the clock by kFrameSeconds and runs one engine frame. Stops at the
    // first failure. A `quit` line (or the game quitting) ends the run with the application's quit
    // notification sent. A script that draws replaces the UI's backend for the run and leaves the
    // null backend behind. The run is in the engine's lock step: work handed to other threads is
    // done before the frame that takes it up, so a line sees the same state on any machine.
    //
    // busy, when given, says whether the game has work under way off the frame loop (the worker's
    // queue): frames stepped by `wait-until` while it answers true do not count against the wait,
    // since that work runs in real time however fast the frames go. Such frames are bounded by
    // kBusyGraceSeconds of real time per wait, so a stuck worker still fails the line.
    ScriptResult Run(engine::ManualClock& clock, std::function<bool()> busy = {}) const;
    static constexpr double kBusyGraceSeconds = 300.0;

private:
    std::string fileName_;
    std::vector<ScriptStep> steps_;
    std::string error_;
};

}  // namespace tessavel::testing
