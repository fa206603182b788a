#pragma once
// The default ad stack behind the facade: its start-up (consent, the SDK, the schedule), the
// banner, the ads' sound, and the two full-screen format objects, which the stack holds once their
// start-up step has made them. Without a format object its operations answer false or do nothing.
#include <functional>
#include <memory>
#include <optional>

#include "monetization/ads/AdManager.h"
#include "monetization/ads/DefaultAdBanner.h"
#include "monetization/ads/DefaultAdStartup.h"

namespace tessavel {

class FragmentData;

// The interstitial object of the default stack (made by its start-up step).
class IDefaultIntAd {
public:
    virtual ~IDefaultIntAd() = default;
    virtual bool CanPlayIntAd(bool ignoreTime) = 0;
    virtual bool CheckIntAdReady() = 0;
    virtual void ShowIntAd(const std::any& data, std::string_view pointEventName,
                           std::optional<std::string> successNotifyName, const std::any& successData) = 0;
    virtual bool BothSourcesLoading() = 0;
    virtual void CheckAdTimeOut(long long nowMs) = 0;
    virtual void DestroySources() = 0;
};

// The rewarded object of the default stack.
class IDefaultRvAd {
public:
    virtual ~IDefaultRvAd() = default;
    virtual bool CheckRvAdReady() = 0;
    virtual void TryLoadRv() = 0;
    virtual void ShowRvAd(const std::any& data, std::string_view tag, std::string_view pointEventName,
                          std::string_view successNotifyName) = 0;
    virtual bool BothSourcesLoading() = 0;
    virtual void CheckAdTimeOut(long long nowMs) = 0;
    virtual void DestroySources() = 0;
};

struct DefaultAdStackPorts {
    DefaultAdStartupPorts startup;  // its sdkReady and runStep are the stack's own
    DefaultAdBannerPorts banner;
    std::function<bool(FunctionType)> unlocked;
    std::function<FragmentData&()> fragments;
    std::function<void()> saveFragments;
    std::function<void()> setUmpLoadOver;
    std::function<bool()> musicOff;
    std::function<bool()> soundOff;
    std::function<long long()> nowMs;
    // The purchase service's start (nothing until the purchase flow is installed).
    std::function<void(engine::Behaviour*)> startPurchaseService;
    // The format objects' makers, with the root, a callback that destroys the banner and the native
    // source's delay. Without one, that format's steps make nothing.
    std::function<std::unique_ptr<IDefaultIntAd>(engine::Behaviour*, std::function<void()>, float)> makeIntAd;
    std::function<std::unique_ptr<IDefaultRvAd>(engine::Behaviour*, std::function<void()>, float)> makeRvAd;
};

class DefaultAdStack final : public IDefaultAdStack {
public:
    explicit DefaultAdStack(DefaultAdStackPorts ports);

    void Init(engine::Behaviour* root) override;
    void SetBannerShow(bool show) override { banner_.SetShow(show); }
    float BannerHeight() const override { return banner_.Height(); }
    bool CanPlayIntAd(bool ignoreTime) override { return int_ && int_->CanPlayIntAd(ignoreTime); }
    bool CheckIntAdReady() override { return int_ && int_->CheckIntAdReady(); }
    void ShowIntAd(const std::any& data, std::string_view pointEventName) override;
    void ShowIntAd(std::string_view tag, std::string_view pointEventName, std::string_view successNotifyName,
                   const std::any& successData) override;
    bool CheckRvAdReady() override { return rv_ && rv_->CheckRvAdReady(); }
    void ShowRvAd(const std::any& data, std::string_view tag, std::string_view pointEventName,
                  std::string_view successNotifyName) override;
    void DestroyBannerAndInt() override;
    void Destroy() override;
    void LoadBanner() override { banner_.Load(true); }
    void LoadInt() override;
    void LoadRv() override;
    bool IntIsLoading() override { return int_ && int_->BothSourcesLoading(); }
    bool RvIsLoading() override { return rv_ && rv_->BothSourcesLoading(); }
    void TryLoadRv() override {
        if (rv_) rv_->TryLoadRv();
    }
    void UpdateAppMuted() override;
    void CheckAdTimeOut() override;

    bool MobileAdsInitOver() const { return startup_.MobileAdsInitOver(); }
    DefaultAdBanner& Banner() { return banner_; }
    // The format objects, once made.
    IDefaultIntAd* IntAd() const { return int_.get(); }
    IDefaultRvAd* RvAd() const { return rv_.get(); }

private:
    DefaultAdStartupPorts StartupPorts();
    void RunStep(const AdScheduledStep& step);
    void MakeInt(float nativeDelay);
    void MakeRv(float nativeDelay);

    DefaultAdStackPorts ports_;
    DefaultAdStartup startup_;
    DefaultAdBanner banner_;
    engine::Behaviour* root_ = nullptr;
    std::unique_ptr<IDefaultIntAd> int_;
    std::unique_ptr<IDefaultRvAd> rv_;
};

}  // namespace tessavel
