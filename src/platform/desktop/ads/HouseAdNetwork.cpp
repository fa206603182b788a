/*
 * Serves ads from a catalogue of creatives and draws them on the platform overlay, with loads,
 * payments and rewards played out in the app itself. One shared Core holds the queue of delayed
 * answers, the single full-screen slot and the sound settings; ads, banners and frame hooks reach
 * it through weak pointers and do nothing once it is gone. A load asks the outcome plan, picks a
 * creative and queues its answer, which the Update hook delivers. The same hook drives the ad in
 * the slot: opened and paid first, then the countdown and the reward. There are no locks, so calls
 * must come from the thread that runs the frame hooks.
 */
#include "platform/desktop/ads/HouseAdNetwork.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "engine/assets/AssetStore.h"
#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "platform/desktop/ads/PlatformOverlay.h"

namespace platform {

namespace {

using engine::Color;
using engine::Color32;

// The game's palette.
const Color kBackdrop{0.05f, 0.06f, 0.12f, 1};
const Color kInk{0.16f, 0.18f, 0.30f, 1};
const Color kCard{0.99f, 0.96f, 0.90f, 1};
const Color kAction{0.25f, 0.68f, 0.29f, 1};
const Color kGold{0.96f, 0.71f, 0.16f, 1};
const Color kStrip{0.20f, 0.34f, 0.62f, 1};

// Slack in seconds for comparing times. Summed frame times can land a hair short of a limit, which
// would cost one more frame or show one second too many.
constexpr double kEpsilon = 1e-6;

AdError NoFillError() {
    return {HouseAdNetwork::kNoFill, "No fill."};
}

// The serial keeps two loads of the same creative apart: serial 7 gives the response id "house-7".
AdResponseInfo ResponseFor(const HouseCreative& c, std::uint64_t serial) {
    return {"house-" + std::to_string(serial), "HouseAdNetwork", c.sourceName, c.id, c.pictureKey};
}

// One point serves as both anchors and the pivot, so the position is the offset from that point of
// the parent to the same point of the node. With {1, 1} and {-36, -40} the node's top right corner
// sits 36 left of and 40 below the parent's.
engine::RectTransform* Corner(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                              engine::Vector2 position, engine::Vector2 size) {
    engine::RectTransform* rt = PlatformOverlay::Node(name, parent);
    rt->SetAnchorMin(anchor);
    rt->SetAnchorMax(anchor);
    rt->SetPivot(anchor);
    rt->SetAnchoredPosition(position);
    rt->SetSizeDelta(size);
    return rt;
}

}  // namespace

// Must live in a shared_ptr, since BuildView calls weak_from_this. Callbacks run from here can
// close the ad or start another, so the methods move or copy what they still need out of the
// shared state before calling out.
struct HouseAdNetwork::Core : std::enable_shared_from_this<Core> {
    struct Pending {
        Ticket ticket;
        // A point in game time, not a delay: Schedule has already added the current time.
        double due;
        std::function<void()> run;
    };
    struct Screen {
        Ticket ticket = 0;
        HouseFormat format = HouseFormat::Interstitial;
        HouseCreative creative;
        HousePresentCallbacks callbacks;
        double elapsed = 0;
        // The frame of Present. TickScreen reports the ad as opened in a later frame than this.
        int shownFrame = 0;
        bool opened = false;
        bool rewarded = false;
        // Whether closing is allowed now. The back key and CloseShowing read it, so it has to
        // change together with the close button, as Refresh does.
        bool closeShown = false;
        // The engine may destroy these objects along with the world, so each use checks that the
        // reference still leads to something.
        engine::Ref<engine::GameObject> view;
        engine::Ref<engine::Image> ring;
        engine::Ref<engine::Text> seconds;
        engine::Ref<engine::GameObject> countdown;
        engine::Ref<engine::GameObject> close;
        engine::Ref<engine::GameObject> rewardEarned;
    };

    // Held by reference, so the overlay has to outlive the network.
    PlatformOverlay& overlay;
    HouseAdSettings settings;
    std::vector<HouseCreative> creatives;
    // The turn is counted per creative kind, so formats served by the same kind move through one
    // rotation.
    std::map<HouseCreative::Kind, std::size_t> cursor;
    std::vector<Pending> pending;
    std::optional<Screen> screen;
    // Loads and shows draw from this one counter. It starts at 1, which leaves 0 free to mean "no
    // ticket".
    Ticket nextTicket = 1;
    std::uint64_t serial = 0;
    bool muted = false;
    float volume = 1.0f;
    std::shared_ptr<engine::AudioClip> jingle;
    bool jingleTried = false;
    engine::Application::HookId updateHook = 0;
    engine::Application::HookId inputHook = 0;

