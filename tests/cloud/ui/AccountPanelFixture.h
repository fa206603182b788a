#pragma once
// The account panels on stepped frames against the game-services server on loopback: the sign-in
// fixture (server, account sheet, authentication service, secret store), the desktop document
// store, the cloud sync installed as a new run has it, the main level path loaded, the panels'
// and the reward panel's templates, the English texts, and the toasts and analytics kept.
//
// Frames take no game time while anything is on its way to the server (the sheet, the
// authentication, a document), and a sixtieth of a second otherwise: every rule on game time
// (the claim's retry, its time-out) sees only the time the game itself spends.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cloud/AccountFixture.h"
#include "cloud/SyncDataManager.h"
#include "cloud/ui/AccountPanelContent.h"
#include "cloud/ui/AccountPanelRules.h"
#include "cloud/ui/AccountPanels.h"
#include "cloud/ui/SaveDataSelectAccountUIPanel.h"
#include "cloud/ui/SelectProgressPanels.h"
#include "collections/profile/RewardShowContent.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/ManagerFrameDriver.h"
#include "framework/NetClock.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/UIManager.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/seams/AppServices.h"
#include "platform/CloudDocumentStore.h"
#include "platform/GameServices.h"
#include "platform/desktop/account/HttpDocumentStore.h"
#include "progression/ActivityManager.h"
#include "progression/ActivityServiceModel.h"
#include "server/Documents.h"
#include "support/PanelTestStage.h"

namespace tessavel::testing {

// The toasts shown.
class ShownTips final : public ITips {
public:
    void ShowTip(int key, TipShowTime) override { keys.push_back(key); }
    void ShowNetworkTip(float, float) override {}
    int last() const { return keys.empty() ? 0 : keys.back(); }
    std::vector<int> keys;
};

// The desktop document store with a hook run as a commit is sent, and a count of what was sent.
class HookedStore final : public platform::ICloudDocumentStore {
public:
    explicit HookedStore(platform::ICloudDocumentStore& inner) : inner_(inner) {}
    void Read(const std::string& path, ReadDone done) override {
        ++reads;
        if (auto hook = beforeRead) hook(path);
        inner_.Read(path, std::move(done));
    }
    void Commit(std::vector<platform::DocumentWrite> writes, CommitDone done) override {
        ++commits;
        if (auto hook = beforeCommit) hook(writes);
        inner_.Commit(std::move(writes), std::move(done));
    }
    std::function<void(const std::vector<platform::DocumentWrite>&)> beforeCommit;
    std::function<void(const std::string&)> beforeRead;
    int reads = 0;
    int commits = 0;

private:
    platform::ICloudDocumentStore& inner_;
};

struct PanelRoot : engine::Behaviour {};

class AccountPanelTest : public AccountTest {
public:  // the case tables reach the fixture through a reference
    static constexpr const char* kDeadBase = "http://127.0.0.1:1";

    void SetUp() override {
        AccountTest::SetUp();
        if (HasFatalFailure()) return;
        engine::Tween::ResetForTests();
        engine::AssetStore& store = engine::AssetStore::Instance();
        LoadPanelStore(store);
        store.AddRoot(std::string(TESSAVEL_SOURCE_DIR) + "/assets");
        RegisterAccountPanelTemplates(store);
        RegisterRewardShowTemplates(store);
        MakePanelCanvas();
        bool texts = false;
        LocalizationManager::Instance().LoadLocalizationFile([&] { texts = true; });
        ASSERT_TRUE(StepUntil([&] { return texts; }));

        GameDataServices::Instance().SetTips(&tips_);
        AppServices::Instance().SetAnalytics(&analytics_);
        NetClock::Instance().SetSource([this] { return now_; });
        // Online: the facade's network check finds the device's network up every second.
        device_.f.reach = platform::NetworkReachability::ReachableViaLocalAreaNetwork;
        gdm().KeepGameData.SetHaveInternet(true);
        platform::GameServices::SetBase(base_);
        platform::HttpDocumentStoreSettings s;
        s.secrets = secrets_.get();
        s.base = [this] { return base_; };
        s.sessionRefused = [this] { auth_->SessionRefused(); };
        http_ = std::make_unique<platform::HttpDocumentStore>(s);
        store_ = std::make_unique<HookedStore>(*http_);
        platform::CloudDocumentStore::Install(store_.get());
        root_ = engine::GameObject::Create("Root")->AddComponent<PanelRoot>();
        gdm().Init(engine::Ref<engine::Behaviour>(root_));
        ManagerFrameDriver::Instance().SetStep(ManagerSlot::SyncDataManager,
                                               [] { Sync().Update(engine::Time::deltaTime()); });
        // The main path's list and record: the columns' levels and the events' "level_num".
        ActivityManager& path = ActivityManager::Instance();
        path.ResetForTests();
        bool loaded = false;
        path.LoadData(root_, [&] { loaded = true; });
        ASSERT_TRUE(StepUntil([&] { return loaded; }));
        GameDataServices::Instance().SetMainLevelPath(&path);
        NewRun();
    }
    void TearDown() override {
        UIManager::Instance().ResetForTests();
        ManagerFrameDriver::Instance().SetStep(ManagerSlot::SyncDataManager, nullptr);
        Sync().ResetForTests();
        ActivityManager::Instance().ResetForTests();
        GameDataServices::Instance().SetCloudSave(nullptr);
        GameDataServices::Instance().SetTips(nullptr);
        AppServices::Instance().SetAnalytics(nullptr);
        NetClock::Instance().SetSource({});
        platform::CloudDocumentStore::Install(nullptr);
        platform::GameServices::SetBase("");
        store_.reset();
        http_.reset();
        AccountTest::TearDown();
    }

