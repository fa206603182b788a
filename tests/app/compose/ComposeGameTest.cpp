// The composed game, started in process and headless the way the executable starts it: every seam
// set, and the wiring that used to be missing working through it.
#include "app/compose/ComposeGame.h"
#include "daily/tasks/DailyTaskManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "gamedata/services/AudioManager.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Texture2D.h"
#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "app/debug/BoardGameDebugActions.h"
#include "app/debug/DebugServices.h"
#include "engine/core/FrameStepper.h"
#include "engine/core/GameObject.h"
#include "engine/io/File.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/MainThreadTaskDispatcher.h"
#include "framework/Seam.h"
#include "framework/assets/ResMgr.h"
#include "framework/assets/TextureLoadManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/ui/LanguageUIPanel.h"
#include "framework/ui/BaseMonoBehaviour.h"
#include "framework/ui/PopQueueManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "gameui/FunctionUnlcokManager.h"
#include "gameui/guides/GuideServices.h"
#include "gameui/pieces/NextMainLevel.h"
#include "gamedata/home/DecorationConfig.h"
#include "level/launch/LaunchServices.h"
#include "persistence/FileConfig.h"
#include "persistence/SaveFolder.h"
#include "gamedata/game/GameDataManager.h"
#include "cloud/SyncDataManager.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/records/FragmentData.h"
#include "gamedata/records/UserData.h"
#include "platform/DeviceInfo.h"
#include "progression/ActivityManager.h"
#include "progression/CompAllLevelGamePlayManager.h"
#include "progression/CompAllLevelServiceModel.h"
#include "support/seed/SeedSaves.h"
#include "support/FakeDeviceInfo.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace tessavel {
namespace {

// The same figures as the low case of HighTierWritesRawLittlePictures, so a test that leaves
// device_ alone runs on the low tier.
platform::testing::FakeDeviceInfo WeakDevice() {
    platform::testing::FakeDeviceInfo d;
    d.f.memory = 1024;
    d.f.graphics = 256;
    return d;
}

// A behaviour with one button wired the way panels wire theirs.
class ClickPanel final : public BaseMonoBehaviour {
public:
    // The callback captures this, so the panel has to live as long as the button can be clicked.
    // The click test puts both on one object.
    void Wire(engine::Button* button) {
        AddButtonClick(button, [this] { ++clicks; });
    }
    int clicks = 0;
};

class ComposeGameTest : public ::testing::Test {
protected:
    // The last argument of setenv is 0, so a driver already chosen in the environment is kept.
    void SetUp() override {
        // The click test needs a sound device; the dummy driver is one on any machine.
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        // Installed by address, so a test may still change device_ between here and Start, which
        // is where the tier is picked.
        platform::Device::Install(&device_);
    }
    void TearDown() override {
        // Stopped first, so the game is taken down while the device still answers. A test that
        // already stopped the game loses nothing, as Stop then returns at once.
        Stop();
        platform::Device::Install(nullptr);
    }

    // The executable's start: the data folder, the tier, then the composition; stepped until the
    // data start-up is over.
    void Start() {
        // Made first because StepUntil below runs on it, and because its presence tells Stop that
        // there is a game to take down.
        frames_.emplace();
        std::string error;
        ASSERT_TRUE(SaveFolder::Prepare(data_.path(), &error)) << error;
        // Set before the composition, so the game loads from data_. A test that wants a seeded
        // player writes the save there before it calls Start.
        engine::Application::Instance().SetPersistentDataPath(data_.path());
        engine::UISystem::Instance().Install();
        GameDataManager::ApplyQualityTierEarly();
        ComposeGame({TESSAVEL_SOURCE_DIR "/assets", TESSAVEL_BINARY_DIR "/content"});
        // ComposeGame returns before the data is loaded. The loading goes on in the frames stepped
        // here, so a test that calls Start finds the records ready.
        ASSERT_TRUE(StepUntil([] { return GameStartUpOver(); })) << "the data start-up ends";
    }
    // The process ends: everything it kept in memory is gone, the data folder stays.
    void Stop() {
        // No stepper means no game is running. This lets a test call Stop itself and TearDown call
        // it again.
        if (!frames_) return;
        DecomposeGame();
        // Without this reset a second Start in the same process would find the singletons of the
        // first, and a restart test would read memory instead of the saved files.
        ResetComposedSingletonsForTests();
        frames_.reset();
    }

    // Frames until `done`.
    bool StepUntil(const std::function<bool()>& done) { return frames_->StepUntil(done); }

