#pragma once
// The purchase service as the game's purchase flow sees it: the platform services' asynchronous
// start (an environment name), then the store's initialisation with the products to sell and a
// listener. The listener hears `OnInitialized` with a controller (the product collection, purchase
// start, confirmation of a pending purchase) and extensions (restore, receipt check), or
// `OnInitializeFailed`; each purchase ends in `ProcessPurchase` (answered Complete or Pending) or
// `OnPurchaseFailed`. Every listener call comes on the main thread, in a later frame than the request
// that led to it. A phone build brings its store here; the desktop's store is platform/desktop/store.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class ProductType { Consumable, NonConsumable, Subscription };

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};

enum class PurchaseProcessingResult { Complete, Pending };

const char* ToString(InitializationFailureReason reason);
const char* ToString(PurchaseFailureReason reason);
// The reason of a name as ToString writes it; none for another text.
std::optional<InitializationFailureReason> InitializationFailureReasonNamed(const std::string& name);
std::optional<PurchaseFailureReason> PurchaseFailureReasonNamed(const std::string& name);

struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;
};

// The store's localized texts of a product.
struct ProductMetadata {
    std::string localizedTitle;
    std::string localizedPriceString;  // with the currency, as panels show it: "US$1.99"
    std::string localizedDescription;
    std::string isoCurrencyCode;       // "USD"
    std::string localizedPrice;        // the decimal price: "1.99"
};

struct Product {
    ProductDefinition definition;
    bool availableToPurchase = false;
    bool hasMetadata = false;
    ProductMetadata metadata;
    // Set on a product handed to ProcessPurchase: the store's order id and its signed receipt.
    std::string transactionID;
    std::string receipt;
};

class IProductCollection {
public:
    virtual ~IProductCollection() = default;
    // Null when the store does not know the id.
    virtual const Product* WithID(const std::string& id) const = 0;
    // In the store's order.
    virtual const std::vector<Product>& all() const = 0;
};

class IStoreController {
public:
    virtual ~IStoreController() = default;
    virtual const IProductCollection& products() const = 0;
    // Opens the store's purchase dialogue; the listener hears how it ended.
    virtual void InitiatePurchase(const std::string& productId) = 0;
    // Confirms a purchase that ProcessPurchase answered Pending; again or for an unknown order: nothing.
    virtual void ConfirmPendingPurchase(const Product& product) = 0;
};

class IStoreExtensions {
public:
    virtual ~IStoreExtensions() = default;
    // Delivers every purchase not yet confirmed again through ProcessPurchase; `done` says whether
    // the restore ran, with the store's message when it did not.
    virtual void RestoreTransactions(std::function<void(bool ok, const std::string& message)> done) = 0;
    // Whether a receipt is one this store signed, for the product and order it names.
    virtual bool VerifyReceipt(const std::string& receipt) const = 0;
};

struct PurchaseEventArgs {
    const Product& purchasedProduct;
};

struct PurchaseFailureDescription {
    std::string productId;
    PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
    std::string message;
};

class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    virtual void OnInitialized(IStoreController& controller, IStoreExtensions& extensions) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason, const std::string& message) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs& purchase) = 0;
    virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
    virtual void OnPurchaseFailed(const Product& product, const PurchaseFailureDescription& description) = 0;
};

struct ServicesOptions {
    std::string environmentName = "production";
};

// The products a store initialisation registers.
struct StoreConfiguration {
    std::vector<ProductDefinition> products;
    void AddProduct(const std::string& id, ProductType type) { products.push_back({id, type}); }
};

class IPurchaseService {
public:
    // `error` is empty when the platform services started.
    using ServicesDone = std::function<void(const std::string& error)>;

    virtual ~IPurchaseService() = default;
    virtual void InitializeServices(const ServicesOptions& options, ServicesDone done) = 0;
    // The listener must outlive the store's answers (or a later initialisation replaces it).
    virtual void InitializePurchasing(const StoreConfiguration& configuration, IStoreListener* listener) = 0;
};

// No store: the services and every initialisation fail as "unavailable", on the next frame.
class NoPurchaseService final : public IPurchaseService {
public:
    static constexpr const char* kUnavailable = "unavailable";
    void InitializeServices(const ServicesOptions& options, ServicesDone done) override;
    void InitializePurchasing(const StoreConfiguration& configuration, IStoreListener* listener) override;
};

// What the developer panel asks of a store that plays a phone store's part (debug builds).
class IStoreDeveloperActions {
public:
    virtual ~IStoreDeveloperActions() = default;
    // The payment of every order paid later arrives now; answers how many.
    virtual int SettlePendingPayments() = 0;
};

namespace StoreDeveloperActions {
// Null when the installed store has no such actions.
IStoreDeveloperActions* Current();
void Install(IStoreDeveloperActions* actions);
}  // namespace StoreDeveloperActions

namespace PurchaseService {
IPurchaseService& Current();
void Install(IPurchaseService* service);
}  // namespace PurchaseService

// Runs `fn` on the main thread at the next frame's update (not within the current one).
void RunNextFrame(std::function<void()> fn);

}  // namespace platform
