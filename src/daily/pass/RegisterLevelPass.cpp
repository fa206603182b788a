#include "daily/pass/RegisterLevelPass.h"

#include <memory>

#include "board/core/LevelSignals.h"
#include "daily/pass/LevelPassContent.h"
#include "daily/pass/LevelPromotionManager.h"
#include "daily/pass/LevelPromotionServiceModel.h"
#include "engine/assets/AssetStore.h"
#include "framework/Composition.h"
#include "framework/ManagerFrameDriver.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/seams/AppServices.h"

namespace tessavel {

void RegisterLevelPass(Composition& c) {
    c.Subsystem("level pass");
    LevelPromotionManager& pass = LevelPromotionManager::Instance();
    // Every won level, of any kind, counts one step of the running round.
    auto won = std::make_shared<Subscription>(LevelSignals::Instance().LevelWon.Subscribe(
        [](const LevelResult&) { LevelPromotionManager::Instance().AddCompleteLevelCount(); }));
    // The store pays the pass's purchase into the manager, with the order that paid it.
    AppServices::Instance().purchaseGrants().Add(
        LevelPromotionManager::kProductId,
        [](const std::string& orderId) { LevelPromotionManager::Instance().OnPurchaseVerified(orderId); });
    GameDataServices::Instance().cloudSave().RegisterServiceModel(ServiceModelSlot::LevelPromotion,
                                                                  &c.Make<LevelPromotionServiceModel>(pass));
    // "Main/LevelPromotitonUIPanel", which the button and the home's pop-up 40 open by name, its
    // rows, and the button the home places.
    RegisterLevelPassTemplates(engine::AssetStore::Instance());
    ManagerFrameDriver::Instance().SetStep(ManagerSlot::LevelPromotionManager,
                                           [] { LevelPromotionManager::Instance().Update(); });
    // The first scene's start-up loads the pass in its own step.
    if (!c.firstScene())
        c.AddStartLoad("level pass", [](std::function<void()> done) {
            LevelPromotionManager::Instance().LoadConfig(std::move(done));
        });
    c.OnDecompose([won] {
        won->Reset();
        ManagerFrameDriver::Instance().SetStep(ManagerSlot::LevelPromotionManager, {});
        AppServices::Instance().purchaseGrants().Add(LevelPromotionManager::kProductId, {});
        GameDataServices::Instance().cloudSave().RegisterServiceModel(ServiceModelSlot::LevelPromotion,
                                                                      nullptr);
        LevelPromotionManager::Instance().ResetForTests();
    });
}

}  // namespace tessavel