    bool creativesRead = false;

    Core(PlatformOverlay& o, HouseAdSettings s) : overlay(o), settings(std::move(s)) {}

    // The catalogue is read at the first load, once the content is in the store.
    void ReadCreatives() {
        if (creativesRead) return;
        // Set before the read, so a catalogue that fails to load is logged once and not tried
        // again. Creatives given in the settings take the place of the catalogue.
        creativesRead = true;
        creatives = settings.creatives;
        if (!creatives.empty()) return;
        std::string error;
        creatives = LoadHouseCreatives(&error);
        if (creatives.empty()) engine::Debug::LogError("house ads: " + error + "; every load fails");
    }

    // Takes the fitting creatives in turn. With three of them, counter values 0, 1, 2, 3 give the
    // first, second, third and first again. Nothing is returned when none fits.
    std::optional<HouseCreative> Pick(HouseFormat format) {
        ReadCreatives();
        std::vector<const HouseCreative*> fitting;
        for (const HouseCreative& c : creatives)
            if (Serves(c.kind, format)) fitting.push_back(&c);
        if (fitting.empty()) return std::nullopt;
        const HouseCreative::Kind kind = fitting.front()->kind;
        std::size_t& next = cursor[kind];
        const HouseCreative& chosen = *fitting[next % fitting.size()];
        ++next;
        return chosen;
    }

    // Even a delay of 0 waits for an Update, so the callback does not run inside the call that
    // asked for it.
    Ticket Schedule(double delay, std::function<void()> run) {
        const Ticket t = nextTicket++;
        pending.push_back({t, engine::Time::timeAsDouble() + delay, std::move(run)});
        return t;
    }

    // The outcome and the creative are settled here, at the request; just the delivery is delayed.
    // A load cancelled later has therefore still used up its step in the plan and its turn in the
    // rotation.
    Ticket RequestLoad(HouseFormat format, const std::string& unitId,
                       std::function<void(const HouseLoadResult&)> answer) {
        const AdOutcome outcome = settings.plan.Next(unitId);
        // Nothing is queued, so the answer never comes. The caller still gets a ticket of its own,
        // and cancelling it simply finds nothing.
        if (outcome.kind == AdOutcomeKind::Hang) return nextTicket++;
        HouseLoadResult result;
        switch (outcome.kind) {
            case AdOutcomeKind::NoFill:
                result.error = NoFillError();
                break;
            case AdOutcomeKind::Error:
                result.error =
                    AdError{kInternalError, outcome.message.empty() ? "Internal error." : outcome.message};
                break;
            // A planned show failure loads like a fill and needs a creative too; the error travels
            // with the result and comes out when the ad is shown. Hang has already returned above.
            case AdOutcomeKind::Fill:
            case AdOutcomeKind::ShowFailure:
            case AdOutcomeKind::Hang:
                result.creative = Pick(format);
                if (!result.creative) {
                    result.error =
                        AdError{kInternalError, "the house network has no creative for this format"};
                } else if (outcome.kind == AdOutcomeKind::ShowFailure) {
                    result.showFailure = AdError{
                        kShowError, outcome.message.empty() ? "The ad could not be shown." : outcome.message};
                }
                break;
        }
        // Failures wait for the same latency as fills.
        return Schedule(settings.latencySeconds, [answer = std::move(answer), result] {
            if (answer) answer(result);
        });
    }

    // An unknown ticket, or one already answered, removes nothing. An answer that Update has
    // already taken out of the queue is beyond reach, which is why the banner checks its own state
    // again in Loaded.
    void Cancel(Ticket ticket) {
        std::erase_if(pending, [ticket](const Pending& p) { return p.ticket == ticket; });
    }

    void PlayJingle() {
        if (muted || volume <= 0) return;
        // A sound function in the settings replaces the engine's audio entirely, the clip lookup
        // included.
        if (settings.playSound) {
            settings.playSound(kJingleKey, volume);
            return;
        }
        if (!jingleTried) {
            // Set before the lookup, so a missing sound costs one warning and not one for each ad.
            jingleTried = true;
            engine::AssetStore& store = engine::AssetStore::Instance();
            if (store.Exists(kJingleKey, engine::AssetType::Audio)) {
                jingle = store.Load<engine::AudioClip>(kJingleKey);
                // The member's own shared_ptr keeps the clip object alive after the store is told
                // to release it.
                if (jingle) store.Release(jingle);
            }
            if (!jingle) engine::Debug::LogWarning(std::string("house ads: no sound ") + kJingleKey);
        }
        if (jingle) engine::Audio::Instance().PlayClip(jingle, false, volume);
    }

