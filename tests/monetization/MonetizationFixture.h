#pragma once
// The money side's tests: the game data started as at the account step, the money side registered
// as the game registers it (senders, frame slots), stand-ins for the ads, sign-in and cloud check
// that note when they are called, and the desktop analytics platform and attribution service with
// their queues in the test's folder, pointed at an HttpTestServer as the services host.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/const/AppConst.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "framework/Composition.h"
#include "gamedata/game/GameDataFixture.h"
#include "gamedata/seams/AppServices.h"
#include "monetization/AppsFlyerManager.h"
#include "monetization/GoogleSDKManager.h"
#include "monetization/RegisterMonetization.h"
#include "platform/AnalyticsPlatform.h"
#include "platform/Attribution.h"
#include "platform/desktop/DesktopAnalytics.h"
#include "support/HttpTestServer.h"
#include "support/TempDir.h"

namespace tessavel::testing {

// Notes the game time of each call.
class TimedAds final : public IAds {
public:
    std::vector<double> inits;
    void Init(engine::Behaviour*) override { inits.push_back(engine::Time::timeAsDouble()); }
    bool CanPlayIntAd() const override { return false; }
    void CheckAdTimeOut() override {}
    void SetBannerShow(bool) override {}
    float BannerHeight() const override { return 0; }
    void DestroyBannerAndInt() override {}
    void Destroy() override {}
    void UpdateAppMuted() override {}
    void CheckLoadBanner() override {}
    void CheckLoadInt() override {}
    void CheckLoadRv() override {}
};

class TimedSignIn final : public ISignIn {
public:
    int auths = 0;
    bool InLogin() const override { return false; }
    void InitAuth() override { ++auths; }
};

class TimedCloudCheck final : public ICloudStartCheck {
public:
    int checks = 0;
    void CheckSyncAccountData() override { ++checks; }
};

class MoneyTest : public GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        StartUp();
        if (HasFatalFailure()) return;
        sendEvent_ = AppConst::SendEvent;
        debugMode_ = AppConst::DebugMode;
        AppConst::SendEvent = true;
        device_.f.reach = platform::NetworkReachability::ReachableViaLocalAreaNetwork;
        composition_ = std::make_unique<Composition>(Composition::Folders{}, false);
        RegisterMonetization(*composition_);
        AppServices& app = AppServices::Instance();
        app.SetAds(&ads_);
        app.SetSignIn(&signIn_);
        app.SetCloudStartCheck(&cloud_);
    }
    void TearDown() override {
        UsePlatform(false);
        if (composition_) composition_->Decompose();
        composition_.reset();
        AppServices::Instance().ResetForTests();
        AppConst::SendEvent = sendEvent_;
        AppConst::DebugMode = debugMode_;
        GameDataTest::TearDown();
    }

    // The desktop platform and attribution, with the test server as the services host (or none).
    void UsePlatform(bool on, bool withServer = true) {
        if (hook_) engine::Application::Instance().RemoveFrameHook(hook_);
        hook_ = 0;
        platform::AnalyticsPlatform::Install(nullptr);
        platform::Attribution::Install(nullptr);
        analytics_.reset();
        attribution_.reset();
        if (!on) return;
        platform::DesktopServicesSettings s;
        s.saveFolder = folder_.path();
        if (withServer)
            s.base = [this] { return "http://127.0.0.1:" + std::to_string(server_.port()); };
        else
            s.base = [] { return std::string(); };
        s.reachable = [] { return true; };
        s.reportLoggedErrors = false;
        analytics_ = std::make_unique<platform::DesktopAnalytics>(s);
        attribution_ = std::make_unique<platform::DesktopAttribution>(s);
        platform::AnalyticsPlatform::Install(analytics_.get());
        platform::Attribution::Install(attribution_.get());
        hook_ = engine::Application::Instance().AddFrameHook(engine::FramePhase::Update, [this] {
            analytics_->Update();
            attribution_->Update();
        });
    }
    void ServeConfig(const std::string& json) { server_.SetBody("v1/config", json); }
    // Steps frames of 1/60 s until the game time reaches `t` (seconds since the test's start).
    void StepTo(double t) {
        while (engine::Time::timeAsDouble() - start_ < t - 1e-9) frames_.Step();
    }
    double Since() const { return engine::Time::timeAsDouble() - start_; }
    void Begin() {
        start_ = engine::Time::timeAsDouble();
        GoogleSDKManager::Instance().Init(host_);
    }
    static GoogleSDKManager& sdk() { return GoogleSDKManager::Instance(); }
    static AppsFlyerManager& flyer() { return AppsFlyerManager::Instance(); }
    static KeepGameData& keep() { return gdm().KeepGameData; }

    engine::testing::TempDir folder_{"tessavel-money"};
    engine::testing::HttpTestServer server_{folder_.path()};
    std::unique_ptr<platform::DesktopAnalytics> analytics_;
    std::unique_ptr<platform::DesktopAttribution> attribution_;
    engine::Application::HookId hook_ = 0;
    std::unique_ptr<Composition> composition_;
    TimedAds ads_;
    TimedSignIn signIn_;
    TimedCloudCheck cloud_;
    // The root behaviour only travels through the chain to the ads.
    engine::Behaviour* host_ = nullptr;
    double start_ = 0;
    bool sendEvent_ = true;
    bool debugMode_ = false;
};

}  // namespace tessavel::testing
