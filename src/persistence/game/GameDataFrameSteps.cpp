#include "persistence/game/GameDataFrameSteps.h"

#include "framework/ManagerFrameDriver.h"
#include "persistence/PersistenceFrameSteps.h"
#include "persistence/game/GameDataManager.h"

namespace tessavel {

namespace {
AppLifecycleListeners& Listeners() {
    static AppLifecycleListeners listeners;
    return listeners;
}
}  // namespace

void GameDataFrameSteps::Add() {
    ManagerFrameDriver::Instance().SetStep(ManagerSlot::GameDataManager, [] { GameDataManager::Instance().Update(); });
    Listeners().Add(
        [](bool paused) {
            if (paused) GameDataManager::Instance().FlushPendingSaves();
        },
        [] { GameDataManager::Instance().FlushPendingSaves(); });
    // Listeners run in the order they were added: the task queue's go after ours, so pending saves
    // are flushed before its worker parks or stops.
    PersistenceFrameSteps::Remove();
    PersistenceFrameSteps::Add();
}

void GameDataFrameSteps::Remove() {
    ManagerFrameDriver::Instance().SetStep(ManagerSlot::GameDataManager, nullptr);
    Listeners().Remove();
}

}  // namespace tessavel