    // Builds the whole view once. Later changes go through the references stored at the end, so a
    // part that has to change during the show needs a field in Screen. The ticket, format and
    // creative must be set before the call.
    void BuildView(Screen& s) {
        engine::RectTransform* root = overlay.Root();
        engine::RectTransform* view = PlatformOverlay::Fill(kViewName, root);
        auto* sprites = view->gameObject()->AddComponent<OverlaySprites>();
        auto* blocker = view->gameObject()->AddComponent<engine::Image>();
        blocker->SetColor(kBackdrop);  // takes every touch meant for the game under it
        // A native creative becomes a card with picture, title and call to action; the other kinds
        // are one picture filling the view.
        const bool native = s.creative.kind == HouseCreative::Kind::Native;
        if (!native) {
            auto* picture =
                PlatformOverlay::Fill("Creative", view)->gameObject()->AddComponent<engine::Image>();
            picture->SetSprite(sprites->Load(s.creative.pictureKey, Color32(60, 90, 160, 255)));
            picture->SetPreserveAspect(true);
            // The picture takes no touches, so they fall to the backdrop behind it.
            picture->SetRaycastTarget(false);
        } else {
            engine::RectTransform* card = Corner("Card", view, {0.5f, 0.5f}, {0, -90}, {960, 1400});
            auto* cardImage = card->gameObject()->AddComponent<engine::Image>();
            cardImage->SetColor(kCard);
            // The width of 880 leaves 40 on each side of the 960 card, equal to the gap at the
            // top. The picture ends 920 down, which leaves 480 of the card's 1400 for the title
            // and the button.
            engine::RectTransform* pic = Corner("Picture", card, {0.5f, 1}, {0, -40}, {880, 880});
            auto* picture = pic->gameObject()->AddComponent<engine::Image>();
            picture->SetSprite(sprites->Load(s.creative.pictureKey, Color32(60, 90, 160, 255)));
            picture->SetPreserveAspect(true);
            picture->SetRaycastTarget(false);
            engine::Text* title = PlatformOverlay::Label("Title", card, s.creative.headline, 64, kInk);
            auto* titleRect = static_cast<engine::RectTransform*>(title->transform());
            titleRect->SetAnchoredPosition({0, -330});
            titleRect->SetSizeDelta({860, 200});
            engine::RectTransform* cta = Corner("CallToAction", card, {0.5f, 0}, {0, 70}, {620, 150});
            auto* ctaImage = cta->gameObject()->AddComponent<engine::Image>();
            ctaImage->SetColor(kAction);
            engine::Text* ctaText =
                PlatformOverlay::Label("Text", cta, s.creative.callToAction, 56, Color::white());
            static_cast<engine::RectTransform*>(ctaText->transform())->SetSizeDelta({600, 150});
        }

        engine::RectTransform* badge = Corner("Badge", view, {0, 1}, {36, -60}, {560, 84});
        auto* badgeIcon =
            Corner("Icon", badge, {0, 0.5f}, {0, 0}, {132, 72})->gameObject()->AddComponent<engine::Image>();
        badgeIcon->SetSprite(sprites->Load("Ads/House/Badge", Color32(245, 180, 40, 255)));
        badgeIcon->SetRaycastTarget(false);
        engine::Text* source =
            PlatformOverlay::Label("Source", badge, s.creative.sourceName, 38, Color::white());
        auto* sourceRect = static_cast<engine::RectTransform*>(source->transform());
        sourceRect->SetAnchorMin({0, 0.5f});
        sourceRect->SetAnchorMax({0, 0.5f});
        sourceRect->SetPivot({0, 0.5f});
        // The icon is 132 wide, so the text starts 18 to its right; 150 plus its width of 410
        // fills the badge's 560.
        sourceRect->SetAnchoredPosition({150, 0});
        sourceRect->SetSizeDelta({410, 84});
        source->SetAlignment(engine::TextAnchor::MiddleLeft);

        const bool rewarded = s.format == HouseFormat::Rewarded || s.format == HouseFormat::NativeRewarded;
        engine::RectTransform* countdown = Corner("Countdown", view, {1, 1}, {-36, -40}, {128, 128});
        auto* disc = countdown->gameObject()->AddComponent<engine::Image>();
        disc->SetSprite(sprites->Load("Ads/House/RingBack", Color32(20, 24, 40, 200)));
        disc->SetRaycastTarget(false);
        auto* ring = PlatformOverlay::Fill("Ring", countdown)->gameObject()->AddComponent<engine::Image>();
        ring->SetSprite(sprites->Load("Ads/House/Ring", Color32(245, 180, 40, 255)));
        ring->SetType(engine::Image::Type::Filled);
        ring->SetFillMethod(engine::Image::FillMethod::Radial360);
        ring->SetFillOrigin(2);
        ring->SetFillClockwise(false);
        ring->SetFillAmount(1);
        ring->SetRaycastTarget(false);
        engine::Text* seconds = PlatformOverlay::Label("Seconds", countdown, "", 52, Color::white());
        static_cast<engine::RectTransform*>(seconds->transform())->SetSizeDelta({128, 128});
        // A rewarded ad's close sits left of its countdown, an interstitial's takes the ring's place.
        engine::RectTransform* close =
            Corner("Close", view, {1, 1}, rewarded ? engine::Vector2{-190, -40} : engine::Vector2{-36, -40},
                   {128, 128});
        // The ring covers 36 to 164 units from the right edge, so a rewarded ad's close button,
        // starting at 190, stands 26 clear of it.
        auto* closeImage = close->gameObject()->AddComponent<engine::Image>();
        closeImage->SetSprite(sprites->Load("Ads/House/Close", Color32(230, 230, 235, 255)));
        auto* button = close->gameObject()->AddComponent<engine::Button>();
        button->SetTargetGraphic(closeImage);
        // The listener holds Core weakly, so a button does not keep it alive. The ticket stops a
        // late click on an old view from closing the ad that came after it.
        std::weak_ptr<Core> weak = weak_from_this();
        const Ticket ticket = s.ticket;
        button->onClick().AddListener([weak, ticket] {
            if (auto core = weak.lock(); core && core->screen && core->screen->ticket == ticket)
                core->Close();
        });
        // Present calls Refresh right after the build, which turns this back on at once for a
        // rewarded ad.
        close->gameObject()->SetActive(false);

        // Under the badge row, clear of the creative's own call to action.
        engine::RectTransform* earned = Corner("RewardEarned", view, {0.5f, 1}, {0, -170}, {640, 110});
        auto* earnedImage = earned->gameObject()->AddComponent<engine::Image>();
        earnedImage->SetColor(kGold);
        earnedImage->SetRaycastTarget(false);
        engine::Text* earnedText = PlatformOverlay::Label("Text", earned, kRewardEarned, 56, kInk);
        static_cast<engine::RectTransform*>(earnedText->transform())->SetSizeDelta({640, 110});
        earned->gameObject()->SetActive(false);

        s.view = view->gameObject();
        s.ring = ring;
        s.seconds = seconds;
        s.countdown = countdown->gameObject();
        s.close = close->gameObject();
        s.rewardEarned = earned->gameObject();
    }

