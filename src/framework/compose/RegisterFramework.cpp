#include "framework/compose/RegisterFramework.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/Texture2D.h"
#include "engine/assets/Texture2DArray.h"
#include "engine/assets/UiComponents.h"
#include "engine/audio/Audio.h"
#include "framework/Composition.h"
#include "framework/ManagerFrameDriver.h"
#include "framework/assets/DownloadSimpleManager.h"
#include "framework/assets/ResMgr.h"
#include "framework/assets/SpriteAssetLoaders.h"
#include "framework/assets/TextureLoadManager.h"
#include "framework/localization/ui/LocalizationUiTemplates.h"
#include "framework/ui/FrameworkUiFrameSteps.h"
#include "framework/ui/UiServices.h"
#include "framework/widgets/WidgetTemplates.h"
#include "persistence/FileConfig.h"
#include "persistence/PersistenceFrameSteps.h"
#include "persistence/TaskManager.h"

namespace tessavel {

void RegisterFramework(Composition& c) {
    c.Subsystem("framework");
    engine::AssetStore& store = engine::AssetStore::Instance();
    const Composition::Folders& folders = c.folders();
    if (!folders.assets.empty()) store.AddRoot(folders.assets);
    if (!folders.content.empty()) store.AddRoot(folders.content);
    engine::RegisterUiComponents();
    engine::Texture2D::RegisterAssetLoader(store);
    engine::Texture2DArray::RegisterAssetLoader(store);
    engine::AudioClip::RegisterAssetLoader(store);
    RegisterSpriteAssetLoaders(store);
    RegisterLocalizationUiTemplates(store);
    RegisterWidgetTemplates(store);
    // The content server defaults to the generated content folder, so the game starts offline.
    if (!folders.content.empty()) FileConfig::SetContentServer("file://" + folders.content);
    store.bundles().SetContentUrl(ResMgr::RemotePath() + "/");

    // Panels unload their templates through the asset store: there is no keyed loader of its own.
    UiServices::Instance().SetAssets(&c.Make<StoreUiAssets>());

    ManagerFrameDriver::AddFrameworkSteps();
    FrameworkUiFrameSteps::Add();
    DownloadSimpleManager::AddFrameStep();
    TextureLoadManager::AddFrameStep();
    // The task queue's step, and the flush of pending saves on pause and quit.
    PersistenceFrameSteps::Add();
    TaskManager::Instance().Init();
    c.OnDecompose([] {
        PersistenceFrameSteps::Remove();
        TaskManager::Instance().ResetForTests();
    });
}

}  // namespace tessavel
