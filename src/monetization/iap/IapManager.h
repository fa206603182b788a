#pragma once
// The purchase manager: the catalogue of the 62 products the game sells, the store's start with
// its retries, the purchases the panels start, and the grant of each completed purchase.
//
// A completed purchase is granted once: its receipt is checked with the store (signature, product,
// order id), each record the product pays into keeps the order ids it applied and is written at
// once with the grant, and the store's order is confirmed only when those writes have landed.
// A purchase delivered again (after a kill, by a restore) finds its order applied and is only
// confirmed; one whose grant is still being written waits for that grant's confirmation.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Singleton.h"
#include "gamedata/seams/AppServices.h"
#include "monetization/iap/IapSeams.h"
#include "monetization/iap/IapTypes.h"
#include "platform/PurchaseService.h"

namespace engine {
class Behaviour;
}

namespace tessavel {

class IapManager final : public Singleton<IapManager>, public platform::IStoreListener, public IPurchases {
public:
    static constexpr int kRetryTimes = 5;
    static constexpr float kRetryDelay = 30.0f;
    static constexpr float kStartDelay = 1.0f;
    static constexpr int kUnavailableTip = 1000024;
    static constexpr int kSuccessTitleKey = 1030007;
    static constexpr int kSuccessTextKey = 1030008;
    static constexpr int kFailureTitleKey = 1030009;
    static constexpr int kFailureTextKey = 1030010;
    static constexpr int kOkKey = 1000017;
    static constexpr const char* kAwardPanel = "FinishGetAwardUIPanel";
    static constexpr const char* kWandShopPanel = "WaBaoBuyMagicWandUIPanel";
    static constexpr const char* kBoxShopPanel = "NewMergeBuyBoxUIPanel";
    static constexpr const char* kDiceShopPanel = "ChristmasBuyDiceUIPanel";
    static constexpr const char* kDiceBoardPanel = "MonoPolyMainWnd";
    static constexpr const char* kLimitRemoveAdPanel = "LimitRemoveAdUIPanel";
    static constexpr const char* kRemoveAdPanel = "RemoveAdUIPanel";

    // ---- The catalogue -------------------------------------------------------------------
    const std::vector<ProductData>& products() const { return _productList; }
    // The row of the store's identifier (byte for byte); null for none.
    const ProductData* FindProduct(std::string_view productId) const;
    // The store's texts of the product; all null until the store reported it.
    IapData GetIapData(const std::string& key) const;

    void RemoveNormalAd() { BuyProductID(_productList[8].ProductId); }
    void RemoveLimitAd() { BuyProductID(_productList[9].ProductId); }
    void RemoveOldPlayerAd() { BuyProductID(_productList[10].ProductId); }
    void Buy1000Coins() { BuyProductID(_productList[0].ProductId); }
    void Buy5000Coins() { BuyProductID(_productList[1].ProductId); }
    void Buy12000Coins() { BuyProductID(_productList[2].ProductId); }
    void Buy25000Coins() { BuyProductID(_productList[3].ProductId); }
    void Buy1200CoinsForBlack5() { BuyProductID(_productList[4].ProductId); }
    void Buy6000CoinsForBlack5() { BuyProductID(_productList[5].ProductId); }
    void Buy14400CoinsForBlack5() { BuyProductID(_productList[6].ProductId); }
    void Buy30000CoinsForBlack5() { BuyProductID(_productList[7].ProductId); }
    void Buy10MagicWand500Colns() { BuyProductID(Wand(IEventThemeProducts::WandTier::Wand1)); }
    void Buy20MagicWand1000Colns() { BuyProductID(Wand(IEventThemeProducts::WandTier::Wand2)); }
    void Buy50MagicWand1500Colns() { BuyProductID(Wand(IEventThemeProducts::WandTier::Wand3)); }
    void Buy10NewMergeBox500Colns() { BuyProductID(Merge(IEventThemeProducts::MergeTier::Item1)); }
    void Buy20NewMergeBox1000Colns() { BuyProductID(Merge(IEventThemeProducts::MergeTier::Item2)); }
    void Buy50NewMergeBox1500Colns() { BuyProductID(Merge(IEventThemeProducts::MergeTier::Item3)); }
    void BuyNewMergeProgressGift() { BuyProductID(Merge(IEventThemeProducts::MergeTier::ProgressGift)); }
    void Buy10ChristmasDice500Colns() { BuyProductID(_productList[58].ProductId); }
    void Buy20ChristmasDice1000Colns() { BuyProductID(_productList[59].ProductId); }
    void BuyLevelPromotionProduct() { BuyProductID(_productList[61].ProductId); }

