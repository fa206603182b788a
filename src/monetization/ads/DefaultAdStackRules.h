#pragma once
// The default ad stack's fixed rules, apart from its timers and the SDK: what the mediation
// partners are told after the consent form, when each format and the purchase service start,
// which small devices get no banner, the banner height's measurement, the paid-impression report
// and the ads' sound.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ConsentPlatform.h"

namespace platform {
class IMediationPartners;
}

namespace tessavel {

// Tells the six partners what the consent platform recorded. Where privacy options are required
// each is told the player's answer (consent only when accepted); otherwise the do-not-sell values.
void ReportConsentToPartners(platform::IMediationPartners& partners, bool privacyOptionsRequired,
                             platform::ConsentAnswer answer);

enum class AdStartStep { Rewarded, Interstitial, Banner, PurchaseService };

struct AdScheduledStep {
    AdStartStep step;
    float delaySeconds;        // from the moment the schedule runs
    float nativeDelaySeconds;  // the native source's load after the step (0 for none)
    bool operator==(const AdScheduledStep&) const = default;
};

// The start-up schedule once the SDK is up: with ads shown every format and the purchase service;
// in ad-free mode only the rewarded videos and the purchase service, sooner.
std::vector<AdScheduledStep> AdStartSchedule(bool adsShown);

// When ads may not be requested after the consent form, or the SDK did not start, only the
// purchase service starts, so the ad-free mode can still be bought.
inline constexpr float PurchaseStartWithoutAdsSeconds = 4.0f;

// The device model fragments that get no banner on devices of at most 2,047 MB.
const std::vector<std::string_view>& ForbidShowBannerDeviceList();
bool BannerForbiddenOnDevice(std::string_view deviceModel, int totalMemoryMb);

// The banner height in UI units, measured once per run and at most three times per banner view.
class BannerHeightMeter {
public:
    enum class Result { Measured, RetryLater, GaveUp, Skipped };
    // One attempt with the view's height in pixels and the vertical UI scale.
    Result Measure(float heightPixels, float uiScale);
    // A new banner view gets its own attempts; the measured height stays.
    void NewView() { retries_ = 0; }
    float Height() const { return height_; }
    int Retries() const { return retries_; }

private:
    float height_ = 0;
    int retries_ = 0;
};

// The paid-impression report: the map sent as "ad_impression" and then, with "type" for the full
// screen formats, as "onPaidEvent".
struct PaidImpression {
    std::string platform;                 // "Admob" or "Native"
    std::optional<std::string> adSource;  // absent when the SDK gave no adapter information
    std::string unitName;
    std::string format;  // "Banner", "Interstitial" or "Reward"
    double value = 0;    // currency units
    std::string currency;
    std::optional<std::string> type;  // the show's point name; none for the banner
};
using PaidImpressionEvent = std::pair<std::string, std::map<std::string, std::string>>;
std::vector<PaidImpressionEvent> PaidImpressionEvents(const PaidImpression& impression);
// Micros of the SDK's paid callback in currency units.
inline double PaidValueFromMicros(long long micros) { return static_cast<double>(micros) / 1'000'000.0; }

// The ads' sound from the game's switches.
struct AdSound {
    bool muted;
    float volume;
    bool operator==(const AdSound&) const = default;
};
AdSound AdSoundFor(bool musicOff, bool soundOff);

}  // namespace tessavel
