/*
 * Builds a small shop screen in code and connects it to the current purchase service. One host
 * object is both the screen and the store's listener: a button press goes out through the
 * controller or the extensions, and the answers come back as listener calls that it writes to an
 * on-screen log. The rows and log lines are built first, then the services are started, and the
 * store itself is initialised from the services' callback. Until the store has answered, the
 * buttons just log that it isn't ready.
 */
#include "demos/StoreDemo.h"

#include <deque>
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
#include "platform/PurchaseService.h"

namespace tessavel {

namespace {

using engine::Color;
using engine::Vector2;

// Sets both how many line labels are built and, through lines_.size(), how many notes are kept.
constexpr int kLogLines = 8;
const Color kInk{0.16f, 0.18f, 0.30f, 1};

struct DemoProduct {
    const char* name;  // the row's object name
    const char* id;
    const char* title;       // shown until the store reports its own
    const char* fixedPrice;  // the panels' fixed text, until the store's arrives
};

// The ids are what the store is asked for, so a row whose id the store doesn't return keeps the
// title and price written here.
constexpr DemoProduct kProducts[] = {
    {"Coins", "quorvane.tessavel.1000coins", "1,000 Coins", "$1.99"},
    {"RemoveAds", "quorvane.tessavel.removeads", "Remove Ads", "$6.99"},
    {"Boxes", "quorvane.tessavel.valentine.item2", "20 Boxes + 1,000 Coins", "$4.99"},
    {"LevelPass", "quorvane.tessavel.coins.sale", "Level Pass", "$4.99"},
};

// Position is the anchored position and size the size delta; anchors and pivot keep their
// defaults, so children are laid out from their parent's centre.
engine::RectTransform* Node(const char* name, engine::Transform* parent, Vector2 position, Vector2 size) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    auto* rt = static_cast<engine::RectTransform*>(go->transform());
    rt->SetAnchoredPosition(position);
    rt->SetSizeDelta(size);
    return rt;
}

// Raycasts are turned off so that a label lying over a button doesn't take the press meant for the
// button's image.
engine::Text* Label(const char* name, engine::Transform* parent, Vector2 position, Vector2 size, int fontSize,
                    Color color, engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter) {
    auto* text = Node(name, parent, position, size)->gameObject()->AddComponent<engine::Text>();
    text->SetFontSize(fontSize);
    text->SetColor(color);
    text->SetAlignment(anchor);
    text->SetRaycastTarget(false);
    return text;
}

class StoreDemoHost : public engine::Behaviour, public platform::IStoreListener {
public:
    // Needs to be called once, after the component is on its canvas. The labels must exist before
    // the first Note and before the store can answer, which is why starting the services comes
    // last.
    void Build() {
        engine::Transform* root = transform();
        auto* bg = Node("Background", root, {0, 0}, {1080, 2400})->gameObject()->AddComponent<engine::Image>();
        bg->SetColor({0.90f, 0.93f, 0.88f, 1});
        bg->SetRaycastTarget(false);
        Label("Title", root, {0, 820}, {1000, 120}, 76, kInk)->SetText("Store");
        // Rows step down by 175 for a height of 150, leaving gaps of 25. The four rows stand at
        // 640, 465, 290 and 115, which leaves y at -60 and puts the Restore button at -70.
        float y = 640;
        for (const DemoProduct& p : kProducts) {
            engine::RectTransform* row = Node(p.name, root, {0, y}, {960, 150});
            auto* rowBg = row->gameObject()->AddComponent<engine::Image>();
            rowBg->SetColor({1, 1, 1, 0.8f});
            rowBg->SetRaycastTarget(false);
            Row r;
            r.id = p.id;
            r.title = Label("Name", row, {-170, 0}, {580, 140}, 44, kInk, engine::TextAnchor::MiddleLeft);
            r.title->SetText(p.title);
            engine::RectTransform* buy = Node("Buy", row, {300, 0}, {300, 112});
            auto* image = buy->gameObject()->AddComponent<engine::Image>();
            image->SetColor({0.25f, 0.68f, 0.29f, 1});
            auto* button = buy->gameObject()->AddComponent<engine::Button>();
            // The button tints this image, which is also the graphic that receives the press; the
            // label on top ignores raycasts.
            button->SetTargetGraphic(image);
            r.price = Label("Text", buy, {0, 0}, {300, 112}, 46, Color::white());
            r.price->SetText(p.fixedPrice);
            // The listener keeps its own copy of the id, so each button buys the product of its
            // own row.
            const std::string id = p.id;
            button->onClick().AddListener(engine::BindTo(this, [this, id] { Buy(id); }));
            rows_.push_back(r);
            y -= 175;
        }
        engine::RectTransform* restore = Node("Restore", root, {0, y - 10}, {480, 110});
        auto* restoreImage = restore->gameObject()->AddComponent<engine::Image>();
        restoreImage->SetColor({0.20f, 0.34f, 0.62f, 1});
        auto* restoreButton = restore->gameObject()->AddComponent<engine::Button>();
        restoreButton->SetTargetGraphic(restoreImage);
        Label("Text", restore, {0, 0}, {480, 110}, 44, Color::white())->SetText("Restore");
        restoreButton->onClick().AddListener(engine::BindTo(this, [this] { Restore(); }));

        engine::RectTransform* log = Node("Log", root, {0, -520}, {1000, 640});
        auto* logBg = log->gameObject()->AddComponent<engine::Image>();
        logBg->SetColor({1, 1, 1, 0.75f});
        logBg->SetRaycastTarget(false);
        Label("Heading", log, {0, 280}, {940, 60}, 40, {0.35f, 0.36f, 0.45f, 1})->SetText("Store calls");
        for (int i = 0; i < kLogLines; ++i) {
            const std::string name = "Line" + std::to_string(i);
            // Line0 is at the top and holds the newest note. With eight lines the heights run from
            // 210 down to 210 - 66 * 7 = -252.
            lines_.push_back(Label(name.c_str(), log, {0, 210.0f - 66.0f * i}, {940, 62}, 34, kInk,
                                   engine::TextAnchor::MiddleLeft));
        }
        lastOrder_ = Label("LastOrder", root, {0, -880}, {1000, 60}, 30, {0.35f, 0.36f, 0.45f, 1});

        Note("starting the store");
        // The services may answer after the scene has gone, so the callback holds a Ref and checks
        // it instead of capturing a bare `this`.
        engine::Ref<StoreDemoHost> self(this);
        platform::PurchaseService::Current().InitializeServices({"production"}, [self](const std::string& error) {
            StoreDemoHost* host = self.get();
            if (!host) return;
            // An empty error string means success. Either way the store is initialised next, so a
            // failure there is reported through OnInitializeFailed as well.
            host->Note(error.empty() ? "services started" : "services failed: " + error);
            platform::StoreConfiguration configuration;
            for (const DemoProduct& p : kProducts) configuration.AddProduct(p.id, platform::ProductType::Consumable);
            platform::PurchaseService::Current().InitializePurchasing(configuration, host);
        });
    }

