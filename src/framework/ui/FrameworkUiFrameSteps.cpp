/*
 * Hangs two per-frame calls on the shared frame driver; each callback looks up its manager, and
 * the delta time, when it runs, not when Add registers it.
 */
#include "framework/ui/FrameworkUiFrameSteps.h"

#include "engine/core/Time.h"
#include "framework/ManagerFrameDriver.h"
#include "framework/ui/PopQueueManager.h"
#include "framework/ui/UIManager.h"

namespace tessavel {

void FrameworkUiFrameSteps::Add() {
    auto& driver = ManagerFrameDriver::Instance();
    driver.SetStep(ManagerSlot::UIManager, [] { UIManager::Instance().Update(); });
    driver.SetStep(ManagerSlot::PopQueueManager,
                   [] { PopQueueManager::Instance().Update(engine::Time::deltaTimeAsDouble()); });
}

}  // namespace tessavel
