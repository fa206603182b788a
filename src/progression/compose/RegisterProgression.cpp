#include "progression/compose/RegisterProgression.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Behaviour.h"
#include "framework/Composition.h"
#include "framework/ManagerFrameDriver.h"
#include "gameui/FunctionUnlcokManager.h"
#include "gameui/guides/GuideServices.h"
#include "gameui/pieces/NextMainLevel.h"
#include "level/finish/PauseServices.h"
#include "level/launch/LaunchServices.h"
#include "level/screen/GameScreenServices.h"
#include "level/screen/WinServices.h"
#include "gamedata/game/GameDataServices.h"
#include "progression/ActivityContinueUIPanel.h"
#include "progression/ActivityLoadingUIPanel.h"
#include "progression/ActivityManager.h"
#include "progression/ActivityServiceModel.h"
#include "progression/CompAllLevelContinueUIPanel.h"
#include "progression/CompAllLevelGamePlayManager.h"
#include "progression/CompAllLevelGamePlayUIPanel.h"
#include "progression/CompAllLevelNotices.h"
#include "progression/CompAllLevelServiceModel.h"
#include "progression/lists/LevelListBarView.h"

namespace tessavel {

namespace {

// A won level asks whether the home shows the path's next level, and has the path or the stage
// mode prefetch their next levels.
class WonLevelNext final : public INextLevels {
public:
    bool CanShowMainNextLevel() const override { return ActivityManager::Instance().CanShowMainNextLevel(); }
    void DownloadMainPathConfig() override { ActivityManager::Instance().DownloadNeededConfig(); }
    void DownloadStageConfig() override { CompAllLevelGamePlayManager::Instance().DownloadNeededConfig(); }
};

// The stage mode's table, for the pause panel's restart of a stage level.
class StageLevelEntries final : public IStageLevelEntries {
public:
    StageLevelEntry GetLevelConfig(int levelId) override {
        const CompLoopLevelConfig row = CompAllLevelGamePlayManager::Instance().GetLevelConfig(levelId);
        return {LevelDifficultyType(row.LevelDifficulty), GameMode(row.GameMode),
                ActivityLevelType(row.ActivityLevelType)};
    }
};

}  // namespace

void RegisterProgression(Composition& c) {
    c.Subsystem("progression");
    engine::AssetStore& store = engine::AssetStore::Instance();
    RegisterActivityLoadingUIPanelTemplate(store);
    // The path level's complete screen on level play's, with the next-level button; the stage
    // level's, and the stage mode's three dialogs.
    RegisterActivityContinueTemplate();
    RegisterCompAllLevelContinueTemplate();
    RegisterCompAllLevelNoticeTemplates();
    // The stage board arrives as prefab JSON in its bundle: its components by name.
    RegisterCompAllLevelGamePlayUIPanel();
    // The picture lists' row of level cells.
    RegisterLevelListTemplates(store);

    ActivityManager& path = ActivityManager::Instance();
    CompAllLevelGamePlayManager& stages = CompAllLevelGamePlayManager::Instance();
    GameDataServices& services = GameDataServices::Instance();
    services.SetMainLevelPath(&path);
    services.SetStageLevels(&stages);
    // The cloud save keeps the models it uploads and restores.
    services.cloudSave().RegisterServiceModel(ServiceModelSlot::Activity, &c.Make<ActivityServiceModel>(path));
    services.cloudSave().RegisterServiceModel(ServiceModelSlot::CompAllLevel,
                                              &c.Make<CompAllLevelServiceModel>(stages));
    // The unlock rules read the path's index; the forced guide asks whether the stage mode is played.
    FunctionUnlcokManager::Instance().SetMainPathIndex(&path);
    GuideServices::Instance().SetStageMode(&stages);
    // The not-enough-pieces dialog asks the path for levels and the next level.
    NotEnoughPiecesServices::Instance().SetNextLevel(&path);
    // What the game manager asks beyond the facade's path queries, and the stage counters.
    LaunchServices::Instance().SetMainPath(&path);
    LaunchServices::Instance().SetStages(&stages);
    // The level kinds' first-time guides are the path's saved flags.
    GameScreenServices::Instance().SetKindGuides(&path);
    WinServices::Instance().SetNextLevels(&c.Make<WonLevelNext>());
    PauseServices::Instance().SetStageEntries(&c.Make<StageLevelEntries>());

    ManagerFrameDriver& driver = ManagerFrameDriver::Instance();
    driver.SetStep(ManagerSlot::ActivityManager, [] { ActivityManager::Instance().Update(); });
    driver.SetStep(ManagerSlot::CompAllLevelGamePlayManager, [] { CompAllLevelGamePlayManager::Instance().Update(); });

    const bool firstScene = c.firstScene();
    c.OnRoot([firstScene](engine::Behaviour& root) {
        // The first scene's start-up binds the stage mode to its root itself.
        if (!firstScene) CompAllLevelGamePlayManager::Instance().Init(&root);
        // The path's package copies run on the root too.
        ActivityManager::Instance().SetBindGameObject(&root);
    });
    // The first scene loads the stage mode's record among its parallel loads; here it comes last.
    c.AddStartLoad("complete-all-levels data", [](std::function<void()> done) {
        CompAllLevelGamePlayManager::Instance().LoadCompAllLevelGamePlayData(std::move(done));
    });
}

}  // namespace tessavel
