#include "level/standin/LevelLaunchParts.h"

#include <utility>

#include "board/core/BoardCoreServices.h"
#include "level/launch/GameManager.h"
#include "level/launch/GameManagerHost.h"
#include "level/screen/GameUIPanel.h"
#include "level/screen/InLevelAddOns.h"
#include "level/screen/LoadingUIPanel.h"
#include "level/session/LevelSession.h"

namespace tessavel::LevelLaunchParts {

void RegisterContent(engine::AssetStore& store, LoadingStandInOptions levels) {
    // Picture levels load behind level play's loading screen, the main path's levels behind their
    // own (registered by whoever composes the game).
    LoadingStandIn::Register(store, std::move(levels));
    // The level in play is the session's, as in the game.
    BoardCoreServices::Instance().SetSession(&LevelSession::Instance());
    RegisterLoadingUIPanelTemplate(store);
    RegisterGameUIPanelTemplates(store, [](GameScreenPanel& panel) { InLevelAddOns::AddTo(panel); });
}

void Bind(engine::Behaviour* root) {
    GameManagerHost::Bind(root);
}

void AddFrameStep() {
    GameManagerHost::AddFrameStep();
}

void ResetForTests() {
    BoardCoreServices::Instance().SetSession(nullptr);
    GameManager::Instance().ResetForTests();
}

}  // namespace tessavel::LevelLaunchParts
