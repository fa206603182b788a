#pragma once
// The game's ads as one composed run holds them: the facade (AdManager) over the default stack,
// which talks to the installed ad SDK, consent platform and mediation partners (the house network
// and its consent form on a desktop), and over the regional stack of the three regional networks.
// RegisterAds makes it and installs the small adapters the lower screens ask through: the app's ad
// seam, the story map's banner height, every interstitial place, and the one video seam while an
// ad network runs.
#include <functional>
#include <memory>

#include "framework/Seam.h"
#include "framework/Singleton.h"

namespace engine {
class Behaviour;
}

namespace tessavel {

class AdManager;
class Composition;
class DefaultAdStack;

// Starts the purchase service; the ad stack calls it on its own schedule.
class IPurchaseStart {
public:
    virtual ~IPurchaseStart() = default;
    virtual void Init(engine::Behaviour* root) = 0;
};

// No purchase flow yet: nothing starts.
class NoPurchaseStart final : public IPurchaseStart {
public:
    void Init(engine::Behaviour*) override {}
};

class AdStackServices : public Singleton<AdStackServices> {
public:
    void SetPurchaseStart(IPurchaseStart* start) { purchaseStart_.Install(start); }
    void InstallNeutral() { purchaseStart_.InstallNeutral(); }
    IPurchaseStart& purchaseStart() const { return purchaseStart_.get(); }

private:
    friend class Singleton<AdStackServices>;
    AdStackServices() = default;
    Seam<IPurchaseStart, NoPurchaseStart> purchaseStart_{"AdStackServices.purchaseStart"};
};

class GameAds {
public:
    // The banner's ad unit, a setting of the build.
    static const char* BannerUnitId();

    GameAds();
    ~GameAds();
    GameAds(const GameAds&) = delete;
    GameAds& operator=(const GameAds&) = delete;

    // The composed run's ads; null while the game is not composed.
    static GameAds* Current();

    AdManager& facade();
    DefaultAdStack& defaultStack();
    // Whether the device is on the low-end list (the app's start-up knows it); none: not.
    void SetLowEndDevice(std::function<bool()> lowEnd);
    // Drops the stack's delays still queued (the game is decomposed).
    void CancelPending();

    struct Parts;

private:
    std::unique_ptr<Parts> parts_;
};

void RegisterAds(Composition& c);

}  // namespace tessavel
