#pragma once
// The regional stack's adapter contract: one adapter wraps one ad unit of one network and reports
// what happens to its ad through the event record its waterfall shares with every adapter it
// makes. Adapters call the record straight from their network's callbacks, on the main thread.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "monetization/regional/AdsIdData.h"
#include "platform/RegionalAdNetworks.h"

namespace tessavel {

// The event record; an empty callback is skipped.
class BaseAdsEvent {
public:
    std::function<void(const std::string& unitId)> OnLoadEvent;
    std::function<void(const std::string& error)> OnFailedToLoadEvent;
    std::function<void()> OnOpeningEvent;
    // A full-screen ad closed (also when it could not be shown).
    std::function<void()> OnClosedEvent;
    std::function<void(const std::string& error)> OnFailedToShowEvent;
    std::function<void()> OnDidRecordImpressionEvent;
    // Reported only once the network says the rewarded video ran to its end.
    std::function<void(const std::string& text, double amount)> OnUserEarnedRewardEvent;
    std::function<void(const std::string& precision, std::int64_t value, const std::string& currency,
                       const std::string& unitId, const std::string& adapter)>
        OnPaidEvent;

    // Each raises its event when a callback is set.
    void Loaded(const std::string& unitId) const {
        if (auto f = OnLoadEvent) f(unitId);
    }
    void FailedToLoad(const std::string& error) const {
        if (auto f = OnFailedToLoadEvent) f(error);
    }
    void Opening() const {
        if (auto f = OnOpeningEvent) f();
    }
    void Closed() const {
        if (auto f = OnClosedEvent) f();
    }
    void EarnedReward(const std::string& text, double amount) const {
        if (auto f = OnUserEarnedRewardEvent) f(text, amount);
    }
};

class IBaseAds {
public:
    virtual ~IBaseAds() = default;
    virtual void Init(const AdsId& id, std::shared_ptr<BaseAdsEvent> adsEvents) = 0;
    virtual void Load() = 0;
    // An ad is loaded and not yet shown.
    virtual bool IsLoad() = 0;
    virtual bool IsLoading() = 0;
    virtual void Show() = 0;
    virtual bool IsShowing() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
    // Banners: pixels of the screen; 0 for the others.
    virtual int Height() = 0;
    virtual std::string GetMediationAdapterClassName() = 0;
};

// Does nothing; every adapter overrides what its network needs. Held by shared pointers, so a
// callback can keep its adapter alive while the waterfall drops it.
class BaseAds : public IBaseAds, public std::enable_shared_from_this<BaseAds> {
public:
    void Init(const AdsId&, std::shared_ptr<BaseAdsEvent>) override {}
    void Load() override {}
    bool IsLoad() override { return false; }
    bool IsLoading() override { return false; }
    void Show() override {}
    bool IsShowing() override { return false; }
    void Hide() override {}
    void Destroy() override {}
    int Height() override { return height_; }
    std::string GetMediationAdapterClassName() override { return {}; }

protected:
    template <class T>
    std::weak_ptr<T> WeakSelf() {
        return std::static_pointer_cast<T>(shared_from_this());
    }

    std::string id_;
    std::shared_ptr<BaseAdsEvent> events_;
    AdsType adsType_ = AdsType::Interstitial;
    bool isInit_ = false;
    bool isLoad_ = false;
    bool isLoading_ = false;
    bool isShowing_ = false;

private:
    int height_ = 0;
};

struct RegionalDebugSwitches {
    bool yandex = false;
    bool bigo = false;
    bool myTarget = false;
};

// What the adapters and lists read of the device and the game; the defaults read the running game
// (the settings record's developer switches, the screen, the consent platform, the system clock).
class RegionalAdEnv {
public:
    static RegionalAdEnv& Get();

    std::function<bool()> logOpen;
    std::function<RegionalDebugSwitches()> switches;
    // The screen's dpi, 0 when unknown; its size and the safe area's width, in pixels.
    std::function<float()> dpi;
    std::function<int()> screenWidth;
    std::function<int()> screenHeight;
    std::function<float()> safeAreaWidth;
    // What the consent platform recorded for the player.
    std::function<platform::BigoConsent()> consent;
    std::function<std::chrono::system_clock::time_point()> now;

    bool LogOpen() const { return logOpen && logOpen(); }
    RegionalDebugSwitches Switches() const { return switches ? switches() : RegionalDebugSwitches{}; }
    // The defaults again.
    void Reset();

private:
    RegionalAdEnv() { Reset(); }
};

// Logs only while logging is open; errors always.
void RegionalLog(const std::string& message);
void RegionalLogError(const std::string& message);

// 50 dp in pixels: 50 x dpi / 160, or 50 without a dpi.
int BannerHeightPixels(float dpi);

}  // namespace tessavel