    // Picks the captured error lines about unset seams. The lines pile up from the fixture's
    // construction, so a test that counts them clears errors_ first.
    std::vector<std::string> UnsetSeamErrors() const { return errors_.Texts("unset seam"); }

    // A seam without a neutral answer: asked while unset it stops the game, and the start-up check
    // names it.
    struct SeamCase {
        // Looked for both in the start-up check's error and in the message the game dies with, so
        // it must be spelled as the seam is registered.
        const char* seam;
        // `ask` has to reach the seam's accessor; what the call returns is not used. `reinstall`
        // must undo `unset` fully, because the next case expects no other seam to be missing.
        std::function<void()> ask, unset, reinstall;
    };
    // Takes the seams out one at a time. For each, the check must report exactly that one, asking
    // it must end the process, and after it is put back the check must report none. Call it on a
    // started game with all seams set.
    void ExpectNoQuietDefault(std::span<const SeamCase> cases) {
        // In this style the death statement runs in a child process that starts the test program
        // again and repeats the test up to that point. The steps before it must therefore be
        // repeatable, and threads the game runs in the parent are not carried over by a fork.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        for (const SeamCase& c : cases) {
            SCOPED_TRACE(c.seam);
            c.unset();
            // Drops the lines of the start-up and of the case before, so that the count of one
            // below speaks for this seam alone.
            errors_.Clear();
            EXPECT_EQ(SeamRegistry::Instance().ReportUnset(), 1);
            ASSERT_EQ(UnsetSeamErrors().size(), 1u);
            EXPECT_NE(UnsetSeamErrors()[0].find(c.seam), std::string::npos);
            // The expected text is matched as a regular expression, so the dot in a seam's name
            // matches any character. Only the child dies; the parent still has the seam unset and
            // goes on to reinstall it.
            EXPECT_DEATH(c.ask(), std::string("seam asked before anything was installed: ") + c.seam);
            c.reinstall();
            EXPECT_EQ(SeamRegistry::Instance().ReportUnset(), 0);
        }
    }

    // The root canvas the app shell will bring, with an event system.
    void MakeCanvas() {
        // Tests that show a panel or wire a button call this after Start, since the composition by
        // itself is headless and Start makes no canvas.
        auto* canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<UIManagerCanvas>();
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    }

    // A weak machine unless a test says otherwise.
    platform::testing::FakeDeviceInfo device_ = WeakDevice();
    // A new folder for each test, since every test gets its own fixture. It outlives Stop, which
    // is what lets a second Start in one test act as a restart.
    engine::testing::TempDir data_;
    // Empty while no game is running.
    std::optional<engine::testing::FrameStepper> frames_;
    engine::testing::LogCapture errors_{engine::testing::LogCapture::ErrorsOnly};
};

// A subsystem whose register call is missing leaves the seams it answers unset, and the
// composition names each of them before the start-up goes on; the other subsystems' seams are set.
TEST_F(ComposeGameTest, ASubsystemLeftUnregisteredIsNamedByItsSeamsAtStartUp) {
    // `subsystem` is compared whole with the name the composition offers to leaveOut. Each entry
    // of `seams` only has to occur somewhere in an error line.
    struct Case {
        const char* subsystem;
        std::vector<std::string> seams;
    };
    const Case cases[] = {
        {"progression", {"GameDataServices.mainLevelPath", "LaunchServices.mainPath", "WinServices.nextLevels"}},
        {"home", {"HomePanelServices.featurePops"}},
        {"daily tasks",
         {"PlayCountServices.dailyTasks", "RecordServices.coinTasks", "HelpGameSceneServices.tasks",
          "HomePopServices.dailyTasks"}},
        {"app shell", {"UiServices.sounds", "RecordServices.audioMutes"}},
        {"level play",
         {"BoardPlayServices.inputLock", "LevelFlowServices.screens", "AppUiServices.levelExit",
          "BoardCoreServices.session"}},
    };
    // Start is not used here: it passes no options and waits for the start-up to end, while this
    // test reads the errors as soon as ComposeGame returns.
    std::string error;
    ASSERT_TRUE(SaveFolder::Prepare(data_.path(), &error)) << error;
    engine::Application::Instance().SetPersistentDataPath(data_.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subsystem);
        // The folder is shared by the cases, but the stepper, the UI system, the tier and the
        // composition are made anew for each, in the order Start uses.
        frames_.emplace();
        engine::UISystem::Instance().Install();
        GameDataManager::ApplyQualityTierEarly();
        errors_.Clear();
        ComposeOptions options;
        // Leaves out exactly the one subsystem of this case and lets the others register.
        options.leaveOut = [&c](const std::string& name) { return name == c.subsystem; };
        ComposeGame({TESSAVEL_SOURCE_DIR "/assets", TESSAVEL_BINARY_DIR "/content"}, options);
        const std::vector<std::string> named = UnsetSeamErrors();
        for (const std::string& seam : c.seams)
            EXPECT_TRUE(std::any_of(named.begin(), named.end(),
                                    [&](const std::string& e) { return e.find(seam) != std::string::npos; }))
                << seam << " is named";
        // The other half of the check: a composition that reported every seam as unset would pass
        // the loop above, but not this one.
        for (const std::string& e : named)
            EXPECT_EQ(e.find("PopQueueManager.gameData"), std::string::npos) << "a registered subsystem's seam is set";
        // Takes the composition down before the next case, so seams installed in this one cannot
        // hide what the next one leaves unset.
        Stop();
    }
}

