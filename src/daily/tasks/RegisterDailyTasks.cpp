#include "daily/tasks/RegisterDailyTasks.h"

#include "board/core/PlayCountServices.h"
#include "daily/tasks/DailySimpleTaskRoot.h"
#include "daily/tasks/DailyTaskBoardContent.h"
#include "daily/tasks/DailyTaskItem.h"
#include "daily/tasks/DailyTaskManager.h"
#include "daily/tasks/FunctionBtnDailyTask.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "framework/Composition.h"
#include "framework/ManagerFrameDriver.h"
#include "gamedata/records/RecordServices.h"
#include "gameui/HomeFeatureButtons.h"
#include "home/HomePopServices.h"
#include "home/scene/HelpGameSceneServices.h"

namespace tessavel {

void RegisterDailyTasks(Composition& c) {
    c.Subsystem("daily tasks");
    DailyTaskManager& tasks = DailyTaskManager::Instance();
    // Every count of the game reaches the one board: the level's, the records' coins (the gift
    // box's included), the decoration scene's; the home asks it whether to show itself.
    PlayCountServices::Instance().SetDailyTasks(&tasks);
    RecordServices::Instance().SetCoinTasks(&tasks);
    HelpGameSceneServices::Instance().SetTasks(&tasks);
    HomePopServices::Instance().SetDailyTasks(&tasks);

    engine::AssetStore& store = engine::AssetStore::Instance();
    DailyTaskItem::RegisterTemplate(store);
    // The board "Main/DailyTaskUIPanel" the home button and the home's pop-ups 10 and 44 open,
    // with its star flight and coin milestone panel.
    RegisterDailyTaskBoardTemplates(store);
    RegisterHomeFeatureButton(store, FunctionType::DailyTask, &BuildFunctionBtnDailyTask);

    ManagerFrameDriver::Instance().SetStep(ManagerSlot::DailyTaskManager, [] { DailyTaskManager::Instance().Update(); });
    auto layer = std::make_shared<engine::Ref<engine::GameObject>>();
    c.OnRoot([layer](engine::Behaviour&) {
        DailySimpleTaskRoot* banner = DailySimpleTaskRoot::Build();
        *layer = banner->transform()->parent()->gameObject();
    });
    // The first scene's start-up loads the board in its own step.
    if (!c.firstScene())
        c.AddStartLoad("daily tasks", [](std::function<void()> done) {
            DailyTaskManager::Instance().LoadTaskList(std::move(done));
        });
    c.OnDecompose([layer] {
        ManagerFrameDriver::Instance().SetStep(ManagerSlot::DailyTaskManager, {});
        if (*layer) engine::DestroyImmediate(layer->get());
        DailyTaskManager::Instance().ResetForTests();
    });
}

}  // namespace tessavel