    // One ad at a time. On an error the callbacks are dropped uncalled and the caller's ticket is
    // left as it was.
    std::optional<AdError> Present(const HouseCreative& creative, HouseFormat format,
                                   HousePresentCallbacks callbacks, Ticket* ticket) {
        if (screen) return AdError{kShowError, "Another ad is on screen."};
        Screen s;
        s.ticket = nextTicket++;
        s.format = format;
        s.creative = creative;
        s.callbacks = std::move(callbacks);
        s.shownFrame = engine::Time::frameCount();
        screen = std::move(s);
        BuildView(*screen);
        // Gives the first drawn frame its full ring, its number and the right close button, before
        // any time has been counted.
        Refresh(*screen);
        // Written before any callback can run, since those come from a later Update; the ad can
        // count on its ticket when they do.
        if (ticket) *ticket = screen->ticket;
        return std::nullopt;
    }

    bool IsRewarded(HouseFormat f) const {
        return f == HouseFormat::Rewarded || f == HouseFormat::NativeRewarded;
    }

    // For a rewarded format this is the time needed to earn the reward, for the others the wait
    // until the close button appears. Refresh divides by it, so it must be above zero.
    double Total(const Screen& s) const {
        return IsRewarded(s.format) ? kRewardedSeconds : kInterstitialCloseSeconds;
    }

    // Draws the state from the elapsed time alone. With a total of 5 and 1.5 elapsed, 3.5 is left:
    // the ring is filled to 0.7 and the number reads 4.
    void Refresh(Screen& s) {
        const double total = Total(s);
        const double left = std::max(0.0, total - s.elapsed);
        if (engine::Image* ring = s.ring.get()) ring->SetFillAmount(static_cast<float>(left / total));
        // Rounding up keeps a 1 on screen until the time is out. The epsilon makes a remainder of
        // 3.0000001 read 3 and not 4.
        if (engine::Text* seconds = s.seconds.get())
            seconds->SetText(std::to_string(static_cast<int>(std::ceil(left - kEpsilon))));
        const bool ended = left <= kEpsilon;
        if (engine::GameObject* countdown = s.countdown.get()) countdown->SetActive(!ended);
        // A rewarded ad can be closed from the start, and closing it before the countdown ends
        // forfeits the reward. An interstitial has to run out first.
        s.closeShown = IsRewarded(s.format) || ended;
        if (engine::GameObject* close = s.close.get()) close->SetActive(s.closeShown);
        if (engine::GameObject* earned = s.rewardEarned.get()) earned->SetActive(s.rewarded);
    }

