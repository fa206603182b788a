/*
 * Presents the house ad network as native ad objects that are driven by method name and answer
 * through a listener. Calls go straight to the network on the caller's thread. Events take the
 * other way: each is queued on one worker thread, shared by the bridge's objects, and reaches the
 * listener there in the order it was posted. An object's listener sits behind a lock of its own,
 * so releasing the object cuts off events still waiting in the queue.
 */
#include "platform/desktop/ads/DesktopNativeAdBridge.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/desktop/ads/HouseAdNetwork.h"

namespace platform {

// One thread running queued calls in order. `mutex` guards the queue and both flags; `wake` tells
// the thread of work or of stopping, `idle` tells Drain that nothing is left.
struct DesktopNativeAdBridge::Worker {
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<std::function<void()>> queue;
    bool busy = false;
    bool stop = false;
    // Declared last so that it starts after the mutex, conditions, queue and flags it uses are
    // constructed.
    std::thread thread;

    Worker() : thread([this] { Run(); }) {}

    void Post(std::function<void()> call) {
        {
            std::lock_guard lock(mutex);
            queue.push_back(std::move(call));
        }
        wake.notify_one();
    }

    void Run() {
        std::unique_lock lock(mutex);
        for (;;) {
            // Stopping alone doesn't end the loop: calls already queued still run, and the thread
            // returns only when the queue is empty.
            wake.wait(lock, [this] { return stop || !queue.empty(); });
            if (queue.empty()) return;  // stopping with nothing left
            auto call = std::move(queue.front());
            queue.pop_front();
            busy = true;
            // The call runs unlocked so that it can post further calls and other threads can post
            // meanwhile. `busy` covers the gap in which the queue is empty but the call hasn't
            // finished.
            lock.unlock();
            call();
            lock.lock();
            busy = false;
            if (queue.empty()) idle.notify_all();
        }
    }

    // Blocks until the queue is empty and no call is running. A queued call must not use it:
    // `busy` stays true until that call returns, so the wait would never end.
    void Drain() {
        std::unique_lock lock(mutex);
        idle.wait(lock, [this] { return queue.empty() && !busy; });
    }

    // Has to run before the Worker is destroyed, since destroying a joinable std::thread ends the
    // program. A second Stop finds nothing to join.
    void Stop() {
        {
            std::lock_guard lock(mutex);
            stop = true;
        }
        wake.notify_one();
        if (thread.joinable()) thread.join();
    }
};

namespace {

// The listener as the bridge's thread reaches it; released when its object is, after any call in
// flight has returned.
struct Link {
    // Recursive, so that a listener that destroys its ad from within an event can take the lock
    // again on the same thread.
    std::recursive_mutex mutex;
    std::shared_ptr<INativeListener> listener;
};

// One interstitial or rewarded ad. A load fills `loaded_`, a show uses it up, and release is
// final. Apart from the events, its state has no lock.
class HouseNativeAd final : public INativeObject {
public:
    HouseNativeAd(HouseAdNetwork& network, std::shared_ptr<DesktopNativeAdBridge::Worker> worker,
                  bool rewarded, std::string className, std::shared_ptr<INativeListener> listener)
        : network_(network),
          worker_(std::move(worker)),
          rewarded_(rewarded),
          className_(std::move(className)),
          link_(std::make_shared<Link>()) {
        link_->listener = std::move(listener);
    }
    ~HouseNativeAd() override { Release(); }

