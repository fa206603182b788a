/*
 * Builds a page of five buttons that load and show ads of different formats, and reports their
 * callbacks in the debug log and in a short list on screen. Banner, interstitial and rewarded ads
 * come from AdSdk, with handlers tied to the host through engine::BindTo. The two native formats
 * share StartNative and Subscribe, and their callbacks pass through OnMain, which moves them to
 * the main thread and drops those of a replaced ad. Both kinds end in Note, which updates the
 * list, and both rewarded formats record the reward in earned_.
 */
#include "demos/HouseAdsDemo.h"

#include <cstdio>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "demos/DemoScene.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "framework/MainThreadTaskDispatcher.h"
#include "monetization/ads/NativeAd.h"
#include "platform/AdSdk.h"

namespace tessavel {

namespace {

using engine::Color;
using engine::Vector2;

// Sets how many labels Build makes; Note takes the limit for its history from those labels.
constexpr int kLogLines = 8;

engine::RectTransform* Node(const char* name, engine::Transform* parent, Vector2 position, Vector2 size) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    auto* rt = static_cast<engine::RectTransform*>(go->transform());
    rt->SetAnchoredPosition(position);
    rt->SetSizeDelta(size);
    return rt;
}

// Labels do not catch raycasts, so a tap on a button's caption reaches the button's image.
engine::Text* Label(const char* name, engine::Transform* parent, Vector2 position, Vector2 size, int fontSize,
                    Color color, engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter) {
    auto* text = Node(name, parent, position, size)->gameObject()->AddComponent<engine::Text>();
    text->SetFontSize(fontSize);
    text->SetColor(color);
    text->SetAlignment(anchor);
    text->SetRaycastTarget(false);
    return text;
}

// Amounts come in millionths of the currency unit: 1250000 with USD prints "1.25 USD". Two
// decimals are kept, so 4000 prints as 0.00. Text beyond 63 characters is cut by snprintf.
std::string Money(const platform::AdValue& v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f %s", static_cast<double>(v.valueMicros) / 1e6,
                  v.currencyCode.c_str());
    return text;
}

