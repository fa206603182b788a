/*
 * Holds the default stack's decisions as functions of their inputs: which consent calls partners
 * receive, the start-up steps, the devices without a banner, the height retries, the paid events
 * and the ad sound. Only BannerHeightMeter keeps state between calls.
 */
#include "monetization/ads/DefaultAdStackRules.h"

#include <charconv>

#include "platform/MediationPartners.h"

namespace tessavel {

void ReportConsentToPartners(platform::IMediationPartners& partners, bool privacyOptionsRequired,
                             platform::ConsentAnswer answer) {
    if (privacyOptionsRequired) {
        // Any answer other than Accepted is reported as a refusal.
        const bool consent = answer == platform::ConsentAnswer::Accepted;
        partners.PartnerASetHasUserConsent(consent);
        partners.PartnerBSetUserConsent(consent);
        partners.PartnerCSetConsentMetadata("gdpr.consent", consent);
        partners.PartnerDSetConsent(consent);
        partners.PartnerESetCcpaStatus(consent);
        partners.PartnerFSetGdprConsent({{"gdpr_consent_available", consent ? "true" : "false"}, {"gdpr", "1"}});
        return;
    }
    // When no privacy options are required the answer is ignored, and just partners A, C and D are
    // told anything.
    partners.PartnerDSetMetadata("do_not_sell", "false");
    partners.PartnerASetDoNotSell(false);
    partners.PartnerCSetConsentMetadata("privacy.consent", false);
}

std::vector<AdScheduledStep> AdStartSchedule(bool adsShown) {
    if (adsShown) {
        return {{AdStartStep::Rewarded, 0.1f, 4.0f},
                {AdStartStep::Interstitial, 2.0f, 4.0f},
                {AdStartStep::Banner, 8.0f, 0.0f},
                {AdStartStep::PurchaseService, 10.0f, 0.0f}};
    }
    // Without ads there is no interstitial or banner step, so RunStep never sets those formats'
    // run flags from this schedule.
    return {{AdStartStep::Rewarded, 0.1f, 2.0f}, {AdStartStep::PurchaseService, 4.0f, 0.0f}};
}

const std::vector<std::string_view>& ForbidShowBannerDeviceList() {
    static const std::vector<std::string_view> list = {
        "xiaomi onc",       "OPPO RMX1811",    "Lenovo X306F",      "motorola malta", "motorola ellis",
        "WIKO W-V745",      "acer acer_asgard", "BLU B160V",        "Lenovo 8505F",   "ZTE P932F50",
        "realme RE5C9F",    "Lenovo A8-50LC",  "Qlink Scepter8",    "Lenovo X606FA",  "Orbic RC609L",
        "PHILCO TP10A332",  "UMIDIGI A7_Pro",  "realme RE58C6",     "Realme RMX1851", "SG JeridB",
        "Vortex ZG65_Pro",  "Cricket WTCKT01", "onn 100071483",     "onn 100011886",  "onn 100011886A",
        "Nokia ROGA_sprout", "Redmi merlinnfc",
    };
    return list;
}

bool BannerForbiddenOnDevice(std::string_view deviceModel, int totalMemoryMb) {
    // A device with 2048 MB is never refused; at 2047 MB or less the list decides, including a
    // total of 0.
    if (totalMemoryMb > 2047) return false;
    for (auto fragment : ForbidShowBannerDeviceList()) {
        // A case-sensitive substring match, so "onn 100011886" also catches "onn 100011886A".
        if (deviceModel.find(fragment) != std::string_view::npos) return true;
    }
    return false;
}

BannerHeightMeter::Result BannerHeightMeter::Measure(float heightPixels, float uiScale) {
    if (height_ > 0) return Result::Skipped;
    if (heightPixels > 0) {
        // 150 pixels at a scale of 0.5 give 75 units; from then on further calls answer Skipped.
        height_ = heightPixels * uiScale;
        return Result::Measured;
    }
    // Starting with retries_ at 0, two empty heights answer RetryLater and the third answers
    // GaveUp.
    if (retries_ > 1) return Result::GaveUp;
    ++retries_;
    return Result::RetryLater;
}

std::vector<PaidImpressionEvent> PaidImpressionEvents(const PaidImpression& impression) {
    std::map<std::string, std::string> map;
    map["ad_platform"] = impression.platform;
    if (impression.adSource) map["ad_source"] = *impression.adSource;
    map["ad_unit_name"] = impression.unitName;
    map["ad_format"] = impression.format;
    // The shortest text that reads back as the same value.
    char value[64];
    // The text may be in scientific form when that is shorter: 0.0125 stays "0.0125", but 0.00002
    // becomes "2e-05". The 64 characters are ample for a double, and written.ptr marks the end
    // because no terminator is added.
    const auto written = std::to_chars(value, value + sizeof value, impression.value);
    map["value"] = std::string(value, written.ptr);
    map["currency"] = impression.currency;
    std::vector<PaidImpressionEvent> events;
    // This event copies the map before `type` is added, so only onPaidEvent can carry that key.
    events.emplace_back("ad_impression", map);
    if (impression.type) map["type"] = *impression.type;
    events.emplace_back("onPaidEvent", std::move(map));
    return events;
}

AdSound AdSoundFor(bool musicOff, bool soundOff) {
    // Music off mutes ads even with sound effects on. With music on, the sound switch decides
    // between muted at 0 and unmuted at 1.
    if (musicOff) return {true, 0.0f};
    return {soundOff, soundOff ? 0.0f : 1.0f};
}

}  // namespace tessavel