TEST_F(ComposeGameTest, StartUpLeavesNoSeamUnset) {
    Start();
    // A few frames beyond the start-up, so that a seam first asked for in an ordinary frame would
    // show as well. errors_ has not been cleared, so the whole start is covered.
    frames_->StepFrames(5);
    EXPECT_TRUE(UnsetSeamErrors().empty()) << UnsetSeamErrors().front();
    EXPECT_TRUE(SeamRegistry::Instance().Unset().empty());
    // An empty Unset() says nothing about a seam the registry has never heard of, so the names are
    // looked up too.
    const auto names = SeamRegistry::Instance().Names();
    for (const char* seam : {"RecordServices.audioMutes", "GameDataServices.tips", "PopQueueManager.gameData",
                             "UiServices.sounds", "ResMgr.host", "LocalizationManager.languageSettings",
                             "TextureLoadManager.rawDataTexture", "UIManager.canvasStartLogic",
                             "ResMgr.instance", "PathU.lowQualityQuery", "BoardCoreServices.traySorts",
                             "AppServices.analytics", "AppServices.ads", "AppServices.signIn",
                             "AppServices.rewardedVideos", "AppServices.purchases", "FinishServices.interstitial",
                             "DebugServices.clock"})
        EXPECT_NE(std::find(names.begin(), names.end(), seam), names.end()) << seam << " is named";

    // The check names what is missing.
    PopQueueManager::Instance().SetGameData(nullptr);
    // Cleared after the seam is taken out, so the single error expected below can only come from
    // this call of ReportUnset.
    errors_.Clear();
    EXPECT_EQ(SeamRegistry::Instance().ReportUnset(), 1);
    ASSERT_EQ(UnsetSeamErrors().size(), 1u);
    EXPECT_NE(UnsetSeamErrors()[0].find("PopQueueManager.gameData"), std::string::npos);
}

// The developer panel's board-game rows act on the event's record, not on the neutral rows that the
// features still to come install after the panel's own subsystem.
TEST_F(ComposeGameTest, TheDeveloperPanelsBoardGameRowsReachTheEventsRecord) {
    Start();
    // The cast tells which class answers. The comparison after it uses interface pointers on both
    // sides, so equal addresses would mean the neutral object is the one installed.
    EXPECT_NE(dynamic_cast<BoardGameDebugActions*>(&DebugServices::Instance().boardGame()), nullptr);
    EXPECT_NE(&DebugServices::Instance().boardGame(),
              static_cast<IBoardGameDebugActions*>(&DebugServices::Instance().neutralBoardGame()));
}

