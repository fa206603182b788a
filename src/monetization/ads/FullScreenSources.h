#pragma once
// The two sources of one full-screen format of the default stack, side by side: the SDK's own ad
// (the normal source) and the device's native ad (the native source). This holds what the
// interstitial and the rewarded video share: starting a load, the load-pacing routine with its
// low-quality pauses, the load answers and their retries, stale ads, loads that never answer, and
// destroying a source. GoogleIntAd and GoogleRvAd add their show and their callbacks.
//
// Main thread only. The native ad's events arrive on the device's thread; they are handed to the
// main thread at once, and a handed-over event of an object since destroyed is dropped.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "monetization/ads/AdManager.h"
#include "monetization/ads/DefaultAdStackRules.h"

namespace platform {
class IAdSdk;
class IFullScreenAd;
struct AdValue;
struct AdError;
}  // namespace platform

namespace tessavel {

class NativeAd;

// What a full-screen format reads of the game and calls out to.
struct FullScreenAdPorts {
    platform::IAdSdk* sdk = nullptr;
    // A native ad object for `unitId` (a NativeRVAd for the rewarded format).
    std::function<std::unique_ptr<NativeAd>(const std::string& unitId, bool rewarded)> makeNative;
    std::string normalUnit;
    std::string nativeUnit;
    // Runs on a later frame on the main thread; callable from any thread.
    std::function<void(std::function<void()>)> post;
    std::function<void(float seconds, std::function<void()>)> delay;
    std::function<void(int frames, std::function<void()>)> delayFrames;
    std::function<bool()> canShowAd;       // not ad-free
    std::function<bool()> memoryOk;        // the memory gate of this format
    std::function<bool()> lowEndDevice;    // on the low-end list: no normal source
    std::function<bool()> sdkStarted;      // the SDK start-up chose the stack
    std::function<bool()> haveNetwork;
    std::function<bool()> canLoadAd;       // no level loading screen holds the loads back
    std::function<bool()> lowQuality;      // low tier with the load optimisation on
    std::function<bool()> highTier;        // the tier wait: 2 s high, 20 s low
    std::function<long long()> nowMs;      // local milliseconds
    std::function<void(std::string_view name, const std::map<std::string, std::string>& parameters)> sendEvent;
    std::function<void(const std::vector<PaidImpressionEvent>&)> sendPaid;
    std::function<void(double)> recordRevenue;
    std::function<void(std::string_view name, std::any payload)> postEvent;  // to the next frame
    std::function<void()> stopAudio;
    std::function<void()> resumeMusic;
    std::function<void(AdTip, AdTipPlace)> showTip;
    // Destroys the banner (given by the stack).
    std::function<void()> removeBanner;
};

enum class AdSource { Normal, Native };

class FullScreenSources {
public:
    static constexpr long long kMaxKeepMs = 3'000'000;  // a loaded ad not shown is replaced after 50 minutes
    static constexpr long long kLoadGiveUpMs = 60'000;  // a load unanswered this long is given up
    static constexpr float kRetrySeconds = 10.0f;
    static constexpr float kPauseSeconds = 2.0f;
    static constexpr float kReloadSeconds = 2.0f;

    // The words of one format's logs.
    struct Texts {
        const char* normal;  // "Normal插屏", "Normal RewardVideo"
        const char* native;
        const char* adFreeNormal;  // empty: ad-free mode does not stop the loads
        const char* adFreeNative;
        const char* pauses[2][3];  // [own source][check a, b, c]
    };

    FullScreenSources(const FullScreenSources&) = delete;
    FullScreenSources& operator=(const FullScreenSources&) = delete;
    virtual ~FullScreenSources();

    // (Re)loads one source: `init` skips the tier wait.
    void LoadNormal(bool init);
    void LoadNative(bool init);
    void DestroyNormal();
    void DestroyNative();
    bool BothLoading() const { return normal_.loading && native_.loading; }
    bool NormalLoading() const { return normal_.loading; }
    bool NativeLoading() const { return native_.loading; }
    // Stale ads and loads that never answered, every 60 s.
    void CheckTimeOut(long long nowMs);
    // Readiness as asked from outside: the first load started and an ad that can be shown.
    bool NormalHeld() const;
    bool NativeHeld() const;

protected:
    FullScreenSources(FullScreenAdPorts ports, bool rewarded, Texts texts);

    struct Source {
        bool loading = false;   // from the start of a load until its answer
        bool inFlight = false;  // the request is sent and unanswered
        bool initOver = false;  // the first load was started
        long long lastLoadSuccessMs = 0;
        long long playedAtMs = 0;  // the last counted show
        double ecpm = 0;           // the last paid impression, micros
        bool havePlayed = false;
        double paidValue = 0;
        std::string paidCurrency;
        int routine = 0;  // the pending pacing routine runs while it matches
        int request = 0;  // the request whose answer counts
        long long requestSentMs = 0;
        int lastPause = -1;
    };

    Source& Of(AdSource s) { return s == AdSource::Normal ? normal_ : native_; }
    // A source ready to show: no load under way and an ad that can be shown.
    bool NormalReady() const;
    bool NativeReady() const;
    // Both ready: each is shown once (the normal first), then the one last paid more, ties to normal.
    AdSource ChooseBetweenReady() const;
    // The paid-impression report and the revenue of a source's impression.
    void ReportPaid(AdSource s, const char* format, const std::string& type);
    void Later(float seconds, std::function<void()> action);

    // The format's own handling of the shown ad's callbacks (main thread).
    virtual void OnNormalPaid() = 0;
    virtual void OnNormalOpened() = 0;
    virtual void OnNormalClosed() = 0;
    virtual void OnNativePaid() = 0;
    virtual void OnNativeOpened() = 0;
    virtual void OnNativeClosed() = 0;
    virtual void OnNativeEarned() {}

    FullScreenAdPorts ports_;
    const bool rewarded_;
    const Texts texts_;
    Source normal_, native_;
    std::shared_ptr<platform::IFullScreenAd> normalAd_;
    std::unique_ptr<NativeAd> nativeAd_;
    int nativeSerial_ = 0;  // the native object's events count while it matches
    bool nativeIdIsLoaded_ = false;
    bool canLoadNormal_ = true;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

private:
    enum Step { kCanLoad, kCheckA, kCheckB, kCheckC, kSend };
    void StartRoutine(AdSource s, float wait);
    void Run(AdSource s, int routine, Step step);
    void Pause(AdSource s, int routine, Step check);
    void Send(AdSource s);
    void OnNormalAnswer(int request, std::shared_ptr<platform::IFullScreenAd> ad,
                        std::optional<platform::AdError> error);
    void NormalFailed();
    void OnNativeLoaded();
    void OnNativeFailed();
    void SubscribeNormal();
    void SubscribeNative();
    void Reload(AdSource s);
    float TierWait() const { return ports_.highTier() ? 2.0f : 20.0f; }
};

// The text a show's place is, when it is one.
std::string AdPlaceText(const std::any& data);

}  // namespace tessavel
