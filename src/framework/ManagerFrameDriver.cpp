#include "framework/ManagerFrameDriver.h"

#include "framework/DelayTaskManager.h"
#include "framework/EventManager.h"
#include "framework/LogUtility.h"
#include "framework/MainThreadTaskDispatcher.h"

namespace tessavel {

void ManagerFrameDriver::SetStep(ManagerSlot slot, std::function<void()> step) {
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

void ManagerFrameDriver::Install() {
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
    d.SetStep(ManagerSlot::MainThreadTaskDispatcher, [] { MainThreadTaskDispatcher::Instance().Update(); });
}

}  // namespace tessavel
