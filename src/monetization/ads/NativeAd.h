#pragma once
// The device's native full-screen ads as the ad stacks hold them: NativeAd (shown as an
// interstitial) and NativeRVAd (rewarded). One object serves one load: made, loaded, shown once,
// destroyed. Events are raised on the device's thread; handlers set flags there and hand anything
// else to the main thread. `isLoaded` is the one state written on that thread.
#include <atomic>
#include <memory>
#include <string>

#include "monetization/ads/AdEvent.h"
#include "monetization/ads/INativeAdsClient.h"
#include "platform/NativeAdBridge.h"

namespace tessavel {

// The error argument of the failure events, wrapping the device's error.
struct AdErrorEventArgs {
    platform::NativeError AdError;
    const std::string& GetMessage() const { return AdError.message; }
};

class NativeAd {
public:
    explicit NativeAd(std::string adUnitId);  // over the installed bridge
    NativeAd(std::string adUnitId, platform::INativeAdBridge& bridge);
    // For a client made elsewhere.
    NativeAd(std::string adUnitId, std::unique_ptr<INativeAdsClient> client);
    virtual ~NativeAd();
    NativeAd(const NativeAd&) = delete;
    NativeAd& operator=(const NativeAd&) = delete;

    void LoadAd();
    bool IsLoaded() const { return isLoaded.load(std::memory_order_acquire); }
    // Clears the loaded mark, then shows; a show before the load ended is the device's to refuse.
    void Show();
    void Destroy();
    std::string GetAdUnitId();
    std::string GetMediationAdapterClassName();
    std::string GetAdSourceName();
    std::string GetAdSourceId();
    std::string GetAdSourceInstanceName();
    std::string GetAdSourceInstanceId();
    std::string GetMediationValueByKey(const std::string& key);

    AdEvent<> OnAdLoaded;
    AdEvent<const AdErrorEventArgs&> OnAdFailedToLoad;
    AdEvent<const platform::AdValue&> OnPaidEvent;
    AdEvent<> OnAdOpened;
    AdEvent<> OnAdClosed;
    AdEvent<const AdErrorEventArgs&> OnAdFailedToShow;

protected:
    // Ends the client (and so every callback) before a derived class's events go.
    void ReleaseClient() { client.reset(); }

    std::string adUnitId;
    std::atomic<bool> isLoaded{false};
    std::unique_ptr<INativeAdsClient> client;
};

class NativeRVAd final : public NativeAd {
public:
    explicit NativeRVAd(std::string adUnitId);
    NativeRVAd(std::string adUnitId, platform::INativeAdBridge& bridge);
    NativeRVAd(std::string adUnitId, std::unique_ptr<INativeAdsClient> client);
    ~NativeRVAd() override;

    AdEvent<> OnUserEarnedReward;

private:
    void Forward();
};

}  // namespace tessavel
