// The start-up: its rules, the splash's progress, and the whole machine run in process from the
// first scene to the stand-in home, with its limits; and the built executable doing the same.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/compose/ComposeGame.h"
#include "base/const/AppConst.h"
#include "gamedata/seams/AppServices.h"
#include "gamedata/services/AudioManager.h"
#include "app/startup/DonotDestroyOnLoad.h"
#include "app/startup/FirstScene.h"
#include "app/startup/Splash.h"
#include "app/startup/StartupRules.h"
#include "app/startup/StartupSlots.h"
#include "framework/assets/ObjectPoolManager.h"
#include "engine/assets/AssetBundles.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/BundleArchive.h"
#include "engine/assets/Sha256.h"
#include "engine/assets/ImageCodec.h"
#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/FrameStepper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/File.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"
#include "framework/EventManager.h"
#include "framework/NetClock.h"
#include "framework/ui/UIManager.h"
#include "persistence/FileConfig.h"
#include "persistence/SaveFolder.h"
#include "gamedata/game/GameDataManager.h"
#include "base/nrbf/Nrbf.h"
#include "gamedata/records/RecordTasks.h"
#include "platform/DeviceInfo.h"
#include "platform/LocalNotifications.h"
#include "progression/CompAllLevelGamePlayManager.h"
#include "support/FakeDeviceInfo.h"
#include "support/HttpTestServer.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace tessavel {
namespace {

// ---- Rules ------------------------------------------------------------------------------------

TEST(StartupRulesTest, MemoryGate) {
    struct Case {
        int total;
        int available;
        bool debug;
        bool passes;
        bool asksAvailable;
    };
    // The rows sit on both sides of each limit. Below 1536 MB in total the gate refuses without
    // asking for the available memory, even at 2000 available. From 1536 to 3071 it asks, and 300
    // available passes while 299 does not. From 3072 it passes unasked, even at 0 available, and
    // debug passes any size.
    const Case cases[] = {
        {1535, 2000, false, false, false}, {1536, 300, false, true, true}, {1536, 299, false, false, true},
        {3071, 299, false, false, true},   {3071, 300, false, true, true}, {3072, 0, false, true, false},
        {512, 0, true, true, false},       {16384, 0, false, true, false},
    };
    for (const Case& c : cases) {
        bool asked = false;
        // The available memory is handed over as a callback, so the test can tell whether the gate
        // looked at it at all, not just what it answered.
        const bool passes = PassesMemoryGate(c.total, c.debug, [&] {
            asked = true;
            return c.available;
        });
        EXPECT_EQ(passes, c.passes) << c.total << " MB, " << c.available << " available";
        EXPECT_EQ(asked, c.asksAvailable) << c.total << " MB";
    }
}

TEST(StartupRulesTest, RamRangeLabels) {
    // Upper ends belong to their range, counted in units of 1024 MB: 1536 is exactly 1.5 and stays
    // in "(0, 1.5]", while 1537 opens the next range. The last label is written as two literals
    // because a hex escape takes every hex digit that follows, and would swallow the "16".
    const std::pair<int, const char*> cases[] = {
        {1024, "(0, 1.5]"},
        {1536, "(0, 1.5]"},
        {1537, "(1.5, 2]"},
        {3072, "(2, 3]"},
        {4097, "(4, 5]"},
        {8192, "(6, 8]"},
        {16384, "(12, 16]"},
        {16385,
         "\xEF\xBC\x9E"
         "16"},
    };
    for (auto [mb, label] : cases) EXPECT_EQ(GetRamRange(mb), label) << mb;
}

TEST(StartupRulesTest, SceneCorrection) {
    // Chapter 7 covers levels 100 to 130; no higher chapter covers 120.
    auto ranges = [](int id) { return id == 7 ? std::pair{100, 130} : std::pair{0, 0}; };
    // Scene 60 is the first that is corrected. With level 120 the walk tries the chapters
    // downwards, gets {0, 0} for those above 7 and stops at 7, whose 100 to 130 holds 120. When no
    // range holds the level, as with 140, the answer is 0.
    EXPECT_EQ(CorrectedSceneId(60, 120, ranges), 7);
    EXPECT_EQ(CorrectedSceneId(59, 120, ranges), 0) << "59 and below are never corrected";
    EXPECT_EQ(CorrectedSceneId(60, 140, ranges), 0) << "no chapter holds the level";
    // Chapters 7 and 9 both hold level 100, and 9 wins because a walk from the top meets it first.
    // Level 100 is also the low end of the range, so this row shows that the low end counts as
    // inside.
    auto overlapping = [](int id) { return id == 7 || id == 9 ? std::pair{100, 130} : std::pair{0, 0}; };
    EXPECT_EQ(CorrectedSceneId(61, 100, overlapping), 9) << "the walk goes down from 59";
}

TEST(StartupRulesTest, StepNames) {
    EXPECT_STREQ(LoadingStepName(LoadingStep::InitData), "InitData");
    EXPECT_STREQ(LoadingStepName(LoadingStep::ShaderPreWarm), "ShaderPreWarm");
    EXPECT_STREQ(LoadingStepName(LoadingStep::Over), "Over");
}

// ---- The machine in process -------------------------------------------------------------------

class StartupTest : public ::testing::Test {
protected:
    // Installs the device but does not start the game. Each test calls Start itself, so that it
    // can first change device_, the time source or the debug flag, which the start-up must see
    // from its first frame.
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        platform::Device::Install(&device_);
    }
    // These settings are static and would reach the next test. RealTimeForTests above all must go:
    // the tests set it to a lambda that refers to a local variable of the test body. The device is
    // uninstalled last, after Stop has reset the start-up that used it.
    void TearDown() override {
        Stop();
        StartupSettings::LoadTimeLimit = 15.0;
        StartupSettings::RealTimeForTests = {};
        AppConst::DebugMode = false;
        platform::Device::Install(nullptr);
    }

