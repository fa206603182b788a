/*
 * Runs a shop on the local machine: it matches the requested products with a catalogue, shows a
 * buy sheet, writes the answer to a ledger as an order and hands paid orders to the listener. An
 * order that is paid later goes from Pending to Purchased, and a processed one on to Confirmed;
 * those still Purchased are delivered again at the next initialisation or restore. The state sits
 * in Core, which deferred work and button handlers reach through weak pointers, so they do nothing
 * once the store is gone. Purchases are refused until initialisation has succeeded.
 */
#include "platform/desktop/store/DesktopStore.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "platform/desktop/ads/PlatformOverlay.h"
#include "platform/desktop/store/StoreReceipts.h"

namespace platform {

namespace {

using engine::Color;

const Color kShade{0.05f, 0.06f, 0.12f, 0.6f};
const Color kCard{0.99f, 0.96f, 0.90f, 1};
const Color kInk{0.16f, 0.18f, 0.30f, 1};
const Color kMuted{0.42f, 0.43f, 0.52f, 1};
const Color kBuy{0.25f, 0.68f, 0.29f, 1};
const Color kLater{0.20f, 0.34f, 0.62f, 1};
const Color kCancel{0.55f, 0.57f, 0.66f, 1};

engine::RectTransform* Place(engine::RectTransform* rt, engine::Vector2 position, engine::Vector2 size) {
    rt->SetAnchoredPosition(position);
    rt->SetSizeDelta(size);
    return rt;
}

engine::RectTransform* RectOf(engine::Component* c) {
    return static_cast<engine::RectTransform*>(c->transform());
}

}  // namespace

// Must be owned by a shared_ptr: Later and Button take weak_from_this(), which would be empty
// otherwise, and their callbacks would silently never run.
struct DesktopStore::Core : std::enable_shared_from_this<Core>,
                            IStoreController,
                            IStoreExtensions,
                            IProductCollection {
    PlatformOverlay& overlay;
    DesktopStoreSettings settings;
    StoreLedger ledger;
    std::unique_ptr<StoreSigner> signer;
    // WithID returns pointers into this vector, and Initialize refills it, so deferred work
    // carries product ids and looks them up again.
    std::vector<Product> catalogue;  // this initialisation's products, in registration order
    // Borrowed, and called from later frames, so it must stay alive until the store is destroyed
    // or initialised with another listener.
    IStoreListener* listener = nullptr;
    bool initialized = false;
    // Number of the latest initialisation request; a deferred request with a lower number is
    // stale.
    int initRequests = 0;

    // The sheet of the purchase under way.
    std::string sheetProduct;
    // True while the sheet shows only the note. The order is already in the ledger by then, so any
    // answer just closes the sheet.
    bool payLaterNote = false;
    // Also serves as the mark of a purchase under way: while it is set, InitiatePurchase refuses
    // another one.
    engine::Ref<engine::GameObject> sheet;
    engine::Application::HookId inputHook = 0;

    Core(PlatformOverlay& o, DesktopStoreSettings s) : overlay(o), settings(std::move(s)) {}

    std::string Folder() const {
        if (!settings.folder.empty()) return settings.folder;
        return (std::filesystem::path(engine::Application::Instance().persistentDataPath()) / kFolderName)
            .string();
    }

    std::int64_t Now() const {
        // Seconds since the Unix epoch. Order and receipt times all come from here, so a clock
        // given in the settings controls them together.
        if (settings.now) return settings.now();
        return std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    }

    // Runs `fn` on a later frame, unless the store is gone by then.
    void Later(std::function<void(Core&)> fn) {
        std::weak_ptr<Core> weak = weak_from_this();
        RunNextFrame([weak, fn = std::move(fn)] {
            if (auto core = weak.lock()) fn(*core);
        });
    }

    // --- IProductCollection
    const Product* WithID(const std::string& id) const override {
        for (const Product& p : catalogue)
            if (p.definition.id == id) return &p;
        return nullptr;
    }
    const std::vector<Product>& all() const override { return catalogue; }

    // --- IStoreController
    const IProductCollection& products() const override { return *this; }

    // Stands in for a product that is not in the catalogue, so the listener still learns which id
    // a failure or an old order belongs to.
    Product Unknown(const std::string& id) const {
        Product p;
        p.definition.id = id;
        return p;
    }

    // Reports on a later frame, so the caller of InitiatePurchase is never called back from inside
    // its own call. The product is looked up only then, because the catalogue may have been
    // refilled meanwhile. An empty message selects the listener's overload that takes the bare
    // reason.
    void FailLater(const std::string& productId, PurchaseFailureReason reason, std::string message) {
        Later([productId, reason, message = std::move(message)](Core& core) {
            if (!core.listener) return;
            const Product* known = core.WithID(productId);
            const Product product = known ? *known : core.Unknown(productId);
            if (message.empty())
                core.listener->OnPurchaseFailed(product, reason);
            else
                core.listener->OnPurchaseFailed(product, PurchaseFailureDescription{productId, reason, message});
        });
    }

    void InitiatePurchase(const std::string& productId) override {
        // The order of the tests decides the reason given: asking for an unknown product while a
        // sheet is open reports ProductUnavailable, not ExistingPurchasePending.
        if (!initialized) return FailLater(productId, PurchaseFailureReason::PurchasingUnavailable, {});
        const Product* product = WithID(productId);
        if (!product || !product->availableToPurchase)
            return FailLater(productId, PurchaseFailureReason::ProductUnavailable, {});
        if (sheet) return FailLater(productId, PurchaseFailureReason::ExistingPurchasePending, {});
        sheetProduct = productId;
        payLaterNote = false;
        BuildSheet(*product);
    }

    void ConfirmPendingPurchase(const Product& product) override {
        // The order id is put on a product by Deliver; one taken straight from the catalogue names
        // no order to confirm.
        if (product.transactionID.empty()) return;
        std::string error;
        // The move names the state it expects to leave, so only a Purchased order is meant to
        // become Confirmed. A refusal that leaves the error text empty passes without a log line.
        if (ledger.Move(product.transactionID, OrderState::Purchased, OrderState::Confirmed, Now(), std::nullopt,
                        &error))
            return;
        if (!error.empty()) engine::Debug::LogError("desktop store: the confirmation was not kept: " + error);
    }

    // --- IStoreExtensions
    void RestoreTransactions(std::function<void(bool, const std::string&)> done) override {
        Later([done = std::move(done)](Core& core) {
            // Tested when the callback runs, not when the restore was asked for, so an
            // initialisation that finishes in between counts.
            if (!core.initialized) {
                if (done) done(false, "the store is not initialised");
                return;
            }
            // Delivery comes first: when done(true) arrives, the listener has already been offered
            // the unconfirmed orders.
            core.DeliverUnconfirmed();
            if (done) done(true, "");
        });
    }

    bool VerifyReceipt(const std::string& receipt) const override {
        // The signer exists only after OpenLedger has loaded or made the key; until then no
        // receipt verifies.
        return signer && platform::VerifyReceipt(signer->publicKeyPem(), receipt).has_value();
    }

    // --- the ledger's side
    void Deliver(const StoreOrder& order) {
        if (!listener) return;
        const Product* known = WithID(order.productId);
        Product product = known ? *known : Unknown(order.productId);
        product.transactionID = order.orderId;
        product.receipt = order.receipt;
        const PurchaseProcessingResult answer = listener->ProcessPurchase(PurchaseEventArgs{product});
        if (answer == PurchaseProcessingResult::Complete) ConfirmPendingPurchase(product);
    }

    void DeliverUnconfirmed() {
        for (const StoreOrder& order : ledger.InState(OrderState::Purchased)) Deliver(order);
    }

    // Pending → Purchased with the receipt, in one transaction per order.
    int Settle() {
        int settled = 0;
        for (const StoreOrder& order : ledger.InState(OrderState::Pending)) {
            const std::int64_t at = Now();
            std::string error;
            // Needs the signer, so OpenLedger must have succeeded first. The receipt carries the
            // time of settlement, and the same value goes into the ledger, so the two agree.
            const std::string receipt = signer->Sign({order.orderId, order.productId, at});
            if (ledger.Move(order.orderId, OrderState::Pending, OrderState::Purchased, at, receipt, &error))
                ++settled;
            else if (!error.empty())
                engine::Debug::LogError("desktop store: a payment could not be settled: " + error);
        }
        return settled;
    }

    // Can be called repeatedly. The ledger and the key are handled separately, so after a key
    // failure the next call keeps the open ledger and tries only the key again.
    bool OpenLedger(std::string* error) {
        if (ledger.isOpen() && signer) return true;
        const std::filesystem::path folder = Folder();
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (!ledger.isOpen() && !ledger.Open((folder / kLedgerName).string(), error)) return false;
        if (!signer) {
            const std::string priv = settings.privateKeyFile.empty() ? (folder / "store-key.pem").string()
                                                                     : settings.privateKeyFile;
            const std::string pub = settings.publicKeyFile.empty() ? (folder / "store-key.pub.pem").string()
                                                                   : settings.publicKeyFile;
            signer = StoreSigner::LoadOrCreate(priv, pub, error);
            if (!signer) return false;
        }
        return true;
    }

    void Initialize(const StoreConfiguration& configuration, IStoreListener* l) {
        listener = l;
        // Dropped before anything can fail, so a repeated initialisation that goes wrong leaves
        // purchases refused.
        initialized = false;
        if (!listener) return;
        if (settings.plan.initFailures > 0) {
            // A countdown: with 2 planned failures the first two initialisations fail and the
            // third goes on to the ledger.
            --settings.plan.initFailures;
            return listener->OnInitializeFailed(settings.plan.initFailureReason, settings.plan.initFailureMessage);
        }
        std::string error;
        if (!OpenLedger(&error)) {
            engine::Debug::LogError("desktop store: " + error);
            return listener->OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable, error);
        }
        std::vector<StoreCatalogueEntry> entries = settings.catalogue;
        if (entries.empty()) {
            auto loaded = LoadStoreCatalogue(&error);
            if (!loaded) {
                engine::Debug::LogError("desktop store: " + error);
                return listener->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable, error);
            }
            entries = std::move(*loaded);
        }
        catalogue.clear();
        bool anyKnown = false;
        for (const ProductDefinition& definition : configuration.products) {
            // A repeated id is skipped and its first registration wins; the search covers the
            // entries added so far.
            if (WithID(definition.id)) continue;
            Product product;
            product.definition = definition;
            for (const StoreCatalogueEntry& e : entries) {
                // A product the catalogue lacks, or the plan lists as missing, is still added
                // below, only without metadata.
                if (e.id != definition.id || settings.plan.missingProducts.contains(e.id)) continue;
                product.availableToPurchase = e.available;
                product.hasMetadata = true;
                product.metadata = e.metadata;
                anyKnown = true;
            }
            catalogue.push_back(std::move(product));
        }
        // One match is enough: three products asked for and one found gives a working store with
        // three entries. An empty request fails here too.
        if (!anyKnown) {
            catalogue.clear();
            return listener->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable,
                                                "the store's console has none of the products asked for");
        }
        // The order matters. Settling first turns payments left Pending into Purchased, so they
        // are part of the delivery below. The flag is set before OnInitialized so the listener can
        // start a purchase from that callback, and orders come last so it has the controller
        // before its first ProcessPurchase.
        Settle();
        initialized = true;
        listener->OnInitialized(*this, *this);
        DeliverUnconfirmed();
    }

    // --- the buy sheet
    void Answer(SheetChoice choice) {
        if (!sheet) return;
        if (payLaterNote) return CloseSheet();
        // Copied because CloseSheet clears sheetProduct before the listener is told.
        const std::string productId = sheetProduct;
        const std::int64_t at = Now();
        // Starts as Cancelled, so a cancelled purchase is stored as it stands and the other
        // choices change the state.
        StoreOrder order{StoreLedger::NewOrderId(), productId, OrderState::Cancelled, at, at, 0, {}};
        std::string error;
        if (order.orderId.empty()) error = "no order id could be drawn";
        auto failure = settings.plan.purchaseFailures.find(productId);
        // Planned failures concern Buy only; paying later for the same product still goes through.
        if (choice == SheetChoice::Buy && failure != settings.plan.purchaseFailures.end()) {
            CloseSheet();
            if (error.empty()) ledger.Insert(order, &error);
            return FailLater(productId, failure->second, "the store's plan fails this purchase");
        }
        switch (choice) {
            case SheetChoice::Buy:
                order.state = OrderState::Purchased;
                order.purchasedAt = at;
                order.receipt = signer->Sign({order.orderId, productId, at});
                break;
            case SheetChoice::PayLater:
                order.state = OrderState::Pending;
                break;
            case SheetChoice::Cancel:
                break;
        }
        // Without an order id the insert is skipped, and the earlier error text is what gets
        // logged.
        const bool kept = error.empty() && ledger.Insert(order, &error);
        if (!kept) {
            engine::Debug::LogError("desktop store: the order was not kept: " + error);
            CloseSheet();
            return FailLater(productId, PurchaseFailureReason::Unknown, "the store could not keep the order");
        }
        // The sheet stays up for the note, and the listener hears nothing until the payment is
        // settled.
        if (choice == SheetChoice::PayLater) return ShowPayLaterNote();
        CloseSheet();
        if (choice == SheetChoice::Cancel) return FailLater(productId, PurchaseFailureReason::UserCancelled, {});
        const std::string orderId = order.orderId;
        // The state test drops an order that a restore or a new initialisation has already
        // delivered and confirmed in between.
        Later([orderId](Core& core) {
            // Read back from the ledger: what is delivered is what was kept.
            if (auto kept = core.ledger.Find(orderId); kept && kept->state == OrderState::Purchased)
                core.Deliver(*kept);
        });
    }

    void CloseSheet() {
        if (engine::GameObject* go = sheet.get()) engine::Destroy(go);
        // Cleared at once, not when the object is really destroyed, so a new purchase can start
        // straight away.
        sheet = nullptr;
        sheetProduct.clear();
        payLaterNote = false;
    }

    void TakeBackKey() {
        if (!sheet || !engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
        // Marks the press as used, so the same Escape doesn't also act on the game below. While
        // the note is showing, the Cancel that follows only closes it.
        engine::Input::UseKey(engine::KeyCode::Escape);
        Answer(SheetChoice::Cancel);
    }

    void Button(engine::Transform* parent, const char* name, const char* caption, Color color,
                engine::Vector2 at, engine::Vector2 size, SheetChoice choice) {
        engine::Image* image = PlatformOverlay::Panel(name, parent, color);
        Place(RectOf(image), at, size);
        auto* button = image->gameObject()->AddComponent<engine::Button>();
        button->SetTargetGraphic(image);
        Place(RectOf(PlatformOverlay::Label("Text", image->transform(), caption, 54, Color::white())), {0, 0},
              size);
        // Weak, because the button belongs to the overlay and must not keep the store alive.
        // Locking it holds Core for the whole answer.
        std::weak_ptr<Core> weak = weak_from_this();
        button->onClick().AddListener([weak, choice] {
            if (auto core = weak.lock()) core->Answer(choice);
        });
    }

    void BuildSheet(const Product& product) {
        engine::RectTransform* root = PlatformOverlay::Fill(kSheetName, overlay.Root());
        auto* shade = root->gameObject()->AddComponent<engine::Image>();
        shade->SetColor(kShade);  // takes every touch meant for the game under it
        engine::Image* card = PlatformOverlay::Panel("Card", root, kCard);
        engine::RectTransform* cardRect = RectOf(card);
        cardRect->SetAnchorMin({0, 0});
        cardRect->SetAnchorMax({1, 0});
        cardRect->SetPivot({0.5f, 0});
        // The anchors span the parent's bottom edge, so width 0 means full width, while 900 is the
        // real height, growing upwards from the pivot.
        Place(cardRect, {0, 0}, {0, 900});
        engine::Image* bar = PlatformOverlay::Panel("Handle", cardRect, {0.80f, 0.78f, 0.74f, 1});
        Place(RectOf(bar), {0, 410}, {160, 14});
        Place(RectOf(PlatformOverlay::Label("Store", cardRect, "Tessavel Store", 40, kMuted)), {0, 340},
              {960, 60});
        // Without metadata the product id is the title, so the sheet still says what is being
        // bought.
        const std::string title = product.hasMetadata ? product.metadata.localizedTitle : product.definition.id;
        Place(RectOf(PlatformOverlay::Label("Title", cardRect, title, 68, kInk)), {0, 240}, {960, 110});
        Place(RectOf(PlatformOverlay::Label("Description", cardRect, product.metadata.localizedDescription, 40,
                                            kMuted)),
              {0, 150}, {960, 90});
        Place(RectOf(PlatformOverlay::Label("Price", cardRect, product.metadata.localizedPriceString, 80, kInk)),
              {0, 40}, {960, 120});
        Button(cardRect, "Buy", "Buy", kBuy, {0, -110}, {900, 130}, SheetChoice::Buy);
        // The pair shares the 900 units of the Buy button: -228 ± 222 covers -450 to -6 and 228 ±
        // 222 covers 6 to 450, a gap of 12.
        Button(cardRect, "PayLater", "Pay later", kLater, {-228, -270}, {444, 120}, SheetChoice::PayLater);
        Button(cardRect, "Cancel", "Cancel", kCancel, {228, -270}, {444, 120}, SheetChoice::Cancel);
        sheet = root->gameObject();
    }

    // Rewrites the open sheet instead of making a new one, so other purchases stay refused until
    // the note is closed. Title and price remain on the card.
    void ShowPayLaterNote() {
        engine::GameObject* root = sheet.get();
        if (!root) return;
        payLaterNote = true;
        engine::Transform* card = root->transform()->Find("Card");
        if (!card) return;
        for (const char* name : {"Buy", "PayLater", "Cancel", "Description"})
            if (engine::Transform* t = card->Find(name)) engine::Destroy(t->gameObject());
        Place(RectOf(PlatformOverlay::Label("Note", card, kPayLaterText, 46, kInk)), {0, -100}, {900, 170});
        // Cancel is only a filler here: payLaterNote makes Answer close the sheet before it looks
        // at the choice, so the Pending order is left alone.
        Button(card, "Close", "OK", kLater, {0, -270}, {600, 120}, SheetChoice::Cancel);
    }
};

