#pragma once
// What the progress award panel asks of the ads once a claim is over: whether an interstitial may
// play now (the time since the last one ignored when told) and to show one. The ads service has not
// landed; the composition root installs the neutral answer. Main thread only.
#include <string_view>

#include "framework/Seam.h"
#include "framework/Singleton.h"

namespace tessavel {

class IClaimInterstitial {
public:
    virtual ~IClaimInterstitial() = default;
    virtual bool CanPlayIntAd(bool ignoreTime) const = 0;
    virtual void ShowIntAd(std::string_view placement, std::string_view eventName) = 0;
};

// No ads: none may play, and a request is only counted.
class NoClaimInterstitial final : public IClaimInterstitial {
public:
    bool CanPlayIntAd(bool) const override { return false; }
    void ShowIntAd(std::string_view, std::string_view) override { ++requests; }
    int requests = 0;
};

class ProgressOverServices : public Singleton<ProgressOverServices> {
public:
    void SetInterstitial(IClaimInterstitial* ads) { interstitial_.Install(ads); }
    void InstallNeutral() { interstitial_.InstallNeutral(); }
    IClaimInterstitial& interstitial() const { return interstitial_.get(); }
    void ResetForTests() { interstitial_.Install(nullptr); }

private:
    friend class Singleton<ProgressOverServices>;
    ProgressOverServices() = default;
    Seam<IClaimInterstitial, NoClaimInterstitial> interstitial_{"ProgressOverServices.interstitial"};
};

}  // namespace tessavel
