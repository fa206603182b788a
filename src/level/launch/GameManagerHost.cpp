#include "level/launch/GameManagerHost.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/ManagerFrameDriver.h"
#include "level/launch/GameManager.h"

namespace tessavel::GameManagerHost {

namespace {
// The root's share of the game manager: its enable and disable steps (the level launch's event
// handlers) go with the root object.
class Host final : public engine::Behaviour {
protected:
    void OnEnable() override { GameManager::Instance().OnEnable(); }
    void OnDisable() override { GameManager::Instance().OnDisable(); }
};
}  // namespace

void Bind(engine::Behaviour* root) {
    GameManager::Instance().Init(root);
    if (!root->gameObject()->GetComponent<Host>()) root->gameObject()->AddComponent<Host>();
}

void AddFrameStep() {
    ManagerFrameDriver::Instance().SetStep(ManagerSlot::GameManager,
                                           [] { GameManager::Instance().Update(engine::Time::deltaTime()); });
}

}  // namespace tessavel::GameManagerHost
