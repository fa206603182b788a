/*
 * Shows a sign-in sheet over the game, exchanges name and password for an id token over HTTP, and
 * reports one result to the caller. AccountSheet is a thin shell around a shared Core; the button,
 * frame and HTTP callbacks hold it weakly, so they do nothing once the sheet's owner is gone.
 * SignIn stores the callback and builds the sheet, Submit sends the request, and success, failure
 * and cancelling end in Answer, which closes the sheet before it calls back. Configure has to come
 * before SignIn, which otherwise reports a failure.
 */
#include "platform/desktop/account/AccountSheet.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/net/HttpClient.h"
#include "engine/text/InputField.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "platform/GameServices.h"
#include "platform/PurchaseService.h"
#include "platform/desktop/ads/PlatformOverlay.h"

namespace platform {

namespace {

using engine::Color;
using Json = nlohmann::json;

const Color kShade{0.05f, 0.06f, 0.12f, 0.6f};
const Color kCard{0.99f, 0.96f, 0.90f, 1};
const Color kInk{0.16f, 0.18f, 0.30f, 1};
const Color kMuted{0.42f, 0.43f, 0.52f, 1};
const Color kField{1, 1, 1, 1};
const Color kFieldEdge{0.78f, 0.76f, 0.72f, 1};
const Color kSignIn{0.25f, 0.68f, 0.29f, 1};
const Color kCancel{0.55f, 0.57f, 0.66f, 1};
const Color kError{0.80f, 0.20f, 0.18f, 1};
const Color kSwitchOff{0.80f, 0.79f, 0.76f, 1};

// Sets position and size in one step; anchors and pivot stay as they are, so the caller sets those
// separately when they matter.
engine::RectTransform* Place(engine::RectTransform* rt, engine::Vector2 position, engine::Vector2 size) {
    rt->SetAnchoredPosition(position);
    rt->SetSizeDelta(size);
    return rt;
}

// The cast is unchecked: the component must sit on an object whose transform is a RectTransform.
engine::RectTransform* RectOf(engine::Component* c) {
    return static_cast<engine::RectTransform*>(c->transform());
}

// Strips spaces and tabs at both ends, so "  ann " gives "ann". Text made of nothing else gives an
// empty string, which Submit treats as a missing name.
std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The server's reason for a refusal, or why it could not be reached.
std::string Reason(const engine::HttpRequest& request) {
    if (request.responseCode() >= 400) {
        // Parsed without exceptions, because an error answer may not be JSON at all; a discarded
        // value fails is_object and the general message is used.
        const Json body = Json::parse(request.text(), nullptr, false);
        if (body.is_object() && body.contains("error") && body["error"].is_string())
            return body["error"].get<std::string>();
        return "the game services refused (HTTP " + std::to_string(request.responseCode()) + ")";
    }
    return "the game services cannot be reached: " + request.error();
}

}  // namespace

// Holds the state of one sheet and its request. It has to be owned by a shared_ptr, since
// weak_from_this gives the callbacks their handle; on a plain object that handle would be empty
// and each callback would do nothing.
struct AccountSheet::Core : std::enable_shared_from_this<Core> {
    PlatformOverlay& overlay;
    AccountSheetSettings settings;
    std::optional<AccountSignInConfiguration> configuration;
    std::function<void(const AccountSignInResult&)> done;
    engine::Ref<engine::GameObject> sheet;
    engine::Ref<engine::InputField> name;
    engine::Ref<engine::InputField> password;
    engine::Ref<engine::Toggle> create;
    engine::Ref<engine::Text> errorLine;
    // Set while an HTTP call is under way. It blocks a second Submit and tells the current call's
    // answer from one that was abandoned.
    std::shared_ptr<engine::HttpRequest> request;
    engine::Application::HookId inputHook = 0;

    Core(PlatformOverlay& o, AccountSheetSettings s) : overlay(o), settings(std::move(s)) {}

    std::string Base() const { return settings.base ? settings.base() : GameServices::Base(); }

    // Ends a sign-in. The callback is moved out and done is cleared before the call, so it runs at
    // most once and may itself start another SignIn without having its new callback overwritten.
    void Answer(AccountSignInResult result) {
        CloseSheet();
        auto answer = std::move(done);
        done = nullptr;
        if (answer) answer(result);
    }

    // Gives the answer on the next frame, for failures found inside SignIn itself, so the caller
    // is not called back before SignIn has returned. The answer is dropped if the Core is gone by
    // then.
    void AnswerLater(AccountSignInResult result) {
        std::weak_ptr<Core> weak = weak_from_this();
        RunNextFrame([weak, result, answer = std::move(done)]() mutable {
            if (weak.lock() && answer) answer(result);
        });
        done = nullptr;
    }

