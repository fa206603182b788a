#include "app/compose/ComposeGame.h"

#include "app/compose/DeviceServices.h"
#include "app/compose/ScriptBoardAnswer.h"

#include <memory>

#include "app/const/AppConst.h"
#include "app/debug/BoardCompletion.h"
#include "app/debug/DebugServices.h"
#include "app/debug/DebugMgr.h"
#include "app/debug/DebugUIPanel.h"
#include "app/seams/AppServices.h"
#include "app/services/AudioManager.h"
#include "app/services/DeviceTools.h"
#include "app/services/NetTime.h"
#include "app/services/NotificationManager.h"
#include "app/services/VibrationController.h"
#include "app/ui/AppUiServices.h"
#include "app/ui/AppUiTemplates.h"
#include "app/ui/SettingsUIPanel.h"
#include "board/core/BoardCoreServices.h"
#include "board/core/BoardPlayServices.h"
#include "board/core/LevelFlow.h"
#include "board/core/LevelFlowServices.h"
#include "board/core/Piece.h"
#include "board/core/PieceEffectServices.h"
#include "board/core/PlayCountServices.h"
#include "board/modes/BlockRules.h"
#include "board/modes/RingPiece.h"
#include "board/modes/TukuaiBox.h"
#include "board/modes/TukuaiPiece.h"
#include "board/modes/TukuaiTilePool.h"
#include "board/standin/LevelLaunchParts.h"
#include "board/standin/LoadingStandIn.h"
#include "board/tray/TrayOrder.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Texture2D.h"
#include "engine/assets/Texture2DArray.h"
#include "engine/assets/UiComponents.h"
#include "engine/audio/Audio.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventManager.h"
#include "framework/LogUtility.h"
#include "framework/MainThreadTaskDispatcher.h"
#include "framework/ManagerFrameDriver.h"
#include "framework/PathU.h"
#include "framework/Seam.h"
#include "framework/assets/DownloadSimpleManager.h"
#include "framework/assets/ResMgr.h"
#include "framework/assets/SpriteAssetLoaders.h"
#include "framework/assets/TextureLoadManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizationText.h"
#include "framework/localization/ui/AlertUIPanels.h"
#include "framework/localization/ui/LanguageUIPanel.h"
#include "framework/localization/ui/LocalizationUiTemplates.h"
#include "framework/ui/BaseMonoBehaviour.h"
#include "framework/ui/FrameworkUiFrameSteps.h"
#include "framework/ui/PopQueueManager.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIPanel.h"
#include "framework/ui/UIRoot.h"
#include "framework/widgets/WidgetTemplates.h"
#include "gameui/FunctionUnlcokManager.h"
#include "gameui/Tip.h"
#include "gameui/TipsManager.h"
#include "gameui/giftbox/GiftBoxContent.h"
#include "gameui/giftbox/RewardViewServices.h"
#include "gameui/guides/FirstLevelHandGuideUIPanel.h"
#include "gameui/guides/GuideContent.h"
#include "gameui/guides/GuideServices.h"
#include "gameui/pieces/NextMainLevel.h"
#include "gameui/pieces/PiecesContent.h"
#include "home/HelpGameServiceModel.h"
#include "home/HomeDecorationContent.h"
#include "home/HomePopActions.h"
#include "home/HomePopServices.h"
#include "home/HomePanelContent.h"
#include "home/HomePanelServices.h"
#include "home/scene/DecorateBtnContent.h"
#include "home/scene/HGSceneTalk.h"
#include "home/scene/HelpGameSceneServices.h"
#include "home/scene/HelpGameSceneUI.h"
#include "home/scene/HelpGameSceneUIContent.h"
#include "home/storymap/RingListComponents.h"
#include "home/scene/SceneContent.h"
#include "home/storymap/StoryMapContent.h"
#include "home/storymap/StoryMapServices.h"
#include "gameui/rewards/RewardContent.h"
#include "home/data/DecorationConfig.h"
#include "level/finish/ContinueUIPanel.h"
#include "level/finish/FinishGetAwardUIPanel.h"
#include "level/finish/FinishServices.h"
#include "level/finish/FinishUIPanel.h"
#include "level/finish/PauseServices.h"
#include "level/finish/PauseUIPanel.h"
#include "level/screen/AreaCompleteUIPanel.h"
#include "level/finish/SelectDifficultyUIPanel.h"
#include "level/launch/GameManager.h"
#include "level/launch/LaunchServices.h"
#include "level/screen/GameGuideTipUIPanel.h"
#include "level/screen/GameScreenServices.h"
#include "level/screen/GameTopBar.h"
#include "level/screen/InLevelScreensAnswer.h"
#include "level/screen/ProgressOverServices.h"
#include "level/screen/TapToContinuePanel.h"
#include "level/screen/WinServices.h"
#include "persistence/FileConfig.h"
#include "persistence/PersistenceFrameSteps.h"
#include "persistence/TaskManager.h"
#include "persistence/game/GameDataFrameSteps.h"
#include "persistence/game/GameDataManager.h"
#include "persistence/game/GameDataPopQueue.h"
#include "persistence/game/GameDataResMgrHost.h"
#include "persistence/game/GameDataServices.h"
#include "persistence/records/RecordServices.h"
#include "progression/ActivityContinueUIPanel.h"
#include "progression/CompAllLevelContinueUIPanel.h"
#include "progression/CompAllLevelNotices.h"
#include "progression/ActivityLoadingUIPanel.h"
#include "progression/ActivityManager.h"
#include "progression/ActivityServiceModel.h"
#include "progression/CompAllLevelGamePlayManager.h"
#include "progression/CompAllLevelGamePlayUIPanel.h"
#include "progression/CompAllLevelServiceModel.h"
#include "progression/PathEndServices.h"
#include "progression/lists/LevelListBarView.h"

