#pragma once
// The game's own ad network on a desktop, behind the same interface as a network's SDK: it serves
// the game's own promotions (HouseCreatives.h) as full-screen, rewarded and banner ads on the
// platform overlay, and answers each load after a latency of game time as its plan says
// (AdPlan.h), so tests and scripts can make any unit fill, fail, hang or fail to show.
//
// A full-screen ad shows its creative, an "Ad" badge with the source name and a countdown ring. An
// interstitial's close button comes after 5 s; a rewarded ad's close button shows at once, its ring
// counts down 15 s and the reward is earned at 0 ("Reward earned"): closed earlier, it is forfeit.
// It reports opened on the first frame it is on screen and paid right after, and closed when it is
// dismissed; the back key closes it only where the close button shows, and never reaches the game
// under it. A jingle plays at open unless the app muted ads or set their volume to 0.
//
// The banner is a strip across the bottom of the screen, 50 dp high (50 x dpi / 160 pixels, 160 dpi
// when the screen's is unknown); its height reads 0 until an ad is loaded and shown, and each load
// pays once, at its first show. Everything runs on the main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/AdSdk.h"
#include "platform/desktop/ads/AdPlan.h"
#include "platform/desktop/ads/HouseCreatives.h"

namespace platform {

class PlatformOverlay;

struct HouseAdSettings {
    AdPlan plan;
    double latencySeconds = 1.0;
    // The screen's DPI; 0 when unknown.
    float dpi = 0;
    // Empty: the content's catalogue.
    std::vector<HouseCreative> creatives;
    // Plays a sound by content key at a volume (0..1); empty: the engine's sound player.
    std::function<void(const std::string& key, float volume)> playSound;
};

// A load's answer: the creative on a fill, else the error. `showFailure` is set when the creative's
// show is going to fail.
struct HouseLoadResult {
    std::optional<HouseCreative> creative;
    std::optional<AdError> error;
    std::optional<AdError> showFailure;
};

struct HousePresentCallbacks {
    std::function<void()> opened;
    std::function<void(const AdValue&)> paid;
    std::function<void()> reward;  // rewarded formats, at the end of the countdown
    std::function<void()> closed;
};

class HouseAdNetwork : public IAdSdk {
public:
    static constexpr double kInterstitialCloseSeconds = 5.0;
    static constexpr double kRewardedSeconds = 15.0;
    static constexpr float kBannerDp = 50.0f;
    static constexpr float kUnknownDpi = 160.0f;
    static constexpr const char* kJingleKey = "Ads/House/Jingle";
    static constexpr const char* kViewName = "HouseAd";
    static constexpr const char* kBannerName = "HouseBanner";
    static constexpr const char* kCurrency = "USD";
    static constexpr const char* kRewardEarned = "Reward earned";
    // Error codes, as networks number them.
    static constexpr int kInternalError = 0;
    static constexpr int kNoFill = 3;
    static constexpr int kShowError = 4;

    explicit HouseAdNetwork(PlatformOverlay& overlay, HouseAdSettings settings = {});
    ~HouseAdNetwork() override;
    HouseAdNetwork(const HouseAdNetwork&) = delete;
    HouseAdNetwork& operator=(const HouseAdNetwork&) = delete;

    void SetRaiseAdEventsOnMainThread(bool) override {}
    void Initialize(InitDone done) override;
    void SetAppMuted(bool muted) override;
    void SetAppVolume(float volume) override;
    std::shared_ptr<IBannerView> CreateBanner(const std::string& unitId) override;
    void LoadInterstitial(const std::string& unitId, InterstitialDone done) override;
    void LoadRewarded(const std::string& unitId, RewardedDone done) override;

    static float BannerHeightPixels(float dpi);

    // The house side of every format, also used by the desktop's native ad bridge.
    using Ticket = std::uint64_t;
    // `answer` runs after the latency, unless the plan hangs the load or it is cancelled.
    Ticket RequestLoad(HouseFormat format, const std::string& unitId,
                       std::function<void(const HouseLoadResult&)> answer);
    void CancelLoad(Ticket ticket);
    // Puts a creative on the overlay; an error when another ad is on screen.
    std::optional<AdError> Present(const HouseCreative& creative, HouseFormat format,
                                   HousePresentCallbacks callbacks, Ticket* ticket);
    // Takes the ad of `ticket` off the screen without a callback.
    void Dismiss(Ticket ticket);
    bool showing() const;
    // Closes the ad on screen as its close button does; false where no close button shows.
    bool CloseShowing();

    bool appMuted() const;
    float appVolume() const;

    struct Core;

private:
    std::shared_ptr<Core> core_;
};

}  // namespace platform