    // Builds the first scene but steps no frame. Tests rely on this: what they replace right after
    // Start, such as a service, a slot or the content address, is in place before the root's first
    // frame. The save folder must be prepared and set as the data path before the scene is built.
    // A failed assertion leaves Start alone, not the calling test, which is why several tests
    // check root_ again.
    void Start() {
        frames_.emplace();
        std::string error;
        if (folder_.empty()) folder_ = data_.path();
        ASSERT_TRUE(SaveFolder::Prepare(folder_, &error)) << error;
        engine::Application::Instance().SetPersistentDataPath(folder_);
        engine::Application::Instance().SetHeadless(true);
        engine::UISystem::Instance().Install();
        GameDataManager::ApplyQualityTierEarly();
        root_ = BuildFirstScene({TESSAVEL_SOURCE_DIR "/assets", TESSAVEL_BINARY_DIR "/content"});
    }
    // An empty frames_ means that nothing is running, so a second call does nothing. Tests that
    // start once per case call Stop themselves, and TearDown then calls it again. The stepper goes
    // last, after the start-up has been reset.
    void Stop() {
        if (!frames_) return;
        ResetStartupForTests();
        engine::Application::Instance().SetHeadless(false);
        frames_.reset();
    }

    // Frames until `done`.
    bool StepUntil(const std::function<bool()>& done) { return frames_->StepUntil(done); }

    // Home means three things at once: the main scene is active, the home panel is up, and the
    // "Launch" object is gone. The last one keeps the tests from going on while the first scene's
    // object is still there. Static and without arguments, so that it can be passed to StepUntil
    // as it is.
    static bool HomeShown() {
        return engine::SceneManager::activeSceneName() == kMainSceneName &&
               UIManager::Instance().FindPanel("HelpGameUIPanel") != nullptr &&
               engine::GameObject::Find("Launch") == nullptr;
    }

    // Looks through the errors captured since the fixture was made or since the last
    // errors_.Clear(). A test that loops over cases and expects a message to be absent must clear
    // first, or it would find the one from an earlier case.
    bool Logged(std::string_view part) const { return errors_.Has(part); }

    // The next start uses a data folder of its own, as a first start on a new device.
    void UseNewDataFolder() { folder_ = data_.path() + "/run" + std::to_string(++runs_); }

    platform::testing::FakeDeviceInfo device_;
    engine::testing::TempDir data_;
    // Empty until the first Start, which then takes data_'s own path. It survives Stop, so a
    // second Start without UseNewDataFolder finds the saves of the first.
    std::string folder_;
    int runs_ = 0;
    // Holds a value exactly while a start is in progress; Stop uses it as its flag.
    std::optional<engine::testing::FrameStepper> frames_;
    engine::Ref<DonotDestroyOnLoad> root_;
    engine::testing::LogCapture errors_{engine::testing::LogCapture::ErrorsOnly};
};

TEST_F(StartupTest, RunsEveryStepOnceInOrderToTheHome) {
    Start();
    ASSERT_TRUE(StepUntil(&HomeShown)) << "the splash gives way to the stand-in home";
    ASSERT_TRUE(root_);
    std::vector<LoadingStep> expected;
    // Steps 0 to 26, 27 in all. Comparing the whole list with handledSteps catches a skipped step,
    // a repeated one and a swapped pair at once.
    for (int s = 0; s <= 26; ++s) expected.push_back(static_cast<LoadingStep>(s));
    EXPECT_EQ(root_->handledSteps(), expected);
    EXPECT_EQ(root_->curStep(), LoadingStep::Over);
    EXPECT_TRUE(root_->failure().empty());
    EXPECT_TRUE(root_->loopActivityResDownloadOver());
    EXPECT_TRUE(root_->compAllLevelGamePlayResDownloadOver());
    const auto& rootConfig = GameDataManager::Instance().KeepGameData.ConfigData;
    ASSERT_TRUE(rootConfig.has_value())
        << "the generated root configuration is fetched from the content folder";
    EXPECT_EQ(rootConfig->Android.Version, FileConfig::DefaultAppVersion);
    // The logged text says that the download of the configuration file failed.
    EXPECT_FALSE(Logged("配置文件下载失败"));
    EXPECT_TRUE(NetClock::Instance().HasSource()) << "the network clock registered at data stage 2";
    const CompAllLevelGamePlayManager& stages = CompAllLevelGamePlayManager::Instance();
    EXPECT_EQ(stages.bindGameObject(), root_.get()) << "the stage mode runs on the persistent root";
    ASSERT_NE(stages.GetSaveData(), nullptr) << "the stage mode's record loads with the others";
    EXPECT_TRUE(stages.canCheckLogic());
    EXPECT_FALSE(Logged("is filled or declared")) << "every slot the start-up runs is filled or declared";
    EXPECT_EQ(ObjectPoolManager::Instance().boundTo(), root_->gameObject())
        << "the pools' groups live under the persistent root";
}