namespace tessavel {

namespace {

// The object the game's behaviours hang on: the facade's routines and the scene downloader.
class GameRoot final : public engine::Behaviour {};

// Leaving a level (and the home rebuild) goes through the board core's way home.
// A won level asks the main level path whether the home shows its next level, and has the path or
// the stage mode prefetch their next levels.
class WonLevelNext final : public INextLevels {
public:
    bool CanShowMainNextLevel() const override { return ActivityManager::Instance().CanShowMainNextLevel(); }
    void DownloadMainPathConfig() override { ActivityManager::Instance().DownloadNeededConfig(); }
    void DownloadStageConfig() override { CompAllLevelGamePlayManager::Instance().DownloadNeededConfig(); }
};

class BoardLevelExit final : public ILevelExit {
public:
    void ExitGame(std::function<void()> callback) override { GameTools::ExitGame(std::move(callback)); }
};

// The avatars of the constant table, as the records read them.
class AppConstAvatarTable final : public IAvatarTable {
public:
    const std::vector<HeadData>& HeadDataList() override {
        if (rows_.empty())
            for (const AppHeadData& h : AppConst::HeadDataList)
                rows_.push_back({h.Id, static_cast<int>(h.UnlockType), h.UnlockValue, h.LocalizaionKey});
        return rows_;
    }

private:
    std::vector<HeadData> rows_;
};

constexpr engine::Color kGalleryCellColor{0.80f, 0.76f, 0.68f, 1.0f};
constexpr engine::Color kGalleryCardColor{0.98f, 0.96f, 0.90f, 0.85f};
// The developer builds' gallery strip on the home, until the picture lists come: nine cells a row.
constexpr int kGalleryColumns = 9;
constexpr float kGalleryCell = 100, kGalleryGap = 8;
// How often a cell without its small picture asks the picture cache again, in seconds.
constexpr float kGalleryRetry = 0.5f;

// The home's gallery strip: a cell per picture of the gallery table, named "Gallery_<id>", its
// small picture once the cache has it; a tap starts the picture through the game manager.
class GalleryCells final : public engine::Behaviour {
public:
    engine::RectTransform* grid = nullptr;

protected:
    void Start() override {
        const OtherLevelDataMgr* gallery = GameDataManager::Instance().otherLevelDataMgr();
        if (!gallery || !grid) return;
        const std::vector<int> ids = gallery->TableLevelIds();
        const int rows = (int(ids.size()) + kGalleryColumns - 1) / kGalleryColumns;
        const float step = kGalleryCell + kGalleryGap;
        for (size_t i = 0; i < ids.size(); ++i) {
            const int column = int(i) % kGalleryColumns, row = int(i) / kGalleryColumns;
            const engine::Vector2 at{(column - (kGalleryColumns - 1) / 2.0f) * step, ((rows - 1) / 2.0f - row) * step};
            const std::string name = "Gallery_" + std::to_string(ids[i]);
            engine::RectTransform* cell = RectNode(name.c_str(), grid, {kGalleryCell, kGalleryCell}, at);
            auto* image = cell->gameObject()->AddComponent<engine::Image>();
            image->SetColor(kGalleryCellColor);
            auto* picture = StretchedRectNode("Picture", cell)->gameObject()->AddComponent<engine::RawImage>();
            picture->SetRaycastTarget(false);
            // Shown once the cache has the small picture.
            picture->SetEnabled(false);
            auto* button = cell->gameObject()->AddComponent<engine::Button>();
            button->SetTargetGraphic(image);
            const int id = ids[i];
            button->onClick().AddListener([id] {
                if (const LevelInfoOtherData* row = GameDataManager::Instance().otherLevelDataMgr()->GetLevelData(id))
                    GameManager::Instance().ClickLevel(*row, true, false, {});
            });
            cells_.push_back({id, picture, nullptr});
        }
        Refresh();
    }
    void Update() override {
        retry_ -= engine::Time::deltaTime();
        if (retry_ <= 0) Refresh();
    }
    // The picture cache may be emptied under the cells (the home does on its pieces' return): a
    // cell whose picture has gone shows none until the cache has it again.
    void LateUpdate() override {
        for (Cell& cell : cells_)
            if (!cell.texture && cell.picture->enabled()) {
                cell.picture->SetTexture(nullptr);
                cell.picture->SetEnabled(false);
            }
    }
    void OnDestroy() override {
        for (Cell& cell : cells_)
            if (cell.texture) TextureLoadManager::Instance().UnloadTexture(cell.texture, false);
        cells_.clear();
    }

private:
    struct Cell {
        int id = 0;
        engine::RawImage* picture = nullptr;
        engine::Ref<engine::Texture2D> texture;
    };
    void Refresh() {
        retry_ = kGalleryRetry;
        for (Cell& cell : cells_) {
            if (cell.texture) continue;
            cell.texture = TextureLoadManager::Instance().LoadCommonTexture(cell.id, true);
            if (!cell.texture) continue;
            cell.picture->SetTexture(
                std::shared_ptr<const engine::ITexture>(cell.texture.get(), [](const engine::ITexture*) {}));
            cell.picture->SetEnabled(true);
        }
    }
    std::vector<Cell> cells_;
    float retry_ = 0;
};

// Every implementation the composition installs. The neutral answers stand for subsystems that
// have not landed yet; each is installed by name, so the choice is visible here.
// The app shell's vibration for pieces that lock.
class PieceFeedback final : public IPieceFeedback {
public:
    void PlayVibrationComplete() override { VibrationController::Instance().PlayVibrationComplete(); }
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


struct Composition {
    AudioManagerUiSounds uiSounds;
    AudioManagerMutes audioMutes;
    StoreUiAssets uiAssets;  // no keyed loader yet: templates come from the asset store
    GameDataResMgrHost resMgrHost;
    GameDataPopQueue popQueueData;
    AppConstAvatarTable avatarTable;
    // Subsystems still to come.
    CoreLevelActions boardDebugActions;
    PieceFeedback pieceFeedback;
    TukuaiTilePool tilePool;
    BlockSlotTools blockSlots;
    FirstLevelHandGuideOpener handGuide;
    NoCloudAccount noCloudAccount;
    ActivityServiceModel activityModel{ActivityManager::Instance()};
    CompAllLevelServiceModel compAllLevelModel{CompAllLevelGamePlayManager::Instance()};
    HelpGameServiceModel helpGameModel;
    KeptAnalytics analytics{[] { return &GameDataManager::Instance().KeepGameData; }};
    NoAds noAds;
    NobodySignedIn nobodySignedIn;
    BoardLevelExit levelExit;
    StageLevelEntries stageEntries;
    WonLevelNext wonLevelNext;
    LevelScriptBoard scriptBoard;
    InLevelScreensAnswer inLevelScreens;
    // The home's feature pop-ups: every type the home panel does not show itself.
    HomePopActions featurePops;

