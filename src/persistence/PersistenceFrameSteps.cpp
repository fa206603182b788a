#include "persistence/PersistenceFrameSteps.h"

#include "framework/ManagerFrameDriver.h"
#include "persistence/TaskManager.h"

namespace tessavel {

namespace {
AppLifecycleListeners& Listeners() {
    static AppLifecycleListeners listeners;
    return listeners;
}
}  // namespace

void PersistenceFrameSteps::Add() {
    ManagerFrameDriver::Instance().SetStep(ManagerSlot::TaskManager, [] { TaskManager::Instance().Update(); });
    Listeners().Add([](bool paused) { TaskManager::Instance().OnApplicationPause(paused); },
                    [] { TaskManager::Instance().OnApplicationQuit(); });
}

void PersistenceFrameSteps::Remove() {
    ManagerFrameDriver::Instance().SetStep(ManagerSlot::TaskManager, nullptr);
    Listeners().Remove();
}

}  // namespace tessavel