// Once the stage record is in, the start-up fetches the stage board's bundle when the content
// server has one and waits for that before the home; without one it goes on all the same.
TEST_F(StartupTest, TheStageBoardBundleIsRefreshedBeforeTheHome) {
    for (bool published : {true, false}) {
        SCOPED_TRACE(published ? "published" : "not published");
        errors_.Clear();
        engine::testing::TempDir server;
        // Made an array explicitly: a default json value is null, and the unpublished case would
        // then write "bundles": null into the catalogue instead of an empty list.
        nlohmann::json bundles = nlohmann::json::array();
        if (published) {
            const std::string file = server / "comp_board.bundle";
            std::string error;
            ASSERT_TRUE(engine::BundleArchive::Write(
                file, {{"Main/CompAllLevelGamePlayUIPanel.prefab.json", R"({"name": "board"})"}}, error))
                << error;
            std::ifstream in(file, std::ios::binary);
            // Read back from the written archive, since the catalogue entry has to give the size
            // and the hash of the very bytes that the content address serves.
            const std::string bytes((std::istreambuf_iterator<char>(in)), {});
            bundles.push_back({{"name", "comp_board"},
                               {"file", "comp_board.bundle"},
                               {"size", bytes.size()},
                               {"sha256", engine::Sha256Hex(bytes)},
                               {"files", {"Main/CompAllLevelGamePlayUIPanel.prefab.json"}}});
        }
        // The device's network state is set before Start, and SetHaveInternet follows after it;
        // the refresh is tested with the game online in both passes, so the catalogue is what
        // differs between them.
        device_.f.reach = platform::NetworkReachability::ReachableViaLocalAreaNetwork;
        // The published pass runs first. With a folder of its own, the second pass cannot find the
        // bundle among the files that the first one left, and Exists below can be false.
        UseNewDataFolder();
        Start();
        engine::AssetBundles& store = engine::AssetStore::Instance().bundles();
        store.SetContentUrl("file://" + server.path());
        std::string error;
        ASSERT_TRUE(store.SetCatalog(nlohmann::json{{"version", 1}, {"bundles", bundles}}.dump(), error)) << error;
        GameDataManager::Instance().KeepGameData.SetHaveInternet(true);

        ASSERT_TRUE(StepUntil(&HomeShown));
        EXPECT_TRUE(root_->compAllLevelGamePlayResDownloadOver());
        EXPECT_FALSE(Logged("gave up waiting")) << "the refresh called back";
        // Both passes reach the home with the step counted as done; these two lines tell them
        // apart. Published, the manager reports its resources and the store knows the board's key;
        // unpublished, neither holds.
        EXPECT_EQ(CompAllLevelGamePlayManager::Instance().ResDownloadOver(), published);
        EXPECT_EQ(engine::AssetStore::Instance().Exists(CompAllLevelGamePlayManager::kBoardBundleKey), published);
        Stop();
    }
}

TEST_F(StartupTest, TheMainMusicPlaysOnceTheMainSceneIsReached) {
    Start();
    ASSERT_TRUE(StepUntil(&HomeShown));
    AudioManager& audio = AudioManager::Instance();
    ASSERT_TRUE(audio.musicSource()) << "bound at data stage 4";
    EXPECT_EQ(audio.musicSource()->gameObject(), root_->gameObject()) << "on the persistent root";
    // Reaching the home does not mean that the track is loaded, so more frames are stepped until
    // the source plays. Checking isPlaying directly after HomeShown would depend on how fast the
    // load is.
    ASSERT_TRUE(StepUntil([&] { return audio.musicSource()->isPlaying(); })) << "the track loads and starts";
    EXPECT_EQ(audio.currentMusicPath(), "SoundCommon/3");
    EXPECT_EQ(engine::Audio::Instance().currentMusic(), "SoundCommon/3");
    EXPECT_TRUE(engine::Audio::Instance().isMusicPlaying());
}

TEST_F(StartupTest, StepsOneAndTwentyTwoMoveOnInTheSamePass) {
    Start();
    std::map<LoadingStep, int> frameOf;
    // Notes the frame in which each step event fires. The handler is kept in a variable because
    // UnRegisterEvent needs the same one again, and it must be unregistered before frameOf, which
    // it refers to, goes out of scope.
    auto record = EventManager::ValueHandler<LoadingStep>::From(
        [&frameOf](const LoadingStep& step) { frameOf[step] = engine::Time::frameCount(); });
    EventManager::Instance().RegisterEvent<LoadingStep>("LoadingStep", record);
    ASSERT_TRUE(StepUntil(&HomeShown));
    EventManager::Instance().UnRegisterEvent<LoadingStep>("LoadingStep", record);
    // Checked before the lookups below: operator[] would enter a missing step as frame 0, and two
    // missing steps would then compare as equal.
    ASSERT_EQ(frameOf.size(), 27u);
    EXPECT_EQ(frameOf[LoadingStep::MergeStep], frameOf[LoadingStep::LoadDecorationConfig]);
    EXPECT_EQ(frameOf[LoadingStep::SyncAccountData], frameOf[LoadingStep::CheckRemoveHelpGameOldRes]);
    EXPECT_LT(frameOf[LoadingStep::InitData], frameOf[LoadingStep::MergeStep]) << "others wait a frame";
    EXPECT_LT(frameOf[LoadingStep::LoadDecorationConfig], frameOf[LoadingStep::ShaderPreWarm]);
}

TEST_F(StartupTest, LowMemoryStopsAtStepZero) {
    // One megabyte under the lowest total that PassesMemoryGate accepts outside debug mode.
    device_.f.memory = 1535;
    Start();
    ASSERT_TRUE(StepUntil([] { return engine::Application::Instance().quitRequested(); }));
    EXPECT_EQ(root_->handledSteps(), std::vector<LoadingStep>{LoadingStep::InitData});
    // The stepper still runs frames after a quit request, so these would show a machine that
    // carried on past step 0.
    frames_->StepFrames(5);
    EXPECT_EQ(root_->handledSteps().size(), 1u) << "no later step runs";
}

