// The start-up: its rules, the splash's progress, and the whole machine run in process from the
// first scene to the stand-in home, with its limits; and the built executable doing the same.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/services/AudioManager.h"
#include "app/startup/DonotDestroyOnLoad.h"
#include "app/startup/FirstScene.h"
#include "app/startup/Splash.h"
#include "app/startup/StartupRules.h"
#include "app/startup/StartupSlots.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/ImageCodec.h"
#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "framework/NetClock.h"
#include "engine/core/FrameStepper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/File.h"
#include "engine/text/Text.h"
#include "engine/ui/UISystem.h"
#include "framework/EventManager.h"
#include "framework/ui/UIManager.h"
#include "persistence/FileConfig.h"
#include "persistence/SaveFolder.h"
#include "persistence/game/GameDataManager.h"
#include "platform/DeviceInfo.h"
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
    const Case cases[] = {
        {1535, 2000, false, false, false}, {1536, 300, false, true, true}, {1536, 299, false, false, true},
        {3071, 299, false, false, true},   {3071, 300, false, true, true}, {3072, 0, false, true, false},
        {512, 0, true, true, false},       {16384, 0, false, true, false},
    };
    for (const Case& c : cases) {
        bool asked = false;
        const bool passes = PassesMemoryGate(c.total, c.debug, [&] {
            asked = true;
            return c.available;
        });
        EXPECT_EQ(passes, c.passes) << c.total << " MB, " << c.available << " available";
        EXPECT_EQ(asked, c.asksAvailable) << c.total << " MB";
    }
}

TEST(StartupRulesTest, RamRangeLabels) {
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
    EXPECT_EQ(CorrectedSceneId(60, 120, ranges), 7);
    EXPECT_EQ(CorrectedSceneId(59, 120, ranges), 0) << "59 and below are never corrected";
    EXPECT_EQ(CorrectedSceneId(60, 140, ranges), 0) << "no chapter holds the level";
    auto overlapping = [](int id) { return id == 7 || id == 9 ? std::pair{100, 130} : std::pair{0, 0}; };
    EXPECT_EQ(CorrectedSceneId(61, 100, overlapping), 9) << "the walk goes down from 59";
}

TEST(StartupRulesTest, StepNames) {
    EXPECT_STREQ(LoadingStepName(LoadingStep::InitData), "InitData");
    EXPECT_STREQ(LoadingStepName(LoadingStep::ShaderPreWarm), "ShaderPreWarm");
    EXPECT_STREQ(LoadingStepName(LoadingStep::Over), "Over");
}

// ---- The machine in process -------------------------------------------------------------------

class FakeDevice : public platform::IDeviceInfo {
public:
    int memory = 4096;
    platform::QualitySettings applied;
    int SystemMemorySize() const override { return memory; }
    int GraphicsMemorySize() const override { return 2048; }
    std::string ProcessorType() const override { return "x86_64 Test CPU"; }
    bool IsDesktopClass() const override { return true; }
    platform::NetworkReachability InternetReachability() const override {
        return platform::NetworkReachability::NotReachable;
    }
    const platform::QualitySettings& Quality() const override { return applied; }
    void ApplyQuality(const platform::QualitySettings& s) override { applied = s; }
};

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        previousSink_ = engine::Debug::SetSink([this](engine::LogType type, std::string_view message) {
            if (type == engine::LogType::Error || type == engine::LogType::Exception)
                errors_.emplace_back(message);
        });
        platform::Device::Install(&device_);
    }
    void TearDown() override {
        Stop();
        StartupSettings::LoadTimeLimit = 15.0;
        StartupSettings::RealTimeForTests = {};
        platform::Device::Install(nullptr);
        engine::Debug::SetSink(previousSink_);
    }

    void Start() {
        frames_.emplace();
        std::string error;
        ASSERT_TRUE(SaveFolder::Prepare(data_.path(), &error)) << error;
        engine::Application::Instance().SetPersistentDataPath(data_.path());
        engine::Application::Instance().SetHeadless(true);
        engine::UISystem::Instance().Install();
        GameDataManager::ApplyQualityTierEarly();
        root_ = BuildFirstScene({TESSAVEL_SOURCE_DIR "/assets", TESSAVEL_BINARY_DIR "/content"});
    }
    void Stop() {
        if (!frames_) return;
        ResetStartupForTests();
        engine::Application::Instance().SetHeadless(false);
        frames_.reset();
    }

    // Frames until `done`; the worker's pace decides how many, so the bound is generous.
    bool StepUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            frames_->Step(1.0f / 60.0f);
            std::this_thread::yield();
        }
        return true;
    }

    static bool HomeShown() {
        return engine::SceneManager::activeSceneName() == kMainSceneName &&
               UIManager::Instance().FindPanel("HelpGameUIPanel") != nullptr &&
               engine::GameObject::Find("Launch") == nullptr;
    }

    bool Logged(std::string_view part) const {
        for (const auto& e : errors_)
            if (e.find(part) != std::string::npos) return true;
        return false;
    }

    FakeDevice device_;
    engine::testing::TempDir data_;
    std::optional<engine::testing::FrameStepper> frames_;
    engine::Ref<DonotDestroyOnLoad> root_;
    std::vector<std::string> errors_;
    engine::Debug::Sink previousSink_;
};