    // --- the listener
    void OnInitialized(platform::IStoreController& controller, platform::IStoreExtensions& extensions) override {
        // Kept for later button presses. Setting these two pointers is what unlocks Buy and
        // Restore.
        controller_ = &controller;
        extensions_ = &extensions;
        int count = 0;
        for (Row& r : rows_) {
            const platform::Product* p = controller.products().WithID(r.id);
            // The store doesn't know this id, so the row keeps its fixed texts and isn't counted.
            if (!p) continue;
            // The price is replaced for any product found, but the title and the count need
            // metadata. A product found without metadata therefore keeps its fixed title and is
            // left out of the number logged below.
            if (engine::Text* t = r.price.get())
                t->SetText(p->availableToPurchase ? p->metadata.localizedPriceString : "not for sale");
            if (!p->hasMetadata) continue;
            ++count;
            if (engine::Text* t = r.title.get()) t->SetText(p->metadata.localizedTitle);
        }
        Note("OnInitialized: " + std::to_string(count) + " products");
    }

    void OnInitializeFailed(platform::InitializationFailureReason reason, const std::string& message) override {
        Note(std::string("OnInitializeFailed: ") + platform::ToString(reason) +
             (message.empty() ? "" : " (" + message + ")"));
    }

    platform::PurchaseProcessingResult ProcessPurchase(const platform::PurchaseEventArgs& purchase) override {
        const platform::Product& p = purchase.purchasedProduct;
        // A purchase may be delivered before OnInitialized has stored the extensions; it's then
        // noted as not verified. The result of the check goes into the note.
        const bool verified = extensions_ && extensions_->VerifyReceipt(p.receipt);
        Note("ProcessPurchase " + TitleOf(p) + ": Complete, receipt " + (verified ? "verified" : "NOT verified"));
        if (engine::Text* t = lastOrder_.get()) t->SetText("order " + p.transactionID);
        return platform::PurchaseProcessingResult::Complete;
    }