TEST_F(StartupTest, ATableThatNeverLoadsIsSkippedAtTheLimit) {
    double now = 0;
    // The limits read this clock, which stands still until the test moves it. Stepped frames
    // advance the game's time but not this one, so a slow machine cannot run into a limit by
    // accident.
    StartupSettings::RealTimeForTests = [&now] { return now; };
    StartupSettings::LoadTimeLimit = 15.0;
    Start();
    // This load takes its Done and returns without calling it, so the table stays outstanding for
    // good.
    StartupSlots::Instance().Set("FunctionUnlcokManager.LoadConfig", [](StartupSlots::Done) {});
    ASSERT_TRUE(StepUntil([&] { return root_->curStep() == LoadingStep::ShaderPreWarm; }));
    frames_->StepSeconds(3.0f);
    EXPECT_EQ(root_->curStep(), LoadingStep::ShaderPreWarm) << "one completion still missing";
    // 16 seconds are past the limit of 15. The three seconds of frames before this did not count,
    // as they left the clock at 0.
    now += 16.0;
    ASSERT_TRUE(StepUntil(&HomeShown)) << "the machine goes on without the table";
    EXPECT_TRUE(Logged("feature unlocks did not load in time"));
}

// A notification service whose permission request is never answered.
class UnansweredNotifications final : public platform::ILocalNotifications {
public:
    int requests = 0;
    void RegisterChannelGroup(const std::string&, const std::string&, const std::string&) override {}
    void RegisterChannel(const platform::NotificationChannel&) override {}
    void Schedule(const platform::LocalNotification&) override { ++scheduled; }
    platform::NotificationStatus Status(int) override { return platform::NotificationStatus::Unknown; }
    void Cancel(int) override {}
    void CancelAll() override {}
    // The status goes from NotRequested to Pending with the first request and stays there. No
    // answer ever comes, so the time limit is what lets the start-up go on.
    platform::NotificationPermission PermissionStatus() override {
        return requests ? platform::NotificationPermission::Pending
                        : platform::NotificationPermission::NotRequested;
    }
    void RequestPermission() override { ++requests; }
    void DeleteLastPermissionAnswer() override {}
    std::optional<int> LastIntent() override { return std::nullopt; }
    void SetArrivalCallback(std::function<void(int)>) override {}
    void ShowToast(const std::string&) override {}
    void Update() override {}
    int scheduled = 0;
};

TEST_F(StartupTest, APermissionRequestPendingAtTheLimitCountsAsDenied) {
    double now = 0;
    StartupSettings::RealTimeForTests = [&now] { return now; };
    Start();
    UnansweredNotifications unanswered;
    // Replaces the installed service after Start and before the first frame, so the one permission
    // request goes to this object. It is a local variable, hence the Install(nullptr) at the end
    // of the test.
    platform::LocalNotifications::Install(&unanswered);
    // Only the permission request may be pending when the limit passes: a save record still
    // loading then (a slow worker) would stop the start-up instead.
    ASSERT_TRUE(StepUntil([&] { return unanswered.requests > 0 && root_->pendingRecordLoads() == 0; }));
    frames_->StepSeconds(3.0f);
    EXPECT_FALSE(HomeShown()) << "the start-up waits for the answer";
    // Takes the clock from 0 to 16 seconds, over the limit of 15, which the three seconds of
    // frames above did not touch. The open request then counts as not granted: the flag is false
    // and nothing is scheduled.
    now += 16.0;
    ASSERT_TRUE(StepUntil(&HomeShown)) << "the start-up goes on without the answer: " << root_->failure();
    EXPECT_FALSE(GameDataManager::Instance().KeepGameData.NotificationPermissionOk);
    EXPECT_EQ(unanswered.scheduled, 0);
    EXPECT_EQ(GameDataManager::Instance().BaseData->ShowNotificationTimes, 0) << "the player did not deny";
    platform::LocalNotifications::Install(nullptr);
}

// A save record is handled differently from a table: ATableThatNeverLoadsIsSkippedAtTheLimit goes
// on to the home, while here the machine stops, asks to quit and sets the failure exit code.
TEST_F(StartupTest, ASaveRecordThatRunsOutStopsTheMachineAndWritesNothing) {
    double now = 0;
    StartupSettings::RealTimeForTests = [&now] { return now; };
    Start();
    frames_->Step();  // the root starts and asks for the settings record
    now += 16.0;      // the limit passes before its answer is taken
    frames_->Step();
    ASSERT_TRUE(root_);
    EXPECT_EQ(root_->failure(), "the settings record could not be loaded");
    EXPECT_TRUE(engine::Application::Instance().quitRequested());
    EXPECT_EQ(engine::Application::Instance().exitCode(), kExitStartupFailed);
    // Time enough for a step or a delayed save to show itself; the two checks below need both to
    // stay away.
    frames_->StepFrames(30);
    EXPECT_TRUE(root_->handledSteps().empty()) << "no step runs after the failure";
    EXPECT_FALSE(std::filesystem::exists(FileConfig::GetCommonDataFilePersistentPath(true)))
        << "the settings record is not written";
}

// Minimised during the start-up: the paused game parks the worker, and the limits wait with it
// (before, a minute away stopped the machine at the first record still loading).
TEST_F(StartupTest, TheLoadLimitsStandStillWhileTheGameIsPaused) {
    double now = 0;
    StartupSettings::RealTimeForTests = [&now] { return now; };
    Start();
    frames_->Step();  // the root starts and asks for the settings record
    engine::Application::Instance().SetPaused(true);
    // Four times the limit of 15 seconds. If paused time counted, the settings record asked for
    // one frame earlier would be out of time at once.
    now += 60.0;
    // A frame is stepped while paused, so the game sees the clock's jump during the pause, and
    // another one after it. The failure must still be empty after both.
    frames_->Step();
    engine::Application::Instance().SetPaused(false);
    frames_->Step();
    ASSERT_TRUE(root_);
    EXPECT_EQ(root_->failure(), "");
    ASSERT_TRUE(StepUntil(&HomeShown));
    EXPECT_FALSE(Logged("did not load in time"));
    EXPECT_FALSE(engine::Application::Instance().quitRequested());
}