// The seams the main level path answers have no neutral answer: the game installs the path in each,
// and one left unset is named by the start-up check and stops the game where it is asked.
TEST_F(ComposeGameTest, TheMainLevelPathAnswersEachOfItsSeamsAndNoneHasAQuietDefault) {
    Start();
    ActivityManager& path = ActivityManager::Instance();
    // One object answers several interfaces, and each base may sit at its own address inside it.
    // The object's pointer is therefore cast to the interface that the seam returns before the two
    // are compared.
    EXPECT_EQ(&GameDataServices::Instance().mainLevelPath(), static_cast<IMainLevelPath*>(&path));
    EXPECT_EQ(&LaunchServices::Instance().mainPath(), static_cast<ILaunchMainPath*>(&path));
    EXPECT_EQ(&NotEnoughPiecesServices::Instance().nextLevel(), static_cast<INextMainLevel*>(&path));
    // The unlock rules ask the path's index only for a feature with a row in the shipped table.
    FunctionUnlcokManager& unlocks = FunctionUnlcokManager::Instance();
    FunctionType withRow = FunctionType::None;
    // Stops at the first type with an unlock level above 0. With a type that has no row,
    // CheckCanShow would return without asking the index, and the death expected below would not
    // come.
    for (int t = 0; t <= int(FunctionType::NewMergeProgressGift) && withRow == FunctionType::None; ++t)
        if (unlocks.GetUnlockLevel(FunctionType(t)) > 0) withRow = FunctionType(t);
    ASSERT_NE(withRow, FunctionType::None);

    // Each reinstall lambda puts back the same path object the composition installed, so the seams
    // end as they began.
    const SeamCase cases[] = {
        {"GameDataServices.mainLevelPath", [] { GameDataServices::Instance().mainLevelPath().GetCompleteLevelCount(); },
         [] { GameDataServices::Instance().SetMainLevelPath(nullptr); },
         [&] { GameDataServices::Instance().SetMainLevelPath(&path); }},
        {"LaunchServices.mainPath", [] { LaunchServices::Instance().mainPath().CheckCanEnterNextLevel(); },
         [] { LaunchServices::Instance().SetMainPath(nullptr); }, [&] { LaunchServices::Instance().SetMainPath(&path); }},
        {"NotEnoughPiecesServices.nextLevel",
         [] { NotEnoughPiecesServices::Instance().nextLevel().GetLevelCountWithPieceCount(1); },
         [] { NotEnoughPiecesServices::Instance().SetNextLevel(nullptr); },
         [&] { NotEnoughPiecesServices::Instance().SetNextLevel(&path); }},
        {"FunctionUnlcokManager.mainPathIndex", [&] { unlocks.CheckCanShow(withRow); },
         [&] { unlocks.SetMainPathIndex(nullptr); }, [&] { unlocks.SetMainPathIndex(&path); }},
    };
    ExpectNoQuietDefault(cases);
}

// The stage mode answers its three seams, none with a quiet default, and its cloud model sits in
// its slot of the cloud stand-in, where a restore reaches the run.
TEST_F(ComposeGameTest, TheStageModeAnswersItsSeamsAndTakesItsCloudSlot) {
    Start();
    // The stage mode's save may arrive later than the end of the data start-up, so the test steps
    // on until there is one.
    ASSERT_TRUE(StepUntil([&] { return CompAllLevelGamePlayManager::Instance().GetSaveData() != nullptr; }));
    CompAllLevelGamePlayManager& stages = CompAllLevelGamePlayManager::Instance();
    const SeamCase cases[] = {
        {"GameDataServices.stageLevels", [] { GameDataServices::Instance().stageLevels().LastCompleteLevelId(); },
         [] { GameDataServices::Instance().SetStageLevels(nullptr); },
         [&] { GameDataServices::Instance().SetStageLevels(&stages); }},
        {"LaunchServices.stages", [] { LaunchServices::Instance().stages().CurrStage(); },
         [] { LaunchServices::Instance().SetStages(nullptr); }, [&] { LaunchServices::Instance().SetStages(&stages); }},
        {"GuideServices.stageMode", [] { GuideServices::Instance().stageMode().InGamePlay(); },
         [] { GuideServices::Instance().SetStageMode(nullptr); },
         [&] { GuideServices::Instance().SetStageMode(&stages); }},
    };
    // Compared before ExpectNoQuietDefault runs. That call installs `stages` itself, after which
    // these lines would hold whatever the composition had done.
    EXPECT_EQ(&GameDataServices::Instance().stageLevels(), static_cast<IStageLevels*>(&stages));
    EXPECT_EQ(&LaunchServices::Instance().stages(), static_cast<ILaunchStages*>(&stages));
    EXPECT_EQ(&GuideServices::Instance().stageMode(), static_cast<IStageModePlay*>(&stages));
    ExpectNoQuietDefault(cases);

    ICloudSave& cloud = GameDataServices::Instance().cloudSave();
    EXPECT_NE(dynamic_cast<SyncDataManager*>(&cloud), nullptr) << "the game's cloud save";
    // Fetched by slot, the way a restore finds it, so the cast below proves both that something is
    // registered there and that it is the right model.
    IServiceModel* model = cloud.ServiceModelIn(ServiceModelSlot::CompAllLevel);
    ASSERT_NE(dynamic_cast<CompAllLevelServiceModel*>(model), nullptr) << "registered with the cloud save";
    // Checked at compile time: a slot added after CompAllLevel stops the build here, so that the
    // restore order is thought about.
    static_assert(size_t(ServiceModelSlot::CompAllLevel) + 1 == size_t(ServiceModelSlot::Count),
                  "restored after the other models");

    // A restore through the slot: stages of nine replace the run's, a bad list is refused and an
    // absent one leaves the stages alone.
    auto nine = [](int first) {
        // Nine ids in a row: nine(100) gives 100 to 108.
        std::vector<int> ids;
        for (int i = 0; i < 9; ++i) ids.push_back(first + i);
        return ids;
    };
    // The run before each restore: 900 to 908 and 909 to 917. No id is shared with the restored
    // lists, so a mix of the two would be noticed.
    const std::vector<std::vector<int>> local = {nine(900), nine(909)};
    struct Restore {
        const char* name;
        // None leaves the key out of the restored map altogether, which is not the same as an
        // empty list.
        std::optional<nlohmann::json> levelIds;
        std::vector<std::vector<int>> stages;
    };
    // In the "bad" case the first stage is a good one and only the second is too short, with three
    // ids. Local stages are expected back, so the list is refused as a whole and not taken up to
    // the bad entry.
    const Restore restores[] = {
        {"with", nlohmann::json{nine(100), nine(200)}, {nine(100), nine(200)}},
        {"without", std::nullopt, local},
        {"bad", nlohmann::json{nine(100), {1, 2, 3}}, local},
    };
    for (const Restore& r : restores) {
        SCOPED_TRACE(r.name);
        // Puts the local stages back, or the case "without" would find those that "with" restored.
        stages.ReplaceStages(local);
        // The current stage is in the map in each case and is expected to be 2 each time: refusing
        // the list must not hold back the rest of the restore.
        std::unordered_map<std::string, nlohmann::json> map = {{"CompAllLevel.CurrStage", 2}};
        if (r.levelIds) map[CompAllLevelServiceModel::kLevelIds] = *r.levelIds;
        model->SaveServiceDataToLocalAllModelVersion(map);
        EXPECT_EQ(stages.GetAllLevels(), r.stages);
        EXPECT_EQ(stages.CurrStage(), 2);
    }
}

