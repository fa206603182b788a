/*
 * Forwards the developer panel's level pass calls to the LevelPromotionManager singleton and keeps
 * no state of its own.
 */
#include "app/debug/LevelPassDebugActions.h"

#include "daily/pass/LevelPromotionManager.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "gamedata/game/GameDataServices.h"

namespace tessavel {

int LevelPassDebugActions::TotalCompleteLevelCount() const {
    return LevelPromotionManager::Instance().TotalCompleteLevelCount();
}

void LevelPassDebugActions::SetTotalCompleteLevelCount(int value) {
    LevelPromotionManager::Instance().SetTotalCompleteLevelCount(value);
    // Fired after the manager holds the new total, so a listener that reads the count back sees
    // the value just set.
    EventManager::Instance().FireValueEvent(EventName::UpdateFunctionBtnRedPoint,
                                            FunctionType::LevelPromotion);
}

void LevelPassDebugActions::GrantTestOrder() {
    LevelPromotionManager::Instance().GrantTestOrder();
}

}  // namespace tessavel
