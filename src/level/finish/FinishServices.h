#pragma once
// What the finish panels ask of later subsystems beyond the board core's event seams
// (LevelFlowServices: which timed event runs and is open), each of its owner: the repeating
// events' running theme and the merge event's item sprite, the dig event's wand sprite (neutral:
// no theme and no sprites), and the ads of the coin award (neutral: a test video that always pays
// out, no interstitial).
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

// The ads of the coin award: the rewarded video that doubles a level's coins and the
// interstitial that may follow the award.
class IAwardAds {
public:
    virtual ~IAwardAds() = default;
    // Whether a video can play now; when not, the ads show their own network or retry tip.
    virtual bool CheckRvAdReady() = 0;
    // Plays the video; `successEvent` is posted for a later frame only once it has paid out.
    virtual void ShowRvAd(std::string_view tag, std::string_view pointEvent,
                          std::string_view successEvent) = 0;
    // Whether the interstitial feature is unlocked for this player.
    virtual bool CheckIntAdUnlock() const = 0;
    virtual bool CanPlayIntAd(bool ignoreTime) const = 0;
    virtual void ShowIntAd(std::string_view data, std::string_view pointEvent) = 0;
};

// No ad stack: a test video that is always ready and pays out at once (its success event posted
// for the next frame); the interstitial stays locked and a request is only counted.
class TestVideoAwardAds final : public IAwardAds {
public:
    bool CheckRvAdReady() override { return true; }
    void ShowRvAd(std::string_view tag, std::string_view pointEvent, std::string_view successEvent) override;
    bool CheckIntAdUnlock() const override { return false; }
    bool CanPlayIntAd(bool) const override { return false; }
    void ShowIntAd(std::string_view, std::string_view) override { ++interstitials; }

    int videos = 0;
    int interstitials = 0;
    std::string lastTag, lastPointEvent;
};

class FinishServices : public Singleton<FinishServices> {
public:
    void SetLoopMergeLooks(ILoopMergeLooks* looks) { loopMergeLooks_.Install(looks); }
    void SetDigLooks(IDigLooks* looks) { digLooks_.Install(looks); }
    void SetAwardAds(IAwardAds* ads) { awardAds_.Install(ads); }
    void InstallNeutral() {
        loopMergeLooks_.InstallNeutral();
        digLooks_.InstallNeutral();
        awardAds_.InstallNeutral();
    }
    ILoopMergeLooks& loopMergeLooks() const { return loopMergeLooks_.get(); }
    IDigLooks& digLooks() const { return digLooks_.get(); }
    IAwardAds& awardAds() const { return awardAds_.get(); }
    TestVideoAwardAds& testVideo() const { return awardAds_.neutral(); }
    void ResetForTests() {
        loopMergeLooks_.Install(nullptr);
        digLooks_.Install(nullptr);
        awardAds_.Install(nullptr);
        awardAds_.neutral() = TestVideoAwardAds{};
    }

private:
    friend class Singleton<FinishServices>;
    FinishServices() = default;

    Seam<ILoopMergeLooks, NoLoopMergeLooks> loopMergeLooks_{"FinishServices.loopMergeLooks"};
    Seam<IDigLooks, NoDigLooks> digLooks_{"FinishServices.digLooks"};
    Seam<IAwardAds, TestVideoAwardAds> awardAds_{"FinishServices.awardAds"};
};

}  // namespace tessavel
