/*
 * Connects the merge event to the services that consult it, and undoes that on decomposition. Each
 * service gets the address of an answer object made through the composition, while NewMergeManager
 * holds the state that the frame step, the root binding and the start load work on. Outside the
 * first scene the manager is bound to the root and its record is loaded here. A seam set here
 * needs its matching null in the decompose callback.
 */
#include "events/loop_merge/RegisterNewMerge.h"

#include <functional>
#include <utility>

#include "events/loop_merge/EventServiceModels.h"
#include "events/loop_merge/NewMergeAnswers.h"
#include "events/loop_merge/NewMergeBoxGrants.h"
#include "events/loop_merge/NewMergeManager.h"
#include "engine/core/Behaviour.h"
#include "framework/Composition.h"
#include "framework/ManagerFrameDriver.h"
#include "gamedata/game/GameDataServices.h"

namespace tessavel {

void RegisterNewMerge(Composition& c) {
    c.Subsystem("merge event");
    LoopEventServices::Instance().SetMerge(&c.Make<MergeEventOwner>());
    RewardViewServices::Instance().SetLoopMerge(&c.Make<MergeRewardBoxes>());
    GuideServices::Instance().SetMergeTutorial(&c.Make<MergeTutorialFlags>());
    HomePopServices::Instance().SetMergeEvent(&c.Make<MergeEventPops>());
    HomePanelServices::Instance().SetLoopMergeGains(&c.Make<MergeBoxGains>());
    StageBoardServices::Instance().SetLoopMerge(&c.Make<MergeStageBoard>());
    ProfileServices::Instance().SetMergeWindow(&c.Make<MergeProfileWindow>());
    IapServices::Instance().SetMergeBoxes(&c.Make<MergeBoxGrants>());
    IapServices::Instance().SetThemes(&c.Make<ScheduleThemeProducts>());
    ManagerFrameDriver::Instance().SetStep(ManagerSlot::NewMergeManager, [] { NewMergeManager::Instance().Update(); });
    GameDataServices::Instance().cloudSave().RegisterServiceModel(ServiceModelSlot::NewMerge,
                                                                  &c.Make<NewMergeServiceModel>());
    // The first scene's start-up binds the root and loads the record among its own steps.
    const bool firstScene = c.firstScene();
    // The flag is captured by value, since the callback is kept by the composition and can run
    // after this function has returned. In the first scene the callback does nothing, so Init is
    // not run from here a second time.
    c.OnRoot([firstScene](engine::Behaviour& root) {
        if (!firstScene) NewMergeManager::Instance().Init(&root);
    });
    if (!firstScene)
        c.AddStartLoad("merge event", [](std::function<void()> done) {
            // `done` is passed straight on, so the manager itself reports the end of this start
            // load.
            NewMergeManager::Instance().LoadNewMergeData(std::move(done));
        });
    // Stops the frame step first, then clears each pointer set above, so that no service keeps the
    // address of an answer object beyond the composition. The manager is reset last, when nothing
    // registered here leads to it any more.
    c.OnDecompose([] {
        ManagerFrameDriver::Instance().SetStep(ManagerSlot::NewMergeManager, {});
        GameDataServices::Instance().cloudSave().RegisterServiceModel(ServiceModelSlot::NewMerge, nullptr);
        LoopEventServices::Instance().SetMerge(nullptr);
        RewardViewServices::Instance().SetLoopMerge(nullptr);
        GuideServices::Instance().SetMergeTutorial(nullptr);
        HomePopServices::Instance().SetMergeEvent(nullptr);
        HomePanelServices::Instance().SetLoopMergeGains(nullptr);
        StageBoardServices::Instance().SetLoopMerge(nullptr);
        ProfileServices::Instance().SetMergeWindow(nullptr);
        IapServices::Instance().SetMergeBoxes(nullptr);
        IapServices::Instance().SetThemes(nullptr);
        NewMergeManager::Instance().ResetForTests();
    });
}

}  // namespace tessavel
