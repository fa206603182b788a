#pragma once
// The default ad stack's start-up: the consent information and form, the partners' report, the
// SDK's start and then the schedule of the formats and the purchase service. The stack runs each
// scheduled step; this class only decides when. Main thread only; the consent platform's and the
// SDK's answers are handed to the next frame before they touch anything.
#include <functional>
#include <string_view>

#include "monetization/ads/DefaultAdStackRules.h"

namespace platform {
class IConsentPlatform;
class IMediationPartners;
class IAdSdk;
}  // namespace platform

namespace tessavel {

struct DefaultAdStartupPorts {
    platform::IConsentPlatform* consent = nullptr;
    platform::IMediationPartners* partners = nullptr;
    platform::IAdSdk* sdk = nullptr;
    // Runs on a later frame of the main thread.
    std::function<void(std::function<void()>)> post;
    // Runs `seconds` later on the main thread.
    std::function<void(float seconds, std::function<void()>)> delay;
    // An analytics event without parameters to both services.
    std::function<void(std::string_view)> sendEvent;
    // Whether the player sees ads (no player record counts as yes).
    std::function<bool()> adsShown;
    // The SDK is up: the stack marks the start-up over and applies the sound, before any step.
    std::function<void()> sdkReady;
    // One scheduled step, with its native source's delay.
    std::function<void(const AdScheduledStep&)> runStep;
};

class DefaultAdStartup {
public:
    explicit DefaultAdStartup(DefaultAdStartupPorts ports) : ports_(std::move(ports)) {}
    void Start();
    bool MobileAdsInitOver() const { return mobileAdsInitOver_; }

private:
    void OnConsentInfo(bool failed);
    void OnConsentForm();
    void InitializeSdk();
    void RunSchedule();
    void StartPurchaseServiceOnly(float seconds);

    DefaultAdStartupPorts ports_;
    bool mobileAdsInitOver_ = false;
};

}  // namespace tessavel