    static SyncDataManager& Sync() { return SyncDataManager::Instance(); }
    static UIManager& Ui() { return UIManager::Instance(); }
    static bool IsOpen(const char* name) { return Ui().CheckPanelIsShow(name); }
    template <class P>
    static P* PanelOf(const char* name) {
        return dynamic_cast<P*>(Ui().FindPanel(name));
    }

    // The app started again on this device, sign-in started (which registers the models).
    void NewRun() {
        NewStart();
        Sync().ResetForTests();
        GameDataServices::Instance().SetCloudSave(&Sync());
        Sync().RegisterServiceModel(ServiceModelSlot::Activity, &pathModel_);
        accounts().SetCloudData(&Sync());
        accounts().InitAuth();
    }

    // Something is on its way to the server: frames then take no game time.
    bool InFlight() const {
        return sheet_->showing() || (auth_ && auth_->busy()) || http_->busy();
    }
    // Frames until `done`; false after `gameSeconds` of game time or two minutes of real time.
    bool Settle(const std::function<bool()>& done, float gameSeconds = 120) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        float spent = 0;
        while (!done()) {
            if (spent > gameSeconds || std::chrono::steady_clock::now() > deadline) return false;
            const float dt = InFlight() ? 0.0f : 1.0f / 60.0f;
            frames_.Step(dt);
            spent += dt;
        }
        return true;
    }
    // Game time with nothing on its way.
    void Seconds(float seconds) {
        float spent = 0;
        while (spent < seconds - 1e-4f) {
            if (InFlight()) {
                frames_.Step(0.0f);
                continue;
            }
            frames_.Step(1.0f / 60.0f);
            spent += 1.0f / 60.0f;
        }
    }

    SaveDataSelectAccountUIPanel* OpenSignIn() {
        Ui().ShowPanelAsync(accountui::kSelectAccountPanel);
        EXPECT_TRUE(Settle([] { return IsOpen(accountui::kSelectAccountPanel); }));
        Seconds(0.6f);  // the entrance and the reward hint's half second
        return PanelOf<SaveDataSelectAccountUIPanel>(accountui::kSelectAccountPanel);
    }
    // The sign-in button, then the sheet filled and submitted as a player does.
    void SignInFromPanel(SaveDataSelectAccountUIPanel* panel, const std::string& name, bool create) {
        ASSERT_TRUE(panel);
        panel->_googleBtn->onClick().Invoke();
        ASSERT_TRUE(IsOpen(accountui::kIgnoreTouchPanel)) << "touches are blocked from the tap on";
        ASSERT_TRUE(Settle([&] { return sheet_->showing(); }));
        frames_.Step(0.0f);
        Field("Name")->SetText(name);
        Field("Password")->SetText(kPassword);
        Switch()->SetIsOn(create);
        sheet_->Submit();
    }
    // Until the sign-in's blocker is down.
    bool SignInOver() {
        return Settle([] { return !IsOpen(accountui::kIgnoreTouchPanel); });
    }
    // An account with cloud progress: made through the sheet on its own, signed out again, and a
    // document of `gold` coins and path index `index` written on the server.
    std::string AccountWithCloudProgress(const std::string& name, int gold, int index, int64_t stamp) {
        SignUp(name);
        const std::string userId = accounts().UserId;
        const nlohmann::json fields = {{"UserData.Gold", gold},
                                       {"ActivityManager.CurrIndex", index},
                                       {"HelpGame.StarCount", 42},
                                       {"SaveData.TimeStamp", stamp}};
        server_->store().Commit(
            {server::DocWrite{server::DocWrite::Op::Set, {userId, "AllModel"}, fields.dump()}}, server_->Now());
        accounts().SignOut();
        Settle([&] { return !accounts().InLogin() && !auth_->busy(); });
        return userId;
    }
    std::optional<nlohmann::json> ServerDocument(const std::string& userId, const std::string& name) {
        auto text = server_->store().GetDocument(server::DocPath{userId, name});
        if (!text) return std::nullopt;
        return nlohmann::json::parse(*text);
    }
    // The events sent with `name`, latest last.
    std::vector<EventParameters> Sent(const std::string& name) const {
        std::vector<EventParameters> found;
        for (const auto& e : analytics_.sent())
            if (e.name == name) found.push_back(e.parameters);
        return found;
    }
    static std::string TextOf(const engine::Ref<engine::Text>& text) { return text ? text->text() : "<none>"; }

    ShownTips tips_;
    KeptAnalytics analytics_;
    DateTime now_{2026, 3, 7, 9, 5, 3};
    std::unique_ptr<platform::HttpDocumentStore> http_;
    std::unique_ptr<HookedStore> store_;
    PanelRoot* root_ = nullptr;
    ActivityServiceModel pathModel_{ActivityManager::Instance()};
};

}  // namespace tessavel::testing