class HouseAdsDemoHost : public engine::Behaviour {
public:
    // Called once by BuildHouseAdsDemo right after the component is added. A second call would add
    // the widgets again and lengthen lines_.
    void Build() {
        engine::Transform* root = transform();
        auto* bg =
            Node("Background", root, {0, 0}, {1080, 2400})->gameObject()->AddComponent<engine::Image>();
        bg->SetColor({0.93f, 0.89f, 0.82f, 1});
        bg->SetRaycastTarget(false);
        Label("Title", root, {0, 800}, {1000, 120}, 76, {0.16f, 0.18f, 0.30f, 1})->SetText("House ads");
        // One row per button: the object's name, the caption shown and the member function run on
        // a click. A new format needs a row here and a method.
        struct Entry {
            const char* name;
            const char* caption;
            void (HouseAdsDemoHost::*action)();
            Color color;
        };
        const Entry entries[] = {
            {"Banner", "Banner", &HouseAdsDemoHost::ToggleBanner, {0.20f, 0.34f, 0.62f, 1}},
            {"Interstitial", "Interstitial", &HouseAdsDemoHost::ShowInterstitial, {0.85f, 0.35f, 0.25f, 1}},
            {"Rewarded", "Rewarded", &HouseAdsDemoHost::ShowRewarded, {0.25f, 0.62f, 0.30f, 1}},
            {"NativeInterstitial",
             "Native interstitial",
             &HouseAdsDemoHost::ShowNativeInterstitial,
             {0.62f, 0.36f, 0.70f, 1}},
            {"NativeRewarded",
             "Native rewarded",
             &HouseAdsDemoHost::ShowNativeRewarded,
             {0.90f, 0.60f, 0.15f, 1}},
        };
        // Rows go down by 165 from 600 to -60. At 130 high they leave gaps of 35, and the last one
        // ends at -125, above the log box, whose top is at -200.
        float y = 600;
        for (const Entry& e : entries) {
            engine::RectTransform* rt = Node(e.name, root, {0, y}, {720, 130});
            auto* image = rt->gameObject()->AddComponent<engine::Image>();
            image->SetColor(e.color);
            auto* button = rt->gameObject()->AddComponent<engine::Button>();
            button->SetTargetGraphic(image);
            Label("Text", rt, {0, 0}, {720, 130}, 50, Color::white())->SetText(e.caption);
            button->onClick().AddListener(engine::Bind(this, e.action));
            y -= 165;
        }
        engine::RectTransform* log = Node("Log", root, {0, -520}, {960, 640});
        auto* logBg = log->gameObject()->AddComponent<engine::Image>();
        logBg->SetColor({1, 1, 1, 0.75f});
        logBg->SetRaycastTarget(false);
        Label("Heading", log, {0, 280}, {900, 60}, 40, {0.35f, 0.36f, 0.45f, 1})->SetText("Last callbacks");
        // Row i sits at 210 - 66i, so row 0 is at 210 and row 7 at -252. With a height of 62 the
        // rows are 4 apart, and the last ends at -283, inside the box's lower edge at -320.
        for (int i = 0; i < kLogLines; ++i) {
            const std::string name = "Line" + std::to_string(i);
            lines_.push_back(Label(name.c_str(), log, {0, 210.0f - 66.0f * i}, {900, 62}, 38,
                                   {0.16f, 0.18f, 0.30f, 1}, engine::TextAnchor::MiddleLeft));
        }
    }

protected:
    void OnDestroy() override {
        // The SDK ads are told to destroy themselves, while the native ones go with their
        // unique_ptr. Native callbacks still queued after this find the host's Ref empty and do
        // nothing.
        if (banner_) banner_->Destroy();
        banner_.reset();
        nativeAd_.reset();
        nativeRvAd_.reset();
        if (interstitial_) interstitial_->Destroy();
        if (rewarded_) rewarded_->Destroy();
    }

private:
    void Note(const std::string& line) {
        engine::Debug::Log("house ads demo: " + line);
        // Newest first: the line goes in at the front and the oldest falls off the back. One pop
        // is enough because one line is added per call; the ninth message pushes out the first.
        log_.push_front(line);
        if (log_.size() > lines_.size()) log_.pop_back();
        // Rows beyond the history are set to empty text. The Ref is tested because a label can be
        // destroyed before the host.
        for (size_t i = 0; i < lines_.size(); ++i)
            if (engine::Text* text = lines_[i].get())
                text->SetText(i < log_.size() ? log_[i] : std::string());
    }

    // Native callbacks come on the device's thread: everything but the hand-over runs on the main one.
    template <class F>
    auto OnMain(int generation, F fn) {
        // The Ref is made here, when the handler is subscribed, and not on the thread that later
        // calls it. Whether the host is still alive is asked inside the queued task.
        engine::Ref<HouseAdsDemoHost> self(this);
        return [self, generation, fn](auto&&... args) {
            // Arguments are captured by value, since the references handed to the callback may be
            // dead by the time the task runs.
            MainThreadTaskDispatcher::Instance().ExecuteInUpdate([self, generation, fn, args...] {
                HouseAdsDemoHost* host = self.get();
                // The generation is compared when the task runs, not when it is queued. If ad 1
                // reports after a tap has started ad 2, the counter reads 2, the task carries 1
                // and the report is dropped.
                if (host && host->nativeGeneration_ == generation) fn(host, args...);
            });
        };
    }