TEST_F(StartupTest, RunsEveryStepOnceInOrderToTheHome) {
    Start();
    ASSERT_TRUE(StepUntil(&HomeShown)) << "the splash gives way to the stand-in home";
    ASSERT_TRUE(root_);
    std::vector<LoadingStep> expected;
    for (int s = 0; s <= 26; ++s) expected.push_back(static_cast<LoadingStep>(s));
    EXPECT_EQ(root_->handledSteps(), expected);
    EXPECT_EQ(root_->curStep(), LoadingStep::Over);
    EXPECT_TRUE(root_->failure().empty());
    EXPECT_TRUE(root_->loopActivityResDownloadOver());
    EXPECT_TRUE(root_->compAllLevelGamePlayResDownloadOver());
    EXPECT_TRUE(Logged("配置文件下载失败")) << "no root configuration on the content folder counts as done";
    EXPECT_TRUE(NetClock::Instance().HasSource()) << "the network clock registered at data stage 2";
}

TEST_F(StartupTest, TheMainMusicPlaysOnceTheMainSceneIsReached) {
    Start();
    ASSERT_TRUE(StepUntil(&HomeShown));
    AudioManager& audio = AudioManager::Instance();
    ASSERT_TRUE(audio.musicSource()) << "bound at data stage 4";
    EXPECT_EQ(audio.musicSource()->gameObject(), root_->gameObject()) << "on the persistent root";
    ASSERT_TRUE(StepUntil([&] { return audio.musicSource()->isPlaying(); })) << "the track loads and starts";
    EXPECT_EQ(audio.currentMusicPath(), "SoundCommon/3");
    EXPECT_EQ(engine::Audio::Instance().currentMusic(), "SoundCommon/3");
    EXPECT_TRUE(engine::Audio::Instance().isMusicPlaying());
}

TEST_F(StartupTest, StepsOneAndTwentyTwoMoveOnInTheSamePass) {
    Start();
    std::map<LoadingStep, int> frameOf;
    auto record = EventManager::ValueHandler<LoadingStep>::From(
        [&frameOf](const LoadingStep& step) { frameOf[step] = engine::Time::frameCount(); });
    EventManager::Instance().RegisterEvent<LoadingStep>("LoadingStep", record);
    ASSERT_TRUE(StepUntil(&HomeShown));
    EventManager::Instance().UnRegisterEvent<LoadingStep>("LoadingStep", record);
    ASSERT_EQ(frameOf.size(), 27u);
    EXPECT_EQ(frameOf[LoadingStep::MergeStep], frameOf[LoadingStep::LoadDecorationConfig]);
    EXPECT_EQ(frameOf[LoadingStep::SyncAccountData], frameOf[LoadingStep::CheckRemoveHelpGameOldRes]);
    EXPECT_LT(frameOf[LoadingStep::InitData], frameOf[LoadingStep::MergeStep]) << "others wait a frame";
    EXPECT_LT(frameOf[LoadingStep::LoadDecorationConfig], frameOf[LoadingStep::ShaderPreWarm]);
}

TEST_F(StartupTest, LowMemoryStopsAtStepZero) {
    device_.memory = 1535;
    Start();
    ASSERT_TRUE(StepUntil([] { return engine::Application::Instance().quitRequested(); }));
    EXPECT_EQ(root_->handledSteps(), std::vector<LoadingStep>{LoadingStep::InitData});
    frames_->StepFrames(5);
    EXPECT_EQ(root_->handledSteps().size(), 1u) << "no later step runs";
}

TEST_F(StartupTest, ATableThatNeverLoadsIsSkippedAtTheLimit) {
    double now = 0;
    StartupSettings::RealTimeForTests = [&now] { return now; };
    StartupSettings::LoadTimeLimit = 15.0;
    Start();
    StartupSlots::Instance().Set("RankManager.LoadRankData", [](StartupSlots::Done) {});
    ASSERT_TRUE(StepUntil([&] { return root_->curStep() == LoadingStep::ShaderPreWarm; }));
    frames_->StepSeconds(3.0f);
    EXPECT_EQ(root_->curStep(), LoadingStep::ShaderPreWarm) << "one completion still missing";
    now += 16.0;
    ASSERT_TRUE(StepUntil(&HomeShown)) << "the machine goes on without the table";
    EXPECT_TRUE(Logged("leaderboard did not load in time"));
}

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
    frames_->StepFrames(30);
    EXPECT_TRUE(root_->handledSteps().empty()) << "no step runs after the failure";
    EXPECT_FALSE(std::filesystem::exists(FileConfig::GetCommonDataFilePersistentPath(true)))
        << "the settings record is not written";
}

