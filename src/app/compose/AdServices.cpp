/*
 * Installs the ad side of the desktop platform as one replaceable set: the consent form and
 * mediation partners in every case, and the ad network, its native bridge and the regional
 * channels only when the house option is on. One static holder owns the set, while the platform
 * access points keep plain pointers into it. Installing first removes an earlier set, and removal
 * clears the pointers before it frees the objects. The overlay is not part of the set and survives
 * both.
 */
#include "app/compose/AdServices.h"

#include <memory>
#include <optional>
#include <utility>

#include "platform/AdSdk.h"
#include "platform/ConsentPlatform.h"
#include "platform/MediationPartners.h"
#include "platform/NativeAdBridge.h"
#include "platform/RegionalAdNetworks.h"
#include "platform/desktop/ads/AdPlan.h"
#include "platform/desktop/ads/DesktopNativeAdBridge.h"
#include "platform/desktop/ads/HouseAdNetwork.h"
#include "platform/desktop/ads/HouseConsent.h"
#include "platform/desktop/ads/HouseRegionalNetworks.h"
#include "platform/desktop/ads/PlatformOverlay.h"
#include "platform/desktop/ads/RecordingMediationPartners.h"

namespace tessavel {

namespace {

// The overlay is borrowed, the rest is owned. The bridge refers to the network, so it is declared
// after it and destroyed before it.
struct AdServices {
    platform::PlatformOverlay& overlay = SystemOverlay();
    std::unique_ptr<platform::HouseAdNetwork> network;
    std::unique_ptr<platform::DesktopNativeAdBridge> bridge;
    std::unique_ptr<platform::HouseRegionalNetworks> regional;
    std::unique_ptr<platform::HouseConsent> consent;
    platform::RecordingMediationPartners partners;
};

std::unique_ptr<AdServices>& Current() {
    static std::unique_ptr<AdServices> services;
    return services;
}

}  // namespace

// Built on the first call and shared by every caller, so the account sheet and the ad objects draw
// on the same overlay whichever is set up first.
platform::PlatformOverlay& SystemOverlay() {
    static platform::PlatformOverlay overlay;
    return overlay;
}

bool InstallAdServices(const AdServiceOptions& options, std::string* error) {
    // Runs before the plan is read, so a failed load also leaves the earlier set removed.
    RemoveAdServices();
    platform::HouseAdSettings settings;
    if (!options.planFile.empty()) {
        std::optional<platform::AdPlan> plan = platform::AdPlan::Load(options.planFile, error);
        if (!plan) return false;
        settings.plan = std::move(*plan);
    }
    settings.dpi = options.dpi;
    auto s = std::make_unique<AdServices>();
    if (options.house) {
        // The regional networks are channels of the same house network, on the same plan.
        platform::HouseRegionalSettings regional;
        // The plan is copied here because the settings that hold it are moved into the network a
        // few lines below; swapping the two steps would hand the regional channels a moved-from
        // plan.
        regional.plan = settings.plan;
        regional.dpi = options.dpi;
        s->regional = std::make_unique<platform::HouseRegionalNetworks>(s->overlay, std::move(regional));
        platform::RegionalAdNetworks::Install(&s->regional->bigo(), &s->regional->yandex(), &s->regional->myTarget());
        s->network = std::make_unique<platform::HouseAdNetwork>(s->overlay, std::move(settings));
        s->bridge = std::make_unique<platform::DesktopNativeAdBridge>(*s->network);
        platform::AdSdk::Install(s->network.get());
        platform::NativeAdBridge::Install(s->bridge.get());
    }
    s->consent = std::make_unique<platform::HouseConsent>(
        s->overlay, platform::HouseConsentSettings{.required = options.consentRequired});
    platform::ConsentPlatform::Install(s->consent.get());
    platform::MediationPartners::Install(&s->partners);
    // Moves only the owning pointer. The objects stay at the same addresses, so the pointers
    // installed above remain valid.
    Current() = std::move(s);
    return true;
}

void RemoveAdServices() {
    auto& s = Current();
    if (!s) return;
    platform::MediationPartners::Install(nullptr);
    platform::ConsentPlatform::Install(nullptr);
    platform::NativeAdBridge::Install(nullptr);
    platform::AdSdk::Install(nullptr);
    platform::RegionalAdNetworks::Install(nullptr, nullptr, nullptr);
    s.reset();
}

}  // namespace tessavel
