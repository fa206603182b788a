#pragma once
// The desktop's store, playing the part a phone's store plays: its console is the catalogue, its
// ledger a SQLite database in the data folder ("DesktopStore/ledger.sqlite3", outside the game's own
// folders, so clearing the game's data keeps the purchase history), its purchase dialogue the buy
// sheet on the platform overlay ("PlatformOverlay/StoreSheet": title, price, Buy, Pay later, Cancel).
//
// Buy: the order is Purchased with its signed receipt and delivered through ProcessPurchase; Complete
// confirms it at once, Pending keeps it until the game confirms. Cancel (or the back key): the
// listener hears OnPurchaseFailed with UserCancelled. Pay later: the order is Pending, the sheet says
// the purchase completes when the payment arrives, and the game hears nothing now.
//
// At every initialisation Pending orders settle (their payment arrived while the game was closed)
// and every Purchased order not yet confirmed is delivered again; a restore delivers those again too,
// so one order may arrive twice in a run and confirming twice is harmless. Everything the listener
// hears comes on the main thread in a later frame; the ids it hears come only from the ledger.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/PurchaseService.h"
#include "platform/desktop/store/StoreCatalogue.h"
#include "platform/desktop/store/StoreLedger.h"

namespace platform {

class PlatformOverlay;

struct DesktopStoreSettings {
    // The store's folder; empty: "DesktopStore" in the data folder.
    std::string folder;
    // The key pair's files; empty: "store-key.pem" and "store-key.pub.pem" in the folder.
    std::string privateKeyFile;
    std::string publicKeyFile;
    // Empty: the content's catalogue.
    std::vector<StoreCatalogueEntry> catalogue;
    StorePlan plan;
    // Unix seconds; empty: the system clock.
    std::function<std::int64_t()> now;
};

class DesktopStore final : public IPurchaseService, public IStoreDeveloperActions {
public:
    static constexpr const char* kFolderName = "DesktopStore";
    static constexpr const char* kLedgerName = "ledger.sqlite3";
    static constexpr const char* kSheetName = "StoreSheet";
    static constexpr const char* kPayLaterText = "Your purchase completes when the payment arrives.";

    DesktopStore(PlatformOverlay& overlay, DesktopStoreSettings settings = {});
    ~DesktopStore() override;
    DesktopStore(const DesktopStore&) = delete;
    DesktopStore& operator=(const DesktopStore&) = delete;

    void InitializeServices(const ServicesOptions& options, ServicesDone done) override;
    void InitializePurchasing(const StoreConfiguration& configuration, IStoreListener* listener) override;

    // The payment of every Pending order arrives now: each becomes Purchased and, once the store is
    // initialised, is delivered on the next frame. Answers how many settled.
    int SettlePendingPayments() override;

    enum class SheetChoice { Buy, PayLater, Cancel };
    bool sheetShowing() const;
    // What the sheet's buttons do; on the pay-later note, any choice closes it.
    void Choose(SheetChoice choice);

    bool initialized() const;
    const StoreLedger& ledger() const;
    std::string folder() const;
    // Empty until the first initialisation made or read the key.
    std::string publicKeyPem() const;

    struct Core;

private:
    std::shared_ptr<Core> core_;
};

}  // namespace platform
