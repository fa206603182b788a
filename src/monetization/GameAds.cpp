#include "monetization/GameAds.h"

#include <chrono>
#include <string>
#include <utility>

#include "base/const/AppConst.h"
#include "engine/core/Debug.h"
#include "framework/Composition.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/MainThreadTaskDispatcher.h"
#include "framework/ui/UIRoot.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/seams/AppServices.h"
#include "gamedata/seams/GameToolsEvents.h"
#include "gameui/FunctionUnlcokManager.h"
#include "gameui/TipsManager.h"
#include "home/storymap/StoryMapServices.h"
#include "level/screen/GameScreenServices.h"
#include "monetization/AdsPriceRecord.h"
#include "monetization/AnalyticsSenders.h"
#include "monetization/GoogleSDKManager.h"
#include "monetization/ads/AdGates.h"
#include "monetization/ads/AdManager.h"
#include "monetization/ads/DefaultAdStack.h"
#include "monetization/regional/GameRussiaAds.h"
#include "platform/AdSdk.h"
#include "platform/ConsentPlatform.h"
#include "platform/DeviceInfo.h"
#include "platform/MediationPartners.h"

#ifndef TESSAVEL_AD_BANNER_UNIT
#define TESSAVEL_AD_BANNER_UNIT "house-banner"
#endif

namespace tessavel {

namespace {

GameAds* g_current = nullptr;
constexpr float kCommonSaveDelay = 0.5f;

GameDataManager& Data() { return GameDataManager::Instance(); }

class GameFacadeHost final : public IAdFacadeHost {
public:
    bool SdkReady() const override { return GoogleSDKManager::Instance().FileBaseDataGetOver(); }
    bool Unlocked(FunctionType format) const override {
        const FunctionUnlcokManager& unlocks = FunctionUnlcokManager::Instance();
        return unlocks.CheckCanShow(format) && unlocks.CheckCanUnlock(format);
    }
    bool HaveNetwork() const override {
        return platform::Device::Current().InternetReachability() != platform::NetworkReachability::NotReachable;
    }
    bool RvJumpOver() const override { return Data().BaseData && Data().BaseData->RvJumpOver; }
    bool DebugMode() const override { return AppConst::DebugMode; }
    void ShowTip(AdTip tip, AdTipPlace place) override {
        const engine::Vector2 at =
            place == AdTipPlace::CoinAward ? AppConst::FinishGetCoinTipCenter() : AppConst::ScreenCenter();
        if (tip == AdTip::NoNetwork)
            TipsManager::Instance().ShowNetworkTip(at);
        else
            TipsManager::Instance().ShowNetworkRetryTip(at);
    }
    KeepGameData& Keep() override { return Data().KeepGameData; }
    FragmentData& Fragments() override { return Data().FragmentData ? *Data().FragmentData : scratch_; }
    void SaveFragments() override {
        if (Data().FragmentData) Data().SaveFragmentData();
    }

private:
    FragmentData scratch_;  // before the flags record has loaded
};

// The app's ad seam over the facade.
class FacadeAds final : public IAds {
public:
    explicit FacadeAds(AdManager& ads) : ads_(ads) {}
    void Init(engine::Behaviour* root) override { ads_.Init(root); }
    bool CanPlayIntAd() const override { return ads_.CanPlayIntAd(true); }
    void CheckAdTimeOut() override { ads_.CheckAdTimeOut(); }
    void SetBannerShow(bool show) override { ads_.SetBannerShow(show); }
    float BannerHeight() const override { return ads_.BannerHeight(); }
    void DestroyBannerAndInt() override { ads_.DestroyBannerAndInt(); }
    void Destroy() override { ads_.Destroy(); }
    void UpdateAppMuted() override { ads_.UpdateAppMuted(); }
    void CheckLoadBanner() override { ads_.CheckLoadBanner(); }
    void CheckLoadInt() override { ads_.CheckLoadInt(); }
    void CheckLoadRv() override { ads_.CheckLoadRv(); }

private:
    AdManager& ads_;
};

// The story map's banner over the facade.
class FacadeMapBanner final : public IMapAdBanner {
public:
    explicit FacadeMapBanner(AdManager& ads) : ads_(ads) {}
    bool AdsShown() const override { return GameTools::CanShowAd(); }
    float BannerHeight() const override { return ads_.BannerHeight(); }

private:
    AdManager& ads_;
};

// The level entry's interstitial over the facade.
class FacadeEntryInterstitial final : public IEntryInterstitial {
public:
    explicit FacadeEntryInterstitial(AdManager& ads) : ads_(ads) {}
    bool CanPlayIntAd() const override { return ads_.CanPlayIntAd(true); }
    void ShowIntAd(std::string_view request, std::string_view place) override {
        ads_.ShowIntAd(std::string(request), place);
    }

private:
    AdManager& ads_;
};

}  // namespace

struct GameAds::Parts {
    // Answers queued for later frames run only while these ads live.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    std::function<bool()> lowEnd;
    GameFacadeHost host;
    std::unique_ptr<RussiaAdManager> regional;
    std::unique_ptr<DefaultAdStack> defaultStack;
    std::unique_ptr<AdManager> facade;