    // Does nothing when the view has already gone.
    void RemoveView(Screen& s) {
        if (engine::GameObject* view = s.view.get()) engine::Destroy(view);
    }

    void Close() {
        if (!screen) return;
        // The slot is emptied before the callback, so a game that shows its next ad from "closed"
        // does not meet "Another ad is on screen". The local copy keeps the callback alive while
        // it runs.
        Screen s = std::move(*screen);
        screen.reset();
        RemoveView(s);
        if (s.callbacks.closed) s.callbacks.closed();
    }

    // Takes the ad down without calling "closed", unlike Close. The ticket keeps an ad whose show
    // is over from removing another one's.
    void Dismiss(Ticket ticket) {
        if (!screen || screen->ticket != ticket) return;
        RemoveView(*screen);
        screen.reset();
    }

    void TickScreen(double dt) {
        if (!screen) return;
        if (!screen->view) {
            // The view went with the world: the ad is over.
            Close();
            return;
        }
        const Ticket ticket = screen->ticket;
        // The "opened" callback may close this ad or put up another, so the slot is checked again
        // before it is used further.
        auto same = [this, ticket] { return screen && screen->ticket == ticket; };
        if (!screen->opened) {
            if (engine::Time::frameCount() <= screen->shownFrame) return;
            // It has been drawn once: it is on screen.
            screen->opened = true;
            PlayJingle();
            // Copied, because closing the ad from inside a callback destroys the Screen and the
            // functions in it.
            auto callbacks = screen->callbacks;
            const HouseCreative creative = screen->creative;
            if (callbacks.opened) callbacks.opened();
            // An ad closed or replaced during "opened" reports no payment.
            if (same() && callbacks.paid)
                callbacks.paid(AdValue{AdValue::Precise, creative.valueMicros, kCurrency});
            // The opening frame adds nothing to the elapsed time; the countdown starts with the
            // next one.
            return;
        }
        screen->elapsed += dt;
        const bool earn =
            IsRewarded(screen->format) && !screen->rewarded && screen->elapsed + kEpsilon >= kRewardedSeconds;
        // Set before Refresh, so the earned sign appears in this same frame, and before the
        // callback, so the reward is given once per show.
        if (earn) screen->rewarded = true;
        Refresh(*screen);
        if (earn) {
            auto reward = screen->callbacks.reward;
            if (reward) reward();
        }
    }

    // Runs the due answers in the order they were queued, then moves the screen on. An ad
    // presented by one of those answers is not opened in the same pass, since its frame number has
    // not moved yet.
    void Update() {
        const double now = engine::Time::timeAsDouble();
        // Due answers leave the queue before they run, because an answer may start or cancel a
        // load and so change the queue. What it adds waits for the next Update, even with no
        // delay.
        std::vector<Pending> due;
        for (auto it = pending.begin(); it != pending.end();) {
            if (it->due <= now + kEpsilon) {
                due.push_back(std::move(*it));
                it = pending.erase(it);
            } else {
                ++it;
            }
        }
        for (Pending& p : due) p.run();
        TickScreen(engine::Time::deltaTimeAsDouble());
    }

    void TakeBackKey() {
        if (!screen || !engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
        // The key is used up even while closing is not yet allowed, so the game under the ad does
        // not act on it.
        engine::Input::UseKey(engine::KeyCode::Escape);
        if (screen->closeShown) Close();
    }
};

namespace {

// What both full-screen formats share: the load's creative, one show, the callbacks.
template <class Base>
class HouseFullScreenAd : public Base {
public:
    // The result must hold a creative, as it is read without a check; the load functions turn
    // errors away first. The response is built from creative_, so that member has to stay declared
    // ahead of response_.
    HouseFullScreenAd(std::weak_ptr<HouseAdNetwork::Core> core, HouseFormat format, HouseLoadResult loaded,
                      std::uint64_t serial)
        : core_(std::move(core)),
          format_(format),
          creative_(*loaded.creative),
          showFailure_(loaded.showFailure),
          response_(ResponseFor(creative_, serial)) {}
    ~HouseFullScreenAd() override { Destroy(); }

