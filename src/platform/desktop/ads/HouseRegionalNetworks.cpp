/*
 * Plays three regional ad networks on a desktop by putting a thin adapter for each SDK interface
 * over a HouseAdNetwork of its own. Full-screen ads share FullScreenCore and banners share
 * RegionalBannerStrip; the adapters mostly rename calls and callbacks. A load goes from the
 * adapter to the channel's network, and the answer comes back through a weak pointer, so an object
 * the game has dropped hears nothing. Channels owns the networks, and the ads, loaders and strips
 * refer to them weakly, so those may outlive it and then find no network to load from.
 */
#include "platform/desktop/ads/HouseRegionalNetworks.h"

#include <optional>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "platform/desktop/ads/PlatformOverlay.h"

namespace platform {

namespace {

using engine::Color;
using engine::Color32;

const Color kStrip{0.20f, 0.34f, 0.62f, 1};
const Color kBadge{0.10f, 0.11f, 0.20f, 0.85f};

// Runs a callback of an SDK object with the object kept alive: the game may drop it inside.
template <class Ptr, class Member, class... Args>
void Raise(const Ptr& self, Member member, Args&&... args) {
    // An expired weak pointer arrives here as null, and the event is dropped.
    if (!self) return;
    // The function is copied out first, because the handler may replace or clear the member it was
    // called from while it is still running.
    auto f = (*self).*member;
    if (f) f(std::forward<Args>(args)...);
}

// The channels differ only in latency here; the plan, the DPI, the creatives and the sound player
// are the same for all of them.
HouseAdSettings ChannelSettings(const HouseRegionalSettings& s, double latency) {
    HouseAdSettings out;
    out.plan = s.plan;
    out.latencySeconds = latency;
    out.dpi = s.dpi;
    out.creatives = s.creatives;
    out.playSound = s.playSound;
    return out;
}

// One full-screen ad of a channel: a load through the house network, one show with the channel's
// badge. The callbacks are the channel's SDK object's.
struct FullScreenCore {
    FullScreenCore(const std::shared_ptr<HouseAdNetwork>& n, HouseFormat f, std::string u, std::string b)
        : network(n), format(f), unit(std::move(u)), badge(std::move(b)) {}

    // The channel may go before the game's objects.
    std::weak_ptr<HouseAdNetwork> network;
    HouseFormat format = HouseFormat::Interstitial;
    std::string unit;
    std::string badge;
    // The last answer that filled; empty until then. It also carries the show failure planned for
    // this creative.
    std::optional<HouseLoadResult> loaded;
    // Zero when no load is waiting. The owning ad resets it when the answer arrives, since the
    // core does not see the answer itself.
    HouseAdNetwork::Ticket loadTicket = 0;
    // Filled in by Present and reset to zero by the owning ad when the show closes.
    HouseAdNetwork::Ticket showTicket = 0;
    // Never goes back to false, so an object gets one successful show, even if it is loaded again.
    bool shown = false;
    bool destroyed = false;

