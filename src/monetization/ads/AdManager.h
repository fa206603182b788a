#pragma once
// The one door to advertising: banner, interstitial and rewarded video. It keeps no state of its
// own; it applies the gates every format shares (the start-up, the feature unlocks, the saved
// first-load flags) and forwards to the ad stack chosen for this run.
#include <any>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class Behaviour;
}

namespace tessavel {

class KeepGameData;
class FragmentData;
enum class FunctionType : std::int32_t;

// What an ad stack offers the facade. Operations of a format whose object is missing answer false
// or do nothing.
class IAdStack {
public:
    virtual ~IAdStack() = default;
    virtual void Init(engine::Behaviour* root) = 0;
    virtual void SetBannerShow(bool show) = 0;
    // In UI units, 0 until measured.
    virtual float BannerHeight() const = 0;
    virtual bool CanPlayIntAd(bool ignoreTime) = 0;
    virtual bool CheckIntAdReady() = 0;
    virtual void ShowIntAd(const std::any& data, std::string_view pointEventName) = 0;
    // An interstitial whose opening posts `successNotifyName` with `successData`.
    virtual void ShowIntAd(std::string_view tag, std::string_view pointEventName,
                           std::string_view successNotifyName, const std::any& successData) = 0;
    virtual bool CheckRvAdReady() = 0;
    virtual void ShowRvAd(const std::any& data, std::string_view tag, std::string_view pointEventName,
                          std::string_view successNotifyName) = 0;
    virtual void DestroyBannerAndInt() = 0;
    virtual void Destroy() = 0;
    virtual void LoadBanner() = 0;
    virtual void LoadInt() = 0;
    virtual void LoadRv() = 0;
    virtual bool IntIsLoading() = 0;
    virtual bool RvIsLoading() = 0;
};

// The default stack's extras.
class IDefaultAdStack : public IAdStack {
public:
    virtual void TryLoadRv() = 0;
    virtual void UpdateAppMuted() = 0;
    virtual void CheckAdTimeOut() = 0;
};

// Where the facade's no-network and retry tips go.
enum class AdTip { NetworkRetry, NoNetwork };
enum class AdTipPlace { ScreenCentre, CoinAward };

// What the facade reads of the rest of the game.
class IAdFacadeHost {
public:
    virtual ~IAdFacadeHost() = default;
    // The SDK start-up has chosen the stack and started the ad chain.
    virtual bool SdkReady() const = 0;
    // Both feature-unlock checks pass for the format.
    virtual bool Unlocked(FunctionType format) const = 0;
    virtual bool HaveNetwork() const = 0;
    // The developer switch that grants rewards without a video, and whether this is a developer run.
    virtual bool RvJumpOver() const = 0;
    virtual bool DebugMode() const = 0;
    virtual void ShowTip(AdTip tip, AdTipPlace place) = 0;
    virtual KeepGameData& Keep() = 0;
    virtual FragmentData& Fragments() = 0;
    // Saves the flags record after a first-load flag changed.
    virtual void SaveFragments() = 0;
};

class AdManager {
public:
    AdManager(IAdFacadeHost& host, IDefaultAdStack& defaultStack, IAdStack& regionalStack);

    void Init(engine::Behaviour* root);
    void SetBannerShow(bool show);
    float BannerHeight() const;
    static bool BannerIsVisible() { return true; }
    bool CheckIntAdUnlock() const;
    bool CanPlayIntAd(bool ignoreTime);
    bool CheckIntAdReady();
    void ShowIntAd(const std::any& data, std::string_view pointEventName);
    bool CheckRvAdUnlock() const;
    bool CheckRvAdReady(bool withTip);
    bool IsRvAdReadyRaw();
    bool IsIntReadyForRvFallback() { return CheckIntAdReady(); }
    void ShowRvAd(const std::any& data, std::string_view tag, std::string_view pointEventName,
                  std::string_view successNotifyName);
    void ShowIntAsRvFallback(const std::any& data, std::string_view tag, std::string_view pointEventName,
                             std::string_view successNotifyName);
    void TryLoadRv();
    void LoadBanner();
    void LoadInt();
    void LoadRv();
    void CheckLoadBanner();
    void CheckLoadInt();
    void CheckLoadRv();
    void DestroyBannerAndInt();
    void UpdateAppMuted();
    void Destroy();
    void CheckAdTimeOut();
    bool AdIsLoading();
    bool RvIsLoading();

private:
    IAdStack& Active() const;
    bool IsDefault() const;

    IAdFacadeHost& host_;
    IDefaultAdStack& default_;
    IAdStack& regional_;
};

}  // namespace tessavel