    // A planned show failure is not given away here: such an ad says it can be shown and then
    // fails in ShowWith.
    bool CanShowAd() const override { return !shown_ && !destroyed_ && !core_.expired(); }
    void Destroy() override {
        if (destroyed_) return;
        destroyed_ = true;
        // A ticket of 0 means nothing of this ad is on screen. Destroying it during its show
        // removes the view without a "closed" callback.
        if (auto core = core_.lock(); core && ticket_) core->Dismiss(ticket_);
    }
    std::optional<AdResponseInfo> GetResponseInfo() const override { return response_; }

protected:
    // Each refusal ends in the failed callback, whether it comes from the ad's own state, the plan
    // or a busy screen.
    void ShowWith(std::function<void()> reward) {
        auto core = core_.lock();
        std::optional<AdError> error;
        if (destroyed_ || !core)
            error = AdError{HouseAdNetwork::kShowError, "The ad was destroyed."};
        else if (shown_)
            error = AdError{HouseAdNetwork::kShowError, "The ad has already been shown."};
        else if (showFailure_)
            error = showFailure_;
        if (!error) {
            HousePresentCallbacks callbacks;
            // The callbacks reach this ad only while it lives: the game may drop it at any one.
            std::weak_ptr<int> alive = alive_;
            callbacks.opened = [this, alive] {
                if (!alive.expired() && this->OnAdFullScreenContentOpened)
                    this->OnAdFullScreenContentOpened();
            };
            callbacks.paid = [this, alive](const AdValue& v) {
                if (!alive.expired() && this->OnAdPaid) this->OnAdPaid(v);
            };
            // Needs no access to the ad itself, yet still stops with it: a destroyed ad gives no
            // reward.
            callbacks.reward = [alive, reward = std::move(reward)] {
                if (!alive.expired() && reward) reward();
            };
            callbacks.closed = [this, alive] {
                if (alive.expired()) return;
                // Cleared before the callback, so a Destroy from inside it has nothing left to
                // dismiss.
                ticket_ = 0;
                if (this->OnAdFullScreenContentClosed) this->OnAdFullScreenContentClosed();
            };
            error = core->Present(creative_, format_, std::move(callbacks), &ticket_);
            // A refusal because of another ad on screen does not use this one up; it can be shown
            // again later.
            if (!error) shown_ = true;
        }
        if (error && this->OnAdFullScreenContentFailed) this->OnAdFullScreenContentFailed(*error);
    }

private:
    std::weak_ptr<HouseAdNetwork::Core> core_;
    HouseFormat format_;
    HouseCreative creative_;
    std::optional<AdError> showFailure_;
    AdResponseInfo response_;
    // Its value means nothing. It ends with the ad, and the weak copies in the callbacks then
    // expire.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    HouseAdNetwork::Ticket ticket_ = 0;
    // Stays set after the ad closes, as one load is good for one show.
    bool shown_ = false;
    bool destroyed_ = false;
};

class HouseInterstitialAd final : public HouseFullScreenAd<IInterstitialAd> {
public:
    using HouseFullScreenAd::HouseFullScreenAd;
    void Show() override { ShowWith({}); }
};

class HouseRewardedAd final : public HouseFullScreenAd<IRewardedAd> {
public:
    using HouseFullScreenAd::HouseFullScreenAd;
    void Show(std::function<void(const AdReward&)> reward) override {
        // The game receives a fixed reward of 1, whatever creative was shown.
        ShowWith([reward = std::move(reward)] {
            if (reward) reward(AdReward{"reward", 1});
        });
    }
};

// Loading and showing are independent and may come in either order; the strip appears once both
// have happened. It must be owned by a shared_ptr, as CreateBanner does, or the load answers find
// no banner to go to.
class HouseBannerView final : public IBannerView, public std::enable_shared_from_this<HouseBannerView> {
public:
    HouseBannerView(std::weak_ptr<HouseAdNetwork::Core> core, std::string unitId)
        : core_(std::move(core)), unitId_(std::move(unitId)) {
        if (auto core = core_.lock()) Build(*core);
    }
    ~HouseBannerView() override { Destroy(); }