    void OnPurchaseFailed(const platform::Product& product, platform::PurchaseFailureReason reason) override {
        Note("OnPurchaseFailed " + TitleOf(product) + ": " + platform::ToString(reason));
    }

    void OnPurchaseFailed(const platform::Product& product,
                          const platform::PurchaseFailureDescription& description) override {
        Note("OnPurchaseFailed " + TitleOf(product) + ": " + platform::ToString(description.reason) + " (" +
             description.message + ")");
    }

private:
    // Ties a product id to the two labels that OnInitialized rewrites. The labels are Refs, so one
    // that has been destroyed reads as null and is skipped.
    struct Row {
        std::string id;
        engine::Ref<engine::Text> title;
        engine::Ref<engine::Text> price;
    };

    static std::string TitleOf(const platform::Product& p) {
        // Without metadata there is no localized title to show, so the product's id stands in for
        // it.
        return p.hasMetadata ? p.metadata.localizedTitle : p.definition.id;
    }

    void Note(const std::string& line) {
        engine::Debug::Log("store demo: " + line);
        log_.push_front(line);
        // Each call adds one note, so dropping one is enough to keep the limit: with eight lines,
        // the ninth note appears on Line0 and the first one falls out.
        if (log_.size() > lines_.size()) log_.pop_back();
        // All lines are rewritten because each older note moves down one. Lines with no note yet
        // get an empty text.
        for (size_t i = 0; i < lines_.size(); ++i)
            if (engine::Text* text = lines_[i].get()) text->SetText(i < log_.size() ? log_[i] : std::string());
    }

    void Buy(const std::string& id) {
        if (!controller_) return Note("the store is not initialised yet");
        // Nothing is returned here; the outcome arrives later in ProcessPurchase or one of the
        // OnPurchaseFailed overloads.
        controller_->InitiatePurchase(id);
    }

    void Restore() {
        if (!extensions_) return Note("the store is not initialised yet");
        extensions_->RestoreTransactions(engine::BindTo(this, [this](bool ok, const std::string& message) {
            Note(ok ? "restore: done" : "restore failed: " + message);
        }));
    }

    std::vector<Row> rows_;
    std::vector<engine::Ref<engine::Text>> lines_;
    engine::Ref<engine::Text> lastOrder_;
    std::deque<std::string> log_;
    // Both stay null until OnInitialized and aren't owned by the host.
    platform::IStoreController* controller_ = nullptr;
    platform::IStoreExtensions* extensions_ = nullptr;
};

}  // namespace

engine::GameObject* BuildStoreDemo() {
    auto* canvasObject = BuildWidthScaledCanvas("StoreDemo");
    EnsureEventSystem();
    // Lays out the new canvas before the host adds its nodes to it.
    engine::UISystem::Instance().UpdateLayout();
    canvasObject->AddComponent<StoreDemoHost>()->Build();
    return canvasObject;
}

}  // namespace tessavel
