#pragma once
// What the story map asks of the ad service: whether a banner is on show and how tall it is. Until
// the ad service lands the neutral answer is "no banner on show", so the map lays out for the
// banner height the settings record saved.
#include "framework/Seam.h"
#include "framework/Singleton.h"

namespace tessavel {

class IMapAdBanner {
public:
    virtual ~IMapAdBanner() = default;
    // Whether the player's ads are shown (a banner may sit under the map).
    virtual bool AdsShown() const = 0;
    // The live banner's height in canvas units.
    virtual float BannerHeight() const = 0;
};

class NeutralMapAdBanner final : public IMapAdBanner {
public:
    bool AdsShown() const override { return false; }
    float BannerHeight() const override { return 0; }
};

class StoryMapServices : public Singleton<StoryMapServices> {
public:
    void SetAdBanner(IMapAdBanner* banner) { banner_.Install(banner); }
    void InstallNeutral() { banner_.InstallNeutral(); }
    IMapAdBanner& adBanner() const { return banner_.get(); }
    void ResetForTests() { banner_.Install(nullptr); }

private:
    friend class Singleton<StoryMapServices>;
    StoryMapServices() = default;
    Seam<IMapAdBanner, NeutralMapAdBanner> banner_{"StoryMapServices.adBanner"};
};

}  // namespace tessavel