    void LoadAd() override {
        auto core = core_.lock();
        if (destroyed_ || !core) return;
        // A new load replaces the one still waiting. The ad loaded earlier stays up until the new
        // answer arrives.
        if (loadTicket_) core->Cancel(loadTicket_);
        std::weak_ptr<HouseBannerView> weak = weak_from_this();
        loadTicket_ = core->RequestLoad(HouseFormat::Banner, unitId_, [weak](const HouseLoadResult& r) {
            if (auto self = weak.lock()) self->Loaded(r);
        });
    }
    void Show() override {
        if (destroyed_) return;
        visible_ = true;
        Apply();
        // Pays for an ad that was loaded while the banner was hidden. The flag falls before the
        // callback, so hiding and showing again pays nothing until the next load.
        if (loaded_ && paidPending_) {
            paidPending_ = false;
            if (OnAdPaid)
                OnAdPaid(AdValue{AdValue::Precise, creative_.valueMicros, HouseAdNetwork::kCurrency});
        }
    }
    void Hide() override {
        visible_ = false;
        Apply();
    }
    void Destroy() override {
        if (destroyed_) return;
        destroyed_ = true;
        visible_ = false;
        if (auto core = core_.lock(); core && loadTicket_) core->Cancel(loadTicket_);
        if (engine::GameObject* go = view_.get()) engine::Destroy(go);
    }
    // Gives 0 unless an ad is actually up, so a layout reserves no room for a hidden or empty
    // strip.
    float GetHeightInPixels() const override {
        auto core = core_.lock();
        if (!core || destroyed_ || !loaded_ || !visible_) return 0;
        return HouseAdNetwork::BannerHeightPixels(core->settings.dpi);
    }
    std::optional<AdResponseInfo> GetResponseInfo() const override { return response_; }

private:
    void Build(HouseAdNetwork::Core& core) {
        engine::RectTransform* strip =
            PlatformOverlay::Node(HouseAdNetwork::kBannerName, core.overlay.Root());
        // Anchored from the left edge to the right along the bottom, with a width delta of 0, the
        // strip takes the overlay's full width. Apply sets the height.
        strip->SetAnchorMin({0, 0});
        strip->SetAnchorMax({1, 0});
        strip->SetPivot({0.5f, 0});
        strip->SetAnchoredPosition({0, 0});
        auto* background = strip->gameObject()->AddComponent<engine::Image>();
        background->SetColor(kStrip);
        sprites_ = strip->gameObject()->AddComponent<OverlaySprites>();
        creativeImage_ =
            PlatformOverlay::Fill("Creative", strip)->gameObject()->AddComponent<engine::Image>();
        creativeImage_->SetPreserveAspect(true);
        creativeImage_->SetRaycastTarget(false);
        view_ = strip->gameObject();
        strip->gameObject()->SetActive(false);
    }

    void Loaded(const HouseLoadResult& r) {
        // The answer has come, so a LoadAd made from one of the callbacks below has no old ticket
        // to cancel.
        loadTicket_ = 0;
        if (destroyed_) return;
        // A failed reload leaves the earlier creative, its response and the visible strip as they
        // were.
        if (r.error) {
            if (OnBannerAdLoadFailed) OnBannerAdLoadFailed(*r.error);
            return;
        }
        auto core = core_.lock();
        if (!core) return;
        creative_ = *r.creative;
        response_ = ResponseFor(creative_, ++core->serial);
        loaded_ = true;
        paidPending_ = true;
        if (engine::Image* image = creativeImage_.get(); image && sprites_)
            image->SetSprite(sprites_->Load(creative_.pictureKey, Color32(50, 90, 170, 255)));
        Apply();
        // The game may call Show from here, which pays and clears the flag, so both conditions are
        // tested afresh afterwards.
        if (OnBannerAdLoaded) OnBannerAdLoaded();
        // A banner already shown pays for its new ad at once.
        if (visible_ && paidPending_) {
            paidPending_ = false;
            if (OnAdPaid)
                OnAdPaid(AdValue{AdValue::Precise, creative_.valueMicros, HouseAdNetwork::kCurrency});
        }
    }

    // Brings size and visibility in line with the flags. The height is worked out anew from the
    // current settings: 150 pixels at 2 pixels per unit make 75 units.
    void Apply() {
        engine::GameObject* go = view_.get();
        if (!go) return;
        auto core = core_.lock();
        const float pixels = core ? HouseAdNetwork::BannerHeightPixels(core->settings.dpi) : 0;
        static_cast<engine::RectTransform*>(go->transform())
            ->SetSizeDelta({0, pixels / PlatformOverlay::PixelsPerUnit()});
        go->SetActive(visible_ && loaded_);
    }

