/*
 * Connects the ad code to the game. Parts owns the default stack, the regional manager and the
 * facade that is built over both, and fills port structures with callbacks into the game's data,
 * events, audio and platform services, so the stack reaches the game through those callbacks.
 * RegisterAds creates the ads and hands thin adapters over the one facade to the screens and
 * services that show ads. Deferred work is tied to the life of Parts: each queued action checks a
 * weak pointer before it runs.
 */
#include "monetization/GameAds.h"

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
#include "framework/TimeUtility.h"
#include "framework/ui/UIRoot.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/seams/AppServices.h"
#include "gamedata/seams/GameToolsEvents.h"
#include "gameui/FunctionUnlcokManager.h"
#include "gameui/TipsManager.h"
#include "gamedata/services/AudioManager.h"
#include "home/HomePanelServices.h"
#include "home/storymap/StoryMapServices.h"
#include "level/finish/FinishServices.h"
#include "level/finish/PauseServices.h"
#include "level/screen/GameScreenServices.h"
#include "level/screen/ProgressOverServices.h"
#include "monetization/AdsPriceRecord.h"
#include "monetization/AnalyticsSenders.h"
#include "monetization/GoogleSDKManager.h"
#include "monetization/ads/AdGates.h"
#include "monetization/ads/AdManager.h"
#include "monetization/ads/DefaultAdStack.h"
#include "monetization/ads/GoogleIntAd.h"
#include "monetization/ads/GoogleRvAd.h"
#include "monetization/ads/NativeAd.h"
#include "monetization/regional/GameRussiaAds.h"
#include "platform/AdSdk.h"
#include "platform/ConsentPlatform.h"
#include "platform/DeviceInfo.h"
#include "platform/MediationPartners.h"

#ifndef TESSAVEL_AD_BANNER_UNIT
// Each of the five ad unit ids can be set by the build; the name given here applies only when it
// is not.
#define TESSAVEL_AD_BANNER_UNIT "house-banner"
#endif
#ifndef TESSAVEL_AD_INTERSTITIAL_UNIT
#define TESSAVEL_AD_INTERSTITIAL_UNIT "house-interstitial"
#endif
#ifndef TESSAVEL_AD_NATIVE_INTERSTITIAL_UNIT
#define TESSAVEL_AD_NATIVE_INTERSTITIAL_UNIT "house-native-interstitial"
#endif
#ifndef TESSAVEL_AD_REWARDED_UNIT
#define TESSAVEL_AD_REWARDED_UNIT "house-rewarded"
#endif
#ifndef TESSAVEL_AD_NATIVE_REWARDED_UNIT
#define TESSAVEL_AD_NATIVE_REWARDED_UNIT "house-native-rewarded"
#endif

