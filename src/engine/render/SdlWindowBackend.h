#pragma once
// A desktop window. It draws with an accelerated SDL renderer when the machine has one (software
// otherwise), keeps the screen's aspect with letterboxing when resized, and feeds mouse, wheel and
// keys to Input (mouse coordinates already mapped into screen pixels, origin bottom left).
// Touch events are left to SDL's mouse emulation, so a touch screen acts as the mouse.
//
// A lost display connection (the X server gone: a crashed or closed session, a lost remote link)
// quits the application with kExitDisplayLost, as a quit does, instead of letting Xlib end the
// process from inside a call; from then on the window draws, polls and closes no more, and the
// process has kDisplayLostGraceSeconds to end.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/RenderBackend.h"

struct SDL_Window;

namespace engine {

// The exit code of a run whose display went away.
inline constexpr int kExitDisplayLost = 5;
inline constexpr double kDisplayLostGraceSeconds = 8.0;

class SdlWindowBackend final : public IRenderBackend {
public:
    SdlWindowBackend();
    ~SdlWindowBackend() override;

    // Opens a window of the given size showing the whole Screen; false (SDL's reason in error())
    // when no window can be made, for example without a display.
    bool Open(const std::string& title, int windowWidth, int windowHeight);
    const std::string& error() const { return error_; }
    bool accelerated() const { return accelerated_; }
    // SDL's id of the window (0 when none), for events made by code.
    uint32_t windowId() const;
    // True once the connection to a window's display was lost, in this process. SDL's video must
    // then not be shut down (SDL_Quit): that would talk to the display again.
    static bool displayLost();

    const char* name() const override { return "window"; }
    void PollEvents() override;
    void Render(const DrawList& list) override;

private:
    void FitLogicalSize();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlDrawer> drawer_;
    std::string error_;
    int logicalW_ = 0, logicalH_ = 0;
    bool accelerated_ = false;
    bool videoInit_ = false;
};

}  // namespace engine