    void Load(std::function<void(const HouseLoadResult&)> answer) {
        auto net = network.lock();
        if (destroyed || !net) return;
        // A new load replaces the one still waiting, so at most one answer is outstanding for an
        // ad.
        if (loadTicket) net->CancelLoad(loadTicket);
        loadTicket = net->RequestLoad(format, unit, std::move(answer));
    }
    // None when the show went up; else the error.
    std::optional<AdError> Show(HousePresentCallbacks callbacks) {
        auto net = network.lock();
        // The checks run from the most final state to the mildest: an ad that was both destroyed
        // and shown reports that it was destroyed.
        if (destroyed || !net) return AdError{HouseAdNetwork::kShowError, "The ad was destroyed."};
        if (!loaded || !loaded->creative) return AdError{HouseAdNetwork::kShowError, "The ad is not loaded."};
        if (shown) return AdError{HouseAdNetwork::kShowError, "The ad has already been shown."};
        // A planned show failure is returned before anything reaches the overlay, and `shown`
        // stays false.
        if (loaded->showFailure) return loaded->showFailure;
        // The badge is put on a copy, so the loaded creative keeps the source name it came with.
        HouseCreative creative = *loaded->creative;
        creative.sourceName = badge;
        auto error = net->Present(creative, format, std::move(callbacks), &showTicket);
        // A refused show, for example while another ad is on screen, does not use the ad up; the
        // same object can try again.
        if (!error) shown = true;
        return error;
    }
    // Can be called more than once; the adapters call it from their own destroy method and again
    // from their destructor. The core has no destructor that does this, because it is passed by
    // value and moved into its ad, and the temporaries must not cancel or dismiss anything.
    void Destroy() {
        if (destroyed) return;
        destroyed = true;
        auto net = network.lock();
        if (!net) return;
        if (loadTicket) net->CancelLoad(loadTicket);
        // Dismiss takes the ad down without a callback, so destroying an ad on screen raises no
        // dismissed event.
        if (showTicket) net->Dismiss(showTicket);
    }
};

// ---- Banner strip, shared by the three channels ------------------------------------------------

class RegionalBannerStrip : public std::enable_shared_from_this<RegionalBannerStrip> {
public:
    // Has to be created through make_shared: Load and Answer rely on weak_from_this and
    // shared_from_this.
    RegionalBannerStrip(const std::shared_ptr<HouseAdNetwork>& network, PlatformOverlay& overlay, std::string unit,
                        std::string badge, float dpi)
        : network_(network), overlay_(overlay), unit_(std::move(unit)), badge_(std::move(badge)), dpi_(dpi) {}
    ~RegionalBannerStrip() { Destroy(); }

    // Set by the adapter that owns the strip. Both capture that adapter by raw pointer, which
    // holds because its destructor destroys the strip, and a destroyed strip calls neither.
    std::function<void()> loadedFn;
    std::function<void(const AdError&)> failedFn;

    void Load() {
        auto net = network_.lock();
        if (destroyed_ || !net) return;
        // Only the newest load may answer; the creative already on the strip stays until then.
        if (ticket_) net->CancelLoad(ticket_);
        std::weak_ptr<RegionalBannerStrip> weak = weak_from_this();
        ticket_ = net->RequestLoad(HouseFormat::Banner, unit_, [weak](const HouseLoadResult& r) {
            if (auto self = weak.lock()) self->Answer(r);
        });
    }
    void Show() {
        if (destroyed_) return;
        // The wish to be visible is remembered even with nothing loaded, so a strip shown early
        // appears as soon as its first ad arrives.
        visible_ = true;
        Apply();
    }
    void Hide() {
        visible_ = false;
        Apply();
    }
    void Destroy() {
        if (destroyed_) return;
        destroyed_ = true;
        visible_ = false;
        // The network may already be gone, in which case there is no load left to cancel, but the
        // view still has to be removed.
        if (auto net = network_.lock(); net && ticket_) net->CancelLoad(ticket_);
        if (engine::GameObject* go = view_.get()) engine::Destroy(go);
    }
    bool loaded() const { return loaded_; }
    // The height counts from the first fill, whether or not the strip is shown, and is cut to
    // whole pixels. At 320 dpi the 50 dp strip is 50 x 320 / 160 = 100 pixels; before a fill and
    // after Destroy it is 0.
    int HeightPixels() const {
        return loaded_ && !destroyed_ ? static_cast<int>(HouseAdNetwork::BannerHeightPixels(dpi_)) : 0;
    }

private:
    void Answer(const HouseLoadResult& r) {
        // Cleared before the handlers run, so a handler that loads again or destroys the strip
        // does not cancel a load that has already answered.
        ticket_ = 0;
        if (destroyed_) return;
        // A handler may drop the banner that owns this strip; the extra reference keeps the strip
        // alive until the method returns.
        auto keep = shared_from_this();
        // A failed reload leaves the creative and loaded_ alone, so an earlier ad stays on the
        // strip. An answer with neither creative nor error is reported as no fill.
        if (r.error || !r.creative) {
            auto f = failedFn;
            if (f) f(r.error ? *r.error : AdError{HouseAdNetwork::kNoFill, "No fill."});
            return;
        }
        creative_ = *r.creative;
        loaded_ = true;
        // Build comes before Apply, which needs a view to size and to switch on or off. The
        // handler runs last, so it sees the new height.
        Build();
        Apply();
        auto f = loadedFn;
        if (f) f();
    }

