// End to end in the composed game, against the game-services server on loopback: the start-up
// chain starts sign-in, a new account is made and signed in through the account sheet filled by a
// script, its cloud models' document goes through the installed store and back, and the next start
// on the same data folder finds the player signed in. The session token shows nowhere in the
// clear: not in the log, the save folder's files or the analytics.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/compose/ComposeGame.h"
#include "app/startup/FirstScene.h"
#include "app/startup/Splash.h"
#include "cloud/AccountLoginManager.h"
#include "cloud/SyncDataManager.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/FrameStepper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/UISystem.h"
#include "framework/testing/GameScript.h"
#include "framework/ui/UIManager.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/records/UserData.h"
#include "level/session/LevelSession.h"
#include "persistence/SaveFolder.h"
#include "platform/AccountServices.h"
#include "platform/CloudDocumentStore.h"
#include "platform/DeviceInfo.h"
#include "platform/GameServices.h"
#include "platform/desktop/account/DesktopAuthService.h"
#include "support/GameServer.h"
#include "support/TempDir.h"
#include "support/seed/SeedSaves.h"

namespace tessavel {
namespace {

namespace fs = std::filesystem;

class OfflineDesktop : public platform::IDeviceInfo {
public:
    platform::QualitySettings applied;
    int SystemMemorySize() const override { return 4096; }
    int GraphicsMemorySize() const override { return 2048; }
    std::string ProcessorType() const override { return "x86_64 Test CPU"; }
    bool IsDesktopClass() const override { return true; }
    platform::NetworkReachability InternetReachability() const override {
        return platform::NetworkReachability::NotReachable;
    }
    const platform::QualitySettings& Quality() const override { return applied; }
    void ApplyQuality(const platform::QualitySettings& s) override { applied = s; }
};

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class AccountGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        previousSink_ = engine::Debug::SetSink([this](engine::LogType, std::string_view message) {
            std::lock_guard lock(logMutex_);
            logs_.emplace_back(message);
        });
        platform::Device::Install(&device_);
        platform::GameServices::SetBase(server_.Url());
    }
    void TearDown() override {
        Stop();
        platform::GameServices::SetBase("");
        platform::Device::Install(nullptr);
        engine::Debug::SetSink(previousSink_);
    }

    void Start() {
        frames_.emplace();
        std::string error;
        if (!seeded_) {
            ASSERT_TRUE(testseed::WriteReturningPlayer(data_.path(), {}, &error)) << error;
            seeded_ = true;
        }
        ASSERT_TRUE(SaveFolder::Prepare(data_.path(), &error)) << error;
        engine::Application::Instance().SetPersistentDataPath(data_.path());
        engine::Application::Instance().SetHeadless(true);
        engine::UISystem::Instance().Install();
        GameDataManager::ApplyQualityTierEarly();
        BuildFirstScene({TESSAVEL_SOURCE_DIR "/assets", TESSAVEL_BINARY_DIR "/content"},
                        {.developer = false});
        ASSERT_TRUE(frames_->StepUntil([] {
            return engine::SceneManager::activeSceneName() == kMainSceneName &&
                   UIManager::Instance().FindPanel("HelpGameUIPanel") && !engine::GameObject::Find("Launch");
        })) << "the game reaches the home";
        ASSERT_TRUE(frames_->StepUntil([] { return AccountLoginManager::Instance().isInitAuth(); }))
            << "the start-up chain starts sign-in";
    }
    void Stop() {
        if (!frames_) return;
        LevelSession::Instance().ResetForTests();
        ResetStartupForTests();
        engine::Input::ResetForTests();
        engine::Application::Instance().SetHeadless(false);
        frames_.reset();
    }
    int Run(const std::string& script) {
        auto parsed = testing::GameScript::Parse(script, "account.script");
        auto result = parsed.Run(frames_->clock());
        message_ = result.message;
        return result.exitCode;
    }
    std::vector<std::string> Logs() const {
        std::lock_guard lock(logMutex_);
        return logs_;
    }
    static AccountLoginManager& accounts() { return AccountLoginManager::Instance(); }

    OfflineDesktop device_;
    server::testing::GameServer server_;
    engine::testing::TempDir data_;
    bool seeded_ = false;
    std::optional<engine::testing::FrameStepper> frames_;
    mutable std::mutex logMutex_;
    std::vector<std::string> logs_;
    engine::Debug::Sink previousSink_;
    std::string message_;
};

