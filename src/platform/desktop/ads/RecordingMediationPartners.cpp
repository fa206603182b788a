/*
 * Turns consent calls into lines of text in one list, led by the partner's letter and kept in call
 * order; a repeated call adds a second line instead of replacing the first.
 */
#include "platform/desktop/ads/RecordingMediationPartners.h"

namespace platform {

namespace {
const char* Flag(bool v) {
    return v ? "true" : "false";
}
}  // namespace

void RecordingMediationPartners::PartnerASetHasUserConsent(bool consent) {
    told_.push_back(std::string("A has-user-consent ") + Flag(consent));
}
void RecordingMediationPartners::PartnerASetDoNotSell(bool doNotSell) {
    told_.push_back(std::string("A do-not-sell ") + Flag(doNotSell));
}
void RecordingMediationPartners::PartnerBSetUserConsent(bool consent) {
    told_.push_back(std::string("B user-consent ") + Flag(consent));
}
void RecordingMediationPartners::PartnerCSetConsentMetadata(const std::string& key, bool value) {
    told_.push_back("C metadata " + key + "=" + Flag(value));
}
void RecordingMediationPartners::PartnerDSetConsent(bool consent) {
    told_.push_back(std::string("D consent ") + Flag(consent));
}
void RecordingMediationPartners::PartnerDSetMetadata(const std::string& key, const std::string& value) {
    told_.push_back("D metadata " + key + "=" + value);
}
void RecordingMediationPartners::PartnerESetCcpaStatus(bool status) {
    told_.push_back(std::string("E ccpa ") + Flag(status));
}
void RecordingMediationPartners::PartnerFSetGdprConsent(const std::map<std::string, std::string>& consent) {
    std::string line = "F gdpr";
    // The map is walked in key order, so the line doesn't depend on how the caller filled it: b=2
    // and a=1 give "F gdpr a=1 b=2". An empty map leaves just "F gdpr".
    for (const auto& [key, value] : consent) line += " " + key + "=" + value;
    told_.push_back(line);
}

}  // namespace platform