    void CloseSheet() {
        // Moved out before Cancel, so request is already empty if the completion callback runs;
        // the callback then sees a mismatch and ignores the answer.
        if (auto r = std::move(request)) r->Cancel();
        if (engine::GameObject* go = sheet.get()) engine::Destroy(go);
        // Cleared at once, so showing() is false and a new sheet can be built straight away.
        sheet = nullptr;
    }

    void ShowLine(const std::string& text, Color color) {
        if (engine::Text* line = errorLine.get()) {
            line->SetColor(color);
            line->SetText(text);
        }
    }

    void SetBusy(bool busy) {
        engine::GameObject* root = sheet.get();
        if (!root) return;
        // These paths must match the object names given in BuildSheet. Cancel is left out so that
        // the player can still stop a slow request.
        for (const char* path : {"Card/SignIn", "Card/Name", "Card/Password", "Card/CreateAccount"})
            if (engine::Transform* t = root->transform()->Find(path))
                if (auto* s = t->gameObject()->GetComponent<engine::Selectable>()) s->SetInteractable(!busy);
    }

    void Submit() {
        // Ignores a second press while a request is under way, and any call without a sheet.
        if (!sheet || request) return;
        // The name is trimmed, but the password is taken exactly as typed, since blanks may belong
        // to it.
        const std::string account = Trimmed(name ? name->text() : std::string());
        const std::string secret = password ? password->text() : std::string();
        // An empty field keeps the sheet open with a message. Failures further down go through
        // Answer and close it.
        if (account.empty()) return ShowLine("Enter your account name.", kError);
        if (secret.empty()) return ShowLine("Enter your password.", kError);
        if (Base().empty())
            return Answer({AccountSignInResult::Outcome::Failed, {}, "the game services are not set"});
        SetBusy(true);
        ShowLine("Signing in...", kMuted);
        // The same body serves both endpoints. The configuration is present here, because SignIn
        // builds no sheet without one.
        const Json body{{"name", account}, {"password", secret}, {"client_id", configuration->webClientId}};
        // Creating an account takes two calls: /v1/accounts first, then /v1/signin with the same
        // body, which travels along as `carried` because the first request has consumed its own
        // copy. If the first call fails, the second is not made.
        if (create && create->isOn())
            Send(
                "/v1/accounts", body.dump(),
                [](Core& core, engine::HttpRequest& made, const std::string& again) {
                    if (!made.succeeded()) return core.Fail(made);
                    core.Send("/v1/signin", again, &Core::TokenAnswered, again);
                },
                body.dump());
        else
            Send("/v1/signin", body.dump(), &Core::TokenAnswered, {});
    }

    using Next = void (*)(Core&, engine::HttpRequest&, const std::string&);

    // Posts to the services and hands the answer to `next` together with `carried`. `next` is a
    // plain function pointer, so the lambda in Submit may capture nothing and gets its data
    // through these arguments.
    void Send(const std::string& path, std::string body, Next next, std::string carried) {
        engine::HttpClient& http = settings.http ? *settings.http : engine::HttpClient::Instance();
        engine::HttpOptions options;
        options.timeout = std::chrono::milliseconds(kTimeoutMs);
        options.connectTimeout = std::chrono::milliseconds(kTimeoutMs);
        // Accepts at most 65536 bytes of answer, ample for a token or an error message.
        options.maxBodyBytes = 64 * 1024;
        std::weak_ptr<Core> weak = weak_from_this();
        request = http.Post(Base() + path, std::move(body), "application/json", options,
                            [weak, next, carried = std::move(carried)](engine::HttpRequest& r) {
                                auto core = weak.lock();
                                // Besides a destroyed Core, this catches an answer to a request
                                // that was cancelled or replaced by that of a newer sheet.
                                if (!core || core->request.get() != &r) return;  // closed meanwhile
                                // Cleared before `next` runs, because `next` may call Send again
                                // and store a new request here.
                                core->request = nullptr;
                                next(*core, r, carried);
                            });
    }

    // Last step of both paths. Success needs a JSON object with a string id_token; any other body
    // is reported as a failure.
    static void TokenAnswered(Core& core, engine::HttpRequest& answered, const std::string&) {
        if (!answered.succeeded()) return core.Fail(answered);
        const Json body = Json::parse(answered.text(), nullptr, false);
        if (!body.is_object() || !body.contains("id_token") || !body["id_token"].is_string())
            return core.Answer(
                {AccountSignInResult::Outcome::Failed, {}, "the game services answered no id token"});
        core.Answer({AccountSignInResult::Outcome::IdToken, body["id_token"].get<std::string>(), {}});
    }

    void Fail(engine::HttpRequest& failed) {
        Answer({AccountSignInResult::Outcome::Failed, {}, Reason(failed)});
    }