    // Checks the argument count and type before acting. Ok means only that the call was well
    // formed; whether a load or show worked is told by a later event.
    NativeCallResult Call(const std::string& method, const NativeArgs& args) override {
        auto noArgs = [&]() { return args.empty(); };
        auto oneString = [&]() -> const std::string* {
            return args.size() == 1 ? std::get_if<std::string>(&args[0]) : nullptr;
        };
        if (method == "loadAd") {
            const std::string* unit = oneString();
            if (!unit) return Wrong(method, "one string");
            LoadAd(*unit);
            return NativeCallResult::Ok();
        }
        if (method == "show" || method == "destroy") {
            if (!noArgs()) return Wrong(method, "no arguments");
            if (method == "show")
                Show();
            else
                Release();
            return NativeCallResult::Ok();
        }
        if (method == "getMediationValueByKey") {
            const std::string* key = oneString();
            if (!key) return Wrong(method, "one string");
            return NativeCallResult::Ok(MediationValue(*key));
        }
        if (method == "getAdUnitId" || method == "getMediationAdapterClassName" ||
            method == "getAdSourceName" || method == "getAdSourceId" || method == "getAdSourceInstanceName" ||
            method == "getAdSourceInstanceId") {
            if (!noArgs()) return Wrong(method, "no arguments");
            return NativeCallResult::Ok(Getter(method));
        }
        return NativeCallResult::Fail("no method " + method + " on " + className_);
    }

private:
    NativeCallResult Wrong(const std::string& method, const char* takes) const {
        return NativeCallResult::Fail(className_ + "." + method + " takes " + takes);
    }

    HouseFormat Format() const {
        return rewarded_ ? HouseFormat::NativeRewarded : HouseFormat::NativeInterstitial;
    }

    void Post(std::string method, NativeArgs args = {}) {
        // The queued call holds the link and not the object, so it may outlive the object. An
        // event posted before the release but run after it finds no listener and is dropped.
        std::shared_ptr<Link> link = link_;
        worker_->Post([link, method = std::move(method), args = std::move(args)] {
            std::lock_guard lock(link->mutex);
            if (link->listener) link->listener->Invoke(method, args);
        });
    }

    void LoadAd(const std::string& unit) {
        if (released_) return;
        unitId_ = unit;
        // At most one load is pending: a new one cancels the last and also drops an ad that was
        // loaded but not shown.
        if (loadTicket_) network_.CancelLoad(loadTicket_);
        loaded_.reset();
        // Capturing `this` relies on Release cancelling the pending load before the object goes
        // away.
        loadTicket_ = network_.RequestLoad(Format(), unit, [this](const HouseLoadResult& r) {
            loadTicket_ = 0;
            if (r.error) {
                Post("onAdFailedToLoad", {NativeError{r.error->code, r.error->message, "house"}});
                return;
            }
            loaded_ = r;
            // Kept apart from `loaded_`, which a show empties, so the getters can still describe
            // the ad while it is shown and after. A later failed load leaves it as it was.
            creative_ = *r.creative;
            Post("onAdLoaded");
        });
    }

    void Show() {
        if (released_) return;
        if (!loaded_) {
            Post("onAdFailedToShow",
                 {NativeError{HouseAdNetwork::kShowError, "The ad is not loaded.", "house"}});
            return;
        }
        // Taken out before presenting, so each load allows one show; a second show without a new
        // load reports that the ad is not loaded.
        const HouseLoadResult loaded = std::move(*loaded_);
        loaded_.reset();
        // A planned show failure arrives with a load that succeeded and is reported only here,
        // without presenting anything.
        if (loaded.showFailure) {
            Post("onAdFailedToShow",
                 {NativeError{loaded.showFailure->code, loaded.showFailure->message, "house"}});
            return;
        }
        HousePresentCallbacks callbacks;
        callbacks.opened = [this] { Post("onAdOpened"); };
        callbacks.paid = [this](const AdValue& v) {
            Post("onPaidEvent", {std::int32_t(v.precision), std::int64_t(v.valueMicros), v.currencyCode});
        };
        // An interstitial leaves the reward callback unset.
        if (rewarded_) callbacks.reward = [this] { Post("onUserEarnedReward"); };
        callbacks.closed = [this] {
            showTicket_ = 0;
            Post("onAdClosed");
        };
        // The ticket is written through the pointer so that Release can dismiss an ad that is
        // still on screen.
        if (auto error = network_.Present(*loaded.creative, Format(), std::move(callbacks), &showTicket_))
            Post("onAdFailedToShow", {NativeError{error->code, error->message, "house"}});
    }

