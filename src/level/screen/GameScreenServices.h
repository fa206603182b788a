#pragma once
// What the in-level screen asks of services that have not landed: the entry interstitial (the ad
// service's full-screen ad at a place, and whether it may show now) and the once-per-player flags
// of the level kinds' first-time guides (kept by the main level path's manager when it lands). The
// composition installs the neutral answers. Main thread only.
#include <array>
#include <string>
#include <string_view>

#include "framework/Seam.h"
#include "framework/Singleton.h"

namespace tessavel {

class IEntryInterstitial {
public:
    virtual ~IEntryInterstitial() = default;
    // The interstitial is unlocked for the player (the frequency cap is not applied).
    virtual bool CanPlayIntAd() const = 0;
    // Shows it; once it has opened, "IntADLoadSuccess" is posted with `request`.
    virtual void ShowIntAd(std::string_view request, std::string_view place) = 0;
};

// No ad service: the interstitial is never allowed; a request is only counted.
class NoEntryInterstitial final : public IEntryInterstitial {
public:
    bool CanPlayIntAd() const override { return false; }
    void ShowIntAd(std::string_view request, std::string_view place) override {
        ++requests;
        lastRequest = request;
        lastPlace = place;
    }
    int requests = 0;
    std::string lastRequest, lastPlace;
};

// The first-time guides of the level kinds, and the zoom guide of hard endgame levels.
enum class LevelKindGuide { Canju, CanjuScale, Tukuai, Blank, Ring, Block, Count };

class ILevelKindGuides {
public:
    virtual ~ILevelKindGuides() = default;
    virtual bool HaveShown(LevelKindGuide guide) const = 0;
    virtual void SetShown(LevelKindGuide guide) = 0;
};

// No main level path yet: the flags live as long as the game runs, none set at start, so each
// kind's guide shows once per run.
class RunKindGuides final : public ILevelKindGuides {
public:
    bool HaveShown(LevelKindGuide guide) const override { return shown_[std::size_t(guide)]; }
    void SetShown(LevelKindGuide guide) override { shown_[std::size_t(guide)] = true; }

private:
    std::array<bool, std::size_t(LevelKindGuide::Count)> shown_{};
};

class GameScreenServices : public Singleton<GameScreenServices> {
public:
    void SetInterstitial(IEntryInterstitial* ads) { interstitial_.Install(ads); }
    void SetKindGuides(ILevelKindGuides* guides) { kindGuides_.Install(guides); }
    void InstallNeutral() {
        interstitial_.InstallNeutral();
        kindGuides_.InstallNeutral();
    }
    // The entry interstitial alone, until the ads land.
    void InstallNeutralInterstitial() { interstitial_.InstallNeutral(); }
    IEntryInterstitial& interstitial() const { return interstitial_.get(); }
    ILevelKindGuides& kindGuides() const { return kindGuides_.get(); }

    void ResetForTests() {
        interstitial_.Install(nullptr);
        kindGuides_.Install(nullptr);
    }

private:
    friend class Singleton<GameScreenServices>;
    GameScreenServices() = default;

    Seam<IEntryInterstitial, NoEntryInterstitial> interstitial_{"GameScreenServices.interstitial"};
    Seam<ILevelKindGuides, RunKindGuides> kindGuides_{"GameScreenServices.kindGuides"};
};

}  // namespace tessavel
