#pragma once
// The nine adapters of the regional stack (three networks by three formats), named after their
// waterfall and channel, and the start-up of networks B and Y. Network M has no start-up step.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "monetization/regional/BaseAds.h"
#include "platform/RegionalAdNetworks.h"

namespace tessavel {

// Network B starts once per process and is ready when its SDK says so.
class InitAds_Bigo {
public:
    static constexpr const char* kChannel = "gp";
    static void Init();
    // Starts the SDK if needed; whether it has reported its start-up finished.
    static bool IsReady();
    static bool isInit();
    static void ResetForTests();
};

class InitAds_Yandex {
public:
    static void Init();
    static bool IsReady();
    static void ResetForTests();
};

// ---- Network B ----------------------------------------------------------------------------------

// The interstitial and rewarded adapters of network B differ only in their texts and in what a
// dismissal reports.
class BigoFullScreenAds : public BaseAds {
public:
    void Init(const AdsId& id, std::shared_ptr<BaseAdsEvent> adsEvents) override;
    void Load() override;
    void Show() override;
    void Destroy() override;
    bool IsLoad() override { return isLoad_; }
    bool IsLoading() override { return isLoading_; }

protected:
    struct Texts {
        const char* className;
        const char* notReady;
        const char* show;
        const char* dismissedReward;
    };
    BigoFullScreenAds(AdsType type, Texts texts) : texts_(texts) { adsType_ = type; }
    // The ad left the screen, or could not be shown.
    void Dismissed();

    Texts texts_;
    std::shared_ptr<platform::IBigoFullScreenAd> ad_;
};

class InterstitialAds_Bigo final : public BigoFullScreenAds {
public:
    static constexpr const char* ClassName = "InterstitialAds_Bigo";
    InterstitialAds_Bigo();
};

class RewardAds_Bigo final : public BigoFullScreenAds {
public:
    static constexpr const char* ClassName = "RewardAds_Bigo";
    RewardAds_Bigo();
};

class BannerAds_Bigo final : public BaseAds {
public:
    static constexpr const char* ClassName = "BannerAds_Bigo";
    static constexpr int kWidthDp = 320;
    static constexpr int kHeightDp = 50;

    void Init(const AdsId& id, std::shared_ptr<BaseAdsEvent> adsEvents) override;
    void Load() override;
    void Show() override;
    void Hide() override { Destroy(); }
    void Destroy() override;
    bool IsLoad() override { return isLoad_; }
    bool IsLoading() override { return isLoading_; }
    bool IsShowing() override { return isShowing_; }
    int Height() override;

private:
    void Attach();
    std::shared_ptr<platform::IBigoBanner> banner_;
};

// ---- Network Y ----------------------------------------------------------------------------------

class YandexFullScreenAds : public BaseAds {
public:
    void Init(const AdsId& id, std::shared_ptr<BaseAdsEvent> adsEvents) override;
    void Load() override;
    void Show() override;
    void Destroy() override;
    bool IsLoad() override { return isLoad_; }
    bool IsLoading() override { return isLoading_; }

protected:
    YandexFullScreenAds(AdsType type, const char* className) : className_(className) { adsType_ = type; }
    // The ad left the screen or could not be shown.
    void Dismissed();

    const char* className_;
    std::shared_ptr<platform::IYandexAdLoader> loader_;
    std::shared_ptr<platform::IYandexFullScreenAd> ad_;
};

class InterstitialAds_Yandex final : public YandexFullScreenAds {
public:
    InterstitialAds_Yandex() : YandexFullScreenAds(AdsType::Interstitial, "InterstitialAds_Yandex") {}
};

class RewardAds_Yandex final : public YandexFullScreenAds {
public:
    RewardAds_Yandex() : YandexFullScreenAds(AdsType::Reward, "RewardAds_Yandex") {}
};

class BannerAds_Yandex final : public BaseAds {
public:
    static constexpr int kMaxHeightDp = 55;

    void Init(const AdsId& id, std::shared_ptr<BaseAdsEvent> adsEvents) override;
    void Load() override;
    void Show() override;
    void Hide() override;
    void Destroy() override;
    bool IsLoad() override { return isLoad_; }
    bool IsLoading() override { return isLoading_; }
    bool IsShowing() override { return isShowing_; }
    int Height() override { return banner_ ? banner_->InlineHeight() : 0; }

private:
    std::shared_ptr<platform::IYandexBanner> banner_;
};

// ---- Network M ----------------------------------------------------------------------------------

class MyTargetFullScreenAds : public BaseAds {
public:
    void Init(const AdsId& id, std::shared_ptr<BaseAdsEvent> adsEvents) override;
    void Load() override;
    void Show() override;
    void Destroy() override;
    bool IsLoad() override { return isLoad_; }
    bool IsLoading() override { return isLoading_; }

protected:
    MyTargetFullScreenAds(AdsType type, const char* className) : className_(className) { adsType_ = type; }

    const char* className_;
    std::uint32_t slot_ = 0;
    std::shared_ptr<platform::IMyTargetFullScreenAd> ad_;
};

class InterstitialAds_MyTarget final : public MyTargetFullScreenAds {
public:
    InterstitialAds_MyTarget() : MyTargetFullScreenAds(AdsType::Interstitial, "InterstitialAds_MyTarget") {}
};

class RewardAds_MyTarget final : public MyTargetFullScreenAds {
public:
    RewardAds_MyTarget() : MyTargetFullScreenAds(AdsType::Reward, "RewardAds_MyTarget") {}
};

class BannerAds_MyTarget final : public BaseAds {
public:
    void Init(const AdsId& id, std::shared_ptr<BaseAdsEvent> adsEvents) override;
    void Load() override;
    void Show() override;
    void Hide() override;
    void Destroy() override;
    bool IsLoad() override { return isLoad_; }
    bool IsLoading() override { return isLoading_; }
    bool IsShowing() override { return isShowing_; }
    int Height() override;

private:
    std::uint32_t slot_ = 0;
    std::optional<int> height_;
    std::shared_ptr<platform::IMyTargetBanner> view_;
};

// The test targeting of network M's demo slots.
platform::MyTargetTargeting MyTargetTestTargeting();

}  // namespace tessavel
