#pragma once
// Sign-in's tests: the player record loaded as at the account step, the game-services server run
// in-process on loopback, and the desktop's account services on it (the account sheet on a platform
// overlay, the authentication service, the sealed-file secret store in the test's folder), all under
// stepped frames.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "cloud/AccountLoginManager.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/text/InputField.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UISystem.h"
#include "gamedata/game/GameDataFixture.h"
#include "gamedata/records/UserData.h"
#include "platform/AccountServices.h"
#include "platform/desktop/account/AccountSheet.h"
#include "platform/desktop/account/DesktopAuthService.h"
#include "platform/desktop/account/SecretStores.h"
#include "platform/desktop/ads/PlatformOverlay.h"
#include "support/GameServer.h"
#include "support/TempDir.h"

namespace tessavel::testing {

// What a sign-in answered.
struct Signed {
    bool answered = false;
    bool success = false;
    int step = -1;
    std::string message;
};

// Stands between the manager and the real sheet: `onToken` runs once the sheet has answered an id
// token and before the manager authenticates with it (the moment a server may go or a token age).
class SheetWithHook final : public platform::IAccountSignIn {
public:
    explicit SheetWithHook(platform::IAccountSignIn& inner) : inner_(inner) {}
    bool configured() const override { return inner_.configured(); }
    void Configure(const platform::AccountSignInConfiguration& c) override { inner_.Configure(c); }
    void SignIn(std::function<void(const platform::AccountSignInResult&)> done) override {
        inner_.SignIn([this, done](const platform::AccountSignInResult& r) {
            if (r.outcome == platform::AccountSignInResult::Outcome::IdToken && onToken) onToken();
            done(r);
            if (afterAnswer) afterAnswer();
        });
    }
    std::function<void()> onToken;
    std::function<void()> afterAnswer;

private:
    platform::IAccountSignIn& inner_;
};

// The cloud documents' deletion as the later cloud sync will answer it.
class AnsweredCloudData final : public ICloudAccountData {
public:
    bool answer = true;
    int inits = 0;
    int deletions = 0;
    void InitData() override { ++inits; }
    void DeleteServiceDataInOneDoc(std::function<void(bool)> finish) override {
        ++deletions;
        finish(answer);
    }
};

class AccountTest : public GameDataTest {
public:  // the case tables reach the fixture through a reference
    void SetUp() override {
        GameDataTest::SetUp();
        engine::UISystem::Instance().Install();
        StartUp();
        if (HasFatalFailure()) return;
        AccountLoginManager::Instance().ResetForTests();
        AccountLoginManager::Instance().SetCloudData(&cloud_);
        server_ = std::make_unique<server::testing::GameServer>();
        server_->SetNow(kStart);
        base_ = server_->Url();
        secrets_ = std::make_unique<platform::FileSecretStore>(Account().string(), Keys().string());
        platform::SecretStore::Install(secrets_.get());
        platform::AccountSheetSettings sheet;
        sheet.base = [this] { return base_; };
        sheet_ = std::make_unique<platform::AccountSheet>(overlay_, sheet);
        platform::AccountSignIn::Install(sheet_.get());
        NewStart();
    }
    void TearDown() override {
        AccountLoginManager::Instance().ResetForTests();
        platform::AuthService::Install(nullptr);
        platform::AccountSignIn::Install(nullptr);
        platform::SecretStore::Install(nullptr);
        auth_.reset();
        hooked_.reset();
        sheet_.reset();
        secrets_.reset();
        server_.reset();
        GameDataTest::TearDown();
    }

    std::filesystem::path Account() const { return std::filesystem::path(folder_.path()) / "Account"; }
    std::filesystem::path Keys() const { return std::filesystem::path(folder_.path()) / "DesktopKeys"; }

    // The authentication service as the next start makes it, on the same secret store, and the
    // manager as a new process has it.
    void NewStart() {
        AccountLoginManager::Instance().ResetForTests();
        AccountLoginManager::Instance().SetCloudData(&cloud_);
        platform::AuthService::Install(nullptr);
        auth_.reset();
        platform::DesktopAuthSettings s;
        s.secrets = secrets_.get();
        s.base = [this] { return base_; };
        auth_ = std::make_unique<platform::DesktopAuthService>(s);
        platform::AuthService::Install(auth_.get());
    }
    // The sheet with a hook between it and the manager.
    SheetWithHook& Hooked() {
        hooked_ = std::make_unique<SheetWithHook>(*sheet_);
        platform::AccountSignIn::Install(hooked_.get());
        return *hooked_;
    }

    // Starts a sign-in and fills the sheet as a player would; `result` is answered later.
    void SignInThroughSheet(Signed& result, const std::string& name, const std::string& password,
                            bool create) {
        AccountLoginManager::Instance().SigninWithGoogle(
            [&result](bool success, int step, const std::string& message) {
                result = {true, success, step, message};
            });
        ASSERT_TRUE(sheet_->showing());
        frames_.Step();  // a sheet closed before is gone at the end of its frame
        Field("Name")->SetText(name);
        Field("Password")->SetText(password);
        Switch()->SetIsOn(create);
        sheet_->Submit();
    }
    bool Answered(const Signed& result) {
        return StepUntil([&] { return result.answered; });
    }
    // A new account signed in through the sheet.
    void SignUp(const std::string& name) {
        Signed result;
        SignInThroughSheet(result, name, kPassword, true);
        ASSERT_TRUE(Answered(result));
        ASSERT_TRUE(result.success) << result.step << " " << result.message;
    }

    static engine::InputField* Field(const std::string& name) {
        engine::GameObject* go = engine::GameObject::Find("PlatformOverlay/AccountSheet/Card/" + name);
        return go ? go->GetComponent<engine::InputField>() : nullptr;
    }
    static engine::Toggle* Switch() {
        engine::GameObject* go = engine::GameObject::Find("PlatformOverlay/AccountSheet/Card/CreateAccount");
        return go ? go->GetComponent<engine::Toggle>() : nullptr;
    }
    static AccountLoginManager& accounts() { return AccountLoginManager::Instance(); }
    static UserData& player() { return *GameDataManager::Instance().UserData; }
    std::optional<std::string> KeptToken() {
        auto kept = secrets_->Get(platform::DesktopAuthService::kSecretKey);
        if (!kept) return std::nullopt;
        auto json = nlohmann::json::parse(*kept, nullptr, false);
        return json.value("session_token", std::string());
    }

    static constexpr int64_t kStart = 1767225600000;  // 2026-01-01
    static constexpr const char* kPassword = "correct horse";

    AnsweredCloudData cloud_;
    platform::PlatformOverlay overlay_;
    std::unique_ptr<server::testing::GameServer> server_;
    std::string base_;
    std::unique_ptr<platform::FileSecretStore> secrets_;
    std::unique_ptr<platform::AccountSheet> sheet_;
    std::unique_ptr<SheetWithHook> hooked_;
    std::unique_ptr<platform::DesktopAuthService> auth_;
};

}  // namespace tessavel::testing