    IapData GetNormalRemoveAdIapData() const { return GetIapData(_productList[8].ProductId); }
    IapData GetLimitRemoveAdIapData() const { return GetIapData(_productList[9].ProductId); }
    IapData GetOldPlayerRemoveAdIapData() const { return GetIapData(_productList[10].ProductId); }
    IapData Get1000CoinsIapData() const { return GetIapData(_productList[0].ProductId); }
    IapData Get5000CoinsIapData() const { return GetIapData(_productList[1].ProductId); }
    IapData Get12000CoinsIapData() const { return GetIapData(_productList[2].ProductId); }
    IapData Get25000CoinsIapData() const { return GetIapData(_productList[3].ProductId); }
    IapData Get10MagicWand500ColnsIapData() const { return GetIapData(Wand(IEventThemeProducts::WandTier::Wand1)); }
    IapData Get20MagicWand1000ColnsIapData() const { return GetIapData(Wand(IEventThemeProducts::WandTier::Wand2)); }
    IapData Get20MagicWand1000ColnsPreIapData() const { return GetIapData(Wand(IEventThemeProducts::WandTier::Wand2Pre)); }
    IapData Get50MagicWand1500ColnsIapData() const { return GetIapData(Wand(IEventThemeProducts::WandTier::Wand3)); }
    IapData Get50MagicWand1500ColnsPreIapData() const { return GetIapData(Wand(IEventThemeProducts::WandTier::Wand3Pre)); }
    IapData Get10NewMergeBox500ColnsIapData() const { return GetIapData(Merge(IEventThemeProducts::MergeTier::Item1)); }
    IapData Get20NewMergeBox1000ColnsIapData() const { return GetIapData(Merge(IEventThemeProducts::MergeTier::Item2)); }
    IapData Get20NewMergeBox1000ColnsPreIapData() const { return GetIapData(Merge(IEventThemeProducts::MergeTier::Item2Pre)); }
    IapData Get50NewMergeBox1500ColnsIapData() const { return GetIapData(Merge(IEventThemeProducts::MergeTier::Item3)); }
    IapData Get50NewMergeBox1500ColnsPreIapData() const { return GetIapData(Merge(IEventThemeProducts::MergeTier::Item3Pre)); }
    IapData GetNewMergeProgressGiftIapData() const { return GetIapData(Merge(IEventThemeProducts::MergeTier::ProgressGift)); }
    IapData Get10ChristmasDice500ColnsIapData() const { return GetIapData(_productList[58].ProductId); }
    IapData Get20ChristmasDice1000ColnsIapData() const { return GetIapData(_productList[59].ProductId); }
    IapData Get20ChristmasDice1000ColnsPreIapData() const { return GetIapData(_productList[60].ProductId); }
    IapData GetLevelPromotionIapData() const { return GetIapData(_productList[61].ProductId); }

    // ---- The store -----------------------------------------------------------------------
    // Allows the store's start and starts the platform services; 1 s after they answer, the store.
    void Init(engine::Behaviour* root);
    void InitializePurchasing(bool retry);
    void BuyProductID(const std::string& productId);
    void RestorePurchases();
    bool IsInitialized() const { return _storeController && _storeExtensionProvider; }
    bool IsLoadingIap() const { return false; }
    bool isIniting() const { return _isIniting; }
    bool canInit() const { return _canInit; }
    int retryTimes() const { return _retryTimes; }
    // Store initialisations started this run.
    int initializations() const { return initializations_; }
    // Orders whose grant is being written.
    bool Granting(const std::string& orderId) const { return granting_.count(orderId) != 0; }

    // ---- The store's listener -------------------------------------------------------------
    void OnInitialized(platform::IStoreController& controller, platform::IStoreExtensions& extensions) override;
    void OnInitializeFailed(platform::InitializationFailureReason reason, const std::string& message) override;
    void OnInitializeFailed(platform::InitializationFailureReason reason);
    platform::PurchaseProcessingResult ProcessPurchase(const platform::PurchaseEventArgs& purchase) override;
    void OnPurchaseFailed(const platform::Product& product, platform::PurchaseFailureReason reason) override;
    void OnPurchaseFailed(const platform::Product& product,
                          const platform::PurchaseFailureDescription& description) override;

    // ---- The game's purchase seam ----------------------------------------------------------
    void Buy(std::string_view productId, IPurchases::Answer answer) override;
    void Restore() override { RestorePurchases(); }
    std::optional<std::string> Price(std::string_view productId) const override;
    std::optional<std::string> DecimalPrice(std::string_view productId) const override;
    void Verify(std::string_view orderId, std::string_view productId, std::function<void(bool)> done) override;
    bool GrantsOnDelivery() const override { return true; }

    // Test support: a fresh manager's state (the catalogue stays).
    void ResetForTests();
    // Test support: the success logic throws once for this product.
    void ThrowOnGrantForTests(std::string productId) { throwOnGrant_ = std::move(productId); }

private:
    friend class Singleton<IapManager>;
    IapManager();

    std::string Wand(IEventThemeProducts::WandTier tier) const;
    std::string Merge(IEventThemeProducts::MergeTier tier) const;
    void StartInitialization();
    bool ReceiptMatches(const platform::Product& product) const;
    bool AllApplied(const ProductData& row, const std::string& orderId) const;
    // Writes the grant; false when a part of it cannot be applied now (nothing then is shown).
    bool Grant(const ProductData& row, const platform::Product& product);
    void AfterGrant(const ProductData& row);
    void Failure(const std::string& productId);
    void Reply(const std::string& productId, PurchaseAnswer::Result result, const std::string& orderId);

    std::vector<ProductData> _productList;
    std::map<std::string, IapData, std::less<>> _productMap;
    platform::IStoreController* _storeController = nullptr;
    platform::IStoreExtensions* _storeExtensionProvider = nullptr;
    bool _isIniting = false;
    bool _canInit = false;
    int _retryTimes = kRetryTimes;
    engine::Behaviour* root_ = nullptr;
    // Bumped per initialisation request: a later request replaces an earlier one still waiting.
    std::uint64_t initRequest_ = 0;
    int initializations_ = 0;
    // Orders whose grant is being written, and the orders delivered with a good receipt this run.
    std::set<std::string> granting_;
    std::map<std::string, std::string, std::less<>> verified_;
    std::map<std::string, std::vector<IPurchases::Answer>, std::less<>> answers_;
    std::string throwOnGrant_;
    // Alive while the manager is this instance's run; delayed work checks it.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace tessavel
