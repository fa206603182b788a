#pragma once
// The regional stack's event relay: it owns the three waterfalls (each made on its format's first
// load), holds loads back while a level is being entered, retries failed loads through its own
// delay queue, reloads a format after each show, shows a banner as soon as it has loaded and
// publishes the banner's height, and hands the end of each show back to the stack. The behaviour
// `AdsEventsBehaviour` drives it from the persistent root: start, frames and focus.
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "monetization/regional/AdsWaterfall.h"

namespace tessavel {

// What the relay asks of the stack and the game.
class IAdsEventsHost {
public:
    virtual ~IAdsEventsHost() = default;
    // The banner is wanted and ads are shown.
    virtual bool CanLoadBanner() = 0;
    // False while a level is being entered (the loading screens clear it).
    virtual bool CanLoadAd() = 0;
    // The reload delay of the device tier: 2 s on a high tier, 10 s on a low one.
    virtual float TierDelay() = 0;
    // The canvas root's vertical scale: canvas units per screen pixel.
    virtual float UiScale() = 0;
    // A new banner height in canvas units: stored, announced and saved.
    virtual void BannerHeightChanged(float height) = 0;
    // The player record shows ads.
    virtual bool AdsShown() = 0;
    virtual void Delay(float seconds, std::function<void()> action) = 0;
};

struct DelayAdQueue {
    std::function<void()> Action;
    float DelayTime = 0;
};

class AdsEvents {
public:
    static constexpr float kPausedRetry = 2.0f;
    static constexpr float kBannerRetry = 10.0f;
    static constexpr float kFocusReload = 0.6f;
    static constexpr int kQueueFrames = 5;

    explicit AdsEvents(IAdsEventsHost& host);
    ~AdsEvents();
    AdsEvents(const AdsEvents&) = delete;
    AdsEvents& operator=(const AdsEvents&) = delete;

    void LoadBanner();
    void LoadInterstitial();
    void LoadReward();
    void ShowBanner();
    void HideBanner();
    void DestroyBanner();
    float BannerHeight() const { return _bannerHeight; }

    // Shows a loaded interstitial; `action` is the closing callback in any case.
    void ShowInterstitial(std::function<void()> action);
    bool CheckIntAdReady() const { return interstitialAds && interstitialAds->IsLoad(); }
    bool IntAdIsLoading() const { return interstitialAds && interstitialAds->IsLoading(); }
    void DestroyInterstitial();
    bool IsInterstitialLoaded() const { return CheckIntAdReady(); }

    // `action` answers true once the video closed after its network reported it watched through,
    // false otherwise.
    void ShowVideo(std::function<void(bool)> action);
    bool CheckRvAdReady() const { return rewardAds && rewardAds->IsLoad(); }
    bool RvIsLoading() const { return rewardAds && rewardAds->IsLoading(); }
    void DestoryRV();
    bool IsRewardedVideoLoaded() const { return CheckRvAdReady(); }

    void AddQueue(std::function<void()> action, float delayTime);

    // The engine's callbacks: the first update, every frame, the focus.
    void OnStart();
    void Step(int frameCount, float deltaTime);
    void OnFocus(bool focused);

    BannerAds* banner() const { return bannerAds.get(); }
    InterstitialAds* interstitial() const { return interstitialAds.get(); }
    RewardAds* reward() const { return rewardAds.get(); }
    std::size_t queued() const { return delayAdQueue.size(); }

private:
    void Later(float seconds, void (AdsEvents::*method)());
    bool Paused(const char* log, void (AdsEvents::*retry)());

    IAdsEventsHost& host_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::unique_ptr<BannerAds> bannerAds;
    std::unique_ptr<InterstitialAds> interstitialAds;
    std::unique_ptr<RewardAds> rewardAds;
    float _bannerHeight = 0;
    std::function<void()> actionInterstitial;
    std::function<void(bool)> actionRV;
    // The rewarded video being shown has reported its reward.
    bool rvEarned_ = false;
    std::deque<DelayAdQueue> delayAdQueue;
    float delayAddAdsTime = 0;
};

// The relay on the persistent root: network B's start-up at its first update, the delay queue
// every frame, the banner reload when the window regains the focus.
class AdsEventsBehaviour : public engine::Behaviour {
public:
    void SetRelay(std::weak_ptr<AdsEvents> relay) { relay_ = std::move(relay); }

protected:
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;

private:
    std::weak_ptr<AdsEvents> relay_;
};

}  // namespace tessavel
