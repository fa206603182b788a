#pragma once
// The bridge clients' contract: the device's native ad object behind events and string getters.
// Events are raised on the thread the device calls back on.
#include <string>

#include "monetization/ads/AdEvent.h"
#include "platform/AdSdk.h"
#include "platform/NativeAdBridge.h"

namespace tessavel {

class INativeAdsClient {
public:
    virtual ~INativeAdsClient() = default;

    AdEvent<> OnAdLoaded;
    AdEvent<const platform::NativeError&> OnAdFailedToLoad;
    AdEvent<const platform::AdValue&> OnPaidEvent;
    AdEvent<> OnUserEarnedReward;
    AdEvent<const platform::NativeError&> OnAdFailedToPresentFullScreenContent;
    AdEvent<> OnAdDidPresentFullScreenContrnt;
    AdEvent<> OnAdDidDismissFullScreenContent;

    virtual void LoadAd(const std::string& adUnitId) = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
    // The getters throw std::runtime_error with the device's message when the call fails.
    virtual std::string GetAdUnitId() = 0;
    virtual std::string GetMediationAdapterClassName() = 0;
    virtual std::string GetAdSourceName() = 0;
    virtual std::string GetAdSourceId() = 0;
    virtual std::string GetAdSourceInstanceName() = 0;
    virtual std::string GetAdSourceInstanceId() = 0;
    virtual std::string GetMediationValueByKey(const std::string& key) = 0;
};

}  // namespace tessavel
