/*
 * Keeps one callable per slot in an array and runs them by index from a single engine frame hook.
 * Steps and hook are independent: steps may be set before or after Install, and Uninstall leaves
 * them in place.
 */
#include "framework/ManagerFrameDriver.h"

#include <utility>

#include "framework/DelayTaskManager.h"
#include "framework/EventManager.h"
#include "framework/LogUtility.h"
#include "framework/MainThreadTaskDispatcher.h"

namespace tessavel {

void ManagerFrameDriver::SetStep(ManagerSlot slot, std::function<void()> step) {
    // The enum value is the array index, so Count, which sizes the array, is not a valid slot.
    steps_[static_cast<size_t>(slot)] = std::move(step);
}

void ManagerFrameDriver::RunSteps() {
    for (const auto& step : steps_) {
        if (!step) continue;
        try {
            step();
        } catch (const std::exception& e) {
            LogUtility::LogError(std::string("Manager step failed: ") + e.what());
        } catch (...) {
            LogUtility::LogError("Manager step failed");
        }
    }
}

void AppLifecycleListeners::Add(std::function<void(bool)> onPause, std::function<void()> onQuit) {
    auto& app = engine::Application::Instance();
    // Id 0 means not registered. Each listener is tested on its own, so a later call can still add
    // the one missing so far.
    if (pause_ == 0 && onPause) pause_ = app.AddPauseListener(std::move(onPause));
    if (quit_ == 0 && onQuit) quit_ = app.AddQuitListener(std::move(onQuit));
}

void AppLifecycleListeners::Remove() {
    auto& app = engine::Application::Instance();
    if (pause_ != 0) app.RemoveListener(pause_);
    if (quit_ != 0) app.RemoveListener(quit_);
    // Zeroed ids let Add register again and make a second Remove do nothing.
    pause_ = quit_ = 0;
}

void ManagerFrameDriver::Install() {
    // A second hook would run each step twice a frame and lose the first hook's id.
    if (hook_ != 0) return;
    hook_ = engine::Application::Instance().AddFrameHook(engine::FramePhase::Update, [this] { RunSteps(); });
}

void ManagerFrameDriver::Uninstall() {
    if (hook_ == 0) return;
    engine::Application::Instance().RemoveFrameHook(hook_);
    hook_ = 0;
}

void ManagerFrameDriver::ClearSteps() {
    for (auto& s : steps_) s = nullptr;
}

void ManagerFrameDriver::AddFrameworkSteps() {
    ManagerFrameDriver& d = Instance();
    d.SetStep(ManagerSlot::EventManager, [] { EventManager::Instance().Update(); });
    d.SetStep(ManagerSlot::DelayTaskManager, [] { DelayTaskManager::Instance().Update(); });
    // This slot comes after DelayTaskManager's, so an action queued there while the queue is empty
    // runs in the same frame.
    d.SetStep(ManagerSlot::MainThreadTaskDispatcher, [] { MainThreadTaskDispatcher::Instance().Update(); });
}

}  // namespace tessavel
