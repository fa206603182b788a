#include "gameui/compose/RegisterGameUi.h"

#include "gamedata/services/DeviceTools.h"
#include "board/modes/TukuaiBox.h"
#include "engine/assets/AssetStore.h"
#include "framework/Composition.h"
#include "gameui/FunctionUnlcokManager.h"
#include "gameui/Tip.h"
#include "gameui/TipsManager.h"
#include "gameui/giftbox/GiftBoxContent.h"
#include "gameui/guides/FirstLevelHandGuideUIPanel.h"
#include "gameui/guides/GuideContent.h"
#include "gameui/pieces/PiecesContent.h"
#include "gameui/rewards/RewardContent.h"
#include "gamedata/game/GameDataServices.h"

namespace tessavel {

void RegisterGameUi(Composition& c) {
    c.Subsystem("game ui");
    engine::AssetStore& store = engine::AssetStore::Instance();
    RegisterTipTemplate(store);
    // The reward views and the gift-box panel with its chest, over the coin bar and the coin burst.
    RegisterRewardTemplates(store);
    RegisterGiftBoxTemplates(store);
    // The guide overlays: the forced guide and the first-level hand.
    RegisterGuideTemplates(store);
    RegisterPiecesTemplates(store);

    // The facade's unlock rules and toasts.
    GameDataServices& services = GameDataServices::Instance();
    services.SetFeatureUnlocks(&FunctionUnlcokManager::Instance());
    services.SetTips(&TipsManager::Instance());
    GameTools::Settings().tipsOnDestroy = [] { TipsManager::Instance().OnDestroy(); };
    c.OnDecompose([] { GameTools::Settings().tipsOnDestroy = {}; });
    // Every board variant's first-move guide opens the first-level hand panel.
    TukuaiModeServices::Instance().SetHandGuide(&c.Make<FirstLevelHandGuideOpener>());

    c.AddStartLoad("feature unlocks", [](std::function<void()> done) {
        FunctionUnlcokManager::Instance().LoadConfig(std::move(done));
    });
}

}  // namespace tessavel
