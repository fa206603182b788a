/*
 * Carries the start-up along one chain of callbacks, from consent information over the form and
 * the partners' report to the SDK and its schedule. A consent answer goes on through post, the
 * SDK's answer through a 0.3 s delay. When ads are refused or the SDK does not start, the chain
 * ends in the purchase service alone. The callbacks capture this directly, so the object must
 * outlive the ones still pending.
 */
#include "monetization/ads/DefaultAdStartup.h"

#include <optional>

#include "engine/core/Debug.h"
#include "platform/AdSdk.h"
#include "platform/ConsentPlatform.h"
#include "platform/MediationPartners.h"

namespace tessavel {

void DefaultAdStartup::Start() {
    engine::Debug::Log("广告 - 准备请求初始化");
    ports_.sdk->SetRaiseAdEventsOnMainThread(true);
    ports_.consent->RequestConsentInfoUpdate(
        platform::ConsentRequestParameters{false}, [this](std::optional<platform::ConsentError> error) {
            if (error) engine::Debug::LogError("广告 - consent information failed: " + error->message);
            const bool failed = error.has_value();
            ports_.post([this, failed] { OnConsentInfo(failed); });
        });
}

void DefaultAdStartup::OnConsentInfo(bool failed) {
    if (failed) {
        // The ads start without the form, the partners' report and its event.
        InitializeSdk();
        return;
    }
    engine::Debug::Log("广告 - consent step 1 over");
    ports_.consent->LoadAndShowConsentFormIfRequired([this](std::optional<platform::ConsentError> error) {
        if (error) engine::Debug::LogError("广告 - consent form failed: " + error->message);
        ports_.post([this] { OnConsentForm(); });
    });
}

void DefaultAdStartup::OnConsentForm() {
    engine::Debug::Log("广告 - consent step 2 over");
    if (!ports_.consent->CanRequestAds()) {
        engine::Debug::LogError("广告 - 还不可以初始化广告");
        // No ads in this run, but the store still opens so the ad-free mode can be bought.
        StartPurchaseServiceOnly(PurchaseStartWithoutAdsSeconds);
        return;
    }
    engine::Debug::Log("广告 - 可以请求初始化广告了");
    // On this path the partners are told before the SDK is asked to start, so no scheduled load
    // runs ahead of the player's answer.
    ReportConsentToPartners(*ports_.partners, ports_.consent->PrivacyOptionsRequired(), ports_.consent->Answer());
    InitializeSdk();
    ports_.sendEvent("show_GDPRnotification");
}

void DefaultAdStartup::InitializeSdk() {
    engine::Debug::Log("广告 - 开始初始化");
    ports_.sdk->Initialize([this](std::optional<platform::AdInitStatus> status) {
        engine::Debug::Log("广告 - 初始化回调");
        if (!status) {
            engine::Debug::LogError("广告 - the ad SDK did not start");
            // Adds up to 0.4 s (0.3 + 0.1), against the 4 s used when ads may not be requested.
            ports_.delay(0.3f, [this] { StartPurchaseServiceOnly(0.1f); });
            return;
        }
        mobileAdsInitOver_ = true;
        // sdkReady has to come before RunSchedule, because a step may have no delay left to wait.
        ports_.delay(0.3f, [this] {
            ports_.sdkReady();
            RunSchedule();
        });
    });
}

void DefaultAdStartup::RunSchedule() {
    // adsShown is read once, here. Each callback copies its step, as the schedule's vector is gone
    // when the delay ends.
    for (const auto& step : AdStartSchedule(ports_.adsShown())) {
        ports_.delay(step.delaySeconds, [this, step] { ports_.runStep(step); });
    }
}

void DefaultAdStartup::StartPurchaseServiceOnly(float seconds) {
    ports_.delay(seconds, [this] { ports_.runStep({AdStartStep::PurchaseService, 0.0f, 0.0f}); });
}

}  // namespace tessavel
