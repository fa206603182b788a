#pragma once
// The mediation partners on a desktop: no partner network runs here, so each setter only records
// what the partner was told, one line each ("A has-user-consent true"), for the log and for tests.
#include <map>
#include <string>
#include <vector>

#include "platform/MediationPartners.h"

namespace platform {

class RecordingMediationPartners final : public IMediationPartners {
public:
    void PartnerASetHasUserConsent(bool consent) override;
    void PartnerASetDoNotSell(bool doNotSell) override;
    void PartnerBSetUserConsent(bool consent) override;
    void PartnerCSetConsentMetadata(const std::string& key, bool value) override;
    void PartnerDSetConsent(bool consent) override;
    void PartnerDSetMetadata(const std::string& key, const std::string& value) override;
    void PartnerESetCcpaStatus(bool status) override;
    void PartnerFSetGdprConsent(const std::map<std::string, std::string>& consent) override;

    const std::vector<std::string>& told() const { return told_; }
    void Clear() { told_.clear(); }

private:
    std::vector<std::string> told_;
};

}  // namespace platform