    engine::Ref<engine::GameObject> root;  // made here; null when the first scene gave one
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
    engine::Texture2DArray::RegisterAssetLoader(store);
    engine::AudioClip::RegisterAssetLoader(store);
    RegisterSpriteAssetLoaders(store);
    RegisterLocalizationUiTemplates(store);
    RegisterWidgetTemplates(store);
    RegisterTipTemplate(store);
    RegisterPieceTemplates(store);
    RegisterTukuaiTemplates(store);
    RegisterRingTemplates(store);
    DebugUIPanel::RegisterTemplate(store);
    RegisterAppUiTemplates(store);
    // Level play's loading screens and the in-level screen; the main path's levels load behind its
    // own loading screen.
    LevelLaunchParts::RegisterContent(store, {});
    RegisterActivityLoadingUIPanelTemplate(store);
    // Level play's difficulty dialog and its card.
    RegisterSelectDifficultyTemplates();
    // The level-complete screen, its letters, blurred background and stamp.
    RegisterContinueTemplates();
    // The path level's complete screen on it, with the next-level button.
    RegisterActivityContinueTemplate();
    // The stage level's complete screen on the path screen's, and the stage mode's three dialogs.
    RegisterCompAllLevelContinueTemplate();
    RegisterCompAllLevelNoticeTemplates();
    // The stage board arrives as prefab JSON in its bundle: its components by name.
    RegisterCompAllLevelGamePlayUIPanel();
    // Level play's coin-award panel and finished-picture panel.
    RegisterFinishGetAwardTemplate(store);
    RegisterFinishUITemplate(store);
    // The in-level pause panel and the panel of a finished board area.
    RegisterPauseUIPanelTemplate(store);
    RegisterAreaCompleteUIPanelTemplate(store);
    // The in-level screen's help card, opened from the pause panel.
    RegisterGameGuideTipTemplate(store);
    // The reward views and the gift-box panel with its chest, over the coin bar and the coin burst.
    RegisterRewardTemplates(store);
    RegisterGiftBoxTemplates(store);
    // The guide overlays: the forced guide and the first-level hand.
    RegisterGuideTemplates(store);
    // The not-enough-pieces dialog.
    RegisterPiecesTemplates(store);
    // The home screen's decoration entrance and star counter, and a chapter scene's buy button
    // with its two effects.
    RegisterHomeDecorationTemplates(store);
    RegisterDecorateBtnTemplates(store);
    // The chapter scenes' speech bubbles and the story map's list, as their prefabs name them.
    RegisterSceneTalkComponents();
    RegisterRingListComponents();
    // The chapter scenes' components for their prefabs, and their effect and binder templates.
    RegisterHelpSceneComponents();
    RegisterHelpSceneEffectTemplates(store);
    // The story map panel, its cards and their padlock.
    RegisterStoryMapTemplates(store);
    // The decoration scene screen's effects and the chapter reward box; its daily-task checks go
    // nowhere until the daily tasks land.
    RegisterHelpGameSceneUITemplates(store);
    HelpGameSceneServices::Instance().InstallNeutral();
    // The story map's banner height: the ad service has not landed, so the settings record's.
    StoryMapServices::Instance().InstallNeutral();
    // The in-level top bar's prop unlock panel and get-item pop-up, and the progress award panel.
    RegisterGameTopBarContent(store);
    // The won level's tap to continue.
    RegisterTapToContinueTemplate(store);
    // The picture lists' row of level cells.
    RegisterLevelListTemplates(store);
    // The content server defaults to the generated content folder, so the game starts offline.
    if (!folders.content.empty()) FileConfig::SetContentServer("file://" + folders.content);
    store.bundles().SetContentUrl(ResMgr::RemotePath() + "/");
}

// The server's bundle catalogue, fetched once at start-up so that the downloads later asked for
// (chapter scenes, story covers, the stage board) know their bundles; offline the last catalogue
// fetched is used. A local server answers at once and is waited for, so that no late answer
// replaces a catalogue set after start-up; a remote one is not, so start-up never waits on the
// network.
void FetchBundleCatalogue() {
    engine::AssetBundles& bundles = engine::AssetStore::Instance().bundles();
    engine::AsyncHandle<bool> done = bundles.LoadCatalog();
    if (bundles.contentUrl().rfind("file://", 0) == 0) done.WaitForCompletion();
    done.Completed([](engine::AsyncHandle<bool> fetched) {
        if (!fetched.Succeeded())
            LogUtility::LogWarning("The bundle catalogue could not be fetched: " + fetched.Error());
    });
}

// Every seam of the game, in one list.
void InstallSeams(Composition& c, bool firstScene) {
    GameDataManager& data = GameDataManager::Instance();

    // What the records ask upwards.
    RecordServices& records = RecordServices::Instance();
    data.ConnectRecordServices();  // saves, collection levels, decoration progress, player name, cloud copy
    records.SetAvatarTable(&c.avatarTable);
    // The daily tasks and the leaderboard, not landed yet: what a level reports is counted in
    // memory; the records' coin reports go to the same daily-task counter.
    PlayCountServices::Instance().InstallNeutral();
    records.SetCoinTasks(&PlayCountServices::Instance().dailyTasks());
    records.SetAudioMutes(&c.audioMutes);

    // What the game-data facade asks of later subsystems.
    GameDataServices& services = GameDataServices::Instance();
    services.SetFeatureUnlocks(&FunctionUnlcokManager::Instance());
    services.SetTips(&TipsManager::Instance());
    GameTools::Settings().tipsOnDestroy = [] { TipsManager::Instance().OnDestroy(); };
    services.SetMainLevelPath(&ActivityManager::Instance());
    services.SetStageLevels(&CompAllLevelGamePlayManager::Instance());
    services.SetCloudSave(&c.noCloudAccount);
    // The cloud save keeps the models it will upload; nobody signs in yet.
    c.noCloudAccount.RegisterServiceModel(ServiceModelSlot::Activity, &c.activityModel);
    c.noCloudAccount.RegisterServiceModel(ServiceModelSlot::CompAllLevel, &c.compAllLevelModel);
    // The decoration story's model restores after the main path's, so its chapter repair sees the
    // restored path index.
    c.noCloudAccount.RegisterServiceModel(ServiceModelSlot::HelpGame, &c.helpGameModel);

    // The unlock rules read the main-path index from the main level path.
    FunctionUnlcokManager::Instance().SetMainPathIndex(&ActivityManager::Instance());

    // The reward views pay wands and merge boxes into the dig and merge events and the gift box
    // counts collected coins for the daily coin task, and the dig guide keeps its skip flag; none
    // landed yet: in-memory answers.
    RewardViewServices::Instance().InstallNeutral();

    // What the developer panel asks of the leaderboard, the timed events, the daily tasks, the
    // level pass, the stage mode, level play and the tips, none landed yet: each records its calls.
    DebugServices::Instance().InstallNeutral();
    // The panel's board completion goes through the board core.
    DebugServices::Instance().SetLevel(&c.boardDebugActions);

    // What the board core asks of the tray and the variant modes, not landed yet: no tray cell is
    // on screen, no tile or ring is built.
    BoardCoreServices::Instance().InstallNeutral();
    // The tray's order: a starter corner, the frame, the inner pieces, or the designed order.
    BoardCoreServices::Instance().SetTraySorts(&LevelTraySorts::Instance());
    // Tiles and rings go back to the board's pool with their level.
    BoardCoreServices::Instance().SetVariantPieces(&c.tilePool);
    // Every board variant's first-move guide opens the first-level hand panel.
    TukuaiModeServices::Instance().SetHandGuide(&c.handGuide);
    // The forced guide asks the stage mode whether it is played; the merge event's tutorial flags
    // have not landed: in-memory answers.
    GuideServices::Instance().InstallNeutral();
    GuideServices::Instance().SetStageMode(&CompAllLevelGamePlayManager::Instance());
    // The not-enough-pieces dialog asks the main level path for levels and the next level.
    NotEnoughPiecesServices::Instance().SetNextLevel(&ActivityManager::Instance());
    // What piece hints ask of the app shell: the complete vibration goes to the vibration controller.
    PieceEffectServices::Instance().SetFeedback(&c.pieceFeedback);
    // What the board's states ask of level play: the game manager's input lock, counted down in
    // its frame slot.
    BoardPlayServices::Instance().InstallNeutral();
    BoardPlayServices::Instance().SetInputLock(&GameManager::Instance());
    // What the game manager asks of the main level path beyond the facade's path queries, and the
    // stage counters of the stage mode.
    LaunchServices::Instance().SetMainPath(&ActivityManager::Instance());
    LaunchServices::Instance().SetStages(&CompAllLevelGamePlayManager::Instance());
    // What the in-level screen asks of the ad service, not landed yet: no entry interstitial. The
    // level kinds' first-time guides are the main level path's saved flags.
    GameScreenServices::Instance().InstallNeutral();
    GameScreenServices::Instance().SetKindGuides(&ActivityManager::Instance());
    // The win asks the main level path and the stage mode for the next levels.
    WinServices::Instance().SetNextLevels(&c.wonLevelNext);
    // The scripted input's piece placing reads the level in play.
    testing::SetScriptBoard(&c.scriptBoard);
    // The progress award panel's interstitial after a claim, the ads not landed yet: none plays.
    ProgressOverServices::Instance().InstallNeutral();
    // The block slots are dealt by rank and neighbourhood and laid out by the block mode.
    BoardPlayServices::Instance().SetBlockTools(&c.blockSlots);

    // The ads, sign-in and analytics services, not landed yet: no ads, nobody signed in, events
    // kept in memory (and in the run-time record's event log in debug mode).
    AppServices& app = AppServices::Instance();
    app.SetAnalytics(&c.analytics);
    app.SetAds(&c.noAds);
    app.SetSignIn(&c.nobodySignedIn);
    // The timed events, the level exit and the review prompt, not landed yet: no event runs, the
    // level exit reopens the home, a review request is logged.
    AppUiServices::Instance().InstallNeutral();
    AppUiServices::Instance().SetLevelExit(&c.levelExit);
    // What the level hooks ask of the level pass and the timed events, not landed yet: every event
    // closed. The in-level screens answer for themselves.
    LevelFlowServices::Instance().InstallNeutral();
    LevelFlowServices::Instance().SetScreens(&c.inLevelScreens);
    // What the finish panels ask of the timed events beyond that: no event theme, no item sprites.
    FinishServices::Instance().InstallNeutral();
    // What the path level's complete screen asks of the event scheduler: no repeating event runs.
    PathEndServices::Instance().InstallNeutral();
    // What the home's feature pop-ups ask of the daily tasks and the timed events, not landed yet: no
    // award waits, no event is open or has anything left over.
    HomePopServices::Instance().InstallNeutral();
    // The pause panel's interstitial after going home, the ads not landed yet: none plays. Its
    // restart of a stage level reads the stage mode's table.
    PauseServices::Instance().InstallNeutral();
    PauseServices::Instance().SetStageEntries(&c.stageEntries);

    // What the home panel asks of the daily puzzle, collections, timed events and ads, none landed
    // yet: nothing to fetch ahead, no event item to fly home. Its feature pop-ups are the features'
    // own actions.
    HomePanelServices::Instance().InstallNeutral();
    HomePanelServices::Instance().SetFeaturePops(&c.featurePops);

    // The panel framework.
    UiServices::Instance().SetSounds(&c.uiSounds);
    UiServices::Instance().SetAssets(&c.uiAssets);
    PopQueueManager::Instance().SetGameData(&c.popQueueData);
    // The first scene's "main" starts through the game manager's start logic (the home, or the
    // first main-path level); a demo's canvas runs nothing.
    if (firstScene)
        UIManager::Instance().SetCanvasStartLogic([] { GameManager::Instance().StartLogic(); });
    else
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
    pictures.SetRawDataTextureQuery([] { return AppConst::UseRawDataTexture; });
    pictures.SetTestLevelIdQuery([] {
        GameDataManager& d = GameDataManager::Instance();
        return d.BaseData ? d.KeepGameData.TestLevelId : -1;
    });
}

void AddFrameSteps(bool installHook) {
    ManagerFrameDriver::AddFrameworkSteps();
    PersistenceFrameSteps::Add();
    GameDataFrameSteps::Add();
    FrameworkUiFrameSteps::Add();
    DownloadSimpleManager::AddFrameStep();
    TextureLoadManager::AddFrameStep();
    // The game manager's step: the input lock.
    LevelLaunchParts::AddFrameStep();
    ManagerFrameDriver::Instance().SetStep(ManagerSlot::AudioManager,
                                           [] { AudioManager::Instance().Update(); });
    ManagerFrameDriver::Instance().SetStep(ManagerSlot::NetTime, [] { NetTime::Instance().Update(); });
    ManagerFrameDriver::Instance().SetStep(ManagerSlot::ActivityManager,
                                           [] { ActivityManager::Instance().Update(); });
    ManagerFrameDriver::Instance().SetStep(ManagerSlot::CompAllLevelGamePlayManager,
                                           [] { CompAllLevelGamePlayManager::Instance().Update(); });
    if (installHook) ManagerFrameDriver::Instance().Install();
}

void MakeRoot(Composition& c, engine::Behaviour* given) {
    engine::Behaviour* behaviour = given;
    if (!behaviour) {
        engine::GameObject* root = engine::GameObject::Create("GameRoot");
        engine::DontDestroyOnLoad(root);
        c.root = root;
        behaviour = root->AddComponent<GameRoot>();
        // The first scene's start-up binds the audio manager and the stage mode to its root itself.
        AudioManager::Instance().Init(root);
        CompAllLevelGamePlayManager::Instance().Init(behaviour);
    }
    GameDataManager::Instance().Init(behaviour);
    // The main level path's package copies run on the root too.
    ActivityManager::Instance().SetBindGameObject(behaviour);
    // The game manager's routines run on the root, which forwards its enable and disable.
    LevelLaunchParts::Bind(behaviour);
    // The first scene places its own downloader next to the root.
    ResMgr* downloader = behaviour->gameObject()->GetComponent<ResMgr>();
    if (!downloader) downloader = behaviour->gameObject()->AddComponent<ResMgr>();
    downloader->SetHost(&c.resMgrHost);
}

// Developer builds (a release run of one included) carry the gallery's pictures on the home as a
// strip of cells ("Card/Gallery_<id>"), until the picture lists land.
void AddGalleryStrip(engine::GameObject* home) {
    if (!DebugMgr::DeveloperBuild()) return;
    // Part of the home view, so it goes with it while the decoration module is open.
    engine::Transform* view = home->transform()->Find("HomeView");
    auto* card = engine::GameObject::CreateWith<engine::RectTransform>("Card", view ? view : home->transform());
    auto* rect = static_cast<engine::RectTransform*>(card->transform());
    rect->SetSizeDelta({980, 360});
    rect->SetAnchoredPosition({0, 160});
    card->AddComponent<engine::Image>()->SetColor(kGalleryCardColor);
    card->AddComponent<GalleryCells>()->grid = rect;
    // Under the transition's clouds.
    if (engine::Transform* change = home->transform()->Find("HelpGameChange"); change && !view)
        card->transform()->SetSiblingIndex(change->GetSiblingIndex());
}

using StartStep = void (GameDataManager::*)(std::function<void()>);
// Settings and texts first (the tier and the language come from the settings record), then the
// run-time record and the owners, the records and tables, the main level path, the decoration
// save and the player.
constexpr StartStep kStartSteps[] = {
    &GameDataManager::LoadLocalConfig,      &GameDataManager::InitData,
    &GameDataManager::LoadDecorationConfig, &GameDataManager::LoadFragmentData,
    &GameDataManager::LoadLevelSaveData,    &GameDataManager::LoadLevelListData,
    &GameDataManager::LoadActivityData,
    &GameDataManager::LoadHelpGameData,     &GameDataManager::LoadAccountData,
};

void RunStartStep(Composition* c, size_t index) {
    if (Current().get() != c) return;  // decomposed meanwhile
    if (index == std::size(kStartSteps)) {
        // The first scene loads the unlock table and the stage mode's record among its parallel
        // loads; here they come last.
        FunctionUnlcokManager::Instance().LoadConfig([c] {
            if (Current().get() != c) return;
            CompAllLevelGamePlayManager::Instance().LoadCompAllLevelGamePlayData([c] {
                if (Current().get() != c) return;
                c->startUpOver = true;
                SeamRegistry::Instance().ReportUnset();
            });
        });
        return;
    }
    const StartStep step = kStartSteps[index];
    std::function<void()> next = [c, following = index + 1] { RunStartStep(c, following); };
    (GameDataManager::Instance().*step)(std::move(next));
}

}  // namespace

void ComposeGame(const GameFolders& folders, const ComposeOptions& options) {
    if (Current()) DecomposeGame();
    Current() = std::make_unique<Composition>();
    Composition& c = *Current();
    const bool firstScene = options.root != nullptr;

    RegisterAssets(folders);
    // The home screen with its decoration scene screen, and the developer builds' gallery strip.
    RegisterHomePanelTemplate(engine::AssetStore::Instance(), &AddGalleryStrip,
                              [](engine::Transform* panel) -> IHomeSceneScreen* { return BuildHelpGameSceneUI(panel); });
    InstallSeams(c, firstScene);
    InstallDeviceServices(folders.content);
    AddFrameSteps(!firstScene);
    TaskManager::Instance().Init();
    MakeRoot(c, options.root);
    FetchBundleCatalogue();
    // Every seam is set by now; the data start-up below must not unset any (checked again at its end).
    SeamRegistry::Instance().ReportUnset();
    // The first scene's root runs the start-up machine instead.
    if (!firstScene) RunStartStep(&c, 0);
}

bool GameStartUpOver() {
    return Current() && Current()->startUpOver;
}

KeptAnalytics& ComposedAnalytics() {
    return Current()->analytics;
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
    NetTime::Instance().Stop();
    RemoveDeviceServices();

    RecordServices::Instance().ResetForTests();
    GameDataServices::Instance().ResetForTests();
    DebugServices::Instance().ResetForTests();
    UiServices::Instance().ResetForTests();
    PieceEffectServices::Instance().ResetForTests();
    AppServices::Instance().ResetForTests();
    AppUiServices::Instance().ResetForTests();
    LevelFlowServices::Instance().ResetForTests();
    PlayCountServices::Instance().ResetForTests();
    FinishServices::Instance().ResetForTests();
    PathEndServices::Instance().ResetForTests();
    HomePanelServices::Instance().ResetForTests();
    PauseServices::Instance().ResetForTests();
    LaunchServices::Instance().ResetForTests();
    GameScreenServices::Instance().ResetForTests();
    WinServices::Instance().ResetForTests();
    testing::SetScriptBoard(nullptr);
    ProgressOverServices::Instance().ResetForTests();
    BoardPlayServices::Instance().SetInputLock(nullptr);
    NotEnoughPiecesServices::Instance().ResetForTests();
    StoryMapServices::Instance().ResetForTests();
    HelpGameSceneServices::Instance().ResetForTests();
    GameTools::Settings().tipsOnDestroy = {};
    PopQueueManager::Instance().SetGameData(nullptr);
    UIManager::Instance().SetCanvasStartLogic({});
    LocalizationManager::Instance().SetLanguageSettings({});
    TextureLoadManager::Instance().SetRawDataTextureQuery({});
    TextureLoadManager::Instance().SetTestLevelIdQuery({});
    if (ResMgr* downloader = ResMgr::Instance()) downloader->SetHost(nullptr);
    AudioManager::Instance().ResetForTests();
    if (c->root) engine::DestroyImmediate(c->root.get());
    LevelLaunchParts::ResetForTests();
    c.reset();
}

void ResetComposedSingletonsForTests() {
    GameDataManager::Instance().ResetForTests();
    ActivityManager::Instance().ResetForTests();
    CompAllLevelGamePlayManager::Instance().ResetForTests();
    LocalizationManager::Instance().ResetForTests();
    TextureLoadManager::Instance().ResetForTests();
    PopQueueManager::Instance().ResetForTests();
    UIManager::Instance().ResetForTests();
    UIRoot::ResetForTests();
    ResMgr::ResetForTests();
    DecorationTaskCFG::Instance().ResetForTests();
    DecorationChapterCFG::Instance().ResetForTests();
    FunctionUnlcokManager::Instance().ResetForTests();
    TipsManager::Instance().ResetForTests();
    EventManager::Instance().Destroy();
    DelayTaskManager::Instance().Destroy();
    MainThreadTaskDispatcher::Instance().ResetForTests();
    AudioManager::Instance().ResetForTests();
    engine::Audio::Instance().ResetForTests();
    engine::AssetStore::Instance().ResetForTests();
    engine::UISystem::Instance().ResetForTests();
    FileConfig::ResetForTests();
    NotificationManager::Instance().ResetForTests();
    LanguagePanelServices::Instance().ResetForTests();
}

}  // namespace tessavel
