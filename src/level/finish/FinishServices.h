#pragma once
// What the finish panels ask of later subsystems beyond the board core's event seams
// (LevelFlowServices: which timed event runs and is open), each of its owner: the repeating
// events' running theme and the merge event's item sprite, the dig event's wand sprite (neutral:
// no theme and no sprites), and the interstitial after the coin award (neutral: none).
#include <string>
#include <string_view>

#include "framework/Seam.h"
#include "framework/Singleton.h"

namespace tessavel {

// The repeating events' scheduler with the merge event.
class ILoopMergeLooks {
public:
    virtual ~ILoopMergeLooks() = default;
    // The running loop event's theme id (10001 Winter, 10002 Spring, 10003 Summer, …); 0 for none.
    virtual int LoopEventThemeId() const = 0;
    // The sprite key of the merge event's item; empty for none.
    virtual std::string MergeItemSpriteKey() const = 0;
};

class NoLoopMergeLooks final : public ILoopMergeLooks {
public:
    int LoopEventThemeId() const override { return 0; }
    std::string MergeItemSpriteKey() const override { return {}; }
};

// The dig event.
class IDigLooks {
public:
    virtual ~IDigLooks() = default;
    // The sprite key of its magic wand; empty for none.
    virtual std::string WaBaoMagicSpriteKey() const = 0;
};

class NoDigLooks final : public IDigLooks {
public:
    std::string WaBaoMagicSpriteKey() const override { return {}; }
};

// The interstitial that may follow the coin award (the award's video is the app's rewarded
// videos, AppServices.rewardedVideos).
class IInterstitialAds {
public:
    virtual ~IInterstitialAds() = default;
    // Whether the interstitial feature is unlocked for this player.
    virtual bool CheckIntAdUnlock() const = 0;
    virtual bool CanPlayIntAd(bool ignoreTime) const = 0;
    virtual void ShowIntAd(std::string_view data, std::string_view pointEvent) = 0;
};

// No ad stack: the interstitial stays locked and a request is only counted.
class NoInterstitial final : public IInterstitialAds {
public:
    bool CheckIntAdUnlock() const override { return false; }
    bool CanPlayIntAd(bool) const override { return false; }
    void ShowIntAd(std::string_view, std::string_view) override { ++interstitials; }

    int interstitials = 0;
};

class FinishServices : public Singleton<FinishServices> {
public:
    void SetLoopMergeLooks(ILoopMergeLooks* looks) { loopMergeLooks_.Install(looks); }
    void SetDigLooks(IDigLooks* looks) { digLooks_.Install(looks); }
    void SetInterstitial(IInterstitialAds* ads) { interstitial_.Install(ads); }
    void InstallNeutral() {
        loopMergeLooks_.InstallNeutral();
        digLooks_.InstallNeutral();
        interstitial_.InstallNeutral();
    }
    ILoopMergeLooks& loopMergeLooks() const { return loopMergeLooks_.get(); }
    IDigLooks& digLooks() const { return digLooks_.get(); }
    IInterstitialAds& interstitial() const { return interstitial_.get(); }
    NoInterstitial& neutralInterstitial() const { return interstitial_.neutral(); }
    void ResetForTests() {
        loopMergeLooks_.Install(nullptr);
        digLooks_.Install(nullptr);
        interstitial_.Install(nullptr);
        interstitial_.neutral() = NoInterstitial{};
    }

private:
    friend class Singleton<FinishServices>;
    FinishServices() = default;

    Seam<ILoopMergeLooks, NoLoopMergeLooks> loopMergeLooks_{"FinishServices.loopMergeLooks"};
    Seam<IDigLooks, NoDigLooks> digLooks_{"FinishServices.digLooks"};
    Seam<IInterstitialAds, NoInterstitial> interstitial_{"FinishServices.interstitial"};
};

}  // namespace tessavel