TEST_F(ComposeGameTest, LanguageChosenInThePanelIsTheLanguageAfterARestart) {
    Start();
    MakeCanvas();
    auto* panel = UIManager::Instance().ShowPanel("LanguageUIPanel", {}, false);
    ASSERT_TRUE(panel);
    // The rows are looked for only after some frames have run with the panel shown.
    frames_->StepFrames(7);
    LanguageItem* chinese = nullptr;
    for (auto* row : panel->GetComponentsInChildren<LanguageItem>())
        if (row->languageType() == LanguageCode::ChineseSimplified) chinese = row;
    ASSERT_TRUE(chinese);
    // Chosen, then the table is filled and "ChangeLanguage" posted.
    bool changed = false;
    // Registered before the click, so the event cannot be missed however soon it is posted.
    auto handler = EventManager::Handler::From([&](const EventObject&) { changed = true; });
    EventManager::Instance().RegisterEvent(EventName::ChangeLanguage, handler);
    // Invokes the row's click directly, so no pointer position or hit test is involved.
    chinese->gameObject()->GetComponent<engine::Button>()->onClick().Invoke();
    ASSERT_TRUE(StepUntil([&] { return changed; }));
    // The handler writes to a local variable, so it is taken off before that variable goes out of
    // scope.
    EventManager::Instance().UnRegisterEvent(EventName::ChangeLanguage, handler);
    EXPECT_EQ(LocalizationManager::Instance().GetCurrLanguage(), LanguageCode::ChineseSimplified);
    EXPECT_EQ(GameDataManager::Instance().BaseData->Language, LanguageCode::ChineseSimplified)
        << "kept in the settings record";
    // Kept to compare with the text after the restart. It must not be empty, or two missing texts
    // would count as equal.
    const std::string chineseText = LocalizationManager::Instance().GetLocalizationString(1010001);
    ASSERT_FALSE(chineseText.empty());

    // Stop throws away what is only in memory, so the pending saves have to reach the data folder
    // first.
    GameDataManager::Instance().FlushPendingSaves();
    Stop();
    Start();
    // The singletons are new after the restart, so the language and its texts can only have come
    // from the saved files.
    EXPECT_EQ(GameDataManager::Instance().BaseData->Language, LanguageCode::ChineseSimplified);
    EXPECT_EQ(LocalizationManager::Instance().GetCurrLanguage(), LanguageCode::ChineseSimplified);
    EXPECT_EQ(LocalizationManager::Instance().GetLocalizationString(1010001), chineseText);
}

