#include "level/standin/LevelLaunchParts.h"

#include <utility>

#include "level/standin/InLevelAddOns.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/ManagerFrameDriver.h"
#include "level/launch/GameManager.h"
#include "level/screen/GameUIPanel.h"
#include "level/screen/LoadingUIPanel.h"

namespace tessavel::LevelLaunchParts {

namespace {
// The root's share of the game manager: its enable and disable steps (the level launch's event
// handlers) go with the root object.
class GameManagerHost final : public engine::Behaviour {
protected:
    void OnEnable() override { GameManager::Instance().OnEnable(); }
    void OnDisable() override { GameManager::Instance().OnDisable(); }
};
}  // namespace

void RegisterContent(engine::AssetStore& store, LoadingStandInOptions levels) {
    // Picture levels load behind level play's loading screen, the main path's levels behind their
    // own (registered by whoever composes the game).
    LoadingStandIn::Register(store, std::move(levels));
    RegisterLoadingUIPanelTemplate(store);
    // Both twins of the in-level screen, with the add-ons of features still to come.
    RegisterGameUIPanelTemplates(store, [](GameScreenPanel& panel) { InLevelAddOns::AddTo(panel); });
}

void Bind(engine::Behaviour* root) {
    GameManager::Instance().Init(root);
    if (!root->gameObject()->GetComponent<GameManagerHost>()) root->gameObject()->AddComponent<GameManagerHost>();
}

void AddFrameStep() {
    ManagerFrameDriver::Instance().SetStep(ManagerSlot::GameManager,
                                           [] { GameManager::Instance().Update(engine::Time::deltaTime()); });
}

void ResetForTests() {
    GameManager::Instance().ResetForTests();
}

}  // namespace tessavel::LevelLaunchParts