TEST_F(StartupTest, PauseWritesPendingSavesBeforeAnotherFrame) {
    Start();
    ASSERT_TRUE(StepUntil(&HomeShown));
    const std::string path = FileConfig::GetCommonDataFilePersistentPath(true);
    // The start-up may have written this file already. Removing it makes its existence further
    // down proof of a new write.
    std::filesystem::remove(path);
    GameDataManager::Instance().SaveCommonData();  // debounced: waits for its countdown
    ASSERT_FALSE(std::filesystem::exists(path));
    // No frame is stepped between this call and the check, so a save that waited for the next
    // frame, or for its countdown, would fail here.
    engine::Application::Instance().SetPaused(true);
    EXPECT_TRUE(std::filesystem::exists(path)) << "written by the pause itself";
    engine::Application::Instance().SetPaused(false);
}

TEST_F(StartupTest, CanStartTwiceInOneProcess) {
    Start();
    ASSERT_TRUE(StepUntil(&HomeShown));
    // Stop resets the start-up's shared state; whatever it left behind would meet the second Start
    // here. Both starts use the same data folder, so the second one also loads the saves of the
    // first.
    Stop();
    Start();
    ASSERT_TRUE(StepUntil(&HomeShown)) << "the second start reaches the home as well";
}

TEST_F(StartupTest, WithoutTheWelcomePanelLaunchLoadsMainItself) {
    Start();
    // An empty template under the panel's key makes the panel count as missing. This has to come
    // after Start, which sets up the run, and before a frame lets the splash ask for it.
    engine::AssetStore::Instance().RegisterTemplate(kWelcomePanelKey, {});  // before the splash asks
    ASSERT_TRUE(StepUntil(&HomeShown)) << "\"EnterGame\" still leads to scene main";
    EXPECT_TRUE(Logged("Welcome/WelcomeUIPanel is missing"));
    EXPECT_EQ(root_->curStep(), LoadingStep::Over);
}

// ---- The ads, sign-in and analytics services ---------------------------------------------------

TEST_F(StartupTest, SendsTheStartUpEventsInOrder) {
    Start();
    ASSERT_TRUE(StepUntil(&HomeShown));
    const auto& sent = ComposedAnalytics().sent();
    ASSERT_EQ(ComposedAnalytics().SentNames(), (std::vector<std::string>{"enter_game", "device_type"}));
    EXPECT_TRUE(sent[0].parameters.empty());
    EXPECT_FALSE(sent[0].analyticsOnly) << "enter_game goes to the attribution service too";
    // The expected label is worked out from the fake device's memory with the same GetRamRange
    // that StartupRulesTest checks against fixed labels, so a changed default in the fake does not
    // break this test.
    EXPECT_EQ(sent[1].parameters, (EventParameters{{"ram", GetRamRange(device_.f.memory)}}));
    EXPECT_TRUE(sent[1].analyticsOnly);
    EXPECT_FALSE(GameDataManager::Instance().KeepGameData.DevelopEventData)
        << "no event log outside debug mode";
}

TEST_F(StartupTest, DebugModeEntersTheEventsInTheEventLog) {
    AppConst::DebugMode = true;
    // Well below the 1536 MB that a release build needs, so getting past step 0 also shows that
    // debug mode skips the gate. 1024 MB falls in "(0, 1.5]", the label expected below.
    device_.f.memory = 1024;  // debug mode passes any memory
    Start();
    ASSERT_TRUE(StepUntil([&] { return root_->curStep() >= LoadingStep::MergeStep; }));
    const auto& log = GameDataManager::Instance().KeepGameData.DevelopEventData;
    ASSERT_TRUE(log);
    ASSERT_EQ(log->size(), 2u);
    ASSERT_TRUE(log->count("enter_game"));
    EXPECT_TRUE(log->at("enter_game").empty()) << "an event without parameters enters its name only";
    ASSERT_TRUE(log->count("device_type"));
    // The log maps an event's name to a list with one parameter map per entry. The braces read
    // from the outside in: a list of one map, with one pair in it.
    EXPECT_EQ(log->at("device_type"),
              (std::vector<std::unordered_map<std::string, std::string>>{{{"ram", "(0, 1.5]"}}}));
}

// Answers everything with "nothing to show" and counts the time-out checks, so the count comes
// from the start-up's own timer and not from an ad being played.
class CountingAds final : public IAds {
public:
    int timeOutChecks = 0;
    void Init(engine::Behaviour*) override {}
    bool CanPlayIntAd() const override { return false; }
    void CheckAdTimeOut() override { ++timeOutChecks; }
    void SetBannerShow(bool) override {}
    float BannerHeight() const override { return 0; }
    void DestroyBannerAndInt() override {}
    void Destroy() override {}
    void UpdateAppMuted() override {}
    void CheckLoadBanner() override {}
    void CheckLoadInt() override {}
    void CheckLoadRv() override {}
};

TEST_F(StartupTest, TheAdTimeOutCheckRunsEveryMinute) {
    CountingAds ads;
    Start();
    // Replaces the ads service that Start installed. It is done before the first Step because the
    // minute is counted from the root's own start.
    AppServices::Instance().SetAds(&ads);
    frames_->Step();  // the root starts
    // Taken together the three runs reach 59, 61 and 121 seconds, one second to either side of the
    // first minute and just past the second. That leaves room for the single frame already stepped
    // above.
    frames_->StepSeconds(59.0f);
    EXPECT_EQ(ads.timeOutChecks, 0);
    frames_->StepSeconds(2.0f);
    EXPECT_EQ(ads.timeOutChecks, 1) << "first a minute after the root started";
    frames_->StepSeconds(60.0f);
    EXPECT_EQ(ads.timeOutChecks, 2);
}

