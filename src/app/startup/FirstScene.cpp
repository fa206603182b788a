/*
 * Builds the start-up scene in memory and registers a builder for scene "main", which runs when
 * that scene is loaded. BuildFirstScene creates the optional debug objects, the root and the
 * splash, then composes the game around the root and fills the start-up slots. Each slot is handed
 * a completion callback, and the slot or the manager it calls must pass that callback on or run
 * it. The slots that start work on the root hold a plain pointer to it, so they may run only while
 * it lives. ResetStartupForTests takes all this down again.
 */
#include "app/startup/FirstScene.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "base/const/AppConst.h"
#include "app/startup/ChangeResolution.h"
#include "app/startup/PerformanceMgr.h"
#include "app/debug/DebugMgr.h"
#include "app/debug/ErrorLogOnGUIMyTools.h"
#include "app/debug/GM.h"
#include "app/startup/Splash.h"
#include "app/startup/StartupSlots.h"
#include "engine/assets/AssetStore.h"
#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeapPolicy.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventManager.h"
#include "framework/MainThreadTaskDispatcher.h"
#include "framework/assets/ResMgr.h"
#include "framework/assets/ResU.h"
#include "framework/assets/ShaderManager.h"
#include "framework/assets/TextureLoadManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/PopQueueManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "gameui/FunctionUnlcokManager.h"
#include "gamedata/home/DecorationConfig.h"
#include "persistence/FileConfig.h"
#include "gamedata/game/GameDataManager.h"
#include "progression/CompAllLevelGamePlayManager.h"

