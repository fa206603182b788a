#pragma once
// The regional ad stack behind the ad facade: the game-facing operations over the event relay,
// the interstitial cap, the result events the game waits for, the analytics events and the
// start-up schedule. It shows no consent form, no native ads and reports no revenue.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "gamedata/seams/AppServices.h"
#include "monetization/ads/AdManager.h"
#include "monetization/regional/AdsEvents.h"

namespace tessavel {

class FragmentData;
class KeepGameData;

// What the stack reads of the game and does through it.
struct RussiaAdPorts {
    // The player record is missing or shows ads (the start-up's choice of schedule).
    std::function<bool()> recordShowsAds;
    // The player record exists and shows ads (GameTools.CanShowAd).
    std::function<bool()> canShowAd;
    std::function<bool(FunctionType)> unlocked;
    // The memory gate of a format (MinMemoryType).
    std::function<bool(int)> canDoAdLogic;
    KeepGameData* keep = nullptr;
    std::function<FragmentData&()> fragments;
    std::function<void()> saveFragments;
    // Analytics: a name with its parameters (none: an empty map).
    std::function<void(std::string_view, const EventParameters&)> sendEvent;
    // Posts an object event for the next frame.
    std::function<void(std::string_view, std::any)> postEvent;
    std::function<void(float, std::function<void()>)> delay;
    // Milliseconds since 1970 on the local clock.
    std::function<std::int64_t()> nowMs;
    std::function<bool()> haveNetwork;
    std::function<void()> showRetryTip;
    std::function<void(engine::Behaviour*)> startPurchase;
    // The relay's host parts.
    std::function<float()> tierDelay;
    std::function<float()> uiScale;
    std::function<void(float)> bannerHeightChanged;
    // Attaches the relay's behaviour to the root's object; none without a root.
    std::function<void(engine::Behaviour*, std::weak_ptr<AdsEvents>)> attachRelay;
};

class RussiaAdManager final : public IAdStack, private IAdsEventsHost {
public:
    static constexpr std::int64_t IntAdPlayInterval = 180000;
    static constexpr const char* IntAdLoadSuccess = "IntADLoadSuccess";
    static constexpr float kStartDelay = 1.0f;
    static constexpr float kBannerStart = 8.0f;
    static constexpr float kIntStart = 2.0f;
    static constexpr float kRvStart = 0.1f;
    static constexpr float kAdFreePurchaseStart = 4.0f;
    static constexpr float kPurchaseStart = 10.0f;
    static constexpr float kRvResultDelay = 0.1f;

    explicit RussiaAdManager(RussiaAdPorts ports);
    ~RussiaAdManager() override;

    void Init(engine::Behaviour* root) override;
    void SetBannerShow(bool show) override;
    float BannerHeight() const override { return _adEvents ? _adEvents->BannerHeight() : 0; }
    bool CanPlayIntAd(bool ignoreTime) override;
    bool CheckIntAdReady() override { return _adEvents && _adEvents->CheckIntAdReady(); }
    void ShowIntAd(const std::any& data, std::string_view pointEventName) override;
    void ShowIntAd(std::string_view tag, std::string_view pointEventName, std::string_view successNotifyName,
                   const std::any& successData) override;
    bool CheckRvAdReady() override { return _adEvents && _adEvents->CheckRvAdReady(); }
    void ShowRvAd(const std::any& data, std::string_view tag, std::string_view pointEventName,
                  std::string_view successNotifyName) override;
    void DestroyBannerAndInt() override;
    void Destroy() override;
    void LoadBanner() override;
    void LoadInt() override;
    void LoadRv() override;
    bool IntIsLoading() override { return _adEvents && _adEvents->IntAdIsLoading(); }
    bool RvIsLoading() override { return _adEvents && _adEvents->RvIsLoading(); }

    // The relay asks this before every banner load.
    bool CanLoadBanner() override;
    AdsEvents* relay() const { return _adEvents.get(); }
    std::int64_t lastIntTime() const { return _intPlayerTime; }

private:
    // The relay's host.
    bool CanLoadAd() override;
    float TierDelay() override { return ports_.tierDelay ? ports_.tierDelay() : 2.0f; }
    float UiScale() override { return ports_.uiScale ? ports_.uiScale() : 1.0f; }
    void BannerHeightChanged(float height) override {
        if (ports_.bannerHeightChanged) ports_.bannerHeightChanged(height);
    }
    bool AdsShown() override { return ports_.recordShowsAds && ports_.recordShowsAds(); }
    void Delay(float seconds, std::function<void()> action) override;

    enum class Format { Banner, Int, Rv };
    void StartFormat(Format format);
    void Send(std::string_view name, const EventParameters& parameters = {});
    void PostIntResult(const std::any& payload);
    void IntClosed();
    void RvResult(bool success);

    RussiaAdPorts ports_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    engine::Behaviour* _bindGameObject = nullptr;
    std::shared_ptr<AdsEvents> _adEvents;
    bool _bannerIsShow = false;
    std::any _intAdData;
    std::string _intPointEventName;
    std::int64_t _intPlayerTime = 0;
    std::string _customSuccessNotify;
    std::any _customSuccessData;
    std::any _rvAdData;
    std::string _rvAdLoadSuccess;
};

}  // namespace tessavel
