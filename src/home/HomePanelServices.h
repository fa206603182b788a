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

// The home panel's calls into the daily puzzle, collections, timed events, daily tasks and ads.
class IHomeFeatureHooks {
public:
    virtual ~IHomeFeatureHooks() = default;
    // The timed event's scheduler: the running event's state is checked when the home is made.
    virtual void CheckShowCurentActivity() = 0;
    // The daily puzzle's picture of today, fetched ahead.
    virtual void CheckDownloadTodayImage() = 0;
    // The collections' cover pictures, fetched ahead (high tier only).
    virtual void CheckDownloadCollectionFace() = 0;
    // The daily task that counts collected pieces.
    virtual void CheckGetPieceCountTask(int count) = 0;
    // An interstitial a level asked for, shown once the home has cleaned up.
    virtual void ShowIntAd(std::string_view data, std::string_view eventName) = 0;
    // After the combo points have flown: the leaderboard may start a run and re-sorts.
    virtual void ForceSortWithSelfNewData() = 0;
};

class NoFeatureHooks final : public IHomeFeatureHooks {
public:
    void CheckShowCurentActivity() override {}
    void CheckDownloadTodayImage() override {}
    void CheckDownloadCollectionFace() override {}
    void CheckGetPieceCountTask(int count) override { pieceTaskCount += count; }
    void ShowIntAd(std::string_view, std::string_view) override { ++interstitials; }
    void ForceSortWithSelfNewData() override {}
    int pieceTaskCount = 0;
    int interstitials = 0;
};

// The gains of the combined receive routine, each a true count and a count already shown.
enum class HomeGain { Combo, MagicWand, MergeBox, MergeProgressAward, Dice };

class IHomeGains {
public:
    virtual ~IHomeGains() = default;
    // Whether the gain's event is open (the combo points always are).
    virtual bool IsOpen(HomeGain gain) = 0;
    // For MergeProgressAward: the awards waiting; shown is then 0.
    virtual int Count(HomeGain gain) = 0;
    virtual int ShownCount(HomeGain gain) = 0;
    // The shown count catches up with the true count (progress awards: none left waiting).
    virtual void MarkShown(HomeGain gain) = 0;
};

// The merge event's fly request: boxes, or (InSaveData) the progress awards waiting.
struct NewMergeGetBoxStruct {
    std::function<void()> Callback;
    engine::Ref<engine::RectTransform> Target;
    int Count = 0;
    engine::Vector2 StartOffset{0, 0};
    bool InSaveData = false;
};

// No leaderboard or timed event yet: nothing to show.
class NoHomeGains final : public IHomeGains {
public:
    bool IsOpen(HomeGain gain) override { return gain == HomeGain::Combo; }
    int Count(HomeGain) override { return 0; }
    int ShownCount(HomeGain) override { return 0; }
    void MarkShown(HomeGain) override {}
};

class HomePanelServices : public Singleton<HomePanelServices> {
public:
    // Not owned; null goes back to the neutral answer.
    void SetFeaturePops(IHomeFeaturePops* pops) { featurePops_.Install(pops); }
    void SetFeatureHooks(IHomeFeatureHooks* hooks) { hooks_.Install(hooks); }
    void SetGains(IHomeGains* gains) { gains_.Install(gains); }
    // The feature pop-ups have no neutral answer: the composition installs them.
    void InstallNeutral() {
        hooks_.InstallNeutral();
        gains_.InstallNeutral();
    }
    IHomeFeaturePops& featurePops() const { return featurePops_.get(); }
    IHomeFeatureHooks& hooks() const { return hooks_.get(); }
    IHomeGains& gains() const { return gains_.get(); }
    NoFeatureHooks& neutralHooks() const { return hooks_.neutral(); }

    void ResetForTests() {
        featurePops_.Install(nullptr);
        hooks_.Install(nullptr);
        gains_.Install(nullptr);
        hooks_.neutral() = {};
    }

private:
    friend class Singleton<HomePanelServices>;
    HomePanelServices() = default;
    Seam<IHomeFeaturePops> featurePops_{"HomePanelServices.featurePops"};
    Seam<IHomeFeatureHooks, NoFeatureHooks> hooks_{"HomePanelServices.featureHooks"};
    Seam<IHomeGains, NoHomeGains> gains_{"HomePanelServices.gains"};
};

}  // namespace tessavel
