#include "gamedata/game/GameDataFrameSteps.h"

#include "framework/ManagerFrameDriver.h"
#include "persistence/PersistenceFrameSteps.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

void GameDataFrameSteps::Add() {
    ManagerFrameDriver::Instance().SetStep(ManagerSlot::GameDataManager, [] { GameDataManager::Instance().Update(); });
    // The facade's saves reach disk through the task queue, and pause and quit through it.
    PersistenceFrameSteps::Add();
}

void GameDataFrameSteps::Remove() {
    ManagerFrameDriver::Instance().SetStep(ManagerSlot::GameDataManager, nullptr);
}

}  // namespace tessavel
