#pragma once
// A desktop window. It draws with an accelerated SDL renderer when the machine has one (software
// otherwise), keeps the screen's aspect with letterboxing when resized, and feeds mouse, wheel and
// keys to Input (mouse coordinates already mapped into screen pixels, origin bottom left).
// Touch events are left to SDL's mouse emulation, so a touch screen acts as the mouse.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/RenderBackend.h"

struct SDL_Window;

namespace engine {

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