namespace tessavel {

namespace {

// Points to the GameAds constructed last. The destructor clears it only if it still points to
// itself, so destroying an older one leaves a newer one current.
GameAds* g_current = nullptr;
constexpr float kCommonSaveDelay = 0.5f;

GameDataManager& Data() { return GameDataManager::Instance(); }

// Answers the facade's questions from live game state at each call and keeps no copies. Settings
// that have not loaded yet read as false.
class GameFacadeHost final : public IAdFacadeHost {
public:
    bool SdkReady() const override { return GoogleSDKManager::Instance().FileBaseDataGetOver(); }
    bool Unlocked(FunctionType format) const override {
        const FunctionUnlcokManager& unlocks = FunctionUnlcokManager::Instance();
        // Both checks must pass: a format that can be unlocked but not shown counts as locked, and
        // the reverse.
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
    // Until the record exists, callers write into the scratch copy. Those writes are not carried
    // over when the record appears, and SaveFragments skips saving in the meantime.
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
    // The seam has no parameter for the facade's flag, so true is fixed here; FacadeInterstitials
    // calls the same flag ignoreTime.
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

// Every place that shows an interstitial, over the facade.
class FacadeInterstitials final : public IInterstitialAds,
                                  public IExitInterstitial,
                                  public IEntryInterstitial,
                                  public IClaimInterstitial,
                                  public IHomeAds {
public:
    explicit FacadeInterstitials(AdManager& ads) : ads_(ads) {}
    bool CheckIntAdUnlock() const override { return ads_.CheckIntAdUnlock(); }
    bool CanPlayIntAd(bool ignoreTime) const override { return ads_.CanPlayIntAd(ignoreTime); }
    // Some of the interfaces ask without a flag. This overload answers them as if true had been
    // passed, while the one above leaves the choice to the caller.
    bool CanPlayIntAd() const override { return ads_.CanPlayIntAd(true); }
    void ShowIntAd(std::string_view data, std::string_view point) override {
        ads_.ShowIntAd(std::string(data), point);
    }

private:
    AdManager& ads_;
};

// The one video seam over the facade, while an ad network runs.
class FacadeVideos final : public IRewardedVideos {
public:
    explicit FacadeVideos(AdManager& ads) : ads_(ads) {}
    bool CheckRvAdReady(bool withTip) override { return ads_.CheckRvAdReady(withTip); }
    void ShowRvAd(std::any data, std::string_view tag, std::string_view point,
                  std::string_view successEvent) override {
        ads_.ShowRvAd(data, tag, point, successEvent);
    }

private:
    AdManager& ads_;
};

// The story map's banner over the facade.
class FacadeMapBanner final : public IMapAdBanner {
public:
    explicit FacadeMapBanner(AdManager& ads) : ads_(ads) {}
    // This comes from the game's general rule for showing ads, not from the facade, so it does not
    // tell whether a banner is loaded.
    bool AdsShown() const override { return GameTools::CanShowAd(); }
    float BannerHeight() const override { return ads_.BannerHeight(); }

private:
    AdManager& ads_;
};

}  // namespace

// Member order matters: the facade holds references to the host and both ad managers, and members
// are destroyed in reverse order, so the facade goes first and the host outlives all three.
struct GameAds::Parts {
    // Answers queued for later frames run only while these ads live.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    // May be empty, which counts as not low-end. The ports look it up through Parts at each call,
    // so a function set after construction still takes effect.
    std::function<bool()> lowEnd;
    GameFacadeHost host;
    std::unique_ptr<RussiaAdManager> regional;
    std::unique_ptr<DefaultAdStack> defaultStack;
    std::unique_ptr<AdManager> facade;

