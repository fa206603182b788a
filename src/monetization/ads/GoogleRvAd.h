#pragma once
// The default stack's rewarded video over its two sources. It shows in ad-free mode too, has no
// interval, and grants nothing itself: once a video has earned its reward it posts the caller's
// own success event with the caller's data, once, and forgets it; a newer show replaces the caller.
#include "monetization/ads/DefaultAdStack.h"
#include "monetization/ads/FullScreenSources.h"

namespace tessavel {

class GoogleRvAd final : public IDefaultRvAd, public FullScreenSources {
public:
    explicit GoogleRvAd(FullScreenAdPorts ports);

    // The normal source loads at once, the native one `nativeDelay` seconds later.
    void Start(float nativeDelay);

    bool CheckRvAdReady() override { return NormalHeld() || NativeHeld(); }
    void TryLoadRv() override;
    void ShowRvAd(const std::any& data, std::string_view tag, std::string_view pointEventName,
                  std::string_view successNotifyName) override;
    bool BothSourcesLoading() override { return BothLoading(); }
    void CheckAdTimeOut(long long nowMs) override { CheckTimeOut(nowMs); }
    void DestroySources() override {
        DestroyNormal();
        DestroyNative();
    }

private:
    void Store(const std::any& data, std::string_view tag, std::string_view pointEventName,
               std::string_view successNotifyName);
    void ShowNormal();
    void ShowNative();
    void Grant();
    void ReloadAfterClose(AdSource source);

    void OnNormalPaid() override;
    void OnNormalOpened() override {}
    void OnNormalClosed() override { ReloadAfterClose(AdSource::Normal); }
    void OnNativePaid() override;
    void OnNativeOpened() override {}
    void OnNativeClosed() override { ReloadAfterClose(AdSource::Native); }
    void OnNativeEarned() override;

    std::any rvAdData_;
    std::string rvTag_;
    std::string rvPointEventName_;
    std::string rvAdLoadSuccess_;
    // The native video on screen has not earned its reward yet.
    bool nativeRewardPending_ = false;
};

}  // namespace tessavel
