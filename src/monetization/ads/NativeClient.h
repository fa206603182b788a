#pragma once
// The client of the device's native interstitial: it makes the device's ad object with itself as the
// object's listener, calls the object's methods by name and raises its own events from the
// listener's callbacks, on the device's thread. NativeRVClient is the same over the rewarded class.
#include <memory>
#include <string>

#include "monetization/ads/INativeAdsClient.h"
#include "platform/NativeAdBridge.h"

namespace tessavel {

class NativeClient : public INativeAdsClient {
public:
    static constexpr const char* kAdClass = "quorvane.skiffora.customads.Interstitial_Native_Admob";
    static constexpr const char* kListenerInterface =
        "quorvane.skiffora.customads.InterstitialListener_Admob";

    explicit NativeClient(platform::INativeAdBridge& bridge);
    NativeClient();  // over the installed bridge
    // Releases the device's object: no event is raised afterwards.
    ~NativeClient() override;
    NativeClient(const NativeClient&) = delete;
    NativeClient& operator=(const NativeClient&) = delete;

    void LoadAd(const std::string& adUnitId) override;
    void Show() override;
    void Destroy() override;
    std::string GetAdUnitId() override;
    std::string GetMediationAdapterClassName() override;
    std::string GetAdSourceName() override;
    std::string GetAdSourceId() override;
    std::string GetAdSourceInstanceName() override;
    std::string GetAdSourceInstanceId() override;
    std::string GetMediationValueByKey(const std::string& key) override;

    // Why the device's object could not be made; empty when it was.
    const std::string& creationError() const { return creationError_; }

protected:
    NativeClient(platform::INativeAdBridge& bridge, const char* adClass);

private:
    class Listener;
    std::string CallString(const char* method, const platform::NativeArgs& args = {});
    void CallVoid(const char* method, const platform::NativeArgs& args = {});

    std::shared_ptr<Listener> listener_;
    std::string creationError_;

protected:
    // The device's ad object; null when it could not be made.
    std::unique_ptr<platform::INativeObject> androidInterstitialAd;
};

class NativeRVClient final : public NativeClient {
public:
    static constexpr const char* kAdClass = "quorvane.skiffora.customads.Reward_Native_Admob";

    explicit NativeRVClient(platform::INativeAdBridge& bridge);
    NativeRVClient();
};

}  // namespace tessavel