    void Build() {
        // The view is made once, at the first fill; later loads only change its picture.
        if (!view_) {
            engine::RectTransform* strip = PlatformOverlay::Node(HouseAdNetwork::kBannerName, overlay_.Root());
            // Anchored to both bottom corners with the pivot on the bottom edge, so it spans the
            // whole width and grows upwards.
            strip->SetAnchorMin({0, 0});
            strip->SetAnchorMax({1, 0});
            strip->SetPivot({0.5f, 0});
            strip->SetAnchoredPosition({0, 0});
            strip->gameObject()->AddComponent<engine::Image>()->SetColor(kStrip);
            sprites_ = strip->gameObject()->AddComponent<OverlaySprites>();
            creativeImage_ = PlatformOverlay::Fill("Creative", strip)->gameObject()->AddComponent<engine::Image>();
            creativeImage_->SetPreserveAspect(true);
            // Neither the picture nor the badge takes pointer hits.
            creativeImage_->SetRaycastTarget(false);
            engine::RectTransform* badge = PlatformOverlay::Node(HouseRegionalNetworks::kBadgeName, strip);
            badge->SetAnchorMin({0, 1});
            badge->SetAnchorMax({0, 1});
            badge->SetPivot({0, 1});
            badge->SetAnchoredPosition({0, 0});
            badge->SetSizeDelta({180, 34});
            auto* back = badge->gameObject()->AddComponent<engine::Image>();
            back->SetColor(kBadge);
            back->SetRaycastTarget(false);
            // Shows the channel's badge, not the source name of the creative.
            engine::Text* source = PlatformOverlay::Label("Source", badge, badge_, 24, Color::white());
            static_cast<engine::RectTransform*>(source->transform())->SetSizeDelta({180, 34});
            view_ = strip->gameObject();
        }
        if (engine::Image* image = creativeImage_.get(); image && sprites_)
            image->SetSprite(sprites_->Load(creative_.pictureKey, Color32(50, 90, 170, 255)));
    }

    void Apply() {
        engine::GameObject* go = view_.get();
        if (!go) return;
        // The height is worked out in screen pixels and divided into overlay units: 100 pixels at
        // 2 pixels per unit make 50 units. A width of 0 adds nothing to the stretched anchors,
        // which means full width.
        static_cast<engine::RectTransform*>(go->transform())
            ->SetSizeDelta({0, HouseAdNetwork::BannerHeightPixels(dpi_) / PlatformOverlay::PixelsPerUnit()});
        // Both conditions are needed, so Show and the load's answer may come in either order.
        go->SetActive(visible_ && loaded_);
    }

    std::weak_ptr<HouseAdNetwork> network_;
    PlatformOverlay& overlay_;
    std::string unit_;
    std::string badge_;
    float dpi_;
    HouseCreative creative_;
    engine::Ref<engine::GameObject> view_;
    engine::Ref<engine::Image> creativeImage_;
    engine::Ref<OverlaySprites> sprites_;
    HouseAdNetwork::Ticket ticket_ = 0;
    bool loaded_ = false;
    bool visible_ = false;
    bool destroyed_ = false;
};

// ---- Network B ----------------------------------------------------------------------------------

class BigoAd final : public IBigoFullScreenAd, public std::enable_shared_from_this<BigoAd> {
public:
    explicit BigoAd(FullScreenCore core) : core_(std::move(core)) {}
    ~BigoAd() override { core_.Destroy(); }