    void ToggleBanner() {
        // Holding a banner is the toggle's state, whether it has loaded or not. After a failed
        // load the next tap therefore destroys that banner, and the one after it makes a new one.
        if (banner_) {
            banner_->Destroy();
            banner_.reset();
            Note("banner destroyed");
            return;
        }
        banner_ = platform::AdSdk::Current().CreateBanner(kDemoBannerUnit);
        // A plain pointer serves to recognise the banner. Capturing the shared_ptr in the banner's
        // own handler would make the banner keep itself alive.
        platform::IBannerView* view = banner_.get();
        banner_->OnBannerAdLoaded = engine::BindTo(this, [this, view] {
            // A load that finishes after the banner was toggled off must not reach Show, where
            // banner_ would be null or another banner.
            if (banner_.get() != view) return;
            Note("banner loaded");
            banner_->Show();
            Note("banner height " + std::to_string(static_cast<int>(banner_->GetHeightInPixels())) + " px");
        });
        banner_->OnBannerAdLoadFailed =
            engine::BindTo(this, [this](const platform::AdError& e) { Note("banner failed: " + e.message); });
        banner_->OnAdPaid =
            engine::BindTo(this, [this](const platform::AdValue& v) { Note("banner paid " + Money(v)); });
        // Started after the three handlers are set, so an early result is not missed.
        banner_->LoadAd();
        Note("banner loading");
    }

    void ShowInterstitial() {
        Note("interstitial loading");
        platform::AdSdk::Current().LoadInterstitial(
            kDemoInterstitialUnit, engine::BindTo(this, [this](std::shared_ptr<platform::IInterstitialAd> ad,
                                                               std::optional<platform::AdError> e) {
                // A null ad means the load failed. The error is optional as well, so its message
                // is read only when there is one.
                if (!ad) return Note("interstitial failed: " + (e ? e->message : std::string()));
                // The earlier ad is destroyed only once a new one has arrived; a failed load
                // leaves it in place.
                if (interstitial_) interstitial_->Destroy();
                // The host keeps the ad alive while it is on screen. The handlers below capture
                // the host and not the ad, so they form no ownership cycle.
                interstitial_ = ad;
                Note("interstitial loaded");
                ad->OnAdFullScreenContentOpened =
                    engine::BindTo(this, [this] { Note("interstitial opened"); });
                ad->OnAdPaid = engine::BindTo(
                    this, [this](const platform::AdValue& v) { Note("interstitial paid " + Money(v)); });
                ad->OnAdFullScreenContentClosed =
                    engine::BindTo(this, [this] { Note("interstitial closed"); });
                ad->OnAdFullScreenContentFailed = engine::BindTo(this, [this](const platform::AdError& err) {
                    Note("interstitial not shown: " + err.message);
                });
                // Comes last, so that opened, paid, closed and failed events find their handlers
                // set.
                ad->Show();
            }));
    }

    void ShowRewarded() {
        Note("rewarded loading");
        platform::AdSdk::Current().LoadRewarded(
            kDemoRewardedUnit, engine::BindTo(this, [this](std::shared_ptr<platform::IRewardedAd> ad,
                                                           std::optional<platform::AdError> e) {
                if (!ad) return Note("rewarded failed: " + (e ? e->message : std::string()));
                if (rewarded_) rewarded_->Destroy();
                rewarded_ = ad;
                // Cleared for this ad before it is shown, or a reward from an earlier one would
                // make the close message wrong.
                earned_ = false;
                Note("rewarded loaded");
                ad->OnAdFullScreenContentOpened = engine::BindTo(this, [this] { Note("rewarded opened"); });
                ad->OnAdPaid = engine::BindTo(
                    this, [this](const platform::AdValue& v) { Note("rewarded paid " + Money(v)); });
                // Reads earned_ when the ad closes, so the message depends on the reward callback
                // having come first.
                ad->OnAdFullScreenContentClosed = engine::BindTo(
                    this, [this] { Note(earned_ ? "rewarded closed" : "rewarded closed: no reward"); });
                ad->OnAdFullScreenContentFailed = engine::BindTo(this, [this](const platform::AdError& err) {
                    Note("rewarded not shown: " + err.message);
                });
                ad->Show(engine::BindTo(this, [this](const platform::AdReward&) {
                    earned_ = true;
                    Note("rewarded: reward");
                }));
            }));
    }

