#pragma once
// What the home panel asks of subsystems built on top of it or still to come: the feature pop-ups
// (every dispatched type the panel does not run itself), the decoration scene screen hosted in the
// panel, the daily puzzle, collections, timed events and ads, and the counts of the event items
// that fly home. Each is a seam with a neutral answer; the composition installs the real ones.
#include <functional>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

#include "framework/Seam.h"
#include "framework/Singleton.h"
#include "home/HomeFeaturePops.h"

namespace tessavel {

// The decoration scene screen the home panel hosts: what the panel asks of it.
class IHomeSceneScreen {
public:
    virtual ~IHomeSceneScreen() = default;
    // Leaves the chapter scene (after a chapter's reward hand-over).
    virtual void OnExit() = 0;
    // The chapter's closing dialogue.
    virtual void ShowEndTalk() = 0;
};

// What the home panel asks of each later subsystem, one interface per owner; none of them has
// anything to do while its subsystem is still to come.

// The repeating events' scheduler: the running event's state is checked when the home is made.
class IHomeLoopMerge {
public:
    virtual ~IHomeLoopMerge() = default;
    virtual void CheckShowCurentActivity() = 0;
};
class NoHomeLoopMerge final : public IHomeLoopMerge {
public:
    void CheckShowCurentActivity() override {}
};

// The daily puzzle: today's picture, fetched ahead.
class IHomeDaily {
public:
    virtual ~IHomeDaily() = default;
    virtual void CheckDownloadTodayImage() = 0;
};
class NoHomeDaily final : public IHomeDaily {
public:
    void CheckDownloadTodayImage() override {}
};

// The collections: their cover pictures, fetched ahead (high tier only).
class IHomeCollections {
public:
    virtual ~IHomeCollections() = default;
    virtual void CheckDownloadCollectionFace() = 0;
};
class NoHomeCollections final : public IHomeCollections {
public:
    void CheckDownloadCollectionFace() override {}
};

// The ads: an interstitial a level asked for, shown once the home has cleaned up. The neutral
// answer counts what was asked.
class IHomeAds {
public:
    virtual ~IHomeAds() = default;
    virtual void ShowIntAd(std::string_view data, std::string_view eventName) = 0;
};
class NoHomeAds final : public IHomeAds {
public:
    void ShowIntAd(std::string_view, std::string_view) override { ++interstitials; }
    int interstitials = 0;
};

// The leaderboard: after the combo points have flown it may start a run, and re-sorts.
class IHomeLeaderboard {
public:
    virtual ~IHomeLeaderboard() = default;
    virtual void ForceSortWithSelfNewData() = 0;
};
class NoHomeLeaderboard final : public IHomeLeaderboard {
public:
    void ForceSortWithSelfNewData() override {}
};

// An event item that flies home after a level, asked of its owner: whether its event is open, its
// true count and the count already shown; the shown count catches up once it has flown.
class IHomeGain {
public:
    virtual ~IHomeGain() = default;
    virtual bool IsOpen() = 0;
    virtual int Count() = 0;
    virtual int ShownCount() = 0;
    virtual void MarkShown() = 0;
};

// The merge event's boxes, and the progress awards waiting that fly instead when no box is to show.
class IHomeMergeGains : public IHomeGain {
public:
    virtual int ProgressAwardsWaiting() = 0;
    // None left waiting.
    virtual void MarkProgressAwardsShown() = 0;
};

// The merge event's fly request: boxes, or (InSaveData) the progress awards waiting.
struct NewMergeGetBoxStruct {
    std::function<void()> Callback;
    engine::Ref<engine::RectTransform> Target;
    int Count = 0;
    engine::Vector2 StartOffset{0, 0};
    bool InSaveData = false;
};

// No leaderboard or timed event yet: nothing to show. The combo points' event (the leaderboard)
// is always open.
class NoHomeGain final : public IHomeGain {
public:
    bool IsOpen() override { return false; }
    int Count() override { return 0; }
    int ShownCount() override { return 0; }
    void MarkShown() override {}
};
class NoComboGain final : public IHomeGain {
public:
    bool IsOpen() override { return true; }
    int Count() override { return 0; }
    int ShownCount() override { return 0; }
    void MarkShown() override {}
};
class NoMergeGains final : public IHomeMergeGains {
public:
    bool IsOpen() override { return false; }
    int Count() override { return 0; }
    int ShownCount() override { return 0; }
    void MarkShown() override {}
    int ProgressAwardsWaiting() override { return 0; }
    void MarkProgressAwardsShown() override {}
};

class HomePanelServices : public Singleton<HomePanelServices> {
public:
    // Not owned; null goes back to the neutral answer.
    void SetFeaturePops(IHomeFeaturePops* pops) { featurePops_.Install(pops); }
    void SetLoopMerge(IHomeLoopMerge* loopMerge) { loopMerge_.Install(loopMerge); }
    void SetDaily(IHomeDaily* daily) { daily_.Install(daily); }
    void SetCollections(IHomeCollections* collections) { collections_.Install(collections); }
    void SetAds(IHomeAds* ads) { ads_.Install(ads); }
    void SetLeaderboard(IHomeLeaderboard* leaderboard) { leaderboard_.Install(leaderboard); }
    void SetLeaderboardGains(IHomeGain* gain) { leaderboardGains_.Install(gain); }
    void SetLoopMergeGains(IHomeMergeGains* gains) { loopMergeGains_.Install(gains); }
    void SetBoardGameGains(IHomeGain* gain) { boardGameGains_.Install(gain); }
    void SetDigGains(IHomeGain* gain) { digGains_.Install(gain); }
    // The feature pop-ups have no neutral answer: the composition installs them.
    void InstallNeutral() {
        loopMerge_.InstallNeutral();
        daily_.InstallNeutral();
        collections_.InstallNeutral();
        ads_.InstallNeutral();
        leaderboard_.InstallNeutral();
        leaderboardGains_.InstallNeutral();
        loopMergeGains_.InstallNeutral();
        boardGameGains_.InstallNeutral();
        digGains_.InstallNeutral();
    }
    IHomeFeaturePops& featurePops() const { return featurePops_.get(); }
    // The features' pop-up actions by type.
    HomePopActionList& popActions() { return popActions_; }
    IHomeLoopMerge& loopMerge() const { return loopMerge_.get(); }
    IHomeDaily& daily() const { return daily_.get(); }
    IHomeCollections& collections() const { return collections_.get(); }
    IHomeAds& ads() const { return ads_.get(); }
    IHomeLeaderboard& leaderboard() const { return leaderboard_.get(); }
    // The event items that fly home, each asked of its owner: the combo points (the leaderboard),
    // the merge event's boxes, the board-game event's dice and the dig event's wands.
    IHomeGain& leaderboardGains() const { return leaderboardGains_.get(); }
    IHomeMergeGains& loopMergeGains() const { return loopMergeGains_.get(); }
    IHomeGain& boardGameGains() const { return boardGameGains_.get(); }
    IHomeGain& digGains() const { return digGains_.get(); }
    NoHomeAds& neutralAds() const { return ads_.neutral(); }