    // The answer holds the ad weakly: an ad dropped while loading is destroyed, and its load does
    // not keep it alive.
    void Load() override {
        std::weak_ptr<BigoAd> weak = weak_from_this();
        core_.Load([weak](const HouseLoadResult& r) {
            auto self = weak.lock();
            if (!self) return;
            // Cleared before an event is raised, so a handler can start a new load or destroy the
            // ad without cancelling this finished one.
            self->core_.loadTicket = 0;
            if (r.error) return Raise(self, &BigoAd::OnLoadFailed, r.error->code, r.error->message);
            self->core_.loaded = r;
            Raise(self, &BigoAd::OnLoaded);
        });
    }
    bool Show() override {
        std::weak_ptr<BigoAd> weak = weak_from_this();
        HousePresentCallbacks callbacks;
        callbacks.opened = [weak] { Raise(weak.lock(), &BigoAd::OnOpened); };
        callbacks.reward = [weak] { Raise(weak.lock(), &BigoAd::OnRewarded); };
        callbacks.closed = [weak] {
            auto self = weak.lock();
            if (!self) return;
            // The ad has already left the screen, so its ticket is cleared before the handler
            // runs; a Destroy from inside then has nothing to dismiss.
            self->core_.showTicket = 0;
            Raise(self, &BigoAd::OnDismissed);
        };
        // The core returns an error or nothing, so the negation is true when the ad went up. The
        // reason for a failure is not passed on.
        return !core_.Show(std::move(callbacks));
    }
    bool IsExpired() const override { return false; }
    void Destroy() override { core_.Destroy(); }

private:
    FullScreenCore core_;
};

class BigoBanner final : public IBigoBanner {
public:
    explicit BigoBanner(std::shared_ptr<RegionalBannerStrip> strip) : strip_(std::move(strip)) {
        // The handler is looked up at each answer and copied, so the game may set it after
        // creating the banner and may drop the banner inside it.
        strip_->loadedFn = [this] {
            auto f = OnLoaded;
            if (f) f();
        };
        strip_->failedFn = [this](const AdError& e) {
            auto f = OnLoadFailed;
            if (f) f(e.code, e.message);
        };
    }
    ~BigoBanner() override { strip_->Destroy(); }
    void Load(int, int) override { strip_->Load(); }
    void Show() override { strip_->Show(); }
    bool IsExpired() const override { return false; }
    void Destroy() override { strip_->Destroy(); }

private:
    std::shared_ptr<RegionalBannerStrip> strip_;
};

// ---- Network Y ----------------------------------------------------------------------------------

class YandexAd final : public IYandexFullScreenAd, public std::enable_shared_from_this<YandexAd> {
public:
    explicit YandexAd(FullScreenCore core) : core_(std::move(core)) {}
    ~YandexAd() override { core_.Destroy(); }

