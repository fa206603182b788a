#pragma once
// The device's native full-screen ad classes on a desktop, answered with the house network's native
// ads (a picture, a title and a call to action on the platform overlay). It offers the phone's
// contract: the interstitial and rewarded classes made with a listener of the listener interface,
// the methods "loadAd", "show", "destroy" and the getters by name, and the listener's callbacks
// "onAdLoaded", "onAdFailedToLoad", "onAdOpened", "onAdFailedToShow", "onAdClosed",
// "onUserEarnedReward" (the rewarded class, at its countdown's end) and "onPaidEvent". As on a
// phone, the listener is called from a thread of the bridge's own, never the caller's; the work
// itself (loads, the overlay) stays on the main thread, which calls the methods.
#include <memory>
#include <string>
#include <thread>

#include "platform/NativeAdBridge.h"

namespace platform {

class HouseAdNetwork;

class DesktopNativeAdBridge final : public INativeAdBridge {
public:
    static constexpr const char* kInterstitialClass = "quorvane.skiffora.customads.Interstitial_Native_Admob";
    static constexpr const char* kRewardedClass = "quorvane.skiffora.customads.Reward_Native_Admob";
    static constexpr const char* kListenerInterface =
        "quorvane.skiffora.customads.InterstitialListener_Admob";
    static constexpr const char* kAdapterClass = "HouseNativeAdapter";

    explicit DesktopNativeAdBridge(HouseAdNetwork& network);
    // Runs the callbacks already handed over, then stops the thread.
    ~DesktopNativeAdBridge() override;
    DesktopNativeAdBridge(const DesktopNativeAdBridge&) = delete;
    DesktopNativeAdBridge& operator=(const DesktopNativeAdBridge&) = delete;

    std::unique_ptr<INativeObject> Create(const std::string& className, const std::string& listenerInterface,
                                          std::shared_ptr<INativeListener> listener,
                                          std::string* error) override;

    // The thread the listeners are called on.
    std::thread::id threadId() const;
    // Returns once every callback handed to the bridge's thread so far has run.
    void Drain();

    struct Worker;

private:
    HouseAdNetwork& network_;
    std::shared_ptr<Worker> worker_;
};

}  // namespace platform
