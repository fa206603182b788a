#pragma once
// The default stack's interstitial over its two sources: which ready source shows, the minimum
// interval between counted shows, readiness, and the completion the caller hears once the ad is on
// screen or was skipped ("IntADLoadSuccess" with the place, or the rewarded fallback's own event).
#include "monetization/ads/DefaultAdStack.h"
#include "monetization/ads/FullScreenSources.h"

namespace tessavel {

class GoogleIntAd final : public IDefaultIntAd, public FullScreenSources {
public:
    static constexpr const char* IntAdLoadSuccess = "IntADLoadSuccess";
    static constexpr long long IntAdPlayInterval = 120'000;

    explicit GoogleIntAd(FullScreenAdPorts ports);

    // The normal source loads at once, the native one `nativeDelay` seconds later.
    void Start(float nativeDelay);

    bool CanPlayIntAd(bool ignoreTime) override;
    bool CheckIntAdReady() override;
    void ShowIntAd(const std::any& data, std::string_view pointEventName,
                   std::optional<std::string> customSuccessNotify, const std::any& customSuccessData) override;
    bool BothSourcesLoading() override { return BothLoading(); }
    void CheckAdTimeOut(long long nowMs) override { CheckTimeOut(nowMs); }
    void DestroySources() override {
        DestroyNormal();
        DestroyNative();
    }

private:
    void Show(AdSource source);
    void Complete();
    void SendFail(bool startUp);
    void AfterClose(AdSource source);

    void OnNormalPaid() override;
    void OnNormalOpened() override;
    void OnNormalClosed() override { AfterClose(AdSource::Normal); }
    void OnNativePaid() override;
    void OnNativeOpened() override;
    void OnNativeClosed() override { AfterClose(AdSource::Native); }

    std::any intAdData_;
    std::string intPointEventName_;
    std::optional<std::string> customSuccessNotify_;
    std::any customSuccessData_;
};

}  // namespace tessavel