    void Show() override {
        std::weak_ptr<YandexAd> weak = weak_from_this();
        HousePresentCallbacks callbacks;
        callbacks.opened = [weak] { Raise(weak.lock(), &YandexAd::OnShown); };
        callbacks.reward = [weak] { Raise(weak.lock(), &YandexAd::OnRewarded); };
        callbacks.closed = [weak] {
            auto self = weak.lock();
            if (!self) return;
            self->core_.showTicket = 0;
            Raise(self, &YandexAd::OnDismissed);
        };
        // Every refusal arrives as an event, raised before Show returns; shared_from_this keeps
        // the ad alive if the handler lets go of it.
        if (auto error = core_.Show(std::move(callbacks))) Raise(shared_from_this(), &YandexAd::OnFailedToShow, error->message);
    }
    void Destroy() override { core_.Destroy(); }

private:
    FullScreenCore core_;
};

class YandexLoader final : public IYandexAdLoader, public std::enable_shared_from_this<YandexLoader> {
public:
    YandexLoader(const std::shared_ptr<HouseAdNetwork>& network, HouseFormat format)
        : network_(network), format_(format) {}
    void Load(const std::string& unitId) override {
        auto net = network_.lock();
        if (!net) return;
        // A loader dropped before the answer gets no event and makes no ad. No ticket is kept, so
        // several loads of one loader can wait side by side, each with its own unit.
        std::weak_ptr<YandexLoader> weak = weak_from_this();
        const std::string unit = unitId;
        net->RequestLoad(format_, unit, [weak, unit](const HouseLoadResult& r) {
            auto self = weak.lock();
            if (!self) return;
            if (r.error) return Raise(self, &YandexLoader::OnAdFailedToLoad, r.error->message);
            // The core starts out already loaded, which is why this ad has no Load of its own. It
            // takes the unit captured at the request.
            FullScreenCore core{self->network_.lock(), self->format_, unit, HouseRegionalNetworks::kYandexBadge};
            core.loaded = r;
            // The loader keeps no reference to the ad. The handler has to store the pointer, since
            // the ad is destroyed with the last one.
            Raise(self, &YandexLoader::OnAdLoaded,
                  std::static_pointer_cast<IYandexFullScreenAd>(std::make_shared<YandexAd>(std::move(core))));
        });
    }

private:
    std::weak_ptr<HouseAdNetwork> network_;
    HouseFormat format_;
};

class YandexBanner final : public IYandexBanner {
public:
    explicit YandexBanner(std::shared_ptr<RegionalBannerStrip> strip) : strip_(std::move(strip)) {
        strip_->loadedFn = [this] {
            auto f = OnLoaded;
            if (f) f();
        };
        // This interface passes on the message alone; the error code is dropped here.
        strip_->failedFn = [this](const AdError& e) {
            auto f = OnFailedToLoad;
            if (f) f(e.message);
        };
    }
    ~YandexBanner() override { strip_->Destroy(); }
    void LoadAd() override { strip_->Load(); }
    void Show() override { strip_->Show(); }
    void Hide() override { strip_->Hide(); }
    void Destroy() override { strip_->Destroy(); }
    int InlineHeight() const override { return strip_->HeightPixels(); }

private:
    std::shared_ptr<RegionalBannerStrip> strip_;
};

// ---- Network M ----------------------------------------------------------------------------------

class MyTargetAd final : public IMyTargetFullScreenAd, public std::enable_shared_from_this<MyTargetAd> {
public:
    explicit MyTargetAd(FullScreenCore core) : core_(std::move(core)) {}
    ~MyTargetAd() override { core_.Destroy(); }

    void Load() override {
        std::weak_ptr<MyTargetAd> weak = weak_from_this();
        core_.Load([weak](const HouseLoadResult& r) {
            auto self = weak.lock();
            if (!self) return;
            // As with the other channels, the ticket is cleared first, so the handler may load
            // again at once.
            self->core_.loadTicket = 0;
            if (r.error) return Raise(self, &MyTargetAd::OnNoAd, r.error->message);
            self->core_.loaded = r;
            Raise(self, &MyTargetAd::OnLoaded);
        });
    }
    void Show() override {
        std::weak_ptr<MyTargetAd> weak = weak_from_this();
        HousePresentCallbacks callbacks;
        callbacks.opened = [weak] { Raise(weak.lock(), &MyTargetAd::OnDisplay); };
        callbacks.reward = [weak] { Raise(weak.lock(), &MyTargetAd::OnReward); };
        callbacks.closed = [weak] {
            auto self = weak.lock();
            if (!self) return;
            // Cleared before the event, so a Dispose inside the handler does not try to take down
            // an ad that has closed.
            self->core_.showTicket = 0;
            Raise(self, &MyTargetAd::OnDismiss);
        };
        // The network reports no show failure: an ad that cannot go up is over at once.
        if (core_.Show(std::move(callbacks))) Raise(shared_from_this(), &MyTargetAd::OnDismiss);
    }
    void Dispose() override { core_.Destroy(); }

private:
    FullScreenCore core_;
};

class MyTargetBanner final : public IMyTargetBanner {
public:
    explicit MyTargetBanner(std::shared_ptr<RegionalBannerStrip> strip) : strip_(std::move(strip)) {
        strip_->loadedFn = [this] {
            auto f = OnLoaded;
            if (f) f();
        };
        strip_->failedFn = [this](const AdError& e) {
            auto f = OnNoAd;
            if (f) f(e.message);
        };
    }
    ~MyTargetBanner() override { strip_->Destroy(); }
    // Start and Stop only show and hide the strip; neither starts or cancels a load.
    void Load() override { strip_->Load(); }
    void Start() override { strip_->Show(); }
    void Stop() override { strip_->Hide(); }
    void Dispose() override { strip_->Destroy(); }
    void SetPosition(float, float) override {}  // the strip sits at the bottom centre

private:
    std::shared_ptr<RegionalBannerStrip> strip_;
};

}  // namespace

// Everything the three channels need, on the heap at a fixed address, because each SDK object
// inside points back to it.
struct HouseRegionalNetworks::Channels {
    PlatformOverlay& overlay;
    float dpi;
    double bigoStartSeconds;
    // The only lasting owners of the networks. The game's ads lock their weak pointers for the
    // length of a call, so the networks go when Channels goes.
    std::shared_ptr<HouseAdNetwork> yandexNet, bigoNet, myTargetNet;

