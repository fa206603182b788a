#pragma once
// The entry hand-shake of the in-level screen: the entry logic runs once, when the later of the
// launch's "LoadingOver" and the end of the board's load has happened; it asks for the entry
// interstitial when one is wanted and allowed, else hands over 0.3 s later. With an interstitial
// asked for, whichever of its open event and the 2 s fallback comes first hands over; the hand-over
// (the loading screens removed, play begins) runs once. The timers and the outside calls are the
// owner's, through the hooks. Main thread only.
#include <functional>
#include <string_view>
#include <utility>

namespace tessavel {

class EntryHandshake {
public:
    static constexpr float kHandOverDelay = 0.3f;
    static constexpr float kAdFallback = 2.0f;
    // The request text the interstitial is asked with, and which its open event carries back.
    static constexpr std::string_view kAdRequest = "LoadingUIPanel";
    static constexpr std::string_view kAdPlace = "puzzle_enter";

    struct Hooks {
        // The loading bar's step (9 on "LoadingOver", 10 when the entry logic runs).
        std::function<void(int step)> progress;
        // A developer test level runs: it never shows the interstitial.
        std::function<bool()> testLevel;
        // The player sees ads and the entry interstitial is unlocked.
        std::function<bool()> adAllowed;
        std::function<void()> showAd;
        // Start and stop the 2 s fallback; when it elapses the owner calls OnFallbackOver.
        std::function<void()> startFallback;
        std::function<void()> stopFallback;
        // Start the 0.3 s delay; when it elapses the owner calls OnDelayOver.
        std::function<void()> startDelay;
        std::function<void()> handOver;
    };

    EntryHandshake() = default;
    explicit EntryHandshake(Hooks hooks) : hooks_(std::move(hooks)) {}
    void SetHooks(Hooks hooks) { hooks_ = std::move(hooks); }

    // "LoadingOver": whether an interstitial should show.
    void OnLoadingOver(bool needShowAd);
    // The board's load has ended.
    void OnLoadOver();
    // "IntADLoadSuccess" with the text the interstitial was asked with.
    void OnAdOpened(std::string_view request);
    void OnFallbackOver();
    void OnDelayOver();

    bool loadingOver() const { return loadingOver_; }
    bool loadOver() const { return loadOver_; }
    bool enterLogicOver() const { return enterLogicOver_; }
    bool needShowAd() const { return needShowAd_; }
    bool waitingAd() const { return waitingAd_; }
    bool handedOver() const { return handedOver_; }

private:
    void DoEnterGameLogic();
    void HandOver();

    Hooks hooks_;
    bool loadingOver_ = false;
    bool loadOver_ = false;
    bool enterLogicOver_ = false;
    bool needShowAd_ = false;
    bool waitingAd_ = false;
    bool handedOver_ = false;
};

}  // namespace tessavel