TEST_F(ComposeGameTest, ChoosingThroughTheSettingsRecordReloadsTheTexts) {
    Start();
    // No panel and no canvas: the setter of the record alone must set off the change. The language
    // follows some frames later, hence the wait.
    GameDataManager::Instance().BaseData->SetLocalization(LanguageCode::Arabic);
    EXPECT_TRUE(
        StepUntil([] { return LocalizationManager::Instance().GetCurrLanguage() == LanguageCode::Arabic; }));
}

TEST_F(ComposeGameTest, HighTierWritesRawLittlePictures) {
    // `high` picks the device's figures, and `raw` tells which of the two picture files should be
    // left after loading.
    struct Case {
        bool high;
        bool raw;
    };
    for (Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.high ? "high tier" : "low tier");
        // Set before Start, because the tier is chosen there from the device.
        device_.f.memory = c.high ? 16384 : 1024;
        device_.f.graphics = c.high ? 4096 : 256;
        Start();
        // The data folder outlives Stop, so the low tier uses another level: the raw file written
        // for level 3 would otherwise be found in the second pass.
        const int level = c.high ? 3 : 4;
        engine::Texture2D picture(16, 16, engine::TextureFormat::RGBA32);
        picture.Apply();
        auto jpeg = picture.EncodeToJPG(90);
        const std::string jpegPath = FileConfig::GetLevelImagePersistentPath(level, true);
        const std::string rawPath = FileConfig::GetLevelImagePersistentRawDataFilePath(level, true);
        // A fresh data folder may not have the picture's folder yet, and the file is written
        // straight into it.
        std::filesystem::create_directories(std::filesystem::path(jpegPath).parent_path());
        // Only the JPEG is put there. A raw file found afterwards was made by the load.
        ASSERT_TRUE(engine::File::WriteAtomic(jpegPath, std::span<const uint8_t>(jpeg.bytes)));
        bool loaded = false;
        auto handler = EventManager::Handler::From([&](const EventObject&) { loaded = true; });
        EventManager::Instance().RegisterEvent(EventName::TextureLoadSuccess, handler);
        auto texture = TextureLoadManager::Instance().LoadCommonTexture(level, true);
        // The load may hand back the texture at once or finish in a later frame and post the
        // event; both are accepted. The handler is registered before the load for the second case.
        if (!texture) {
            ASSERT_TRUE(StepUntil([&] { return loaded; }));
        }
        EventManager::Instance().UnRegisterEvent(EventName::TextureLoadSuccess, handler);
        // Exactly one file is left. The high tier replaces the JPEG with the raw picture, and the
        // low tier keeps the JPEG and writes no raw file.
        EXPECT_EQ(std::filesystem::exists(rawPath), c.raw);
        EXPECT_EQ(std::filesystem::exists(jpegPath), !c.raw);
        Stop();
    }
}

TEST_F(ComposeGameTest, SceneDownloaderRunsWithTheFacadesData) {
    Start();
    ResMgr* downloader = ResMgr::Instance();
    ASSERT_TRUE(downloader) << "made at start-up";
    GameDataManager& data = GameDataManager::Instance();
    EXPECT_EQ(downloader->host().CurrentHelpSceneId(), data.HelpGameDataMgr->GetCurrHelpSceneId());
    // Scene 7 has to be absent at first, or finding it after the next call would prove nothing.
    ASSERT_FALSE(data.IsSceneDownloaded(7));
    // Written through the host and read through the facade, then removed through the facade and
    // read through the host, so both must work on the same list.
    downloader->host().SetDownloadScene(7, false);
    EXPECT_TRUE(data.IsSceneDownloaded(7)) << "the download list is the decoration save's";
    data.RemoveDownloadScene(7);
    EXPECT_FALSE(downloader->host().IsSceneDownloaded(7));
}

