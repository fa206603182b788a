/*
 * Supplies the helpers that play one purchase from start to end and the listener that records it.
 * Make builds a store, Initialize registers the catalogue's products and steps a frame, and
 * BuyWith opens the sheet, answers it and steps again. The listener receives its controller in
 * OnInitialized, so Initialize has to succeed before BuyWith can be used. Tests then compare the
 * listener's list of calls with the orders in the store's ledger.
 */
#pragma once
// The desktop store under stepped frames on the null backend, with its ledger and keys in a
// temporary folder, a small catalogue of its own, a fixed clock and a listener that writes down
// every call with the frame it came in.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/FrameStepper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISystem.h"
#include "platform/PurchaseService.h"
#include "platform/desktop/ads/PlatformOverlay.h"
#include "platform/desktop/store/DesktopStore.h"
#include "support/TempDir.h"

namespace storetest {

inline constexpr const char* kCoins = "quorvane.tessavel.1000coins";
inline constexpr const char* kNoAds = "quorvane.tessavel.removeads";
inline constexpr const char* kPass = "quorvane.tessavel.coins.sale";

// Serves both the store's settings and the registered configuration, so the two agree. The order
// counts: a test expects kCoins to come first in the product list.
inline std::vector<platform::StoreCatalogueEntry> TestCatalogue() {
    return {
        {kCoins, true, {"1,000 Coins", "US$1.99", "A pile of coins.", "USD", "1.99"}},
        {kNoAds, true, {"Remove Ads", "US$6.99", "No ads.", "USD", "6.99"}},
        {kPass, true, {"Level Pass", "US$4.99", "The paid track.", "USD", "4.99"}},
    };
}

// Fields a call does not supply stay empty. A "failed" entry, for example, has a product id but no
// order id.
struct Heard {
    std::string call;  // "initialized", "init-failed", "purchase", "failed"
    int frame = 0;
    std::string productId;
    std::string orderId;
    std::string receipt;
    std::string detail;  // the reason, with the message when there is one
};

class RecordingListener : public platform::IStoreListener {
public:
    // Keeps plain pointers to objects it does not own. After a new Make they have to be set again
    // by another Initialize before use.
    void OnInitialized(platform::IStoreController& c, platform::IStoreExtensions& e) override {
        controller = &c;
        extensions = &e;
        heard.push_back({"initialized", engine::Time::frameCount(), {}, {}, {}, {}});
    }
    // Joins the two parts into one string, such as "AppNotKnown: offline".
    void OnInitializeFailed(platform::InitializationFailureReason reason, const std::string& message) override {
        heard.push_back({"init-failed", engine::Time::frameCount(), {}, {}, {},
                         std::string(platform::ToString(reason)) + ": " + message});
    }
    // The call is written down before onPurchase runs, and the answer goes back after it, so a
    // hook can act between delivery and answer.
    platform::PurchaseProcessingResult ProcessPurchase(const platform::PurchaseEventArgs& e) override {
        const platform::Product& p = e.purchasedProduct;
        heard.push_back({"purchase", engine::Time::frameCount(), p.definition.id, p.transactionID, p.receipt, {}});
        if (onPurchase) onPurchase(p);
        return answer;
    }
    void OnPurchaseFailed(const platform::Product& p, platform::PurchaseFailureReason reason) override {
        heard.push_back({"failed", engine::Time::frameCount(), p.definition.id, {}, {}, platform::ToString(reason)});
    }
    // This overload adds the message to the reason; the other leaves the bare reason, such as
    // "UserCancelled". The detail therefore tells which of them was called.
    void OnPurchaseFailed(const platform::Product& p, const platform::PurchaseFailureDescription& d) override {
        heard.push_back({"failed", engine::Time::frameCount(), p.definition.id, {}, {},
                         std::string(platform::ToString(d.reason)) + ": " + d.message});
    }

    // Returns copies, so a result stays usable after `heard` is cleared.
    std::vector<Heard> Of(const std::string& call) const {
        std::vector<Heard> out;
        for (const Heard& h : heard)
            if (h.call == call) out.push_back(h);
        return out;
    }

    platform::PurchaseProcessingResult answer = platform::PurchaseProcessingResult::Complete;
    std::function<void(const platform::Product&)> onPurchase;
    platform::IStoreController* controller = nullptr;
    platform::IStoreExtensions* extensions = nullptr;
    std::vector<Heard> heard;
};

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override { engine::UISystem::Instance().Install(); }
    // Runs before the members are destroyed. The listener is declared after the store and would
    // otherwise go first, while the store still had its address.
    void TearDown() override { store.reset(); }

    platform::DesktopStoreSettings Settings(platform::StorePlan plan = {}) {
        platform::DesktopStoreSettings s;
        s.folder = dir / "DesktopStore";
        s.catalogue = TestCatalogue();
        s.plan = std::move(plan);
        // Each reading is one higher than the last, starting at 1'790'000'001, so two equal times
        // in the ledger mean that no new time was written.
        s.now = [this] { return ++clock; };
        return s;
    }

    // A store on the test's folder (a new one: as the game's next start sees it).
    void Make(platform::StorePlan plan = {}) {
        // The old store has to be gone before the new one opens the same folder; assigning alone
        // would build the new one first.
        store.reset();
        store = std::make_unique<platform::DesktopStore>(overlay, Settings(std::move(plan)));
    }

    static platform::StoreConfiguration Configuration() {
        platform::StoreConfiguration c;
        for (const auto& e : TestCatalogue()) c.AddProduct(e.id, platform::ProductType::Consumable);
        return c;
    }

    // One step is enough for the store to report and to deliver the orders that are due.
    void Initialize() {
        store->InitializePurchasing(Configuration(), &listener);
        frames.Step();
    }

    // Opens the sheet for `productId` and answers it.
    void BuyWith(const std::string& productId, platform::DesktopStore::SheetChoice choice) {
        // A failed ASSERT leaves this helper but not the calling test, which goes on to its next
        // line.
        ASSERT_NE(listener.controller, nullptr) << "the store is not initialised";
        listener.controller->InitiatePurchase(productId);
        ASSERT_TRUE(store->sheetShowing());
        store->Choose(choice);
        frames.Step();
    }

    // Expects exactly one order. With none it returns a blank one, so the caller's checks fail
    // without reading past an empty list.
    platform::StoreOrder OnlyOrder() const {
        const auto all = store->ledger().All();
        EXPECT_EQ(all.size(), 1u);
        return all.empty() ? platform::StoreOrder{} : all.front();
    }

    static engine::GameObject* Find(const std::string& path) { return engine::GameObject::Find(path); }
    // Calls the button directly, with no pointer or raycast, so it does not show that the button
    // can be reached on the screen.
    static void Press(const std::string& path) {
        engine::GameObject* go = Find(path);
        ASSERT_NE(go, nullptr) << path;
        go->GetComponent<engine::Button>()->Press();
    }

    engine::testing::FrameStepper frames;
    engine::testing::TempDir dir{"tessavel-store"};
    platform::PlatformOverlay overlay;
    std::unique_ptr<platform::DesktopStore> store;
    RecordingListener listener;
    std::int64_t clock = 1'790'000'000;
};

}  // namespace storetest