    std::function<void(std::function<void()>)> Post() {
        // Only a weak pointer is captured. A strong one would keep the flag alive from inside the
        // queue, and the expiry check could never stop an action.
        std::weak_ptr<bool> live = alive;
        return [live](std::function<void()> action) {
            MainThreadTaskDispatcher::Instance().ExecuteInUpdate([live, action = std::move(action)] {
                if (!live.expired()) action();
            });
        };
    }
    std::function<void(float, std::function<void()>)> Delay() {
        std::weak_ptr<bool> live = alive;
        // The address of Parts tags each delay, which lets CancelPending remove them together.
        // Actions queued through Post carry no such tag and rely on the expiry check alone.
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
    std::function<void(int, std::function<void()>)> DelayFrames() {
        std::weak_ptr<bool> live = alive;
        const void* owner = this;
        return [live, owner](int frames, std::function<void()> action) {
            DelayTaskManager::Instance().DelayFrameToDo(
                frames,
                [live, action = std::move(action)] {
                    if (!live.expired()) action();
                },
                owner);
        };
    }
    DefaultAdStackPorts Ports();
    FullScreenAdPorts FormatPorts(bool rewarded, std::function<void()> removeBanner);
};

// Builds the ports for one full-screen format; the flag selects the ad units and the memory class,
// and the rest is the same for both. Several callbacks capture this Parts, so they must not be
// called after it is gone. Its address is stable because GameAds holds it by unique_ptr.
FullScreenAdPorts GameAds::Parts::FormatPorts(bool rewarded, std::function<void()> removeBanner) {
    FullScreenAdPorts p;
    p.sdk = &platform::AdSdk::Current();
    // The rv argument comes from the caller at each request and is separate from `rewarded`, which
    // is fixed for the whole set of ports.
    p.makeNative = [](const std::string& unit, bool rv) -> std::unique_ptr<NativeAd> {
        if (rv) return std::make_unique<NativeRVAd>(unit);
        return std::make_unique<NativeAd>(unit);
    };
    p.normalUnit = rewarded ? TESSAVEL_AD_REWARDED_UNIT : TESSAVEL_AD_INTERSTITIAL_UNIT;
    p.nativeUnit = rewarded ? TESSAVEL_AD_NATIVE_REWARDED_UNIT : TESSAVEL_AD_NATIVE_INTERSTITIAL_UNIT;
    p.post = Post();
    p.delay = Delay();
    p.delayFrames = DelayFrames();
    p.canShowAd = [] { return GameTools::CanShowAd(); };
    // Worked out once, so that the callback captures a plain number and not the format flag.
    const auto memory = static_cast<int>(rewarded ? MinMemoryType::Rv : MinMemoryType::Int);
    p.memoryOk = [memory] { return GameTools::CanDoAdLogic(memory); };
    p.lowEndDevice = [this] { return lowEnd && lowEnd(); };
    p.sdkStarted = [] { return GoogleSDKManager::Instance().FileBaseDataGetOver(); };
    p.haveNetwork = [this] { return host.HaveNetwork(); };
    p.canLoadAd = [] { return Data().KeepGameData.CanLoadAd; };
    // Low quality alone is not enough; the optimization must be switched on in KeepGameData too.
    // As highTier below asks for exactly High, a device can be neither.
    p.lowQuality = [] {
        return Data().QualityType == QualityType::Low && Data().KeepGameData.UseLowQualityAdLoadOptimization;
    };
    p.highTier = [] { return Data().QualityType == QualityType::High; };
    p.nowMs = [] { return static_cast<long long>(TimeUtility::GetTimestamp()); };
    p.sendEvent = [](std::string_view name, const std::map<std::string, std::string>& parameters) {
        // Events with and without parameters go through different GameTools calls, so an empty map
        // is not sent as a value event.
        if (parameters.empty()) {
            GameTools::LogNameEvent(name, false);
            return;
        }
        GameTools::LogNameValueEvent(name, EventParameters(parameters.begin(), parameters.end()), false);
    };
    p.sendPaid = [](const std::vector<PaidImpressionEvent>& events) {
        // One impression can yield several named events, each sent with its own parameters.
        for (const auto& [name, map] : events) {
            EventParameters parameters(map.begin(), map.end());
            GameTools::LogNameValueEvent(name, parameters, false);
        }
    };
    // Each paid value feeds two separate sums: the calendar day's total with its thresholds, and
    // the small running sum that is sent from 0.01 upwards. Leaving out either call would stop
    // only that report.
    p.recordRevenue = [](double value) {
        AdsPriceRecord::Instance().RecordDailyAdsValue(value);
        GameTools::SendTaiChi30Event(value);
    };
    p.postEvent = [](std::string_view name, std::any payload) {
        EventManager::Instance().PostObjectEvent(name, std::move(payload));
    };
    p.stopAudio = [] {
        AudioManager& audio = AudioManager::Instance();
        audio.StopAllSounds();
        audio.StopMusic();
    };
    // Only the music is taken up again; sounds cut off by stopAudio are not replayed.
    p.resumeMusic = [] { AudioManager::Instance().ResumeMusic(); };
    p.showTip = [this](AdTip tip, AdTipPlace place) { host.ShowTip(tip, place); };
    p.removeBanner = std::move(removeBanner);
    return p;
}

DefaultAdStackPorts GameAds::Parts::Ports() {
    // The platform services are looked up here, while GameAds is being constructed, and kept as
    // pointers. The intended ones must therefore be current before that, and the objects must
    // outlive these ports.
    platform::IAdSdk* sdk = &platform::AdSdk::Current();
    DefaultAdStackPorts p;
    p.startup.consent = &platform::ConsentPlatform::Current();
    p.startup.partners = &platform::MediationPartners::Current();
    p.startup.sdk = sdk;
    p.startup.post = Post();
    p.startup.delay = Delay();
    p.startup.sendEvent = [](std::string_view name) { GameTools::LogNameEvent(name, false); };
    // Before the user data has loaded, ads count as shown; after that the user's ShowAd decides.
    p.startup.adsShown = [] { return !Data().UserData || Data().UserData->ShowAd; };

    p.banner.sdk = sdk;
    // A pointer and not a copy, so the banner works on the game's live KeepGameData.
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
        // Without a UI root the scale is 1, which leaves measured sizes as they are.
        return root ? root->ScaleFactor().y : 1.0f;
    };
    // The height goes into the settings and is announced at once, but the save waits half a
    // second. BaseData is tested again in the delayed step because it may have changed by then.
    // The delay function is captured by value, so this callback does not need Parts itself.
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
    // The return type is spelled out because a lambda would otherwise return a copy, and changes
    // to the flags would not reach the record.
    p.fragments = [this]() -> FragmentData& { return host.Fragments(); };
    p.saveFragments = [this] { host.SaveFragments(); };
    p.setUmpLoadOver = [] { Data().KeepGameData.UmpLoadOver = true; };
    p.musicOff = [] { return Data().BaseData && Data().BaseData->MusicSilience; };
    p.soundOff = [] { return Data().BaseData && Data().BaseData->SoundSilience; };
    p.nowMs = [] { return static_cast<long long>(TimeUtility::GetTimestamp()); };
    // The purchase service is looked up when the call comes, so one installed after construction
    // is the one that starts.
    p.startPurchaseService = [](engine::Behaviour* root) { AdStackServices::Instance().purchaseStart().Init(root); };
    // Runs when the stack asks for an interstitial, so the format's ports, including the SDK
    // pointer, are built at that time. The ad is started with the stack's delay before it is
    // handed back, so the stack receives an ad already under way.
    p.makeIntAd = [this](engine::Behaviour*, std::function<void()> removeBanner,
                         float nativeDelay) -> std::unique_ptr<IDefaultIntAd> {
        auto ad = std::make_unique<GoogleIntAd>(FormatPorts(false, std::move(removeBanner)));
        ad->Start(nativeDelay);
        return ad;
    };
    p.makeRvAd = [this](engine::Behaviour*, std::function<void()> removeBanner,
                        float nativeDelay) -> std::unique_ptr<IDefaultRvAd> {
        auto ad = std::make_unique<GoogleRvAd>(FormatPorts(true, std::move(removeBanner)));
        ad->Start(nativeDelay);
        return ad;
    };
    return p;
}

const char* GameAds::BannerUnitId() { return TESSAVEL_AD_BANNER_UNIT; }

GameAds::GameAds() : parts_(std::make_unique<Parts>()) {
    // The order is fixed: Ports captures the finished Parts, and the facade binds references to
    // the host and both managers, so these must exist before it does.
    parts_->defaultStack = std::make_unique<DefaultAdStack>(parts_->Ports());
    // The regional manager gets just the delay function and the purchase start; the ports above
    // belong to the default stack.
    parts_->regional = MakeGameRussiaAdManager(
        parts_->Delay(), [](engine::Behaviour* root) { AdStackServices::Instance().purchaseStart().Init(root); });
    parts_->facade = std::make_unique<AdManager>(parts_->host, *parts_->defaultStack, *parts_->regional);
    // Set last, so Current never returns an object whose facade is not built yet.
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
// The tag must be the same Parts address that Delay and DelayFrames pass as owner, or nothing
// would be cancelled.
void GameAds::CancelPending() { DelayTaskManager::Instance().CancelAll(parts_.get()); }
void GameAds::SetLowEndDevice(std::function<bool()> lowEnd) { parts_->lowEnd = std::move(lowEnd); }

// Creates the ads first, since each adapter keeps a reference to their facade, and then places the
// adapters in the services.
void RegisterAds(Composition& c) {
    c.Subsystem("ads");
    GameAds& ads = c.Make<GameAds>();
    AppServices::Instance().SetAds(&c.Make<FacadeAds>(ads.facade()));
    StoryMapServices::Instance().SetAdBanner(&c.Make<FacadeMapBanner>(ads.facade()));
    // Every interstitial and video of the game goes through the facade. Without an ad network the
    // test video stays, so a video still pays.
    auto& interstitials = c.Make<FacadeInterstitials>(ads.facade());
    // One adapter object serves all five places, each through its own interface, so they share the
    // same facade state.
    FinishServices::Instance().SetInterstitial(&interstitials);
    PauseServices::Instance().SetInterstitial(&interstitials);
    GameScreenServices::Instance().SetInterstitial(&interstitials);
    ProgressOverServices::Instance().SetInterstitial(&interstitials);
    HomePanelServices::Instance().SetAds(&interstitials);
    if (!dynamic_cast<platform::NoAdSdk*>(&platform::AdSdk::Current()))
        AppServices::Instance().SetRewardedVideos(&c.Make<FacadeVideos>(ads.facade()));
    AdStackServices::Instance().InstallNeutral();
    // The callback holds `ads` by reference, so it must run while the object still exists. Delays
    // are cancelled before the neutral services return, so none of them fires later in the
    // teardown.
    c.OnDecompose([&ads] {
        ads.CancelPending();
        AdStackServices::Instance().InstallNeutral();
    });
}

}  // namespace tessavel
