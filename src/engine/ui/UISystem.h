#pragma once
// Plugs the UI into the frame: Input (device events, then touches), EventSystem (pointer events),
// Layout (canvases fitted to the screen, layout rebuilds) and Render (draw list to the backend).
// The backend is null until one is set.
#include <memory>

#include "engine/render/DrawList.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class UISystem {
public:
    static UISystem& Instance();

    // Adds the frame hooks once; later calls do nothing.
    void Install();
    void SetBackend(std::unique_ptr<IRenderBackend> backend);
    IRenderBackend* backend() const { return backend_.get(); }
    // The colour behind every canvas.
    void SetClearColor(Color c) { clearColor_ = c; }

    // The phases' work, callable directly by tests and tools.
    void PollInput();
    void ProcessEvents();
    void UpdateLayout();
    void Render();

    const DrawList& lastDrawList() const { return drawList_; }

    // Test support: null backend, default screen, no input, pending layout dropped.
    void ResetForTests();

private:
    UISystem();
    std::unique_ptr<IRenderBackend> backend_;
    DrawList drawList_;
    Color clearColor_{0.965f, 0.933f, 0.886f, 1.0f};
    bool installed_ = false;
};

}  // namespace engine