TEST_F(StartupTest, PauseWritesPendingSavesBeforeAnotherFrame) {
    Start();
    ASSERT_TRUE(StepUntil(&HomeShown));
    const std::string path = FileConfig::GetCommonDataFilePersistentPath(true);
    std::filesystem::remove(path);
    GameDataManager::Instance().SaveCommonData();  // debounced: waits for its countdown
    ASSERT_FALSE(std::filesystem::exists(path));
    engine::Application::Instance().SetPaused(true);
    EXPECT_TRUE(std::filesystem::exists(path)) << "written by the pause itself";
    engine::Application::Instance().SetPaused(false);
}

TEST_F(StartupTest, CanStartTwiceInOneProcess) {
    Start();
    ASSERT_TRUE(StepUntil(&HomeShown));
    Stop();
    Start();
    ASSERT_TRUE(StepUntil(&HomeShown)) << "the second start reaches the home as well";
}

TEST_F(StartupTest, WithoutTheWelcomePanelLaunchLoadsMainItself) {
    Start();
    engine::AssetStore::Instance().RegisterTemplate(kWelcomePanelKey, {});  // before the splash asks
    ASSERT_TRUE(StepUntil(&HomeShown)) << "\"EnterGame\" still leads to scene main";
    EXPECT_TRUE(Logged("Welcome/WelcomeUIPanel is missing"));
    EXPECT_EQ(root_->curStep(), LoadingStep::Over);
}

// ---- The splash -------------------------------------------------------------------------------

TEST_F(StartupTest, SplashShowsProgressByStep) {
    Start();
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
    for (Case c : {Case{LoadingStep::InitData, " 0.00%", 40.0f},
                   Case{LoadingStep::CheckPackageVersion, " 50.00%", 415.0f},
                   Case{LoadingStep::Over, " 100.00%", 790.0f}}) {
        const std::string text = WelcomeUIPanel::LoadingText(c.step);
        EXPECT_TRUE(text.size() >= std::strlen(c.endsWith) &&
                    text.compare(text.size() - std::strlen(c.endsWith), std::string::npos, c.endsWith) == 0)
            << text;
        EXPECT_FLOAT_EQ(panel->BarWidth(c.step), c.width);
    }
}

// Two step events in one frame (the machine moves on twice in one pass): the later one decides the
// text and where the bar ends, whichever way it moves.
TEST_F(StartupTest, SplashTakesTheLaterOfTwoStepsInOneFrame) {
    device_.memory = 1535;  // the machine stops at step 0: only this test's events move the bar
    Start();
    ASSERT_TRUE(StepUntil([] { return engine::GameObject::Find("WelcomeUIPanel") != nullptr; }));
    WelcomeUIPanel* panel = engine::GameObject::Find("WelcomeUIPanel")->GetComponent<WelcomeUIPanel>();
    ASSERT_NE(panel, nullptr);
    root_->gameObject()->SetActive(false);  // the steps below are for the splash alone
    struct Case {
        LoadingStep first, second;
    };
    for (Case c : {Case{LoadingStep::MergeStep, LoadingStep::LoadDecorationConfig},
                   Case{LoadingStep::CheckPackageVersion, LoadingStep::MergeStep}}) {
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

// ---- The executable ---------------------------------------------------------------------------

// Frames that reach the home in a headless run of 1/60 s per frame.
constexpr int kFramesToHome = 600;  // the home shows from about frame 240

TEST(StartupExecutableTest, HeadlessRunShowsTheHome) {
    engine::testing::TempDir data;
    const std::string shot = data.path() + "/home.png";
    const std::string command = std::string(TESSAVEL_EXE) + " --headless --frames " +
                                std::to_string(kFramesToHome) + " --screen 540x960 --screenshot '" + shot +
                                "' --data-dir '" + data.path() + "/save' > '" + data.path() +
                                "/out.txt' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    auto bytes = engine::File::ReadAllBytes(shot);
    ASSERT_TRUE(bytes) << "no screenshot";
    auto decoded = engine::ImageCodec::Decode(*bytes);
    ASSERT_TRUE(decoded.ok()) << decoded.error;
    const engine::PixelImage& image = decoded.image;
    ASSERT_EQ(image.width, 540);
    // The stand-in home's background near the top, its card in the middle.
    auto near = [&](int x, int y, int r, int g, int b) {
        const auto px = image.At(x, y);
        return std::abs(px.r - r) <= 3 && std::abs(px.g - g) <= 3 && std::abs(px.b - b) <= 3;
    };
    EXPECT_TRUE(near(20, 20, 125, 199, 168)) << "home background";
    EXPECT_TRUE(near(270, 480, 250, 245, 230)) << "home card";
}

}  // namespace
}  // namespace tessavel
