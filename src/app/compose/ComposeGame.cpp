#include "app/compose/ComposeGame.h"

#include <memory>

#include "board/core/BoardCoreServices.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Texture2D.h"
#include "engine/assets/UiComponents.h"
#include "engine/audio/Audio.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "framework/LogUtility.h"
#include "framework/ManagerFrameDriver.h"
#include "framework/PathU.h"
#include "framework/Seam.h"
#include "framework/assets/DownloadSimpleManager.h"
#include "framework/assets/ResMgr.h"
#include "framework/assets/SpriteAssetLoaders.h"
#include "framework/assets/TextureLoadManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/ui/AlertUIPanels.h"
#include "framework/localization/ui/LocalizationUiTemplates.h"
#include "framework/ui/BaseMonoBehaviour.h"
#include "framework/ui/FrameworkUiFrameSteps.h"
#include "framework/ui/PopQueueManager.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/WidgetTemplates.h"
#include "persistence/FileConfig.h"
#include "persistence/PersistenceFrameSteps.h"
#include "persistence/TaskManager.h"
#include "persistence/game/GameDataFrameSteps.h"
#include "persistence/game/GameDataManager.h"
#include "persistence/game/GameDataPopQueue.h"
#include "persistence/game/GameDataResMgrHost.h"
#include "persistence/game/GameDataServices.h"
#include "persistence/records/RecordServices.h"

namespace tessavel {

namespace {

// The object the game's behaviours hang on: the facade's routines and the scene downloader.
class GameRoot final : public engine::Behaviour {};

// Every implementation the composition installs. The neutral answers stand for subsystems that
// have not landed yet; each is installed by name, so the choice is visible here.
struct Composition {
    GameUiSounds uiSounds;
    StoreUiAssets uiAssets;  // no keyed loader yet: templates come from the asset store
    GameDataResMgrHost resMgrHost;
    GameDataPopQueue popQueueData;
    // Subsystems still to come.
    NoAvatarTable noAvatarTable;
    NoCoinTasks noCoinTasks;
    UntoldAudioMutes untoldAudioMutes;
    NoFeatureUnlockTable noFeatureUnlockTable;
    LoggedTips loggedTips;
    NoMainLevelPath noMainLevelPath;
    NoStageLevels noStageLevels;
    NoCloudAccount noCloudAccount;