    std::weak_ptr<HouseAdNetwork::Core> core_;
    std::string unitId_;
    engine::Ref<engine::GameObject> view_;
    engine::Ref<engine::Image> creativeImage_;
    engine::Ref<OverlaySprites> sprites_;
    HouseCreative creative_;
    // Empty until the first fill.
    std::optional<AdResponseInfo> response_;
    HouseAdNetwork::Ticket loadTicket_ = 0;
    bool loaded_ = false;
    bool visible_ = false;
    bool paidPending_ = false;
    bool destroyed_ = false;
};

}  // namespace

HouseAdNetwork::HouseAdNetwork(PlatformOverlay& overlay, HouseAdSettings settings)
    : core_(std::make_shared<Core>(overlay, std::move(settings))) {
    engine::Application& app = engine::Application::Instance();
    // The hooks hold Core weakly, so being registered with the application does not keep it alive.
    std::weak_ptr<Core> weak = core_;
    core_->updateHook = app.AddFrameHook(engine::FramePhase::Update, [weak] {
        if (auto core = weak.lock()) core->Update();
    });
    // After the input is read (order -100), before anything of the game reads the back key.
    core_->inputHook = app.AddFrameHook(
        engine::FramePhase::Input,
        [weak] {
            if (auto core = weak.lock()) core->TakeBackKey();
        },
        100);
}

// An ad still on screen is removed without its "closed" callback, and answers still queued go with
// Core, uncalled.
HouseAdNetwork::~HouseAdNetwork() {
    engine::Application& app = engine::Application::Instance();
    app.RemoveFrameHook(core_->updateHook);
    app.RemoveFrameHook(core_->inputHook);
    if (core_->screen) core_->Dismiss(core_->screen->ticket);
}

void HouseAdNetwork::Initialize(InitDone done) {
    // The house network has nothing to start; it answers on the next frame, as an SDK would.
    core_->Schedule(0, [done = std::move(done)] {
        if (done) done(AdInitStatus{{"HouseAdNetwork: ready"}});
    });
}

// Mute and volume are read when an ad opens and its jingle starts.
void HouseAdNetwork::SetAppMuted(bool muted) {
    core_->muted = muted;
}

void HouseAdNetwork::SetAppVolume(float volume) {
    // Out of range values are pulled in: 1.5 becomes 1 and -0.2 becomes 0, which silences the
    // jingle.
    core_->volume = std::clamp(volume, 0.0f, 1.0f);
}

bool HouseAdNetwork::appMuted() const {
    return core_->muted;
}

float HouseAdNetwork::appVolume() const {
    return core_->volume;
}

std::shared_ptr<IBannerView> HouseAdNetwork::CreateBanner(const std::string& unitId) {
    return std::make_shared<HouseBannerView>(core_, unitId);
}

// The game gets either an ad or an error, not both. The ticket is not passed on, so such a load
// cannot be cancelled by the caller.
void HouseAdNetwork::LoadInterstitial(const std::string& unitId, InterstitialDone done) {
    std::weak_ptr<Core> weak = core_;
    core_->RequestLoad(
        HouseFormat::Interstitial, unitId, [weak, done = std::move(done)](const HouseLoadResult& r) {
            auto core = weak.lock();
            if (!done || !core) return;
            if (r.error) return done(nullptr, r.error);
            done(std::make_shared<HouseInterstitialAd>(weak, HouseFormat::Interstitial, r, ++core->serial),
                 std::nullopt);
        });
}

void HouseAdNetwork::LoadRewarded(const std::string& unitId, RewardedDone done) {
    std::weak_ptr<Core> weak = core_;
    core_->RequestLoad(
        HouseFormat::Rewarded, unitId, [weak, done = std::move(done)](const HouseLoadResult& r) {
            // The ad needs a live Core to show itself, so without one no answer is given.
            auto core = weak.lock();
            if (!done || !core) return;
            if (r.error) return done(nullptr, r.error);
            done(std::make_shared<HouseRewardedAd>(weak, HouseFormat::Rewarded, r, ++core->serial),
                 std::nullopt);
        });
}

// Density-independent pixels equal real ones at 160 dpi, so a strip of 50 dp at 320 dpi would be
// 100 pixels high. A dpi of zero or less falls back to kUnknownDpi.
float HouseAdNetwork::BannerHeightPixels(float dpi) {
    return kBannerDp * (dpi > 0 ? dpi : kUnknownDpi) / 160.0f;
}

// Gives the raw result, creative and planned show failure included, for callers that build their
// own ad object and present it themselves.
HouseAdNetwork::Ticket HouseAdNetwork::RequestLoad(HouseFormat format, const std::string& unitId,
                                                   std::function<void(const HouseLoadResult&)> answer) {
    return core_->RequestLoad(format, unitId, std::move(answer));
}

void HouseAdNetwork::CancelLoad(Ticket ticket) {
    core_->Cancel(ticket);
}

std::optional<AdError> HouseAdNetwork::Present(const HouseCreative& creative, HouseFormat format,
                                               HousePresentCallbacks callbacks, Ticket* ticket) {
    return core_->Present(creative, format, std::move(callbacks), ticket);
}

void HouseAdNetwork::Dismiss(Ticket ticket) {
    core_->Dismiss(ticket);
}

bool HouseAdNetwork::showing() const {
    return core_->screen.has_value();
}

// Follows the same rule as the close button: it refuses while closing is not yet allowed. On true,
// the "closed" callback has already run and may have put up another ad.
bool HouseAdNetwork::CloseShowing() {
    if (!core_->screen || !core_->screen->closeShown) return false;
    core_->Close();
    return true;
}

}  // namespace platform