TEST_F(StartupTest, TheComposedServicesAnswerNone) {
    Start();
    ASSERT_TRUE(StepUntil(&HomeShown));
    AppServices& services = AppServices::Instance();
    EXPECT_TRUE(services.Missing().empty());
    EXPECT_FALSE(services.ads().CanPlayIntAd());
    EXPECT_FALSE(services.signIn().InLogin());
    services.ads().CheckAdTimeOut();
    EXPECT_FALSE(Logged("service installed")) << "the neutral services are installed, not missing";
}

TEST_F(StartupTest, AMissingServiceStopsTheStartUp) {
    struct Case {
        const char* name;
        std::function<void(AppServices&)> uninstall;
        const char* failure;
    };
    // Each case takes away one service, the last one two. Its expected text shows that all missing
    // services are named in one message, joined with a comma, and not just the first one found.
    const Case cases[] = {
        {"analytics", [](AppServices& s) { s.SetAnalytics(nullptr); }, "service not installed: analytics"},
        {"ads", [](AppServices& s) { s.SetAds(nullptr); }, "service not installed: ads"},
        {"sign-in", [](AppServices& s) { s.SetSignIn(nullptr); }, "service not installed: sign-in"},
        {"two",
         [](AppServices& s) {
             s.SetAnalytics(nullptr);
             s.SetSignIn(nullptr);
         },
         "service not installed: analytics, sign-in"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseNewDataFolder();
        Start();
        // Start has installed the composed services, so the removal must follow it; the check runs
        // in the frames stepped next.
        c.uninstall(AppServices::Instance());
        frames_->StepFrames(30);
        ASSERT_TRUE(root_);
        EXPECT_EQ(root_->failure(), c.failure);
        EXPECT_TRUE(Logged(std::string("start-up stopped: ") + c.failure));
        EXPECT_TRUE(root_->handledSteps().empty()) << "no step runs";
        EXPECT_EQ(engine::Application::Instance().exitCode(), kExitStartupFailed);
        // Each case needs a full stop: the exit code and the failure belong to shared state and to
        // the root of this run, and the next case must earn its own.
        Stop();
    }
}

class FakeSignIn final : public ISignIn {
public:
    bool signedIn = false;
    bool InLogin() const override { return signedIn; }
    void InitAuth() override {}
};

TEST_F(StartupTest, ASignedInPlayerGetsTheCloudSaveFrameOnce) {
    constexpr int kFrame = AppConst::SaveDataRewardHeafFrameId;
    struct Case {
        const char* name;
        bool signedIn;
        bool ownedBefore;
        bool owned;
        bool forEver;
    };
    // A signed-in player without the frame gets one without an end. A guest gets none. A signed-in
    // player who already owns it for a limited time keeps that one: still a single copy, and its
    // end time is not turned into -1.
    const Case cases[] = {
        {"signed in", true, false, true, true},
        {"guest", false, false, false, false},
        {"signed in, owned for a while", true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSignIn signIn;
        signIn.signedIn = c.signedIn;
        UseNewDataFolder();
        Start();
        AppServices::Instance().SetSignIn(&signIn);
        // Far enough for the user record to be loaded and early enough for the frame not to be
        // granted yet. The ContainHeadFrame check below confirms this, and the third case can
        // still add its own frame in time.
        ASSERT_TRUE(StepUntil([&] { return root_->curStep() >= LoadingStep::LoadDailyTaskData; }));
        UserData* user = GameDataManager::Instance().UserData.get();
        ASSERT_NE(user, nullptr);
        ASSERT_FALSE(user->ContainHeadFrame(kFrame)) << "a new player has no such frame";
        if (c.ownedBefore) user->AddHeadFrame(kFrame, 60'000);
        ASSERT_TRUE(StepUntil(&HomeShown));
        EXPECT_EQ(user->ContainHeadFrame(kFrame), c.owned);
        if (c.owned) {
            // The list is walked instead of trusting ContainHeadFrame, which would be true for two
            // copies as well. An end time of -1 stands for a frame that does not run out.
            int copies = 0;
            std::int64_t endTime = 0;
            for (const HeadFrameSaveData& f : *user->HeadFrameOwnList)
                if (f.HeadFrameId == kFrame) {
                    ++copies;
                    endTime = f.EndTime;
                }
            EXPECT_EQ(copies, 1);
            EXPECT_EQ(endTime == -1, c.forEver) << "an owned frame is left as it was";
        }
        Stop();
    }
}

// ---- The root configuration -------------------------------------------------------------------

TEST_F(StartupTest, RootConfigurationFromTheContentServer) {
    ConfigDataRecord record;
    record.Android->Version = "9.8.7";
    record.Android->DownloadLink = "https://store.example/tessavel";
    // The served body is a real record in the game's own format, so the saved case goes through
    // the same reading code as a real download.
    auto bytes = nrbf::Write(record);
    ASSERT_TRUE(bytes.ok());
    const std::string recordBody(bytes->begin(), bytes->end());

    struct Case {
        const char* name;
        bool debug;
        std::function<void(engine::testing::HttpTestServer&, const std::string& path)> serve;
        int requests;
        bool stored;    // KeepGameData.ConfigData holds the record
        bool fileKept;  // the downloaded file is in the data folder (an unreadable one is moved aside)
        bool loggedFailure;
    };
    // The four outcomes differ in what remains. Saved keeps the record and the file. 404 keeps
    // neither and logs the failure. Unreadable was downloaded without trouble, so no download
    // failure is logged, but nothing is stored and the file is moved away. Debug sends no request
    // at all.
    const Case cases[] = {
        {"saved", false, [&](auto& server, const std::string& path) { server.SetBody(path, recordBody); }, 1,
         true, true, false},
        {"404", false, [](auto& server, const std::string& path) { server.SetStatus(path, 404); }, 1, false,
         false, true},
        {"unreadable", false,
         [](auto& server, const std::string& path) { server.SetBody(path, "not a record"); }, 1, false, false,
         false},
        {"debug", true, [&](auto& server, const std::string& path) { server.SetBody(path, recordBody); }, 0,
         false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppConst::DebugMode = c.debug;
        errors_.Clear();
        engine::testing::HttpTestServer server(TESSAVEL_BINARY_DIR "/content");
        UseNewDataFolder();
        Start();
        FileConfig::SetContentServer("http://127.0.0.1:" + std::to_string(server.port()));
        const std::string link = FileConfig::GetRootConfigDownloadLink(true);
        // Cuts the link down to the path that the test server uses: the search finds "/Tessavel/",
        // and the + 1 drops its leading slash, so the path begins with "Tessavel/".
        const std::string path = link.substr(link.find("/Tessavel/") + 1);
        c.serve(server, path);
        // A file left by the last run goes, whatever this run's download does.
        const std::string local = FileConfig::GetConfigFilePersistentPath(true);
        ASSERT_TRUE(engine::File::CreateDirectories(engine::File::ParentPath(local)));
        // Written after Start and before the first frame. In the 404 and debug cases no new file
        // replaces it, so fileKept being false there shows that the start-up removes the old one
        // itself.
        ASSERT_TRUE(engine::File::WriteAtomic(local, std::string_view("last run")));

        // Compared with >= and not ==, because the machine can pass through two steps in one
        // frame, and StepUntil looks between frames.
        ASSERT_TRUE(StepUntil([&] { return root_->curStep() >= LoadingStep::LoadHelpGameData; }))
            << "the root configuration counts as done whatever its outcome";
        EXPECT_EQ(server.requestCount(), c.requests);
        const auto& stored = GameDataManager::Instance().KeepGameData.ConfigData;
        ASSERT_EQ(stored.has_value(), c.stored);
        if (stored) {
            EXPECT_EQ(stored->Android.Version, "9.8.7");
            EXPECT_EQ(stored->Android.DownloadLink, "https://store.example/tessavel");
        }
        auto kept = engine::File::ReadAllBytes(local);
        EXPECT_EQ(kept.has_value(), c.fileKept);
        if (kept && c.stored) {
            EXPECT_EQ(std::string(kept->begin(), kept->end()), recordBody);
        }
        EXPECT_EQ(Logged("配置文件下载失败"), c.loggedFailure);
        Stop();
    }
}

// ---- The splash -------------------------------------------------------------------------------

TEST_F(StartupTest, SplashShowsProgressByStep) {
    Start();
    // The splash must be there and the home not yet, as the panel is needed alive for BarWidth.
    ASSERT_TRUE(StepUntil([] {
        return UIManager::Instance().FindPanel("HelpGameUIPanel") == nullptr &&
               engine::GameObject::Find("WelcomeUIPanel") != nullptr;
    }));
    WelcomeUIPanel* panel = engine::GameObject::Find("WelcomeUIPanel")->GetComponent<WelcomeUIPanel>();
    ASSERT_NE(panel, nullptr);
    struct Case {
        LoadingStep step;
        const char* endsWith;
        float width;
    };
    // Text and bar follow the same fraction: 0 % is 40 wide, 100 % is 790, and 50 % lies halfway
    // at (40 + 790) / 2 = 415. The space at the front of each ending matters, since "100.00%" also
    // ends with "0.00%" and would pass for the first row without it.
    for (Case c : {Case{LoadingStep::InitData, " 0.00%", 40.0f},
                   Case{LoadingStep::CheckPackageVersion, " 50.00%", 415.0f},
                   Case{LoadingStep::Over, " 100.00%", 790.0f}}) {
        const std::string text = WelcomeUIPanel::LoadingText(c.step);
        // The length is tested first: for a shorter text the unsigned subtraction would wrap
        // round, and compare would throw on a position past the end.
        EXPECT_TRUE(text.size() >= std::strlen(c.endsWith) &&
                    text.compare(text.size() - std::strlen(c.endsWith), std::string::npos, c.endsWith) == 0)
            << text;
        EXPECT_FLOAT_EQ(panel->BarWidth(c.step), c.width);
    }
}

// Two step events in one frame (the machine moves on twice in one pass): the later one decides the
// text and where the bar ends, whichever way it moves.
TEST_F(StartupTest, SplashTakesTheLaterOfTwoStepsInOneFrame) {
    device_.f.memory = 1535;  // the machine stops at step 0: only this test's events move the bar
    Start();
    ASSERT_TRUE(StepUntil([] { return engine::GameObject::Find("WelcomeUIPanel") != nullptr; }));
    WelcomeUIPanel* panel = engine::GameObject::Find("WelcomeUIPanel")->GetComponent<WelcomeUIPanel>();
    ASSERT_NE(panel, nullptr);
    root_->gameObject()->SetActive(false);  // the steps below are for the splash alone
    struct Case {
        LoadingStep first, second;
    };
    // The first pair moves forward and the second one back, from CheckPackageVersion to MergeStep.
    // The second case would fail if the bar kept the larger of two steps instead of the later one.
    for (Case c : {Case{LoadingStep::MergeStep, LoadingStep::LoadDecorationConfig},
                   Case{LoadingStep::CheckPackageVersion, LoadingStep::MergeStep}}) {
        // Both events are fired with no frame between them, which is what the splash gets when the
        // machine moves on twice in one pass.
        EventManager::Instance().FireValueEvent("LoadingStep", c.first);
        EventManager::Instance().FireValueEvent("LoadingStep", c.second);
        frames_->StepSeconds(0.5f);  // past the bar's 0.2 s tween
        engine::GameObject* bar = engine::GameObject::Find("LoadingBar");
        ASSERT_NE(bar, nullptr);
        EXPECT_FLOAT_EQ(static_cast<engine::RectTransform*>(bar->transform())->sizeDelta().x,
                        panel->BarWidth(c.second));
        engine::GameObject* tip = engine::GameObject::Find("LoadingTip");
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(tip->GetComponent<engine::Text>()->text(), WelcomeUIPanel::LoadingText(c.second));
    }
}

// Each part of the welcome panel draws its generated picture (the bar's fill nine-sliced, so its
// round ends survive any width), and the panel gives the store's references back when it goes.
TEST_F(StartupTest, SplashDrawsTheGeneratedPicturesAndGivesThemBack) {
    Start();
    ASSERT_TRUE(StepUntil([] { return engine::GameObject::Find("WelcomeUIPanel") != nullptr; }));
    engine::Transform* panel = engine::GameObject::Find("WelcomeUIPanel")->transform();
    engine::AssetStore& store = engine::AssetStore::Instance();
    struct Case {
        const char* path;
        const char* picture;
        bool sliced;
    };
    const Case cases[] = {{"ImageTop", "ImageTop", false},
                          {"ImageBottom", "ImageBottom", false},
                          {"Logo", "Logo", false},
                          {"LoadingBarBack", "LoadingBarFrame", false},
                          {"LoadingBarBack/LoadingBar", "LoadingBarFill", true},
                          {"ChangeLanguageButton", "ChangeLanguage", false}};
    auto key = [](const Case& c) { return std::string("Sprites/Welcome/") + c.picture; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        engine::Transform* part = panel->Find(c.path);
        ASSERT_NE(part, nullptr);
        auto* image = part->gameObject()->GetComponent<engine::Image>();
        ASSERT_NE(image, nullptr);
        ASSERT_NE(image->sprite(), nullptr);
        // Read before the Load below, which takes a reference of its own and would make the count
        // 2.
        EXPECT_EQ(store.RefCount(key(c), engine::AssetType::Sprite), 1) << "held by the panel alone";
        auto expected = engine::AssetCast<engine::Sprite>(store.Load(key(c), engine::AssetType::Sprite));
        ASSERT_NE(expected, nullptr);
        // Compares textures to show that the image draws the picture stored under this key, not
        // merely that it has some sprite.
        EXPECT_EQ(image->sprite()->texture(), expected->texture());
        // Gives back the reference taken by this test. Without it the count would stay at 1 after
        // the panel is gone, and the last check of the test would fail.
        store.Release(expected);
        EXPECT_EQ(image->type() == engine::Image::Type::Sliced, c.sliced);
        if (c.sliced) {
            EXPECT_GT(image->sprite()->border().x, 0.0f);
        }
    }
    ASSERT_TRUE(StepUntil(&HomeShown));
    for (const Case& c : cases)
        EXPECT_EQ(store.RefCount(key(c), engine::AssetType::Sprite), 0) << c.picture << " is given back";
}

// ---- The executable ---------------------------------------------------------------------------

// Frames that reach the home in a headless run of 1/60 s per frame.
constexpr int kFramesToHome = 600;  // the home shows from about frame 240

TEST(StartupExecutableTest, HeadlessRunShowsTheHome) {
    engine::testing::TempDir data;
    const std::string shot = data.path() + "/home.png";
    // The saves go into a folder inside the temporary one, so the run is that of a new player, and
    // the output goes beside the picture. The paths stand in single quotes because the command
    // passes through a shell.
    const std::string command = std::string(TESSAVEL_EXE) + " --no-debug --headless --frames " +
                                std::to_string(kFramesToHome) + " --screen 540x960 --screenshot '" + shot +
                                "' --data-dir '" + data.path() + "/save' > '" + data.path() +
                                "/out.txt' 2>&1";
    // Stops here on a failed run, as the picture would then be missing or show something else.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    auto bytes = engine::File::ReadAllBytes(shot);
    ASSERT_TRUE(bytes) << "no screenshot";
    auto decoded = engine::ImageCodec::Decode(*bytes);
    ASSERT_TRUE(decoded.ok()) << decoded.error;
    const engine::PixelImage& image = decoded.image;
    ASSERT_EQ(image.width, 540);
    // A new player's home under the story's entrance guide: chapter 1's scene behind it (its wall
    // near the top, the sky in its window) and the level button dimmed, the decoration entrance
    // left bright.
    auto near = [&](int x, int y, int r, int g, int b) {
        // Each channel may be off by up to 6, which leaves room for blending and rounding: an
        // expected 0x2F, or 47, accepts 41 to 53. The points are pixels of the 540x960 picture,
        // counted from its top left corner.
        const auto px = image.At(x, y);
        return std::abs(px.r - r) <= 6 && std::abs(px.g - g) <= 6 && std::abs(px.b - b) <= 6;
    };
    EXPECT_TRUE(near(20, 20, 0x2F, 0x2A, 0x24)) << "the scene's wall, dimmed";
    EXPECT_TRUE(near(420, 200, 0x24, 0x30, 0x3C)) << "the sky in the scene's window, dimmed";
    EXPECT_TRUE(near(150, 810, 0x14, 0x2F, 0x14)) << "home level button, dimmed";
    EXPECT_TRUE(near(47, 645, 0xFA, 0xC7, 0x54)) << "decoration entrance";
}

}  // namespace
}  // namespace tessavel
