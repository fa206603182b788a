#pragma once
// The desktop's consent platform. The house network collects nothing personal, so consent is asked
// only when a run says it is required (`tessavel --consent required`): then a form on the platform
// overlay ("PlatformOverlay/ConsentForm") offers Accept and Decline, and the answer is kept in the
// preferences for later runs. Either answer lets ads be requested; a form closed without an answer
// (its close button or the back key) leaves ads off for the rest of the run. Main thread only.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "platform/ConsentPlatform.h"

namespace engine {
class GameObject;
}

namespace platform {

class PlatformOverlay;

struct HouseConsentSettings {
    bool required = false;
    std::string prefsKey = "HouseAds.ConsentAnswer";
};

class HouseConsent final : public IConsentPlatform {
public:
    static constexpr const char* kFormName = "ConsentForm";
    static constexpr int kClosedWithoutAnswer = 1;
    static constexpr int kFormBusy = 2;

    HouseConsent(PlatformOverlay& overlay, HouseConsentSettings settings);
    ~HouseConsent() override;
    HouseConsent(const HouseConsent&) = delete;
    HouseConsent& operator=(const HouseConsent&) = delete;

    void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, Done done) override;
    void LoadAndShowConsentFormIfRequired(Done done) override;
    bool CanRequestAds() const override;
    bool PrivacyOptionsRequired() const override { return settings_.required; }
    ConsentAnswer Answer() const override;

    bool formShowing() const { return static_cast<bool>(form_); }
    // What the form's buttons do: an answer, or none for the close button and the back key.
    void Choose(std::optional<ConsentAnswer> answer);

private:
    void BuildForm();
    void TakeBackKey();

    PlatformOverlay& overlay_;
    HouseConsentSettings settings_;
    bool updated_ = false;
    bool closedWithoutAnswer_ = false;
    Done pending_;
    engine::Ref<engine::GameObject> form_;
    engine::Application::HookId inputHook_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace platform
