#include "platform/RegionalAdNetworks.h"

namespace platform {

namespace {

constexpr const char* kMissing = "no ad network installed";

class NoBigoAd final : public IBigoFullScreenAd {
public:
    void Load() override {
        // The failure is raised inside Load itself, so a handler must be assigned before the call;
        // without one the failure passes silently.
        if (OnLoadFailed) OnLoadFailed(0, kMissing);
    }
    bool Show() override { return false; }
    // Expired from the start, so a caller that tests this before showing finds nothing usable.
    bool IsExpired() const override { return true; }
    void Destroy() override {}
};

class NoBigoBanner final : public IBigoBanner {
public:
    void Load(int, int) override {
        if (OnLoadFailed) OnLoadFailed(0, kMissing);
    }
    void Show() override {}
    bool IsExpired() const override { return true; }
    void Destroy() override {}
};

// Never starts: its adapters stay not ready.
class NoBigoAds final : public IBigoAds {
public:
    // Drops the ready callback without running it, so work placed in that callback does not happen
    // on this network.
    void Initialize(const BigoConfig&, const BigoConsent&, std::function<void()>) override {}
    std::shared_ptr<IBigoFullScreenAd> CreateInterstitial(const std::string&) override {
        return std::make_shared<NoBigoAd>();
    }
    std::shared_ptr<IBigoFullScreenAd> CreateRewarded(const std::string&) override {
        return std::make_shared<NoBigoAd>();
    }
    std::shared_ptr<IBigoBanner> CreateBanner(const std::string&) override { return std::make_shared<NoBigoBanner>(); }
};

class NoYandexLoader final : public IYandexAdLoader {
public:
    // Answers before returning, and OnAdLoaded is not raised, so no full-screen ad object exists
    // for this network.
    void Load(const std::string&) override {
        if (OnAdFailedToLoad) OnAdFailedToLoad(kMissing);
    }
};

class NoYandexBanner final : public IYandexBanner {
public:
    void LoadAd() override {
        if (OnFailedToLoad) OnFailedToLoad(kMissing);
    }
    void Show() override {}
    void Hide() override {}
    void Destroy() override {}
    // Stays at 0, the interface's value for a banner that has not loaded, so layout reserves no
    // room.
    int InlineHeight() const override { return 0; }
};

class NoYandexAds final : public IYandexAds {
public:
    void SetAgeRestrictedUser(bool) override {}
    std::shared_ptr<IYandexAdLoader> CreateInterstitialLoader() override { return std::make_shared<NoYandexLoader>(); }
    std::shared_ptr<IYandexAdLoader> CreateRewardedLoader() override { return std::make_shared<NoYandexLoader>(); }
    std::shared_ptr<IYandexBanner> CreateBanner(const std::string&, int, int) override {
        return std::make_shared<NoYandexBanner>();
    }
};

class NoMyTargetAd final : public IMyTargetFullScreenAd {
public:
    void Load() override {
        if (OnNoAd) OnNoAd(kMissing);
    }
    // Raises neither OnDisplay nor OnDismiss; a caller should wait for OnLoaded, which does not
    // come here, before it shows the ad.
    void Show() override {}
    void Dispose() override {}
};

class NoMyTargetBanner final : public IMyTargetBanner {
public:
    void Load() override {
        if (OnNoAd) OnNoAd(kMissing);
    }
    void Start() override {}
    void Stop() override {}
    void Dispose() override {}
    void SetPosition(float, float) override {}
};

class NoMyTargetAds final : public IMyTargetAds {
public:
    std::shared_ptr<IMyTargetFullScreenAd> CreateInterstitial(std::uint32_t,
                                                             const std::optional<MyTargetTargeting>&) override {
        return std::make_shared<NoMyTargetAd>();
    }
    std::shared_ptr<IMyTargetFullScreenAd> CreateRewarded(std::uint32_t,
                                                         const std::optional<MyTargetTargeting>&) override {
        return std::make_shared<NoMyTargetAd>();
    }
    std::shared_ptr<IMyTargetBanner> CreateBanner(std::uint32_t, bool,
                                                  const std::optional<MyTargetTargeting>&) override {
        return std::make_shared<NoMyTargetBanner>();
    }
};

struct Installed {
    NoBigoAds noBigo;
    NoYandexAds noYandex;
    NoMyTargetAds noMyTarget;
    IBigoAds* bigo = nullptr;
    IYandexAds* yandex = nullptr;
    IMyTargetAds* myTarget = nullptr;
};

Installed& State() {
    static Installed installed;
    return installed;
}

}  // namespace

IBigoAds& RegionalAdNetworks::Bigo() {
    Installed& s = State();
    return s.bigo ? *s.bigo : s.noBigo;
}

IYandexAds& RegionalAdNetworks::Yandex() {
    Installed& s = State();
    return s.yandex ? *s.yandex : s.noYandex;
}

IMyTargetAds& RegionalAdNetworks::MyTarget() {
    Installed& s = State();
    return s.myTarget ? *s.myTarget : s.noMyTarget;
}

// Replaces all three at once: passing null for one network uninstalls it, even when only another
// was meant to change.
void RegionalAdNetworks::Install(IBigoAds* bigo, IYandexAds* yandex, IMyTargetAds* myTarget) {
    Installed& s = State();
    s.bigo = bigo;
    s.yandex = yandex;
    s.myTarget = myTarget;
}

}  // namespace platform