    engine::Ref<engine::GameObject> root;
    bool startUpOver = false;
};

std::unique_ptr<Composition>& Current() {
    static std::unique_ptr<Composition> composition;
    return composition;
}

void RegisterAssets(const GameFolders& folders) {
    engine::AssetStore& store = engine::AssetStore::Instance();
    if (!folders.assets.empty()) store.AddRoot(folders.assets);
    if (!folders.content.empty()) store.AddRoot(folders.content);
    engine::RegisterUiComponents();
    engine::Texture2D::RegisterAssetLoader(store);
    engine::AudioClip::RegisterAssetLoader(store);
    RegisterSpriteAssetLoaders(store);
    RegisterLocalizationUiTemplates(store);
    RegisterWidgetTemplates(store);
    // The content server defaults to the generated content folder, so the game starts offline.
    if (!folders.content.empty()) FileConfig::SetContentServer("file://" + folders.content);
    store.bundles().SetContentUrl(ResMgr::RemotePath() + "/");
}

// Every seam of the game, in one list.
void InstallSeams(Composition& c) {
    GameDataManager& data = GameDataManager::Instance();

    // What the records ask upwards.
    RecordServices& records = RecordServices::Instance();
    data.ConnectRecordServices();  // saves, collection levels, decoration progress, player name, cloud copy
    records.SetAvatarTable(&c.noAvatarTable);
    records.SetCoinTasks(&c.noCoinTasks);
    records.SetAudioMutes(&c.untoldAudioMutes);

    // What the game-data facade asks of later subsystems.
    GameDataServices& services = GameDataServices::Instance();
    services.SetFeatureUnlocks(&c.noFeatureUnlockTable);
    services.SetTips(&c.loggedTips);
    services.SetMainLevelPath(&c.noMainLevelPath);
    services.SetStageLevels(&c.noStageLevels);
    services.SetCloudSave(&c.noCloudAccount);

    // What the board core asks of the tray and the variant modes, not landed yet: the tray keeps
    // its order, no tray cell is on screen, no tile or ring is built.
    BoardCoreServices::Instance().InstallNeutral();

    // The panel framework.
    UiServices::Instance().SetSounds(&c.uiSounds);
    UiServices::Instance().SetAssets(&c.uiAssets);
    PopQueueManager::Instance().SetGameData(&c.popQueueData);
    // The app shell's canvas start logic has not landed: nothing runs when the canvas starts.
    UIManager::Instance().SetCanvasStartLogic([] {});

    // The chosen language lives in the settings record and is saved with it.
    LocalizationManager::Instance().SetLanguageSettings({
        .getLanguage =
            [] {
                auto& settings = GameDataManager::Instance().BaseData;
                return settings ? settings->Language : -1;
            },
        .setLanguage =
            [](int code) {
                auto& settings = GameDataManager::Instance().BaseData;
                if (settings) settings->Language = code;
            },
        .saveSettings = [] { GameDataManager::Instance().SaveCommonData(); },
        .systemLanguage = {},
    });

    // The effects' low-quality variants follow the tier, fixed before the composition (the facade
    // sets the same answer again once the settings have loaded).
    PathU::SetLowQualityQuery([] { return !GameDataManager::HighQuality; });

    // The picture cache follows the facade's quality tier and the run-time record's test level.
    TextureLoadManager& pictures = TextureLoadManager::Instance();
    pictures.SetRawDataTextureQuery([] { return GameDataManager::UseRawDataTexture; });
    pictures.SetTestLevelIdQuery([] {
        GameDataManager& d = GameDataManager::Instance();
        return d.BaseData ? d.KeepGameData.TestLevelId : -1;
    });
}

void AddFrameSteps() {
    ManagerFrameDriver::AddFrameworkSteps();
    PersistenceFrameSteps::Add();
    GameDataFrameSteps::Add();
    FrameworkUiFrameSteps::Add();
    DownloadSimpleManager::AddFrameStep();
    TextureLoadManager::AddFrameStep();
    ManagerFrameDriver::Instance().Install();
}

void MakeRoot(Composition& c) {
    engine::GameObject* root = engine::GameObject::Create("GameRoot");
    engine::DontDestroyOnLoad(root);
    c.root = root;
    GameDataManager::Instance().Init(root->AddComponent<GameRoot>());
    ResMgr* downloader = root->AddComponent<ResMgr>();
    downloader->SetHost(&c.resMgrHost);
}

using StartStep = void (GameDataManager::*)(std::function<void()>);
// Settings and texts first (the tier and the language come from the settings record), then the
// run-time record and the owners, the records and tables, the decoration save and the player.
constexpr StartStep kStartSteps[] = {
    &GameDataManager::LoadLocalConfig,      &GameDataManager::InitData,
    &GameDataManager::LoadDecorationConfig, &GameDataManager::LoadFragmentData,
    &GameDataManager::LoadLevelSaveData,    &GameDataManager::LoadLevelListData,
    &GameDataManager::LoadHelpGameData,     &GameDataManager::LoadAccountData,
};

void RunStartStep(Composition* c, size_t index) {
    if (Current().get() != c) return;  // decomposed meanwhile
    if (index == std::size(kStartSteps)) {
        c->startUpOver = true;
        SeamRegistry::Instance().ReportUnset();
        return;
    }
    const StartStep step = kStartSteps[index];
    std::function<void()> next = [c, following = index + 1] { RunStartStep(c, following); };
    (GameDataManager::Instance().*step)(std::move(next));
}

}  // namespace

const char* const GameUiSounds::kUiClipKeys[] = {BaseMonoBehaviour::kClickSound, kAlertPopUpSound};

void GameUiSounds::RegisterClips() {
    engine::AssetStore& store = engine::AssetStore::Instance();
    for (const char* key : kUiClipKeys) {
        auto clip =
            store.Exists(key, engine::AssetType::Audio) ? store.Load<engine::AudioClip>(key) : nullptr;
        if (!clip) {
            LogUtility::LogError(std::string("UI sound missing: ") + key);
            continue;
        }
        engine::Audio::Instance().RegisterClip(key, std::move(clip));
    }
}

void GameUiSounds::PlaySound(const std::string& key, bool loop) {
    lastKey_ = key;
    lastStarted_ = engine::Audio::Instance().PlaySound(key, loop) != engine::Audio::kNoSound;
}

void ComposeGame(const GameFolders& folders) {
    if (Current()) DecomposeGame();
    Current() = std::make_unique<Composition>();
    Composition& c = *Current();

    RegisterAssets(folders);
    InstallSeams(c);
    c.uiSounds.RegisterClips();
    AddFrameSteps();
    TaskManager::Instance().Init();
    MakeRoot(c);
    // Every seam is set by now; the data start-up below must not unset any (checked again at its end).
    SeamRegistry::Instance().ReportUnset();
    RunStartStep(&c, 0);
}

bool GameStartUpOver() {
    return Current() && Current()->startUpOver;
}

GameUiSounds& ComposedUiSounds() {
    return Current()->uiSounds;
}

void DecomposeGame() {
    auto& c = Current();
    if (!c) return;
    ManagerFrameDriver& driver = ManagerFrameDriver::Instance();
    driver.Uninstall();
    driver.ClearSteps();
    GameDataFrameSteps::Remove();
    PersistenceFrameSteps::Remove();
    TaskManager::Instance().ResetForTests();

    RecordServices::Instance().ResetForTests();
    GameDataServices::Instance().ResetForTests();
    UiServices::Instance().ResetForTests();
    PopQueueManager::Instance().SetGameData(nullptr);
    UIManager::Instance().SetCanvasStartLogic({});
    LocalizationManager::Instance().SetLanguageSettings({});
    TextureLoadManager::Instance().SetRawDataTextureQuery({});
    TextureLoadManager::Instance().SetTestLevelIdQuery({});
    if (ResMgr* downloader = ResMgr::Instance()) downloader->SetHost(nullptr);
    for (const char* key : GameUiSounds::kUiClipKeys) engine::Audio::Instance().UnloadClip(key);
    if (c->root) engine::DestroyImmediate(c->root.get());
    c.reset();
}

}  // namespace tessavel
