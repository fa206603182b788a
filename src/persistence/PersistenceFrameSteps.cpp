#include "persistence/PersistenceFrameSteps.h"

#include "engine/core/Application.h"
#include "framework/ManagerFrameDriver.h"
#include "persistence/TaskManager.h"

namespace tessavel {

namespace {
struct Listeners {
    engine::Application::HookId pause = 0;
    engine::Application::HookId quit = 0;
};
Listeners& Registered() {
    static Listeners l;
    return l;
}
}  // namespace

void PersistenceFrameSteps::Add() {
    ManagerFrameDriver::Instance().SetStep(ManagerSlot::TaskManager, [] { TaskManager::Instance().Update(); });
    Listeners& l = Registered();
    auto& app = engine::Application::Instance();
    if (l.pause == 0) l.pause = app.AddPauseListener([](bool paused) { TaskManager::Instance().OnApplicationPause(paused); });
    if (l.quit == 0) l.quit = app.AddQuitListener([] { TaskManager::Instance().OnApplicationQuit(); });
}

void PersistenceFrameSteps::Remove() {
    ManagerFrameDriver::Instance().SetStep(ManagerSlot::TaskManager, nullptr);
    Listeners& l = Registered();
    auto& app = engine::Application::Instance();
    if (l.pause != 0) app.RemoveListener(l.pause);
    if (l.quit != 0) app.RemoveListener(l.quit);
    l = Listeners{};
}

}  // namespace tessavel
