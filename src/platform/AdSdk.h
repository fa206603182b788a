#pragma once
// The ad network's SDK as the ad stacks see it: start-up, the app's sound for ads, a banner view and
// the two full-screen formats. Callbacks arrive on the main thread once RaiseAdEventsOnMainThread is
// set (the house network always calls on the main thread). A phone build brings the network's own
// SDK behind this; the desktop's house network is in platform/desktop/ads.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct AdError {
    int code = 0;
    std::string message;
};

// What a paid impression was worth: the precision code, micro-units of the currency, the currency.
struct AdValue {
    enum Precision { Unknown = 0, Estimated = 1, PublisherProvided = 2, Precise = 3 };
    int precision = Unknown;
    std::int64_t valueMicros = 0;
    std::string currencyCode;
};

// Who served a loaded ad.
struct AdResponseInfo {
    std::string responseId;
    std::string adapterClassName;
    std::string sourceName;  // the ad source that served it
    std::string sourceId;
    std::string sourceInstance;  // the creative or unit within that source
};

struct AdReward {
    std::string type;
    double amount = 0;
};

// The SDK's start-up status: one line per adapter it started.
struct AdInitStatus {
    std::vector<std::string> adapters;
};

class IBannerView {
public:
    virtual ~IBannerView() = default;
    // Requests an ad for the view's unit; OnBannerAdLoaded or OnBannerAdLoadFailed answers.
    virtual void LoadAd() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // After Destroy the view answers nothing more.
    virtual void Destroy() = 0;
    // 0 until an ad is loaded and shown.
    virtual float GetHeightInPixels() const = 0;
    // None before a load succeeded.
    virtual std::optional<AdResponseInfo> GetResponseInfo() const = 0;

    std::function<void()> OnBannerAdLoaded;
    std::function<void(const AdError&)> OnBannerAdLoadFailed;
    std::function<void(const AdValue&)> OnAdPaid;
};

// A loaded full-screen ad; shown once.
class IFullScreenAd {
public:
    virtual ~IFullScreenAd() = default;
    virtual bool CanShowAd() const = 0;
    // Takes the ad off the screen if it is showing and answers nothing more.
    virtual void Destroy() = 0;
    virtual std::optional<AdResponseInfo> GetResponseInfo() const = 0;

    std::function<void(const AdValue&)> OnAdPaid;
    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;
    std::function<void(const AdError&)> OnAdFullScreenContentFailed;
};

class IInterstitialAd : public IFullScreenAd {
public:
    virtual void Show() = 0;
};

class IRewardedAd : public IFullScreenAd {
public:
    // `reward` runs once the player has earned it (before the ad closes).
    virtual void Show(std::function<void(const AdReward&)> reward) = 0;
};

class IAdSdk {
public:
    // Status on success, none when the SDK did not start.
    using InitDone = std::function<void(std::optional<AdInitStatus>)>;
    // Exactly one of the ad and the error is set.
    using InterstitialDone = std::function<void(std::shared_ptr<IInterstitialAd>, std::optional<AdError>)>;
    using RewardedDone = std::function<void(std::shared_ptr<IRewardedAd>, std::optional<AdError>)>;

    virtual ~IAdSdk() = default;
    virtual void SetRaiseAdEventsOnMainThread(bool onMainThread) = 0;
    virtual void Initialize(InitDone done) = 0;
    virtual void SetAppMuted(bool muted) = 0;
    virtual void SetAppVolume(float volume) = 0;
    // An anchored adaptive banner across the screen's full width at its bottom, hidden.
    virtual std::shared_ptr<IBannerView> CreateBanner(const std::string& unitId) = 0;
    virtual void LoadInterstitial(const std::string& unitId, InterstitialDone done) = 0;
    virtual void LoadRewarded(const std::string& unitId, RewardedDone done) = 0;
};

// No ad network: start-up answers no status, every load fails at once, a banner never loads.
class NoAdSdk final : public IAdSdk {
public:
    static constexpr const char* kMissing = "no ad network installed";

    void SetRaiseAdEventsOnMainThread(bool) override {}
    void Initialize(InitDone done) override {
        if (done) done(std::nullopt);
    }
    void SetAppMuted(bool) override {}
    void SetAppVolume(float) override {}
    std::shared_ptr<IBannerView> CreateBanner(const std::string& unitId) override;
    void LoadInterstitial(const std::string&, InterstitialDone done) override {
        if (done) done(nullptr, AdError{0, kMissing});
    }
    void LoadRewarded(const std::string&, RewardedDone done) override {
        if (done) done(nullptr, AdError{0, kMissing});
    }
};

class AdSdk {
public:
    // The installed SDK, or a NoAdSdk.
    static IAdSdk& Current();
    // Null restores NoAdSdk. The caller keeps `sdk` alive while installed.
    static void Install(IAdSdk* sdk);
};

}  // namespace platform
