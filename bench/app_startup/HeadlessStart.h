#pragma once
// What the executable sets up before the first scene, for a benchmark that starts the game headless
// on a data folder (on the null backend, with the device's quality tier).
#include <string>

#include "engine/core/Application.h"
#include "engine/ui/UISystem.h"
#include "persistence/SaveFolder.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel::bench {

inline void PrepareHeadlessStart(const std::string& folder) {
    std::string error;
    SaveFolder::Prepare(folder, &error);
    engine::Application::Instance().SetPersistentDataPath(folder);
    engine::Application::Instance().SetHeadless(true);
    engine::UISystem::Instance().Install();
    GameDataManager::ApplyQualityTierEarly();
}

}  // namespace tessavel::bench
