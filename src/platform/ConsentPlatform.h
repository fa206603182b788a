#pragma once
// The consent platform: whether the player must be asked before ads are requested, the form that
// asks, and what may be done after it. Answers arrive on the main thread.
#include <functional>
#include <optional>
#include <string>

namespace platform {

struct ConsentError {
    int code = 0;
    std::string message;
};

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
};

// The player's answer in the form, as kept.
enum class ConsentAnswer { Unknown = 0, Accepted = 1, Declined = 2 };

class IConsentPlatform {
public:
    // None on success.
    using Done = std::function<void(std::optional<ConsentError>)>;

    virtual ~IConsentPlatform() = default;
    // Fetches whether consent is needed; call before anything below.
    virtual void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, Done done) = 0;
    // Shows the form when consent is required and not yet given; `done` when it is dismissed or was
    // not needed.
    virtual void LoadAndShowConsentFormIfRequired(Done done) = 0;
    virtual bool CanRequestAds() const = 0;
    virtual bool PrivacyOptionsRequired() const = 0;
    virtual ConsentAnswer Answer() const = 0;
};

// No consent platform: the update fails, no form shows, ads may not be requested.
class NoConsentPlatform final : public IConsentPlatform {
public:
    static constexpr const char* kMissing = "no consent platform installed";

    void RequestConsentInfoUpdate(const ConsentRequestParameters&, Done done) override {
        if (done) done(ConsentError{0, kMissing});
    }
    void LoadAndShowConsentFormIfRequired(Done done) override {
        if (done) done(ConsentError{0, kMissing});
    }
    bool CanRequestAds() const override { return false; }
    bool PrivacyOptionsRequired() const override { return false; }
    ConsentAnswer Answer() const override { return ConsentAnswer::Unknown; }
};

class ConsentPlatform {
public:
    static IConsentPlatform& Current();
    // Null restores NoConsentPlatform. The caller keeps `platform` alive while installed.
    static void Install(IConsentPlatform* platform);
};

}  // namespace platform
