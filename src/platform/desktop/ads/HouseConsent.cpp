/*
 * Asks the player for consent to ads on a form built on the platform overlay, and keeps the answer
 * in the preferences. LoadAndShowConsentFormIfRequired either runs its callback at once or stores
 * it and builds the form. The form's buttons and the back key all end in Choose, which takes the
 * form down and then runs the stored callback. CanRequestAds works from the kept answer and from
 * whether a form was closed unanswered in this run.
 */
#include "platform/desktop/ads/HouseConsent.h"

#include <memory>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "platform/desktop/ads/PlatformOverlay.h"

namespace platform {

namespace {

using engine::Color;

engine::RectTransform* Place(engine::RectTransform* rt, engine::Vector2 position, engine::Vector2 size) {
    rt->SetAnchoredPosition(position);
    rt->SetSizeDelta(size);
    return rt;
}

}  // namespace

HouseConsent::HouseConsent(PlatformOverlay& overlay, HouseConsentSettings settings)
    : overlay_(overlay), settings_(std::move(settings)) {
    // The hook and the button listeners hold this weak token next to the raw pointer; once the
    // object is gone the token has expired and they do nothing.
    std::weak_ptr<int> alive = alive_;
    inputHook_ = engine::Application::Instance().AddFrameHook(
        engine::FramePhase::Input,
        [this, alive] {
            if (!alive.expired()) TakeBackKey();
        },
        100);
}

HouseConsent::~HouseConsent() {
    engine::Application::Instance().RemoveFrameHook(inputHook_);
    // The form hangs in the overlay's tree, not in this object, so it has to be destroyed here. A
    // callback still pending is dropped without being run.
    if (engine::GameObject* form = form_.get()) engine::Destroy(form);
}

void HouseConsent::RequestConsentInfoUpdate(const ConsentRequestParameters&, Done done) {
    updated_ = true;
    if (done) done(std::nullopt);
}

ConsentAnswer HouseConsent::Answer() const {
    const int kept = engine::PlayerPrefs::GetInt(settings_.prefsKey, 0);
    // A stored number that matches neither answer counts as Unknown, so an odd preference leads to
    // asking again instead of passing for consent.
    if (kept == static_cast<int>(ConsentAnswer::Accepted)) return ConsentAnswer::Accepted;
    if (kept == static_cast<int>(ConsentAnswer::Declined)) return ConsentAnswer::Declined;
    return ConsentAnswer::Unknown;
}

bool HouseConsent::CanRequestAds() const {
    if (!settings_.required) return true;
    if (closedWithoutAnswer_) return false;
    return Answer() != ConsentAnswer::Unknown;
}

void HouseConsent::LoadAndShowConsentFormIfRequired(Done done) {
    if (!settings_.required || Answer() != ConsentAnswer::Unknown) {
        if (done) done(std::nullopt);
        return;
    }
    // There is room for one pending callback: a second request gets kFormBusy, and the first
    // caller's callback stays stored.
    if (form_) {
        if (done) done(ConsentError{kFormBusy, "the consent form is already showing"});
        return;
    }
    pending_ = std::move(done);
    BuildForm();
}

void HouseConsent::Choose(std::optional<ConsentAnswer> answer) {
    // Without a form there is nothing to answer, so a late second call neither saves an answer nor
    // runs a callback.
    if (!form_) return;
    if (engine::GameObject* form = form_.get()) engine::Destroy(form);
    form_ = nullptr;
    std::optional<ConsentError> error;
    if (answer && *answer != ConsentAnswer::Unknown) {
        engine::PlayerPrefs::SetInt(settings_.prefsKey, static_cast<int>(*answer));
        engine::PlayerPrefs::Save();
        closedWithoutAnswer_ = false;
    } else {
        closedWithoutAnswer_ = true;
        error = ConsentError{kClosedWithoutAnswer, "the consent form was closed without an answer"};
    }
    // The callback is taken out of the member, with form_ already null, before it runs. It may
    // therefore ask for the form again from inside without meeting kFormBusy or having its new
    // callback cleared.
    Done done = std::move(pending_);
    pending_ = nullptr;
    if (done) done(error);
}

void HouseConsent::TakeBackKey() {
    // The key is used up only while the form is up; otherwise the press is left untouched.
    if (!form_ || !engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    engine::Input::UseKey(engine::KeyCode::Escape);
    Choose(std::nullopt);
}

void HouseConsent::BuildForm() {
    engine::RectTransform* form = PlatformOverlay::Fill(kFormName, overlay_.Root());
    auto* backdrop = form->gameObject()->AddComponent<engine::Image>();
    backdrop->SetColor({0.05f, 0.06f, 0.12f, 0.7f});
    engine::Image* card = PlatformOverlay::Panel("Card", form, {0.99f, 0.96f, 0.90f, 1});
    auto* cardRect = Place(static_cast<engine::RectTransform*>(card->transform()), {0, 0}, {920, 1000});
    const Color ink{0.16f, 0.18f, 0.30f, 1};
    Place(static_cast<engine::RectTransform*>(
              PlatformOverlay::Label("Title", cardRect, "Your privacy", 72, ink)->transform()),
          {0, 380}, {840, 120});
    engine::Text* body = PlatformOverlay::Label(
        "Body", cardRect,
        "Tessavel shows promotions of its own features between levels and for rewards. They are chosen "
        "without anything personal about you, and nothing about you leaves this device for them.\n\n"
        "May we show them?",
        44, ink);
    Place(static_cast<engine::RectTransform*>(body->transform()), {0, 90}, {820, 420});
    std::weak_ptr<int> alive = alive_;
    auto button = [&](const char* name, engine::Vector2 at, Color color, const char* caption,
                      std::optional<ConsentAnswer> answer) {
        engine::Image* image = PlatformOverlay::Panel(name, cardRect, color);
        Place(static_cast<engine::RectTransform*>(image->transform()), at, {380, 140});
        auto* b = image->gameObject()->AddComponent<engine::Button>();
        b->SetTargetGraphic(image);
        Place(
            static_cast<engine::RectTransform*>(
                PlatformOverlay::Label("Text", image->transform(), caption, 54, Color::white())->transform()),
            {0, 0}, {380, 140});
        b->onClick().AddListener([this, alive, answer] {
            if (!alive.expired()) Choose(answer);
        });
    };
    // The two buttons stand 420 units apart (-210 to 210) and are 380 wide, which leaves a gap of
    // 40 between them.
    button("Decline", {-210, -340}, {0.55f, 0.57f, 0.66f, 1}, "Decline", ConsentAnswer::Declined);
    button("Accept", {210, -340}, {0.25f, 0.68f, 0.29f, 1}, "Accept", ConsentAnswer::Accepted);
    auto* sprites = form->gameObject()->AddComponent<OverlaySprites>();
    engine::RectTransform* closeRect = PlatformOverlay::Node("Close", cardRect);
    // Anchor and pivot are both the card's top right corner, so the offset of -24, -24 insets the
    // button by 24 units from each edge.
    closeRect->SetAnchorMin({1, 1});
    closeRect->SetAnchorMax({1, 1});
    closeRect->SetPivot({1, 1});
    Place(closeRect, {-24, -24}, {96, 96});
    auto* close = closeRect->gameObject()->AddComponent<engine::Image>();
    close->SetSprite(sprites->Load("Ads/House/Close", engine::Color32(120, 120, 130, 255)));
    auto* closeButton = close->gameObject()->AddComponent<engine::Button>();
    closeButton->SetTargetGraphic(close);
    closeButton->onClick().AddListener([this, alive] {
        if (!alive.expired()) Choose(std::nullopt);
    });
    form_ = form->gameObject();
}

}  // namespace platform