namespace tessavel {

namespace {

// The splash draws above every scene's canvas; the developer widget above the panels.
constexpr int kSplashSortingOrder = 100;
constexpr int kDeveloperSortingOrder = 90;

// Gives a canvas the 1080 by 1920 reference size. The main, developer and splash canvases all go
// through here, so their layouts share one set of units.
engine::CanvasScaler* ReferenceScaler(engine::GameObject* go) {
    auto* scaler = go->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    return scaler;
}

void BuildMainScene() {
    auto* canvasObject = engine::GameObject::CreateWith<engine::RectTransform>("UIRoot");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    ReferenceScaler(canvasObject);
    canvasObject->AddComponent<UIRoot>();
    DrawWithUiCamera(*canvas);
    canvasObject->AddComponent<UIManagerCanvas>();
    // Debug mode is read when the scene is built, not when its builder is registered, so a switch
    // made during start-up still counts.
    if (AppConst::DebugMode) {
        auto* developer = engine::GameObject::CreateWith<engine::RectTransform>("DeveloperCanvas");
        developer->AddComponent<engine::Canvas>()->SetSortingOrder(kDeveloperSortingOrder);
        ReferenceScaler(developer);
        BuildChangeResolution(developer->transform());
    }
    // Removes itself outside debug mode.
    BuildGmButton(canvasObject->transform());
    // An event system that already exists is kept, so building the scene adds no second one.
    if (!engine::EventSystem::current())
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
}

// The shader collection: every effect description under "Shaders/" of the asset folders.
std::vector<std::string> ShaderVariants(const GameFolders& folders) {
    std::vector<std::string> names;
    for (const std::string& root : {folders.assets, folders.content}) {
        // An empty root would turn into the relative path "Shaders" and search the working
        // directory.
        if (root.empty()) continue;
        // With the error code, a root that has no "Shaders" folder yields an empty range instead
        // of an exception, so either folder may lack one.
        std::error_code ec;
        for (const auto& entry :
             std::filesystem::directory_iterator(std::filesystem::path(root) / "Shaders", ec))
            if (entry.is_regular_file() && entry.path().extension() == ".json")
                names.push_back(entry.path().stem().string());
    }
    // The same effect may lie in both roots, and unique drops only neighbouring equals, so the
    // sort must come first. "b" and "a" from one root and "a" from the other end as "a", "b".
    // Sorting also makes the order independent of the file system's.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

}  // namespace

DonotDestroyOnLoad* BuildFirstScene(const GameFolders& folders, FirstSceneOptions options) {
    // Pictures freed on the way into a level give their memory back instead of staying with the
    // process for the level's length.
    engine::ReturnLargeBlocksToSystem();
    engine::SceneManager::RegisterScene(kMainSceneName, &BuildMainScene);
    RegisterWelcomeTemplate(engine::AssetStore::Instance());

    if (options.developer) {
        engine::GameObject* debugObject = engine::GameObject::Create("DebugMgr");
        // Keeps the debug object through the change to scene "main".
        engine::DontDestroyOnLoad(debugObject);
        debugObject->AddComponent<DebugMgr>();
        BuildErrorConsole();
    }

    engine::GameObject* rootObject = engine::GameObject::Create("DonotDestroyOnLoad");
    rootObject->AddComponent<ResMgr>();
    rootObject->AddComponent<ResUnloadMgr>();
    auto* root = rootObject->AddComponent<DonotDestroyOnLoad>();
    // The names are read from disk here, once, and must be on the root before the machine reaches
    // its shader warm-up.
    root->SetShaderVariants(ShaderVariants(folders));
    rootObject->AddComponent<PerformanceMgr>();

    auto* splash = engine::GameObject::CreateWith<engine::RectTransform>("Launch");
    auto* canvas = splash->AddComponent<engine::Canvas>();
    // At 100 the splash stays above the developer canvas at 90 if both exist during the scene
    // change.
    canvas->SetSortingOrder(kSplashSortingOrder);
    ReferenceScaler(splash);
    splash->AddComponent<Launch>();

    ComposeGame(folders, {.root = root, .leaveOut = {}});
    // The callback is moved into the manager, which from then on decides when the step counts as
    // done.
    StartupSlots::Instance().Set("FunctionUnlcokManager.LoadConfig", [](StartupSlots::Done done) {
        FunctionUnlcokManager::Instance().LoadConfig(std::move(done));
    });
    // The stage mode's routines run on the persistent root; its record loads with the others.
    StartupSlots::Instance().Set("CompAllLevelGamePlayManager.Bind", [root](StartupSlots::Done done) {
        // Init is treated as finished when it returns, so this slot reports completion itself; an
        // empty callback is allowed.
        CompAllLevelGamePlayManager::Instance().Init(root);
        if (done) done();
    });
    StartupSlots::Instance().Set("CompAllLevelGamePlayManager.LoadCompAllLevelGamePlayData",
                                 [](StartupSlots::Done done) {
                                     CompAllLevelGamePlayManager::Instance().LoadCompAllLevelGamePlayData(
                                         std::move(done));
                                 });
    // Once the record is in: the board's bundle refreshed on the root, online only.
    StartupSlots::Instance().Set("CompAllLevelGamePlayManager.CheckRemoveOldAndDownloadNew",
                                 [root](StartupSlots::Done done) {
                                     // The routine is started on the root, not on an object of the
                                     // scene, and is given the completion callback to report
                                     // through.
                                     root->StartCoroutine(
                                         CompAllLevelGamePlayManager::Instance().CheckRemoveOldAndDownloadNew(
                                             std::move(done)));
                                 });
    return root;
}

// The game is decomposed while its objects still exist. The objects are then destroyed at once
// rather than at the end of a frame, so their own teardown has run before the singletons it may
// reach are reset.
void ResetStartupForTests() {
    DecomposeGame();
    for (engine::GameObject* go : engine::SceneManager::GetRootGameObjects()) engine::DestroyImmediate(go);
    ShaderManager::Instance().ResetForTests();
    DebugMgr::ResetForTests();
    StartupSlots::Instance().ResetForTests();
    PerformanceMgr::ResetForTests();
    ResetComposedSingletonsForTests();
}

}  // namespace tessavel