    struct Bigo final : IBigoAds {
        Channels* c = nullptr;
        std::optional<BigoConsent> consent;
        // The game time at which start-up ends; empty until Initialize is called.
        std::optional<double> readyAt;
        std::vector<std::function<void()>> waiting;
        engine::Application::HookId hook = 0;

        // Each call replaces the consent and adds its callback, but only the first one sets the
        // clock. A call made at 10.0 s with a start of 0.5 s is ready at 10.5 s; a later call
        // after that waits only for the next Tick.
        void Initialize(const BigoConfig&, const BigoConsent& given, std::function<void()> ready) override {
            consent = given;
            if (ready) waiting.push_back(std::move(ready));
            if (!readyAt) readyAt = engine::Time::timeAsDouble() + c->bigoStartSeconds;
        }
        void Tick() {
            // The small allowance absorbs rounding in summed frame times: with readyAt at 10.5, a
            // frame at 10.4999995 already counts and does not put the callbacks off by a frame.
            if (!readyAt || waiting.empty() || engine::Time::timeAsDouble() + 1e-6 < *readyAt) return;
            // The list is moved out before it is run, because a callback may call Initialize and
            // add to it. Such an addition waits for the next Tick and cannot disturb this loop.
            auto run = std::move(waiting);
            waiting.clear();
            for (auto& f : run) f();
        }
        std::shared_ptr<IBigoFullScreenAd> CreateInterstitial(const std::string& unitId) override {
            // Creation does not wait for start-up to end and loads nothing; the request goes out
            // when the game calls Load.
            return std::make_shared<BigoAd>(FullScreenCore{c->bigoNet, HouseFormat::Interstitial, unitId, kBigoBadge});
        }
        std::shared_ptr<IBigoFullScreenAd> CreateRewarded(const std::string& unitId) override {
            return std::make_shared<BigoAd>(FullScreenCore{c->bigoNet, HouseFormat::Rewarded, unitId, kBigoBadge});
        }
        std::shared_ptr<IBigoBanner> CreateBanner(const std::string& unitId) override {
            return std::make_shared<BigoBanner>(
                std::make_shared<RegionalBannerStrip>(c->bigoNet, c->overlay, unitId, kBigoBadge, c->dpi));
        }
    } bigo;

    struct Yandex final : IYandexAds {
        Channels* c = nullptr;
        bool ageRestricted = false;
        void SetAgeRestrictedUser(bool restricted) override { ageRestricted = restricted; }
        std::shared_ptr<IYandexAdLoader> CreateInterstitialLoader() override {
            // The loader is tied to one format, and the unit is given with each load.
            return std::make_shared<YandexLoader>(c->yandexNet, HouseFormat::Interstitial);
        }
        std::shared_ptr<IYandexAdLoader> CreateRewardedLoader() override {
            return std::make_shared<YandexLoader>(c->yandexNet, HouseFormat::Rewarded);
        }
        std::shared_ptr<IYandexBanner> CreateBanner(const std::string& unitId, int, int) override {
            return std::make_shared<YandexBanner>(
                std::make_shared<RegionalBannerStrip>(c->yandexNet, c->overlay, unitId, kYandexBadge, c->dpi));
        }
    } yandex;

