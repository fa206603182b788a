#pragma once
// Where a frame's draw list goes. Null keeps no pixels (tests, benchmarks, headless runs);
// Offscreen draws into a CPU surface (screenshots, pixel tests): rectangles itself, other triangles
// with SDL's software renderer (SdlDrawer.h);
// the window backend is in SdlWindowBackend.h.
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/render/DrawList.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class SdlDrawer;

class IRenderBackend {
public:
    virtual ~IRenderBackend() = default;
    virtual const char* name() const = 0;
    // Feeds window and device events to Input; called at the start of each frame.
    virtual void PollEvents() {}
    virtual void Render(const DrawList& list) = 0;
};

class NullBackend final : public IRenderBackend {
public:
    const char* name() const override { return "null"; }
    void Render(const DrawList& list) override;
    int framesRendered() const { return frames_; }
    size_t lastCommandCount() const { return commands_; }
    size_t lastIndexCount() const { return indices_; }

private:
    int frames_ = 0;
    size_t commands_ = 0, indices_ = 0;
};

class OffscreenBackend final : public IRenderBackend {
public:
    // Fails (valid() false, the error logged) when SDL cannot make the surface or the renderer.
    OffscreenBackend(int width, int height);
    ~OffscreenBackend() override;

    const char* name() const override { return "offscreen"; }
    bool valid() const { return renderer_ != nullptr; }
    void Render(const DrawList& list) override;
    int width() const { return width_; }
    int height() const { return height_; }
    // A pixel of the last frame, y from the top.
    Color32 ReadPixel(int x, int y) const;
    // Writes the last frame as a PNG; false (with the reason logged) on failure.
    bool SavePng(const std::string& path) const;
    int framesRendered() const { return frames_; }
    // Rectangles are written into the surface directly (on by default); off sends every triangle
    // through SDL's renderer, the reference the direct path is checked against.
    void SetDirectQuads(bool on);
    // Pictures the renderer holds a copy of (the direct path reads the others' own pixels).
    size_t uploadedTextureCount() const;

private:
    int width_, height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlDrawer> drawer_;
    int frames_ = 0;
};

}  // namespace engine