TEST_F(AccountGameTest, ANewAccountSignedInThroughTheSheetIsSignedInAfterARestart) {
    Start();
    if (HasFatalFailure()) return;
    EXPECT_FALSE(accounts().InLogin());
    std::optional<int> step;
    std::string message;
    accounts().SigninWithGoogle([&](bool, int s, const std::string& m) {
        step = s;
        message = m;
    });
    const std::string shots = TESSAVEL_BINARY_DIR "/tests/cloud/";
    const std::string script =
        "wait-until object PlatformOverlay/AccountSheet\n"
        "screenshot " +
        shots +
        "account-sheet.png\n"
        "tap @PlatformOverlay/AccountSheet/Card/Name\n"
        "type ada.lovelace\n"
        "tap @PlatformOverlay/AccountSheet/Card/Password\n"
        "type \"correct horse\"\n"
        "tap @PlatformOverlay/AccountSheet/Card/CreateAccount\n"
        "wait 2\n"
        "expect text @PlatformOverlay/AccountSheet/Card/Password \"*************\"\n"
        "screenshot " +
        shots +
        "account-sheet-filled.png\n"
        "tap @PlatformOverlay/AccountSheet/Card/SignIn\n";
    ASSERT_EQ(Run(script), 0) << message_;
    // The server's answers take their own (real) time.
    ASSERT_TRUE(frames_->StepUntil([&] { return step.has_value(); }));
    EXPECT_FALSE(engine::GameObject::Find("PlatformOverlay/AccountSheet")) << "the sheet closed";
    ASSERT_EQ(*step, 0) << message;
    EXPECT_TRUE(accounts().InLogin());
    const std::string userId = accounts().UserId;
    ASSERT_FALSE(userId.empty());
    EXPECT_EQ(GameDataManager::Instance().UserData->UserId.value_or(""), userId);
    ASSERT_TRUE(server_.store().FindAccountByName("ada.lovelace"));

    // Sign-in registered the player's and the flags' models beside the composition's; the document
    // they make goes through the installed store under the player's session and comes back whole.
    ICloudSave& cloud = GameDataServices::Instance().cloudSave();
    SyncDataManager& sync = SyncDataManager::Instance();
    EXPECT_EQ(cloud.ServiceModelIn(ServiceModelSlot::UserData), &sync.userDataModel());
    EXPECT_EQ(cloud.ServiceModelIn(ServiceModelSlot::FragmentData), &sync.fragmentDataModel());
    EXPECT_TRUE(cloud.ServiceModelIn(ServiceModelSlot::CompAllLevel)) << "registered, kept out of the document";
    SyncDataManager::Document doc = sync.AssembleDocument(SyncDataManager::UploadTimeStamp());
    const platform::DocumentFields sent(doc.fields->begin(), doc.fields->end());
    SyncDataManager::RecycleDocument(doc);
    for (const auto& [key, value] : sent) EXPECT_NE(key.rfind("CompAllLevel.", 0), 0u) << key;
    EXPECT_TRUE(sent.count("UserData.Gold") && sent.count("FragmentData.HaveEnterDaily") &&
                sent.count("ActivityManager.CurrIndex") && sent.count("SaveData.TimeStamp"));
    const std::optional<std::string> path = sync.AllModelDocumentPath();
    ASSERT_TRUE(path);
    std::optional<platform::DocumentCommit> committed;
    platform::CloudDocumentStore::Current().Commit({platform::DocumentWrite::Set(*path, sent)},
                                                   [&](const platform::DocumentCommit& c) { committed = c; });
    ASSERT_TRUE(frames_->StepUntil([&] { return committed.has_value(); }));
    ASSERT_EQ(committed->outcome, platform::DocumentCommit::Outcome::Succeeded) << committed->message;
    std::optional<platform::DocumentRead> read;
    platform::CloudDocumentStore::Current().Read(*path, [&](const platform::DocumentRead& r) { read = r; });
    ASSERT_TRUE(frames_->StepUntil([&] { return read.has_value(); }));
    ASSERT_EQ(read->outcome, platform::DocumentRead::Outcome::Found) << read->message;
    EXPECT_EQ(read->fields, sent);

    // The session token: kept, and nowhere else in the clear.
    const auto kept = platform::SecretStore::Current().Get(platform::DesktopAuthService::kSecretKey);
    ASSERT_TRUE(kept);
    const std::string token = nlohmann::json::parse(*kept).value("session_token", "");
    ASSERT_GE(token.size(), 32u);
    frames_->StepSeconds(2.0f);  // the player record's save lands
    for (const std::string& line : Logs()) {
        EXPECT_EQ(line.find(token), std::string::npos) << line;
    }
    for (const auto& entry : fs::recursive_directory_iterator(data_.path())) {
        if (entry.is_regular_file()) {
            EXPECT_EQ(ReadBytes(entry.path()).find(token), std::string::npos) << entry.path();
        }
    }
    for (const auto& e : ComposedAnalytics().sent()) {
        for (const auto& [name, value] : e.parameters) {
            EXPECT_EQ(value.find(token), std::string::npos) << e.name << " " << name;
        }
    }

    // The next start on the same folder: signed in as soon as the chain starts sign-in.
    Stop();
    Start();
    if (HasFatalFailure()) return;
    EXPECT_TRUE(accounts().InLogin());
    EXPECT_EQ(accounts().UserId, userId);
    ASSERT_TRUE(frames_->StepUntil([] {
        auto* auth = dynamic_cast<platform::DesktopAuthService*>(&platform::AuthService::DefaultInstance());
        return auth && !auth->checkingSession();
    }));
    EXPECT_TRUE(accounts().InLogin()) << "the server confirmed the kept session";
}

}  // namespace
}  // namespace tessavel