    // No call of this object reaches the network or the listener afterwards.
    void Release() {
        // Runs for "destroy" and again from the destructor; the second run does nothing.
        if (released_) return;
        released_ = true;
        if (loadTicket_) network_.CancelLoad(loadTicket_);
        if (showTicket_) network_.Dismiss(showTicket_);
        loadTicket_ = showTicket_ = 0;
        // Waits for an event running on the worker thread, so once this returns no further one
        // reaches the listener.
        std::lock_guard lock(link_->mutex);
        link_->listener.reset();
    }

    std::string Getter(const std::string& method) const {
        if (method == "getAdUnitId") return unitId_;
        if (method == "getMediationAdapterClassName") return DesktopNativeAdBridge::kAdapterClass;
        // Before the first successful load the source getters answer with an empty string, not an
        // error. The two above don't depend on an ad.
        if (!creative_) return {};
        if (method == "getAdSourceName") return creative_->sourceName;
        if (method == "getAdSourceId") return creative_->id;
        if (method == "getAdSourceInstanceName") return creative_->pictureKey;
        // The fallthrough is sound only because Call lets no other names in; a getter added there
        // needs its own line above this one.
        return creative_->id + "/" + unitId_;  // getAdSourceInstanceId
    }

    std::string MediationValue(const std::string& key) const {
        // An unknown key gives the same empty string as an ad that hasn't loaded.
        if (!creative_) return {};
        if (key == "source_name") return creative_->sourceName;
        if (key == "value_micros") return std::to_string(creative_->valueMicros);
        return {};
    }

    HouseAdNetwork& network_;
    std::shared_ptr<DesktopNativeAdBridge::Worker> worker_;
    bool rewarded_;
    std::string className_;
    std::shared_ptr<Link> link_;
    std::string unitId_;
    std::optional<HouseLoadResult> loaded_;
    std::optional<HouseCreative> creative_;
    HouseAdNetwork::Ticket loadTicket_ = 0;
    HouseAdNetwork::Ticket showTicket_ = 0;
    bool released_ = false;
};

}  // namespace

DesktopNativeAdBridge::DesktopNativeAdBridge(HouseAdNetwork& network)
    : network_(network), worker_(std::make_shared<Worker>()) {}

DesktopNativeAdBridge::~DesktopNativeAdBridge() {
    // Events already queued are still delivered before this returns. Ads share ownership of the
    // worker, so one that outlives the bridge can still post, but nothing runs what it posts.
    worker_->Stop();
}

std::unique_ptr<INativeObject> DesktopNativeAdBridge::Create(const std::string& className,
                                                             const std::string& listenerInterface,
                                                             std::shared_ptr<INativeListener> listener,
                                                             std::string* error) {
    auto fail = [error](std::string why) -> std::unique_ptr<INativeObject> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    // Anything but the rewarded class must be the interstitial class exactly. Each refusal returns
    // null and writes its reason if the caller passed `error`.
    const bool rewarded = className == kRewardedClass;
    if (!rewarded && className != kInterstitialClass) return fail("no class " + className);
    if (listenerInterface != kListenerInterface)
        return fail(className + " takes a " + kListenerInterface + ", not a " + listenerInterface);
    if (!listener) return fail(className + " needs a listener");
    return std::make_unique<HouseNativeAd>(network_, worker_, rewarded, className, std::move(listener));
}

// Lets a caller tell whether it is on the thread that runs the listeners.
std::thread::id DesktopNativeAdBridge::threadId() const {
    return worker_->thread.get_id();
}

void DesktopNativeAdBridge::Drain() {
    worker_->Drain();
}

}  // namespace platform
