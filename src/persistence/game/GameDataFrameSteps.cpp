#include "persistence/game/GameDataFrameSteps.h"

#include "engine/core/Application.h"
#include "framework/ManagerFrameDriver.h"
#include "persistence/PersistenceFrameSteps.h"
#include "persistence/game/GameDataManager.h"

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

void GameDataFrameSteps::Add() {
    ManagerFrameDriver::Instance().SetStep(ManagerSlot::GameDataManager, [] { GameDataManager::Instance().Update(); });
    Listeners& l = Registered();
    auto& app = engine::Application::Instance();
    if (l.pause == 0)
        l.pause = app.AddPauseListener([](bool paused) {
            if (paused) GameDataManager::Instance().FlushPendingSaves();
        });
    if (l.quit == 0) l.quit = app.AddQuitListener([] { GameDataManager::Instance().FlushPendingSaves(); });
    PersistenceFrameSteps::Remove();
    PersistenceFrameSteps::Add();
}

void GameDataFrameSteps::Remove() {
    ManagerFrameDriver::Instance().SetStep(ManagerSlot::GameDataManager, nullptr);
    Listeners& l = Registered();
    auto& app = engine::Application::Instance();
    if (l.pause != 0) app.RemoveListener(l.pause);
    if (l.quit != 0) app.RemoveListener(l.quit);
    l = Listeners{};
}

}  // namespace tessavel