    struct MyTarget final : IMyTargetAds {
        Channels* c = nullptr;
        std::shared_ptr<IMyTargetFullScreenAd> CreateInterstitial(std::uint32_t slot,
                                                                 const std::optional<MyTargetTargeting>&) override {
            // The house network names units by text, so slot 1234 becomes unit "1234". The
            // targeting is not used.
            return std::make_shared<MyTargetAd>(
                FullScreenCore{c->myTargetNet, HouseFormat::Interstitial, std::to_string(slot), kMyTargetBadge});
        }
        std::shared_ptr<IMyTargetFullScreenAd> CreateRewarded(std::uint32_t slot,
                                                             const std::optional<MyTargetTargeting>&) override {
            return std::make_shared<MyTargetAd>(
                FullScreenCore{c->myTargetNet, HouseFormat::Rewarded, std::to_string(slot), kMyTargetBadge});
        }
        std::shared_ptr<IMyTargetBanner> CreateBanner(std::uint32_t slot, bool,
                                                      const std::optional<MyTargetTargeting>&) override {
            return std::make_shared<MyTargetBanner>(std::make_shared<RegionalBannerStrip>(
                c->myTargetNet, c->overlay, std::to_string(slot), kMyTargetBadge, c->dpi));
        }
    } myTarget;

    Channels(PlatformOverlay& o, const HouseRegionalSettings& s)
        : overlay(o),
          dpi(s.dpi),
          bigoStartSeconds(s.bigoStartSeconds),
          yandexNet(std::make_shared<HouseAdNetwork>(o, ChannelSettings(s, s.yandexLatency))),
          bigoNet(std::make_shared<HouseAdNetwork>(o, ChannelSettings(s, s.bigoLatency))),
          myTargetNet(std::make_shared<HouseAdNetwork>(o, ChannelSettings(s, s.myTargetLatency))) {
        // The back pointers are set before the hook is added, since Initialize and the create
        // methods go through them.
        bigo.c = this;
        yandex.c = this;
        myTarget.c = this;
        bigo.hook = engine::Application::Instance().AddFrameHook(engine::FramePhase::Update, [this] { bigo.Tick(); });
    }
    // The hook captures this object by raw pointer, so it is removed before any member is
    // destroyed.
    ~Channels() { engine::Application::Instance().RemoveFrameHook(bigo.hook); }
};

// Channels copies what it needs out of the settings and keeps no reference to them; the overlay is
// held by reference and has to outlive this object.
HouseRegionalNetworks::HouseRegionalNetworks(PlatformOverlay& overlay, HouseRegionalSettings settings)
    : channels_(std::make_unique<Channels>(overlay, settings)) {}

// Defined here because Channels is a complete type only in this file, and its owner needs that to
// delete it.
HouseRegionalNetworks::~HouseRegionalNetworks() = default;

IBigoAds& HouseRegionalNetworks::bigo() { return channels_->bigo; }
IYandexAds& HouseRegionalNetworks::yandex() { return channels_->yandex; }
IMyTargetAds& HouseRegionalNetworks::myTarget() { return channels_->myTarget; }

// Null until the first Initialize. The pointer leads into the channel's own copy, so a later
// Initialize changes what it shows, and it is valid only as long as this object lives.
const BigoConsent* HouseRegionalNetworks::bigoConsent() const {
    return channels_->bigo.consent ? &*channels_->bigo.consent : nullptr;
}

bool HouseRegionalNetworks::yandexAgeRestricted() const { return channels_->yandex.ageRestricted; }

}  // namespace platform
