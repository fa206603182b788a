/*
 * Translates between typed C++ calls and a device object reached by method name. Calls go out
 * through CallVoid and CallString; callbacks come back through Listener, which matches the method
 * name and raises the matching event. If the object cannot be made, the constructor does not throw
 * but keeps the reason, which later surfaces as a failure event from LoadAd or Show, or as an
 * exception from a getter.
 */
#include "monetization/ads/NativeClient.h"

#include <stdexcept>
#include <variant>

namespace tessavel {

// The listener the device calls: by method name, on its own thread.
class NativeClient::Listener final : public platform::INativeListener {
public:
    // A plain reference, since the client owns the listener; it holds good because the client's
    // destructor releases the device object before anything else.
    explicit Listener(NativeClient& client) : client_(client) {}

    // Names outside this list are ignored. They must match the device's spelling exactly, case
    // included.
    void Invoke(const std::string& method, const platform::NativeArgs& args) override {
        auto error = [&args]() {
            const auto* e = args.size() == 1 ? std::get_if<platform::NativeError>(&args[0]) : nullptr;
            return e ? *e : platform::NativeError{0, "no error object", {}};
        };
        if (method == "onAdLoaded") {
            client_.OnAdLoaded.Raise();
        } else if (method == "onAdFailedToLoad") {
            client_.OnAdFailedToLoad.Raise(error());
        } else if (method == "onAdOpened") {
            client_.OnAdDidPresentFullScreenContrnt.Raise();
        } else if (method == "onAdFailedToShow") {
            client_.OnAdFailedToPresentFullScreenContent.Raise(error());
        } else if (method == "onAdClosed") {
            client_.OnAdDidDismissFullScreenContent.Raise();
        } else if (method == "onUserEarnedReward") {
            client_.OnUserEarnedReward.Raise();
        } else if (method == "onPaidEvent" && args.size() == 3) {
            // std::get_if matches the exact type held: precision as 32-bit, micros as 64-bit,
            // currency as a string. Micros sent as a 32-bit value would give null, and the event
            // would be dropped.
            const auto* precision = std::get_if<std::int32_t>(&args[0]);
            const auto* micros = std::get_if<std::int64_t>(&args[1]);
            const auto* currency = std::get_if<std::string>(&args[2]);
            if (precision && micros && currency)
                client_.OnPaidEvent.Raise(platform::AdValue{*precision, *micros, *currency});
        }
    }

private:
    NativeClient& client_;
};

NativeClient::NativeClient(platform::INativeAdBridge& bridge) : NativeClient(bridge, kAdClass) {}

NativeClient::NativeClient() : NativeClient(platform::NativeAdBridge::Current(), kAdClass) {}

NativeClient::NativeClient(platform::INativeAdBridge& bridge, const char* adClass)
    : listener_(std::make_shared<Listener>(*this)) {
    // Done in the body because Create writes to creationError_, which by now is constructed, as
    // are the events a callback might raise.
    androidInterstitialAd = bridge.Create(adClass, kListenerInterface, listener_, &creationError_);
    // Keeps the rule that a null object comes with a non-empty reason, which the failure events
    // and exceptions rely on.
    if (!androidInterstitialAd && creationError_.empty())
        creationError_ = std::string("cannot make ") + adClass;
}

NativeClient::~NativeClient() {
    // Before the events go: the bridge calls no listener once the object is released.
    androidInterstitialAd.reset();
}

// Does nothing without a device object. LoadAd and Show therefore test for it themselves and raise
// a failure, while Destroy relies on the silence.
void NativeClient::CallVoid(const char* method, const platform::NativeArgs& args) {
    if (androidInterstitialAd) androidInterstitialAd->Call(method, args);
}

// Throws in two cases: no object, with the creation error, or a failed call, with the device's
// message. An empty return is therefore a real answer.
std::string NativeClient::CallString(const char* method, const platform::NativeArgs& args) {
    if (!androidInterstitialAd) throw std::runtime_error(creationError_);
    platform::NativeCallResult result = androidInterstitialAd->Call(method, args);
    if (!result.ok()) throw std::runtime_error(result.error);
    return result.value;
}

void NativeClient::LoadAd(const std::string& adUnitId) {
    // Without the device's object the load can only fail; saying so keeps the caller from waiting.
    if (!androidInterstitialAd) {
        // Raised on the caller's own thread before LoadAd returns, so handlers must be subscribed
        // beforehand.
        OnAdFailedToLoad.Raise(platform::NativeError{0, creationError_, {}});
        return;
    }
    CallVoid("loadAd", {adUnitId});
}

void NativeClient::Show() {
    if (!androidInterstitialAd) {
        OnAdFailedToPresentFullScreenContent.Raise(platform::NativeError{0, creationError_, {}});
        return;
    }
    CallVoid("show");
}

// Asks the device to destroy the ad but keeps the object handle, which goes with this client.
void NativeClient::Destroy() {
    CallVoid("destroy");
}

std::string NativeClient::GetAdUnitId() {
    return CallString("getAdUnitId");
}
std::string NativeClient::GetMediationAdapterClassName() {
    return CallString("getMediationAdapterClassName");
}
std::string NativeClient::GetAdSourceName() {
    return CallString("getAdSourceName");
}
std::string NativeClient::GetAdSourceId() {
    return CallString("getAdSourceId");
}
std::string NativeClient::GetAdSourceInstanceName() {
    return CallString("getAdSourceInstanceName");
}
std::string NativeClient::GetAdSourceInstanceId() {
    return CallString("getAdSourceInstanceId");
}
std::string NativeClient::GetMediationValueByKey(const std::string& key) {
    return CallString("getMediationValueByKey", {key});
}

// kAdClass here is this class's own constant, which hides the base's, so the rewarded class is
// created.
NativeRVClient::NativeRVClient(platform::INativeAdBridge& bridge) : NativeClient(bridge, kAdClass) {}

NativeRVClient::NativeRVClient() : NativeClient(platform::NativeAdBridge::Current(), kAdClass) {}

}  // namespace tessavel