DesktopStore::DesktopStore(PlatformOverlay& overlay, DesktopStoreSettings settings)
    : core_(std::make_shared<Core>(overlay, std::move(settings))) {
    std::weak_ptr<Core> weak = core_;
    // Added after make_shared, since the hook needs a weak pointer to a finished Core. Its id is
    // kept for the destructor to remove it.
    core_->inputHook = engine::Application::Instance().AddFrameHook(
        engine::FramePhase::Input,
        [weak] {
            if (auto core = weak.lock()) core->TakeBackKey();
        },
        100);
}

// The hook and the sheet live in the application and the overlay, so they have to be taken down
// here. Work still waiting in Later finds its weak pointer expired.
DesktopStore::~DesktopStore() {
    engine::Application::Instance().RemoveFrameHook(core_->inputHook);
    core_->CloseSheet();
}

void DesktopStore::InitializeServices(const ServicesOptions& options, ServicesDone done) {
    // Copied, as the caller's options may be gone by the time the callback runs.
    const std::string environment = options.environmentName;
    core_->Later([environment, done = std::move(done)](Core&) {
        engine::Debug::Log("desktop store: services started for \"" + environment + "\"");
        if (done) done("");
    });
}

void DesktopStore::InitializePurchasing(const StoreConfiguration& configuration, IStoreListener* listener) {
    // Two calls before the next frame get, say, 1 and 2; when the first runs it sees 2 and stops,
    // so only the second listener is answered.
    const int request = ++core_->initRequests;
    core_->Later([configuration, listener, request](Core& core) {
        // A later request replaces one not answered yet.
        if (request == core.initRequests) core.Initialize(configuration, listener);
    });
}

// Usable before initialisation, as it opens the ledger itself. Orders settled then stay Purchased,
// and the next successful initialisation delivers them.
int DesktopStore::SettlePendingPayments() {
    std::string error;
    if (!core_->OpenLedger(&error)) {
        engine::Debug::LogError("desktop store: " + error);
        return 0;
    }
    const int settled = core_->Settle();
    if (settled > 0 && core_->initialized)
        core_->Later([](Core& core) {
            // Tested again because a new initialisation may have failed since this was queued.
            if (core.initialized) core.DeliverUnconfirmed();
        });
    return settled;
}

bool DesktopStore::sheetShowing() const {
    return static_cast<bool>(core_->sheet);
}

void DesktopStore::Choose(SheetChoice choice) {
    core_->Answer(choice);
}

bool DesktopStore::initialized() const {
    return core_->initialized;
}

const StoreLedger& DesktopStore::ledger() const {
    return core_->ledger;
}

std::string DesktopStore::folder() const {
    return core_->Folder();
}

// Empty until the ledger and key have been opened, by an initialisation or by
// SettlePendingPayments.
std::string DesktopStore::publicKeyPem() const {
    return core_->signer ? core_->signer->publicKeyPem() : std::string();
}

}  // namespace platform
