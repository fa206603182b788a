#pragma once
// What the finish panels ask of later subsystems beyond the board core's event seam
// (LevelFlowServices: which timed event runs and is open): the running event's theme and the
// sprites of its items (neutral: no theme and no sprites), and the ads of the coin award
// (neutral: a test video that always pays out, no interstitial).
#include <string>
#include <string_view>

#include "framework/Seam.h"
#include "framework/Singleton.h"

namespace tessavel {

class IEventItemLooks {
public:
    virtual ~IEventItemLooks() = default;
    // The running loop event's theme id (10001 Winter, 10002 Spring, 10003 Summer, …); 0 for none.
    virtual int LoopEventThemeId() const = 0;
    // Sprite keys of the dig event's magic wand and the merge event's item; empty for none.
    virtual std::string WaBaoMagicSpriteKey() const = 0;
    virtual std::string MergeItemSpriteKey() const = 0;
};

class NoEventItemLooks final : public IEventItemLooks {
public:
    int LoopEventThemeId() const override { return 0; }
    std::string WaBaoMagicSpriteKey() const override { return {}; }
    std::string MergeItemSpriteKey() const override { return {}; }
};

// The ads of the coin award: the rewarded video that doubles a level's coins and the
// interstitial that may follow the award.
class IAwardAds {
public:
    virtual ~IAwardAds() = default;
    // Whether a video can play now; when not, the ads show their own network or retry tip.
    virtual bool CheckRvAdReady() = 0;
    // Plays the video; `successEvent` is posted for a later frame only once it has paid out.
    virtual void ShowRvAd(std::string_view tag, std::string_view pointEvent, std::string_view successEvent) = 0;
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
    void SetEventItemLooks(IEventItemLooks* looks) { looks_.Install(looks); }
    void SetAwardAds(IAwardAds* ads) { awardAds_.Install(ads); }
    void InstallNeutral() {
        looks_.InstallNeutral();
        awardAds_.InstallNeutral();
    }
    IEventItemLooks& eventItemLooks() const { return looks_.get(); }
    IAwardAds& awardAds() const { return awardAds_.get(); }
    TestVideoAwardAds& testVideo() const { return awardAds_.neutral(); }
    void ResetForTests() {
        looks_.Install(nullptr);
        awardAds_.Install(nullptr);
        awardAds_.neutral() = TestVideoAwardAds{};
    }

private:
    friend class Singleton<FinishServices>;
    FinishServices() = default;

    Seam<IEventItemLooks, NoEventItemLooks> looks_{"FinishServices.eventItemLooks"};
    Seam<IAwardAds, TestVideoAwardAds> awardAds_{"FinishServices.awardAds"};
};

}  // namespace tessavel