    void TakeBackKey() {
        // Escape cancels only while the sheet is up; at other times the key is left to the game.
        if (!sheet || !engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
        engine::Input::UseKey(engine::KeyCode::Escape);
        Answer({AccountSignInResult::Outcome::Cancelled, {}, {}});
    }

    // --- the sheet
    engine::InputField* Field(engine::Transform* card, const char* objectName, const char* hint, float y,
                              engine::InputField::ContentType type) {
        // The outer panel is both the visible edge and the object that carries the InputField.
        engine::Image* edge = PlatformOverlay::Panel(objectName, card, kFieldEdge);
        Place(RectOf(edge), {0, y}, {900, 130});
        engine::Image* inner = PlatformOverlay::Panel("Inner", edge->transform(), kField);
        // Not a raycast target, so that a press on the white area reaches the edge panel and its
        // InputField.
        inner->SetRaycastTarget(false);
        // Six units less than the edge panel each way, which leaves a border of 3 on every side.
        Place(RectOf(inner), {0, 0}, {894, 124});
        engine::Text* text = PlatformOverlay::Label("Text", edge->transform(), "", 52, kInk);
        text->SetAlignment(engine::TextAnchor::MiddleLeft);
        Place(RectOf(text), {0, 0}, {840, 120});
        engine::Text* placeholder =
            PlatformOverlay::Label("Placeholder", edge->transform(), hint, 48, kMuted);
        placeholder->SetAlignment(engine::TextAnchor::MiddleLeft);
        Place(RectOf(placeholder), {0, 0}, {840, 120});
        auto* field = edge->gameObject()->AddComponent<engine::InputField>();
        field->SetTargetGraphic(edge);
        field->SetContentType(type);
        field->SetCharacterLimit(128);
        field->SetTextComponent(text);
        field->SetPlaceholder(placeholder);
        return field;
    }

    void Button(engine::Transform* parent, const char* objectName, const char* caption, Color color,
                engine::Vector2 at, engine::Vector2 size, void (Core::*action)()) {
        engine::Image* image = PlatformOverlay::Panel(objectName, parent, color);
        Place(RectOf(image), at, size);
        auto* button = image->gameObject()->AddComponent<engine::Button>();
        button->SetTargetGraphic(image);
        Place(RectOf(PlatformOverlay::Label("Text", image->transform(), caption, 54, Color::white())), {0, 0},
              size);
        // The listener holds the Core weakly; a shared_ptr would form a cycle through the button
        // and keep the Core alive after its owner is gone.
        std::weak_ptr<Core> weak = weak_from_this();
        button->onClick().AddListener([weak, action] {
            if (auto core = weak.lock()) ((*core).*action)();
        });
    }

    void Dismiss() { Answer({AccountSignInResult::Outcome::Cancelled, {}, {}}); }

    // Builds the sheet from code under the overlay's root: a shade over the whole screen and a
    // card at the bottom holding the fields, the switch, the message line and two buttons. The
    // object names matter, as SetBusy finds the controls by them.
    void BuildSheet() {
        engine::RectTransform* root = PlatformOverlay::Fill(kSheetName, overlay.Root());
        auto* shade = root->gameObject()->AddComponent<engine::Image>();
        shade->SetColor(kShade);  // takes every touch meant for the game under it
        engine::Image* card = PlatformOverlay::Panel("Card", root, kCard);
        engine::RectTransform* cardRect = RectOf(card);
        // Anchored along the bottom edge with its pivot there. With stretched anchors a width of 0
        // means no difference from the parent, so the card spans the screen and rises 1180 units.
        cardRect->SetAnchorMin({0, 0});
        cardRect->SetAnchorMax({1, 0});
        cardRect->SetPivot({0.5f, 0});
        Place(cardRect, {0, 0}, {0, 1180});
        Place(RectOf(PlatformOverlay::Panel("Handle", cardRect, {0.80f, 0.78f, 0.74f, 1})), {0, 550},
              {160, 14});
        Place(RectOf(PlatformOverlay::Label("Service", cardRect, "Tessavel Account", 40, kMuted)), {0, 480},
              {960, 60});
        Place(RectOf(PlatformOverlay::Label("Title", cardRect, "Sign in to keep your progress", 60, kInk)),
              {0, 390}, {980, 100});
        using Type = engine::InputField::ContentType;
        name = Field(cardRect, "Name", "Account name", 240, Type::Standard);
        password = Field(cardRect, "Password", "Password", 80, Type::Password);

        // The switch: a track whose knob slides right and turns green when on.
        engine::Image* track = PlatformOverlay::Panel("CreateAccount", cardRect, kSwitchOff);
        Place(RectOf(track), {-330, -60}, {150, 76});
        engine::Image* on = PlatformOverlay::Panel("On", track->transform(), kSignIn);
        on->SetRaycastTarget(false);
        Place(RectOf(on), {0, 0}, {150, 76});
        engine::Image* knob = PlatformOverlay::Panel("Knob", track->transform(), Color::white());
        knob->SetRaycastTarget(false);
        // The track is 150 wide and the knob 64. At 37 off centre its edge lies at 37 + 32 = 69 of
        // 75, a gap of 6, the same as above and below it (76 - 64 = 12, halved).
        Place(RectOf(knob), {-37, 0}, {64, 64});
        auto* toggle = track->gameObject()->AddComponent<engine::Toggle>();
        toggle->SetTargetGraphic(track);
        toggle->SetGraphic(on);
        toggle->SetToggleTransition(
            engine::Toggle::ToggleTransition::None);  // the knob jumps; so does the colour
        toggle->SetIsOnWithoutNotify(false);
        // The start value is set without notifying, so the listener does not run and the green
        // panel has to be hidden by hand.
        on->gameObject()->SetActive(false);
        // The listener keeps references that it checks on use, since the images go away with the
        // sheet.
        engine::Ref<engine::Image> knobRef = knob;
        engine::Ref<engine::Image> onRef = on;
        toggle->onValueChanged().AddListener([knobRef, onRef](bool value) {
            if (engine::Image* k = knobRef.get()) RectOf(k)->SetAnchoredPosition({value ? 37.0f : -37.0f, 0});
            if (engine::Image* o = onRef.get()) o->gameObject()->SetActive(value);
        });
        create = toggle;
        engine::Text* switchLabel =
            PlatformOverlay::Label("CreateAccountLabel", cardRect, "Create account", 48, kInk);
        switchLabel->SetAlignment(engine::TextAnchor::MiddleLeft);
        Place(RectOf(switchLabel), {130, -60}, {660, 90});

        // One line serves both for errors and for the progress text; ShowLine sets the colour each
        // time.
        errorLine = PlatformOverlay::Label("Error", cardRect, "", 40, kError);
        Place(RectOf(errorLine.get()), {0, -170}, {960, 80});
        Button(cardRect, "SignIn", "Sign in", kSignIn, {0, -300}, {900, 130}, &Core::Submit);
        Button(cardRect, "Cancel", "Cancel", kCancel, {0, -450}, {900, 120}, &Core::Dismiss);
        // Stored last: a set sheet is what marks the sign-in as showing, and by now the fields it
        // relies on are in place.
        sheet = root->gameObject();
    }
};

AccountSheet::AccountSheet(PlatformOverlay& overlay, AccountSheetSettings settings)
    : core_(std::make_shared<Core>(overlay, std::move(settings))) {
    // The frame hook must not keep the Core alive, so it gets a weak handle like the other
    // callbacks.
    std::weak_ptr<Core> weak = core_;
    core_->inputHook = engine::Application::Instance().AddFrameHook(
        engine::FramePhase::Input,
        [weak] {
            if (auto core = weak.lock()) core->TakeBackKey();
        },
        100);
}

AccountSheet::~AccountSheet() {
    engine::Application::Instance().RemoveFrameHook(core_->inputHook);
    // Cleared before the sheet closes: a caller whose sign-in is cut short by destruction gets no
    // answer.
    core_->done = nullptr;
    core_->CloseSheet();
}

bool AccountSheet::configured() const {
    return core_->configuration.has_value();
}

void AccountSheet::Configure(const AccountSignInConfiguration& configuration) {
    core_->configuration = configuration;
}

void AccountSheet::SignIn(std::function<void(const AccountSignInResult&)> done) {
    Core& core = *core_;
    if (core.sheet) {
        // A second call while a sheet is up answers its own callback with a failure; the first
        // caller's callback and sheet are untouched.
        RunNextFrame([done = std::move(done)] {
            if (done) done({AccountSignInResult::Outcome::Failed, {}, "a sign-in is already under way"});
        });
        return;
    }
    core.done = std::move(done);
    // Checked before anything is built, so a failed check shows no sheet. Submit relies on it when
    // it reads the client id.
    if (!core.configuration || !core.configuration->requestIdToken)
        return core.AnswerLater({AccountSignInResult::Outcome::Failed, {}, "the sign-in is not configured"});
    core.BuildSheet();
}

bool AccountSheet::showing() const {
    return static_cast<bool>(core_->sheet);
}

void AccountSheet::Submit() {
    core_->Submit();
}

void AccountSheet::Cancel() {
    if (core_->sheet) core_->Dismiss();
}

std::string AccountSheet::error() const {
    engine::Text* line = core_->errorLine.get();
    // Empty once the sheet is closed, even if the text object still exists at that moment.
    return line && core_->sheet ? line->text() : std::string();
}

}  // namespace platform
