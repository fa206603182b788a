/*
 * Runs the UI's share of the frame. Install hands four phase methods to the application, and each
 * works on singletons shared with the rest of the engine: input feeds the event system, layout
 * settles the canvases, and Render turns them into the draw list kept here. Layout is brought up
 * to date before events and again before drawing, since handlers and later phases may have changed
 * it.
 */
#include "engine/ui/UISystem.h"

#include "engine/core/Application.h"
#include "engine/core/FrameDrawing.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UIRenderer.h"

namespace engine {

UISystem& UISystem::Instance() {
    static UISystem system;
    return system;
}

UISystem::UISystem() : backend_(std::make_unique<NullBackend>()) {}

void UISystem::Install() {
    if (installed_) return;
    installed_ = true;
    Application& app = Application::Instance();
    app.AddFrameHook(
        FramePhase::Input, [this] { PollInput(); }, -100);
    app.AddFrameHook(
        FramePhase::EventSystem, [this] { ProcessEvents(); }, 0);
    app.AddFrameHook(
        FramePhase::Layout, [this] { UpdateLayout(); }, 0);
    app.AddFrameHook(
        FramePhase::Render, [this] { Render(); }, 0);
}

void UISystem::SetBackend(std::unique_ptr<IRenderBackend> backend) {
    // Null turns into a NullBackend, so backend() has an object to return after any call.
    backend_ = backend ? std::move(backend) : std::make_unique<NullBackend>();
}

void UISystem::PollInput() {
    if (backend_) backend_->PollEvents();
    Input::Update(Time::unscaledDeltaTime());
}

void UISystem::ProcessEvents() {
    // Hits are tested against the layout the player sees.
    UpdateLayout();
    if (EventSystem* es = EventSystem::current(); es && es->isActiveAndEnabled()) es->Process();
}

void UISystem::UpdateLayout() {
    // Canvases come first, because the pending rebuilds lay out their contents within the canvas
    // sizes.
    Canvas::ForceUpdateCanvases();
    LayoutRebuilder::RebuildPending();
}

void UISystem::Render() {
    UpdateLayout();
    drawList_.clearColor = clearColor_;
    UIRenderer::Instance().BuildDrawList(drawList_);
    // The list is built even in a frame that is not rasterized, so lastDrawList() stays current.
    if (backend_ && FrameRasterizing()) backend_->Render(drawList_);
}

void UISystem::ResetForTests() {
    // The installed flag is left alone: the hooks stay registered, and a second Install would
    // double them.
    backend_ = std::make_unique<NullBackend>();
    drawList_.Clear();
    Screen::ResetForTests();
    Input::ResetForTests();
    LayoutRebuilder::ResetForTests();
    UIRenderer::Instance().Invalidate();
}

}  // namespace engine
