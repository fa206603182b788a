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
#include <set>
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
#include "server/Documents.h"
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

    // The game started on `folder` (the test's first data folder when none is given), seeded with
    // a returning player the first time.
    void Start(engine::testing::TempDir* folder = nullptr) {
        if (!folder) folder = &data_;
        frames_.emplace();
        std::string error;
        if (!seeded_.count(folder->path())) {
            ASSERT_TRUE(testseed::WriteReturningPlayer(folder->path(), {}, &error)) << error;
            seeded_.insert(folder->path());
        }
        ASSERT_TRUE(SaveFolder::Prepare(folder->path(), &error)) << error;
        engine::Application::Instance().SetPersistentDataPath(folder->path());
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
    std::set<std::string> seeded_;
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

// Two devices, each a data folder of its own composed in turn, on one server: the first uploads
// its progress at a purchase's request once its start has claimed the account; the second signs in
// to the same account, is offered the first one's progress and claims the account at its next
// start; the first claims it back at its own next start and uploads again.
class CloudSyncGameTest : public AccountGameTest {
protected:
    // Signs in through the sheet as the player fills it; a new account when `create`.
    void SignInBySheet(const std::string& name, bool create) {
        std::optional<int> step;
        std::string message;
        accounts().SigninWithGoogle([&](bool, int s, const std::string& m) {
            step = s;
            message = m;
        });
        std::string script =
            "wait-until object PlatformOverlay/AccountSheet\n"
            "tap @PlatformOverlay/AccountSheet/Card/Name\n"
            "type " + name + "\n"
            "tap @PlatformOverlay/AccountSheet/Card/Password\n"
            "type \"correct horse\"\n";
        if (create) script += "tap @PlatformOverlay/AccountSheet/Card/CreateAccount\n";
        script += "wait 1\ntap @PlatformOverlay/AccountSheet/Card/SignIn\n";
        ASSERT_EQ(Run(script), 0) << message_;
        ASSERT_TRUE(frames_->StepUntil([&] { return step.has_value(); }));
        ASSERT_EQ(*step, 0) << message;
        ASSERT_TRUE(accounts().InLogin());
    }
    std::optional<nlohmann::json> ServerDocument(const std::string& userId, const std::string& name) {
        auto text = server_.store().GetDocument(server::DocPath{userId, name});
        if (!text) return std::nullopt;
        return nlohmann::json::parse(*text);
    }
    // The start-up check's claim of this device: written on the server, then taken up by the claim's
    // routine a second later (frames that take no game time while the server answers).
    void ClaimedAtStart(const std::string& userId) {
        const std::string device = GameDataManager::Instance().UserData->GetDeviceId();
        ASSERT_TRUE(frames_->StepUntil(
            [&] {
                auto stored = ServerDocument(userId, "Device");
                return stored && stored->value("Device.Id", "") == device;
            },
            {}, 0.0f))
            << "the start claims the account for this device";
        frames_->StepSeconds(1.2f, 0.1f);
        ASSERT_TRUE(SyncDataManager::Instance().canSyncData()) << "uploads are on once the claim is written";
    }
    // A purchase's gold and its request for an upload now; the document lands on the server.
    int64_t BuyAndUpload(const std::string& userId, int gold) {
        UserData& player = *GameDataManager::Instance().UserData;
        player.UpdateItemCount(ItemType::Gold, gold, false, true, 0);
        const int expected = player.GetItemCount(ItemType::Gold);
        const int64_t before = [&] {
            auto doc = ServerDocument(userId, "AllModel");
            return doc ? doc->value("SaveData.TimeStamp", int64_t{0}) : int64_t{0};
        }();
        frames_->StepSeconds(1.0f, 0.1f);  // the stamp moves on
        GameDataServices::Instance().cloudSave().SetDirtyAndSyncNow();
        frames_->Step();
        EXPECT_TRUE(frames_->StepUntil(
            [&] {
                auto doc = ServerDocument(userId, "AllModel");
                return doc && doc->value("SaveData.TimeStamp", int64_t{0}) > before;
            },
            {}, 0.0f))
            << "uploaded on the next frames";
        auto doc = ServerDocument(userId, "AllModel");
        EXPECT_TRUE(doc && doc->value("UserData.Gold", -1) == expected) << (doc ? doc->dump() : "none");
        return expected;
    }

    engine::testing::TempDir second_;
};

TEST_F(CloudSyncGameTest, ProgressUploadedOnOneDeviceIsOfferedOnAnotherWhichThenClaimsTheAccount) {
    // Device A: a new account; its next start claims the account, and a purchase uploads at once.
    Start();
    if (HasFatalFailure()) return;
    SignInBySheet("grace.hopper", true);
    if (HasFatalFailure()) return;
    const std::string userId = accounts().UserId;
    const std::string deviceA = GameDataManager::Instance().UserData->GetDeviceId();
    frames_->StepSeconds(2.0f);  // the player record's save lands
    Stop();
    Start();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(accounts().InLogin());
    ClaimedAtStart(userId);
    if (HasFatalFailure()) return;
    const int goldA = BuyAndUpload(userId, 1500);
    if (HasFatalFailure()) return;
    const auto uploaded = ServerDocument(userId, "AllModel");
    ASSERT_TRUE(uploaded);
    EXPECT_TRUE(uploaded->contains("ActivityManager.CurrIndex") && uploaded->contains("FragmentData.HaveEnterDaily"));
    Stop();

    // Device B: its own player, signed in to the same account, is offered A's progress.
    Start(&second_);
    if (HasFatalFailure()) return;
    const std::string deviceB = GameDataManager::Instance().UserData->GetDeviceId();
    ASSERT_NE(deviceB, deviceA);
    ASSERT_NE(GameDataManager::Instance().UserData->GetItemCount(ItemType::Gold), goldA);
    SignInBySheet("grace.hopper", false);
    if (HasFatalFailure()) return;
    ASSERT_EQ(accounts().UserId, userId);
    std::optional<SyncDataManager::Summary> summary;
    SyncDataManager::Instance().GetDataFromServiceInOneDoc(
        [&](const SyncDataManager::Summary& s, SyncDataManager::Decision decide) {
            summary = s;
            decide(false);
        },
        [&](int code, const std::string& m) { ADD_FAILURE() << code << " " << m; });
    ASSERT_TRUE(frames_->StepUntil([&] { return summary.has_value(); }));
    EXPECT_EQ(summary->at("Gold"), std::to_string(goldA));
    EXPECT_EQ(summary->at("TimeStamp"), std::to_string(uploaded->at("SaveData.TimeStamp").get<int64_t>()));
    frames_->StepSeconds(2.0f);
    Stop();
    // B's next start claims the account.
    Start(&second_);
    if (HasFatalFailure()) return;
    ClaimedAtStart(userId);
    if (HasFatalFailure()) return;
    EXPECT_EQ(ServerDocument(userId, "Device")->at("Device.Id"), deviceB);
    Stop();

    // A's next start claims it back, and its next purchase uploads again.
    Start();
    if (HasFatalFailure()) return;
    ClaimedAtStart(userId);
    if (HasFatalFailure()) return;
    EXPECT_EQ(ServerDocument(userId, "Device")->at("Device.Id"), deviceA);
    BuyAndUpload(userId, 25);
}

}  // namespace
}  // namespace tessavel
