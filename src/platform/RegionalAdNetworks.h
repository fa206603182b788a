#pragma once
// The three regional ad networks' SDKs as the regional ad stack's adapters call them: network B
// (a start-up with consent, then full-screen and banner objects by unit id), network Y (the
// age-restriction setting, loaders for the full-screen formats, an inline banner) and network M
// (full-screen ads and banner views by slot number). Every callback arrives on the main thread.
// A phone build brings each network's own SDK behind these; the desktop's house channels are in
// platform/desktop/ads. Without one installed, nothing loads.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

// ---- Network B ----------------------------------------------------------------------------------

struct BigoConfig {
    std::string appId;
    bool debugLog = false;
    std::string channel;
};

// What the player agreed to, per privacy law.
struct BigoConsent {
    bool gdpr = false;
    bool ccpa = false;
    bool lgpd = false;
    bool coppa = false;
};

// An interstitial or rewarded ad of one unit; loaded once, shown once.
class IBigoFullScreenAd {
public:
    virtual ~IBigoFullScreenAd() = default;
    // Answers OnLoaded or OnLoadFailed.
    virtual void Load() = 0;
    // False when the ad cannot be shown (the network's show error).
    virtual bool Show() = 0;
    virtual bool IsExpired() const = 0;
    // After Destroy the ad answers nothing more.
    virtual void Destroy() = 0;

    std::function<void()> OnLoaded;
    std::function<void(int code, const std::string& message)> OnLoadFailed;
    std::function<void()> OnOpened;
    // The ad left the screen, watched or not.
    std::function<void()> OnDismissed;
    // Rewarded ads: the video ran to its end.
    std::function<void()> OnRewarded;
};

class IBigoBanner {
public:
    virtual ~IBigoBanner() = default;
    // A banner of the size in dp, at the bottom of the screen; answers OnLoaded or OnLoadFailed.
    virtual void Load(int widthDp, int heightDp) = 0;
    virtual void Show() = 0;
    virtual bool IsExpired() const = 0;
    virtual void Destroy() = 0;

    std::function<void()> OnLoaded;
    std::function<void(int code, const std::string& message)> OnLoadFailed;
    std::function<void(int code, const std::string& message)> OnAdError;
};

class IBigoAds {
public:
    virtual ~IBigoAds() = default;
    // `ready` runs once the SDK has started.
    virtual void Initialize(const BigoConfig& config, const BigoConsent& consent, std::function<void()> ready) = 0;
    virtual std::shared_ptr<IBigoFullScreenAd> CreateInterstitial(const std::string& unitId) = 0;
    virtual std::shared_ptr<IBigoFullScreenAd> CreateRewarded(const std::string& unitId) = 0;
    virtual std::shared_ptr<IBigoBanner> CreateBanner(const std::string& unitId) = 0;
};

// ---- Network Y ----------------------------------------------------------------------------------

class IYandexFullScreenAd {
public:
    virtual ~IYandexFullScreenAd() = default;
    virtual void Show() = 0;
    virtual void Destroy() = 0;

    std::function<void()> OnShown;
    std::function<void()> OnDismissed;
    std::function<void(const std::string& message)> OnFailedToShow;
    // Rewarded ads: the video ran to its end.
    std::function<void()> OnRewarded;
};

class IYandexAdLoader {
public:
    virtual ~IYandexAdLoader() = default;
    // Answers OnAdLoaded with the ad or OnAdFailedToLoad.
    virtual void Load(const std::string& unitId) = 0;

    std::function<void(std::shared_ptr<IYandexFullScreenAd>)> OnAdLoaded;
    std::function<void(const std::string& message)> OnAdFailedToLoad;
};

class IYandexBanner {
public:
    virtual ~IYandexBanner() = default;
    virtual void LoadAd() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
    // The inline size's height, in pixels of the screen; 0 until loaded.
    virtual int InlineHeight() const = 0;

    std::function<void()> OnLoaded;
    std::function<void(const std::string& message)> OnFailedToLoad;
};

class IYandexAds {
public:
    virtual ~IYandexAds() = default;
    virtual void SetAgeRestrictedUser(bool restricted) = 0;
    virtual std::shared_ptr<IYandexAdLoader> CreateInterstitialLoader() = 0;
    virtual std::shared_ptr<IYandexAdLoader> CreateRewardedLoader() = 0;
    // An inline banner of the width in dp, at most `maxHeightDp` high, at the bottom centre.
    virtual std::shared_ptr<IYandexBanner> CreateBanner(const std::string& unitId, int widthDp, int maxHeightDp) = 0;
};

// ---- Network M ----------------------------------------------------------------------------------

struct MyTargetTargeting {
    int age = 0;
    bool male = false;
    std::string language;
};

class IMyTargetFullScreenAd {
public:
    virtual ~IMyTargetFullScreenAd() = default;
    virtual void Load() = 0;
    virtual void Show() = 0;
    virtual void Dispose() = 0;

    std::function<void()> OnLoaded;
    std::function<void(const std::string& message)> OnNoAd;
    std::function<void()> OnDisplay;
    std::function<void()> OnDismiss;
    // Rewarded ads: the video ran to its end.
    std::function<void()> OnReward;
};

class IMyTargetBanner {
public:
    static constexpr int kWidthDp = 320;
    static constexpr int kHeightDp = 50;

    virtual ~IMyTargetBanner() = default;
    virtual void Load() = 0;
    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual void Dispose() = 0;
    // The view's top-left corner, in dp from the screen's top left.
    virtual void SetPosition(float xDp, float yDp) = 0;

    std::function<void()> OnLoaded;
    std::function<void(const std::string& message)> OnNoAd;
};

class IMyTargetAds {
public:
    virtual ~IMyTargetAds() = default;
    virtual std::shared_ptr<IMyTargetFullScreenAd> CreateInterstitial(std::uint32_t slot,
                                                                     const std::optional<MyTargetTargeting>& test) = 0;
    virtual std::shared_ptr<IMyTargetFullScreenAd> CreateRewarded(std::uint32_t slot,
                                                                 const std::optional<MyTargetTargeting>& test) = 0;
    // A 320x50 view refreshing itself when `autoRefresh`.
    virtual std::shared_ptr<IMyTargetBanner> CreateBanner(std::uint32_t slot, bool autoRefresh,
                                                          const std::optional<MyTargetTargeting>& test) = 0;
};

// ---- Installed networks -------------------------------------------------------------------------

// Null restores the neutral network, on which nothing loads. The caller keeps the SDK alive while
// it is installed.
class RegionalAdNetworks {
public:
    static IBigoAds& Bigo();
    static IYandexAds& Yandex();
    static IMyTargetAds& MyTarget();
    static void Install(IBigoAds* bigo, IYandexAds* yandex, IMyTargetAds* myTarget);
};

}  // namespace platform
