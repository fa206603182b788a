/*
 * Connects the live-event schedule to the services that ask about it. Objects made through the
 * composition are handed over by address, the manager's Update becomes a frame step, and a
 * cloud-save model is registered for the schedule. Outside the first scene a start-up load is
 * added as well, which reads the config and then runs the activity check. The decompose callback
 * withdraws the frame step and the cloud-save model and resets the manager.
 */
#include "events/loop_merge/RegisterLoopMerge.h"

#include <functional>
#include <utility>

#include "events/loop_merge/EventServiceModels.h"
#include "events/loop_merge/LoopActivityManager.h"
#include "events/loop_merge/LoopActivityThemeAssets.h"
#include "events/loop_merge/ScheduleAnswers.h"
#include "framework/Composition.h"
#include "framework/ManagerFrameDriver.h"
#include "gamedata/game/GameDataServices.h"

namespace tessavel {

void RegisterLoopMerge(Composition& c) {
    c.Subsystem("live events");
    LoopEventServices::Instance().SetProfileTables(&c.Make<ProfileEventTables>());
    AppUiServices::Instance().SetLoopActivities(&c.Make<ScheduleLoopActivities>());
    HomePopServices::Instance().SetLoopEventEnd(&c.Make<ScheduleLoopEventEnd>());
    PathEndServices::Instance().SetLoopEventWindow(&c.Make<ScheduleLoopEventWindow>());
    HomePanelServices::Instance().SetLoopMerge(&c.Make<ScheduleHomeLoopMerge>());
    LevelFlowServices::Instance().SetLoopMerge(&c.Make<ScheduleLoopMergeLevels>());
    FinishServices::Instance().SetLoopMergeLooks(&c.Make<ScheduleLoopMergeLooks>());
    ProfileServices::Instance().SetFrameColours(&c.Make<ScheduleFrameColours>());
    RegisterLoopActivityThemeHeader();
    GameDataServices::Instance().cloudSave().RegisterServiceModel(ServiceModelSlot::LoopActivity,
                                                                  &c.Make<LoopActivityServiceModel>());
    ManagerFrameDriver::Instance().SetStep(ManagerSlot::LoopActivityManager,
                                           [] { LoopActivityManager::Instance().Update(); });
    // The first scene's start-up loads the table in its first step and checks once the account
    // data are in; without it the check follows the load.
    if (!c.firstScene())
        c.AddStartLoad("live-event schedule", [](std::function<void()> done) {
            // The check sits in the load's own callback because it works on the schedule that the
            // load brings in. `done` is called after the check, so this start load reports itself
            // finished only when both have been run.
            LoopActivityManager::Instance().LoadConfig([done = std::move(done)] {
                LoopActivityManager::Instance().CheckShowCurentActivity();
                if (done) done();
            });
        });
    c.OnDecompose([] {
        // An empty step replaces the lambda, so the frame driver no longer calls into the manager
        // that is reset at the end of this callback.
        ManagerFrameDriver::Instance().SetStep(ManagerSlot::LoopActivityManager, {});
        GameDataServices::Instance().cloudSave().RegisterServiceModel(ServiceModelSlot::LoopActivity, nullptr);
        LoopEventServices::Instance().SetProfileTables(nullptr);
        ProfileServices::Instance().SetFrameColours(nullptr);
        LoopActivityManager::Instance().ResetForTests();
    });
}

}  // namespace tessavel