TEST_F(ComposeGameTest, RatingCheckReadsTheFacade) {
    // A player one path level on: the limited remove-ads offer comes with the remove-ads feature,
    // which unlocks at the first level won.
    std::string error;
    // Written before Start, as the game reads its saves while starting. The empty braces take the
    // seed's default player.
    ASSERT_TRUE(testseed::WriteReturningPlayer(data_.path(), {}, &error)) << error;
    Start();
    GameDataManager& data = GameDataManager::Instance();
    ASSERT_TRUE(data.UserData && data.FragmentData);
    // The refused case comes first, while WaitShowEvaluation is still false; nothing in this test
    // clears it once it is set. The switch is all that changes between the two calls, so it is
    // what decides.
    data.UserData->EvaluationData->CanAutoShow = false;
    PopQueueManager::Instance().CheckShowEvaluation();
    EXPECT_FALSE(data.FragmentData->WaitShowEvaluation) << "the player turned automatic requests off";
    data.UserData->EvaluationData->CanAutoShow = true;
    PopQueueManager::Instance().CheckShowEvaluation();
    EXPECT_TRUE(data.FragmentData->WaitShowEvaluation);

    // The ad switch and both times are set by hand, so the offer does not depend on what the seed
    // or the start-up left in them.
    data.UserData->ShowAd = true;
    data.FragmentData->LimitRemoveAdEndTime = 0;
    data.FragmentData->LastAutoShowLimitRemoveAdTime = 0;
    PopQueueManager::Instance().CheckCanShowLimitRemoveAd();
    EXPECT_TRUE(data.FragmentData->WaitShowLimitRemoveAd);
}

// The seed's gold and the features whose unlock and guide were seen are what the game loads.
TEST_F(ComposeGameTest, TheSeededGoldAndSeenFeaturesAreWhatTheGameLoads) {
    testseed::ReturningPlayer player;
    player.gold = 777;
    // The seed takes feature types as plain integers, hence the casts.
    player.seen = {static_cast<int>(FunctionType::DailyBonus), static_cast<int>(FunctionType::Rank)};
    std::string error;
    ASSERT_TRUE(testseed::WriteReturningPlayer(data_.path(), player, &error)) << error;
    Start();
    GameDataManager& data = GameDataManager::Instance();
    ASSERT_TRUE(data.UserData && data.FragmentData);
    EXPECT_EQ(data.UserData->GetItemCount(ItemType::Gold), 777);
    // One listed type may set more than one flag: Rank brings both its unlock animation and its
    // entrance guide.
    EXPECT_TRUE(data.FragmentData->HaveShowDailyBonusIconUnlockAnim);
    EXPECT_TRUE(data.FragmentData->HaveShowRankIconUnlockAnim);
    EXPECT_TRUE(data.FragmentData->HaveShowRankEntranceGuide);
    EXPECT_FALSE(data.FragmentData->HaveShowDailyTaskIconUnlockAnim) << "not listed";
    EXPECT_TRUE(data.FragmentData->HaveShowPropHintUnlockAnim) << "the hint's unlock is seen on the way";

    // A number that is no feature type refuses the whole seed before the folder is made. A
    // separate folder is used because the running game works in data_.
    player.seen = {4000};
    EXPECT_FALSE(testseed::WriteReturningPlayer(data_.path() + "/other", player, &error));
    EXPECT_EQ(error, "no feature type 4000");
    EXPECT_FALSE(std::filesystem::exists(data_.path() + "/other")) << "nothing is written";
}

// A seeded player past a daily feature's unlock level saw its unlock on the way home, at that level
// it is still to come: the seed's levels are the shipped unlock table's.
TEST_F(ComposeGameTest, TheSeedSeesTheDailyUnlocksThePathPassed) {
    std::string error;
    ASSERT_TRUE(testseed::WriteReturningPlayer(data_.path(), {}, &error)) << error;
    Start();
    for (FunctionType type : {FunctionType::DailyBonus, FunctionType::Daily, FunctionType::DailyTask}) {
        SCOPED_TRACE(static_cast<int>(type));
        // The path index that opens it: the level it names less one.
        const int level = FunctionUnlcokManager::Instance().GetUnlockLevel(type) - 1;
        // Without a positive index there would be no point on the path before the unlock to
        // compare with.
        ASSERT_GT(level, 0);
        // Asks the seed's own rule for a player at the given index. It writes no save, so the
        // running game is not touched.
        const auto seenAt = [type](int index) {
            testseed::ReturningPlayer player;
            player.pathIndex = index;
            const std::vector<int> seen = testseed::SeenOnTheWay(player);
            return std::find(seen.begin(), seen.end(), static_cast<int>(type)) != seen.end();
        };
        // Both sides of the boundary: with an unlock level of 10, `level` is 9, so index 9 must
        // not have seen the unlock and index 10 must have.
        EXPECT_FALSE(seenAt(level));
        EXPECT_TRUE(seenAt(level + 1));
    }
}

