/*
 * Defers callbacks to a later frame and answers purchase requests while no store is installed.
 * RunNextFrame stamps each callback with the current frame number, and one Update hook drains
 * those stamped in earlier frames, so NoPurchaseService reports its failures after the caller has
 * returned. PurchaseService::Current falls back to that service, while
 * StoreDeveloperActions::Current simply returns null. Both installed pointers are borrowed: clear
 * them before the object behind them dies.
 */
#include "platform/PurchaseService.h"

#include <iterator>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Time.h"

namespace platform {

namespace {

struct NextFrameQueue {
    struct Item {
        int frame;
        std::function<void()> fn;
    };
    std::vector<Item> items;
    bool hooked = false;

    void Drain() {
        const int frame = engine::Time::frameCount();
        std::vector<Item> due;
        std::vector<Item> later;
        // An item stamped in frame 10 goes to later if the hook drains in frame 10, and is due in
        // frame 11.
        for (Item& item : items) (item.frame < frame ? due : later).push_back(std::move(item));
        items = std::move(later);
        // Runs from a local list after items has been replaced, so a callback may call
        // RunNextFrame: its entry carries this frame's number and waits for a later drain.
        for (Item& item : due) item.fn();
    }
};

NextFrameQueue& Queue() {
    static NextFrameQueue queue;
    return queue;
}

IPurchaseService* g_installed = nullptr;
IStoreDeveloperActions* g_developer = nullptr;

// Same order as the enumerators, because the index is cast to the enum and back: "AppNotKnown" is
// entry 2 and enumerator 2.
constexpr const char* kInitReasons[] = {"PurchasingUnavailable", "NoProductsAvailable", "AppNotKnown"};
constexpr const char* kPurchaseReasons[] = {
    "PurchasingUnavailable", "ExistingPurchasePending", "ProductUnavailable", "SignatureInvalid",
    "UserCancelled",         "PaymentDeclined",         "DuplicateTransaction", "Unknown",
};

}  // namespace

void RunNextFrame(std::function<void()> fn) {
    NextFrameQueue& queue = Queue();
    if (!queue.hooked) {
        queue.hooked = true;
        engine::Application::Instance().AddFrameHook(engine::FramePhase::Update, [] { Queue().Drain(); }, -50);
    }
    queue.items.push_back({engine::Time::frameCount(), std::move(fn)});
}

const char* ToString(InitializationFailureReason reason) {
    return kInitReasons[static_cast<int>(reason)];
}

const char* ToString(PurchaseFailureReason reason) {
    return kPurchaseReasons[static_cast<int>(reason)];
}

std::optional<InitializationFailureReason> InitializationFailureReasonNamed(const std::string& name) {
    for (int i = 0; i < static_cast<int>(std::size(kInitReasons)); ++i)
        if (name == kInitReasons[i]) return static_cast<InitializationFailureReason>(i);
    return std::nullopt;
}

std::optional<PurchaseFailureReason> PurchaseFailureReasonNamed(const std::string& name) {
    for (int i = 0; i < static_cast<int>(std::size(kPurchaseReasons)); ++i)
        if (name == kPurchaseReasons[i]) return static_cast<PurchaseFailureReason>(i);
    return std::nullopt;
}

void NoPurchaseService::InitializeServices(const ServicesOptions&, ServicesDone done) {
    RunNextFrame([done = std::move(done)] {
        if (done) done(kUnavailable);
    });
}

void NoPurchaseService::InitializePurchasing(const StoreConfiguration&, IStoreListener* listener) {
    if (!listener) return;
    // Holds the bare pointer until the drain, so the listener must still be alive in the next
    // frame.
    RunNextFrame([listener] {
        listener->OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable, kUnavailable);
    });
}

IPurchaseService& PurchaseService::Current() {
    static NoPurchaseService neutral;
    return g_installed ? *g_installed : neutral;
}

void PurchaseService::Install(IPurchaseService* service) {
    g_installed = service;
}

IStoreDeveloperActions* StoreDeveloperActions::Current() {
    return g_developer;
}

void StoreDeveloperActions::Install(IStoreDeveloperActions* actions) {
    g_developer = actions;
}

}  // namespace platform
