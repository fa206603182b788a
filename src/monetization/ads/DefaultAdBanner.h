#pragma once
// The default ad stack's banner from creation to destruction: the device and memory refusals, the
// delayed request, the wish made before the start-up, showing and hiding, the height for the
// layout and the paid impressions. Main thread only; the SDK's callbacks are handed to a later
// frame and then wait 0.2 s.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "monetization/ads/DefaultAdStackRules.h"

namespace platform {
class IAdSdk;
class IBannerView;
}  // namespace platform

namespace tessavel {

class KeepGameData;

struct DefaultAdBannerPorts {
    platform::IAdSdk* sdk = nullptr;
    KeepGameData* keep = nullptr;  // the wish made before the start-up
    std::string unitId;
    std::function<void(std::function<void()>)> post;
    std::function<void(float seconds, std::function<void()>)> delay;
    std::function<bool()> canShowAd;
    std::function<bool()> canDoBannerMemory;
    // The device's model is one of the small ones without a banner, or it is a low-end device.
    std::function<bool()> deviceForbidsBanner;
    std::function<bool()> lowEndDevice;
    std::function<float()> uiScale;
    // The first measured height, in UI units.
    std::function<void(float)> heightMeasured;
    // Whether a paid banner impression was seen since the banner was last destroyed.
    std::function<void(bool)> setBannerState;
    std::function<void(const std::vector<PaidImpressionEvent>&)> sendPaid;
    std::function<void(double)> recordRevenue;
};

class DefaultAdBanner {
public:
    explicit DefaultAdBanner(DefaultAdBannerPorts ports) : ports_(std::move(ports)) {}
    ~DefaultAdBanner();

    void Load(bool init);
    void SetShow(bool show);
    void Destroy();
    float Height() const { return meter_.Height(); }
    bool HasView() const { return view_ != nullptr; }
    bool IsShow() const { return isShow_; }
    bool IsLoading() const { return loading_; }

private:
    void RequestLater(bool init);
    void OnLoaded();
    void OnPaid(double value, std::string currency);
    void Measure();
    void Refuse();

    DefaultAdBannerPorts ports_;
    std::shared_ptr<platform::IBannerView> view_;
    bool isShow_ = false;
    bool loading_ = false;
    int generation_ = 0;  // a pending delayed request runs only while it matches
    BannerHeightMeter meter_;
    double paidValue_ = 0;
    std::string paidCurrency_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tessavel