// A seed that saw the task board's unlock leaves the board unlocked with its guide done; the game
// makes the current week at its start and counts the day's login.
TEST_F(ComposeGameTest, ASeededTaskBoardGetsItsWeekAtStart) {
    testseed::ReturningPlayer player;
    player.seen = {static_cast<int>(FunctionType::DailyTask)};
    std::string error;
    ASSERT_TRUE(testseed::WriteReturningPlayer(data_.path(), player, &error)) << error;
    Start();
    // The task board loads on its own, so the end of the data start-up, which Start waits for, is
    // not enough.
    ASSERT_TRUE(frames_->StepUntil([] { return DailyTaskManager::Instance().loaded(); }));
    DailyTaskManager& tasks = DailyTaskManager::Instance();
    EXPECT_TRUE(tasks.ShowUnlock());
    EXPECT_TRUE(tasks.GuideIsOver());
    // Read once, so that both ends of the week are compared with the same moment: the start may
    // equal it, the end must lie after it.
    const std::int64_t now = DailyTaskManager::NowMs();
    EXPECT_LE(tasks.record()->StartTime, now);
    EXPECT_GT(tasks.EndTime(), now);
    // The day index counts from 0 and the task lists from 1, so index 0 asks for list 1.
    const int today = tasks.GetTodayDayIndex() + 1;
    // front() below needs at least one task.
    ASSERT_FALSE(tasks.GetTaskListWithDay(today)->empty());
    EXPECT_EQ(tasks.GetTaskListWithDay(today)->front().TaskType, int(TaskType::LoginCount));
    // The login was counted by the start itself; the test does nothing to raise it.
    EXPECT_EQ(tasks.GetTaskListWithDay(today)->front().Count, 1);
    // The value kept is the start of the day and not the moment of showing, so it can be compared
    // exactly.
    EXPECT_EQ(tasks.LashShowTime(), DailyTaskManager::TodayStartMs());
}

TEST_F(ComposeGameTest, AButtonClickPlaysItsSoundThroughTheAudioManager) {
    Start();
    MakeCanvas();
    AudioManager& audio = AudioManager::Instance();
    ASSERT_TRUE(audio.initialized()) << "bound to the composition's root";
    // The button and the panel share one object, and the panel is wired by hand, so the test needs
    // no panel asset.
    auto* object = engine::GameObject::CreateWith<engine::RectTransform>("Panel");
    auto* button = object->AddComponent<engine::Button>();
    auto* panel = object->AddComponent<ClickPanel>();
    panel->Wire(button);
    // One click has to do two things: run the panel's callback and play the click sound that
    // AddButtonClick brings with it.
    button->onClick().Invoke();
    EXPECT_EQ(panel->clicks, 1);
    EXPECT_TRUE(audio.IsLoaded(BaseMonoBehaviour::kClickSound)) << "the click clip came from the store";
    // With exactly one sound in use, the front one below is sure to be the click.
    ASSERT_EQ(audio.soundsInUse().size(), 1u);
    // A borrowed pointer: the audio manager's list keeps the source, so it is used only while the
    // sound is in use.
    const engine::AudioSource* source = audio.soundsInUse().front().get();
    ASSERT_TRUE(source && source->clip());
    EXPECT_EQ(AudioManager::ClipName(*source->clip()), "Click");
    EXPECT_TRUE(source->started()) << "the click started on the dummy device";
}

TEST_F(ComposeGameTest, TheSettingsRecordsMuteSwitchReachesTheAudioManager) {
    Start();
    GameDataManager& data = GameDataManager::Instance();
    ASSERT_TRUE(data.BaseData);
    AudioManager& audio = AudioManager::Instance();
    // Played as a loop, so it cannot end by itself before the mute and make the check below pass
    // for the wrong reason.
    engine::AudioSource* looping = audio.PlaySound("SoundCommon/PopUp", true);
    ASSERT_TRUE(looping && looping->isPlaying());
    data.BaseData->SetSoundMute(true);
    EXPECT_FALSE(looping->isPlaying()) << "muting stops the sounds in play";
    // Muting also takes the clip off the source, so the sound is given up and not just paused.
    EXPECT_FALSE(looping->clip());
    data.BaseData->SetSoundMute(false);
}

}  // namespace
}  // namespace tessavel
