/*
 * Wraps a client that talks to the device, passing calls down and raising the client's events
 * again under this class's names. The handlers capture the wrapper itself, so the client must be
 * gone before the wrapper's events are, and both destructors see to that. Without a client, calls
 * do nothing and the getters return an empty string.
 */
#include "monetization/ads/NativeAd.h"

#include <utility>

#include "monetization/ads/NativeClient.h"

namespace tessavel {

NativeAd::NativeAd(std::string unit) : NativeAd(std::move(unit), std::make_unique<NativeClient>()) {}

NativeAd::NativeAd(std::string unit, platform::INativeAdBridge& bridge)
    : NativeAd(std::move(unit), std::make_unique<NativeClient>(bridge)) {}

// The other constructors end here. The client is used at once, so it must not be null, and
// subscribing now means no event of a later LoadAd is missed.
NativeAd::NativeAd(std::string unit, std::unique_ptr<INativeAdsClient> c)
    : adUnitId(std::move(unit)), client(std::move(c)) {
    client->OnAdLoaded.Add([this] {
        // Stored before the raise, so a handler that asks IsLoaded already gets true; the release
        // pairs with the acquire there.
        isLoaded.store(true, std::memory_order_release);
        OnAdLoaded.Raise();
    });
    client->OnAdFailedToLoad.Add(
        [this](const platform::NativeError& e) { OnAdFailedToLoad.Raise(AdErrorEventArgs{e}); });
    client->OnPaidEvent.Add([this](const platform::AdValue& v) { OnPaidEvent.Raise(v); });
    client->OnAdDidPresentFullScreenContrnt.Add([this] { OnAdOpened.Raise(); });
    client->OnAdDidDismissFullScreenContent.Add([this] { OnAdClosed.Raise(); });
    client->OnAdFailedToPresentFullScreenContent.Add(
        [this](const platform::NativeError& e) { OnAdFailedToShow.Raise(AdErrorEventArgs{e}); });
}

NativeAd::~NativeAd() {
    ReleaseClient();
}

void NativeAd::LoadAd() {
    if (client) client->LoadAd(adUnitId);
}

void NativeAd::Show() {
    // Cleared before the device is asked, so IsLoaded no longer offers this ad once a show has
    // been tried.
    isLoaded.store(false, std::memory_order_release);
    if (client) client->Show();
}

// The client stays in place; only the destructors release it.
void NativeAd::Destroy() {
    if (client) client->Destroy();
}

// The getters pass on the client's exception when the device call fails, so callers must be ready
// for std::runtime_error.
std::string NativeAd::GetAdUnitId() {
    return client ? client->GetAdUnitId() : std::string();
}
std::string NativeAd::GetMediationAdapterClassName() {
    return client ? client->GetMediationAdapterClassName() : std::string();
}
std::string NativeAd::GetAdSourceName() {
    return client ? client->GetAdSourceName() : std::string();
}
std::string NativeAd::GetAdSourceId() {
    return client ? client->GetAdSourceId() : std::string();
}
std::string NativeAd::GetAdSourceInstanceName() {
    return client ? client->GetAdSourceInstanceName() : std::string();
}
std::string NativeAd::GetAdSourceInstanceId() {
    return client ? client->GetAdSourceInstanceId() : std::string();
}
std::string NativeAd::GetMediationValueByKey(const std::string& key) {
    return client ? client->GetMediationValueByKey(key) : std::string();
}

NativeRVAd::NativeRVAd(std::string unit) : NativeAd(std::move(unit), std::make_unique<NativeRVClient>()) {
    Forward();
}

NativeRVAd::NativeRVAd(std::string unit, platform::INativeAdBridge& bridge)
    : NativeAd(std::move(unit), std::make_unique<NativeRVClient>(bridge)) {
    // Runs after the base constructor because OnUserEarnedReward does not exist until then.
    Forward();
}

NativeRVAd::NativeRVAd(std::string unit, std::unique_ptr<INativeAdsClient> c)
    : NativeAd(std::move(unit), std::move(c)) {
    Forward();
}

NativeRVAd::~NativeRVAd() {
    // Needed here as well as in the base: OnUserEarnedReward is destroyed before the base
    // destructor runs, and a live client could still raise into it.
    ReleaseClient();
}

void NativeRVAd::Forward() {
    client->OnUserEarnedReward.Add([this] { OnUserEarnedReward.Raise(); });
}

}  // namespace tessavel