    void ResetForTests() {
        featurePops_.Install(nullptr);
        popActions_.Clear();
        loopMerge_.Install(nullptr);
        daily_.Install(nullptr);
        collections_.Install(nullptr);
        ads_.Install(nullptr);
        leaderboard_.Install(nullptr);
        leaderboardGains_.Install(nullptr);
        loopMergeGains_.Install(nullptr);
        boardGameGains_.Install(nullptr);
        digGains_.Install(nullptr);
        ads_.neutral() = {};
    }

private:
    friend class Singleton<HomePanelServices>;
    HomePanelServices() = default;
    Seam<IHomeFeaturePops> featurePops_{"HomePanelServices.featurePops"};
    HomePopActionList popActions_;
    Seam<IHomeLoopMerge, NoHomeLoopMerge> loopMerge_{"HomePanelServices.loopMerge"};
    Seam<IHomeDaily, NoHomeDaily> daily_{"HomePanelServices.daily"};
    Seam<IHomeCollections, NoHomeCollections> collections_{"HomePanelServices.collections"};
    Seam<IHomeAds, NoHomeAds> ads_{"HomePanelServices.ads"};
    Seam<IHomeLeaderboard, NoHomeLeaderboard> leaderboard_{"HomePanelServices.leaderboard"};
    Seam<IHomeGain, NoComboGain> leaderboardGains_{"HomePanelServices.gains.leaderboard"};
    Seam<IHomeMergeGains, NoMergeGains> loopMergeGains_{"HomePanelServices.gains.loopMerge"};
    Seam<IHomeGain, NoHomeGain> boardGameGains_{"HomePanelServices.gains.boardGame"};
    Seam<IHomeGain, NoHomeGain> digGains_{"HomePanelServices.gains.dig"};
};

}  // namespace tessavel
