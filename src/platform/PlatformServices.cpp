/*
 * Holds the installed implementation of nine device services and answers with a neutral one
 * wherever none is installed. Each service's Install sets the pointer in its own slot and its
 * Current reads that slot through get, so callers never have to test for null. The banner that the
 * neutral ad service hands out is defined here too.
 */
#include "platform/AdSdk.h"
#include "platform/Clipboard.h"
#include "platform/ConsentPlatform.h"
#include "platform/DeviceBridge.h"
#include "platform/LinkOpener.h"
#include "platform/LocalNotifications.h"
#include "platform/MediationPartners.h"
#include "platform/NativeAdBridge.h"
#include "platform/PhotoPicker.h"

namespace platform {

namespace {
// A slot does not own what `current` points to. The neutral object is made on the first get, even
// if something is installed by then, and lives until the program exits, so any state it holds
// survives an install and a later restore.
template <class I, class Neutral>
struct Installed {
    I* current = nullptr;
    I& get() {
        static Neutral neutral;
        return current ? *current : neutral;
    }
};
// These start out as constant null pointers, so an Install made during another file's static
// initialisation is not overwritten.
Installed<IDeviceBridge, NoDeviceBridge> g_bridge;
Installed<ILinkOpener, NoLinkOpener> g_links;
Installed<IPhotoPicker, NoPhotoPicker> g_picker;
Installed<ILocalNotifications, NoLocalNotifications> g_notifications;
Installed<IClipboard, KeptClipboard> g_clipboard;
Installed<IAdSdk, NoAdSdk> g_ads;
Installed<IConsentPlatform, NoConsentPlatform> g_consent;
Installed<IMediationPartners, NoMediationPartners> g_partners;
Installed<INativeAdBridge, NoNativeAdBridge> g_native;

// A banner of no network: its loads fail at once.
class NoBannerView final : public IBannerView {
public:
    // The callback runs inside this call, before LoadAd returns, so a listener has to be set
    // beforehand to hear of the failure.
    void LoadAd() override {
        if (OnBannerAdLoadFailed) OnBannerAdLoadFailed(AdError{0, NoAdSdk::kMissing});
    }
    void Show() override {}
    void Hide() override {}
    void Destroy() override {}
    float GetHeightInPixels() const override { return 0; }
    std::optional<AdResponseInfo> GetResponseInfo() const override { return std::nullopt; }
};
}  // namespace

// The reference is the implementation of this moment: one kept across an Install still leads to
// the earlier object, so ask again for each use.
IDeviceBridge& DeviceBridge::Current() {
    return g_bridge.get();
}
void DeviceBridge::Install(IDeviceBridge* bridge) {
    g_bridge.current = bridge;
}
ILinkOpener& LinkOpener::Current() {
    return g_links.get();
}
void LinkOpener::Install(ILinkOpener* opener) {
    g_links.current = opener;
}
IPhotoPicker& PhotoPicker::Current() {
    return g_picker.get();
}
void PhotoPicker::Install(IPhotoPicker* picker) {
    g_picker.current = picker;
}
ILocalNotifications& LocalNotifications::Current() {
    return g_notifications.get();
}
void LocalNotifications::Install(ILocalNotifications* service) {
    g_notifications.current = service;
}

IClipboard& Clipboard::Current() {
    return g_clipboard.get();
}
void Clipboard::Install(IClipboard* clipboard) {
    g_clipboard.current = clipboard;
}

// Each call makes a separate banner, whatever text is passed, and the caller shares its ownership.
std::shared_ptr<IBannerView> NoAdSdk::CreateBanner(const std::string&) {
    return std::make_shared<NoBannerView>();
}

IAdSdk& AdSdk::Current() {
    return g_ads.get();
}
void AdSdk::Install(IAdSdk* sdk) {
    g_ads.current = sdk;
}
IConsentPlatform& ConsentPlatform::Current() {
    return g_consent.get();
}
void ConsentPlatform::Install(IConsentPlatform* platform) {
    g_consent.current = platform;
}
IMediationPartners& MediationPartners::Current() {
    return g_partners.get();
}
void MediationPartners::Install(IMediationPartners* partners) {
    g_partners.current = partners;
}
INativeAdBridge& NativeAdBridge::Current() {
    return g_native.get();
}
void NativeAdBridge::Install(INativeAdBridge* bridge) {
    g_native.current = bridge;
}

}  // namespace platform