    // A template so that NativeAd and NativeRVAd share one set of handlers. The label is captured
    // by value because the handlers outlive the call.
    template <class Ad>
    void Subscribe(Ad& ad, const std::string& label, int generation) {
        ad.OnAdLoaded.Add(OnMain(generation, [label](HouseAdsDemoHost* host) {
            host->Note(label + " loaded");
            // A native ad is shown as soon as its load is reported, on the main thread.
            host->ShowNativeNow();
        }));
        ad.OnAdFailedToLoad.Add(
            OnMain(generation, [label](HouseAdsDemoHost* host, const AdErrorEventArgs& e) {
                host->Note(label + " failed: " + e.GetMessage());
            }));
        ad.OnPaidEvent.Add(OnMain(generation, [label](HouseAdsDemoHost* host, const platform::AdValue& v) {
            host->Note(label + " paid " + Money(v));
        }));
        ad.OnAdOpened.Add(
            OnMain(generation, [label](HouseAdsDemoHost* host) { host->Note(label + " opened"); }));
        ad.OnAdFailedToShow.Add(
            OnMain(generation, [label](HouseAdsDemoHost* host, const AdErrorEventArgs& e) {
                host->Note(label + " not shown: " + e.GetMessage());
            }));
        ad.OnAdClosed.Add(OnMain(generation, [label](HouseAdsDemoHost* host) {
            // The kind of ad is told by which pointer is set. That is reliable here because OnMain
            // has already dropped callbacks from an earlier ad.
            const bool rewarded = host->nativeRvAd_ != nullptr;
            host->Note(label + (rewarded && !host->earned_ ? " closed: no reward" : " closed"));
        }));
    }

    void StartNative(bool rewarded) {
        // Raised before the old ads are released, so whatever they still have queued is already
        // out of date.
        const int generation = ++nativeGeneration_;
        nativeAd_.reset();
        nativeRvAd_.reset();
        earned_ = false;
        if (rewarded) {
            nativeRvAd_ = std::make_unique<NativeRVAd>(kDemoNativeRewardedUnit);
            Subscribe(*nativeRvAd_, "native rewarded", generation);
            // The reward event is added for this kind alone, on top of the shared handlers, and
            // before LoadAd like the rest.
            nativeRvAd_->OnUserEarnedReward.Add(OnMain(generation, [](HouseAdsDemoHost* host) {
                host->earned_ = true;
                host->Note("native rewarded: reward");
            }));
            Note("native rewarded loading");
            nativeRvAd_->LoadAd();
        } else {
            nativeAd_ = std::make_unique<NativeAd>(kDemoNativeInterstitialUnit);
            Subscribe(*nativeAd_, "native interstitial", generation);
            Note("native interstitial loading");
            nativeAd_->LoadAd();
        }
    }

    void ShowNativeNow() {
        // StartNative resets both pointers and sets one, so at most one ad is a candidate here.
        NativeAd* ad = nativeRvAd_ ? static_cast<NativeAd*>(nativeRvAd_.get()) : nativeAd_.get();
        if (ad && ad->IsLoaded()) ad->Show();
    }

    void ShowNativeInterstitial() { StartNative(false); }
    void ShowNativeRewarded() { StartNative(true); }

    // The labels belong to their game objects; the Refs only point at them.
    std::vector<engine::Ref<engine::Text>> lines_;
    std::deque<std::string> log_;
    std::shared_ptr<platform::IBannerView> banner_;
    std::shared_ptr<platform::IInterstitialAd> interstitial_;
    std::shared_ptr<platform::IRewardedAd> rewarded_;
    std::unique_ptr<NativeAd> nativeAd_;
    std::unique_ptr<NativeRVAd> nativeRvAd_;
    // Only ever counts up, so two native ads in one host do not share a number.
    int nativeGeneration_ = 0;
    // Shared by the rewarded and native rewarded flows; each clears it before its ad is shown.
    bool earned_ = false;
};

}  // namespace

// Lays out the canvas before the host fills it. Build is called directly and there is no wait for
// game data, unlike in the demos that take a ready function.
engine::GameObject* BuildHouseAdsDemo() {
    auto* canvasObject = BuildWidthScaledCanvas("HouseAdsDemo");
    EnsureEventSystem();
    engine::UISystem::Instance().UpdateLayout();
    canvasObject->AddComponent<HouseAdsDemoHost>()->Build();
    return canvasObject;
}

}  // namespace tessavel