    std::function<void(std::function<void()>)> Post() {
        std::weak_ptr<bool> live = alive;
        return [live](std::function<void()> action) {
            MainThreadTaskDispatcher::Instance().ExecuteInUpdate([live, action = std::move(action)] {
                if (!live.expired()) action();
            });
        };
    }
    std::function<void(float, std::function<void()>)> Delay() {
        std::weak_ptr<bool> live = alive;
        const void* owner = this;
        return [live, owner](float seconds, std::function<void()> action) {
            DelayTaskManager::Instance().DelayToDo(
                seconds,
                [live, action = std::move(action)] {
                    if (!live.expired()) action();
                },
                owner);
        };
    }
    DefaultAdStackPorts Ports();
};

DefaultAdStackPorts GameAds::Parts::Ports() {
    platform::IAdSdk* sdk = &platform::AdSdk::Current();
    DefaultAdStackPorts p;
    p.startup.consent = &platform::ConsentPlatform::Current();
    p.startup.partners = &platform::MediationPartners::Current();
    p.startup.sdk = sdk;
    p.startup.post = Post();
    p.startup.delay = Delay();
    p.startup.sendEvent = [](std::string_view name) { GameTools::LogNameEvent(name, false); };
    p.startup.adsShown = [] { return !Data().UserData || Data().UserData->ShowAd; };

    p.banner.sdk = sdk;
    p.banner.keep = &Data().KeepGameData;
    p.banner.unitId = BannerUnitId();
    p.banner.post = Post();
    p.banner.delay = Delay();
    p.banner.canShowAd = [] { return GameTools::CanShowAd(); };
    p.banner.canDoBannerMemory = [] { return GameTools::CanDoAdLogic(static_cast<int>(MinMemoryType::Banner)); };
    p.banner.deviceForbidsBanner = [] {
        const platform::IDeviceInfo& device = platform::Device::Current();
        return BannerForbiddenOnDevice(device.DeviceModel(), device.SystemMemorySize());
    };
    p.banner.lowEndDevice = [this] { return lowEnd && lowEnd(); };
    p.banner.uiScale = [] {
        UIRoot* root = UIRoot::Instance();
        return root ? root->ScaleFactor().y : 1.0f;
    };
    p.banner.heightMeasured = [delay = Delay()](float height) {
        GameDataManager& data = Data();
        if (data.BaseData) data.BaseData->AdBannerHeight = height;
        EventManager::Instance().PostNameEvent(EventName::AdBannerHeightUpdate);
        delay(kCommonSaveDelay, [] {
            if (Data().BaseData) Data().SaveCommonData();
        });
    };
    p.banner.setBannerState = [](bool state) { Data().SetBannerState(state); };
    p.banner.sendPaid = [](const std::vector<PaidImpressionEvent>& events) {
        for (const auto& [name, map] : events) {
            EventParameters parameters(map.begin(), map.end());
            GameTools::LogNameValueEvent(name, parameters, false);
        }
    };
    p.banner.recordRevenue = [](double value) {
        AdsPriceRecord::Instance().RecordDailyAdsValue(value);
        GameTools::SendTaiChi30Event(value);
    };

    p.unlocked = [this](FunctionType format) { return host.Unlocked(format); };
    p.fragments = [this]() -> FragmentData& { return host.Fragments(); };
    p.saveFragments = [this] { host.SaveFragments(); };
    p.setUmpLoadOver = [] { Data().KeepGameData.UmpLoadOver = true; };
    p.musicOff = [] { return Data().BaseData && Data().BaseData->MusicSilience; };
    p.soundOff = [] { return Data().BaseData && Data().BaseData->SoundSilience; };
    p.nowMs = [] {
        using namespace std::chrono;
        return static_cast<long long>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
    };
    p.startPurchaseService = [](engine::Behaviour* root) { AdStackServices::Instance().purchaseStart().Init(root); };
    return p;
}

const char* GameAds::BannerUnitId() { return TESSAVEL_AD_BANNER_UNIT; }

GameAds::GameAds() : parts_(std::make_unique<Parts>()) {
    parts_->defaultStack = std::make_unique<DefaultAdStack>(parts_->Ports());
    parts_->regional = MakeGameRussiaAdManager(
        parts_->Delay(), [](engine::Behaviour* root) { AdStackServices::Instance().purchaseStart().Init(root); });
    parts_->facade = std::make_unique<AdManager>(parts_->host, *parts_->defaultStack, *parts_->regional);
    g_current = this;
}

GameAds::~GameAds() {
    if (g_current == this) g_current = nullptr;
    // Delays still queued find their ads gone and do nothing.
    parts_->alive.reset();
}

GameAds* GameAds::Current() { return g_current; }
AdManager& GameAds::facade() { return *parts_->facade; }
DefaultAdStack& GameAds::defaultStack() { return *parts_->defaultStack; }
void GameAds::CancelPending() { DelayTaskManager::Instance().CancelAll(parts_.get()); }
void GameAds::SetLowEndDevice(std::function<bool()> lowEnd) { parts_->lowEnd = std::move(lowEnd); }

void RegisterAds(Composition& c) {
    c.Subsystem("ads");
    GameAds& ads = c.Make<GameAds>();
    AppServices::Instance().SetAds(&c.Make<FacadeAds>(ads.facade()));
    StoryMapServices::Instance().SetAdBanner(&c.Make<FacadeMapBanner>(ads.facade()));
    AdStackServices::Instance().InstallNeutral();
    GameScreenServices::Instance().SetInterstitial(&c.Make<FacadeEntryInterstitial>(ads.facade()));
    c.OnDecompose([&ads] {
        GameScreenServices::Instance().SetInterstitial(nullptr);
        ads.CancelPending();
        AdStackServices::Instance().InstallNeutral();
    });
}

}  // namespace tessavel
