/*
 * Connects TaskManager to the frame driver and to the application's pause and quit through one
 * shared listener set, and flushes the record owners before TaskManager hears of either event.
 */
#include "persistence/PersistenceFrameSteps.h"

#include "framework/ManagerFrameDriver.h"
#include "persistence/SaveRegistry.h"
#include "persistence/TaskManager.h"

namespace tessavel {

namespace {
AppLifecycleListeners& Listeners() {
    static AppLifecycleListeners listeners;
    return listeners;
}

// Without any record owner there is nothing of ours to wait for: the worker just parks or stops.
void FlushRecordOwners() {
    SaveRegistry& registry = SaveRegistry::Instance();
    if (!registry.empty()) registry.FlushAndWait();
}
}  // namespace

void PersistenceFrameSteps::Add() {
    ManagerFrameDriver::Instance().SetStep(ManagerSlot::TaskManager, [] { TaskManager::Instance().Update(); });
    // Drops the registration of an earlier Add; without this a second Add could have every event
    // answered twice.
    Listeners().Remove();
    Listeners().Add(&OnApplicationPause, &OnApplicationQuit);
}

void PersistenceFrameSteps::Remove() {
    ManagerFrameDriver::Instance().SetStep(ManagerSlot::TaskManager, nullptr);
    Listeners().Remove();
}

void PersistenceFrameSteps::OnApplicationPause(bool paused) {
    // A resume has nothing to flush and goes straight on.
    if (paused) FlushRecordOwners();
    TaskManager::Instance().OnApplicationPause(paused);
}

void PersistenceFrameSteps::OnApplicationQuit() {
    FlushRecordOwners();
    TaskManager::Instance().OnApplicationQuit();
}

}  // namespace tessavel
