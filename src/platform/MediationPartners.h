#pragma once
// The consent setters of the six mediation partners (A to F), each as its adapter takes it. A phone
// build forwards them to the partners' adapters; the desktop keeps what they were told.
#include <map>
#include <string>

namespace platform {

class IMediationPartners {
public:
    virtual ~IMediationPartners() = default;
    virtual void PartnerASetHasUserConsent(bool consent) = 0;
    virtual void PartnerASetDoNotSell(bool doNotSell) = 0;
    virtual void PartnerBSetUserConsent(bool consent) = 0;
    // Consent metadata by key ("gdpr.consent", "privacy.consent").
    virtual void PartnerCSetConsentMetadata(const std::string& key, bool value) = 0;
    virtual void PartnerDSetConsent(bool consent) = 0;
    virtual void PartnerDSetMetadata(const std::string& key, const std::string& value) = 0;
    virtual void PartnerESetCcpaStatus(bool status) = 0;
    virtual void PartnerFSetGdprConsent(const std::map<std::string, std::string>& consent) = 0;
};

// No partners: nothing is told.
class NoMediationPartners final : public IMediationPartners {
public:
    void PartnerASetHasUserConsent(bool) override {}
    void PartnerASetDoNotSell(bool) override {}
    void PartnerBSetUserConsent(bool) override {}
    void PartnerCSetConsentMetadata(const std::string&, bool) override {}
    void PartnerDSetConsent(bool) override {}
    void PartnerDSetMetadata(const std::string&, const std::string&) override {}
    void PartnerESetCcpaStatus(bool) override {}
    void PartnerFSetGdprConsent(const std::map<std::string, std::string>&) override {}
};

class MediationPartners {
public:
    static IMediationPartners& Current();
    // Null restores NoMediationPartners. The caller keeps `partners` alive while installed.
    static void Install(IMediationPartners* partners);
};

}  // namespace platform
