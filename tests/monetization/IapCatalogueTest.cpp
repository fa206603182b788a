// The product catalogue: spot rows of the table, the byte-for-byte lookup, the store's texts kept
// from its first report, and the themed shortcuts with no id for the running theme.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "monetization/iap/IapManager.h"

namespace tessavel {
namespace {

// One expected row of the catalogue. The position is part of the expectation, so a product
// inserted or moved ahead of a spot row fails the test even if its own values are right.
struct SpotRow {
    int row;  // 1-based, in table order
    const char* id;
    IapAwardType type;
    int gold, icon, wands, boxes, dice;
    float price;
};

TEST(IapCatalogueTest, SpotRowsHoldTheirGrantsAndPrices) {
    using T = IapAwardType;
    // Rows 24 and 25, and likewise 9 to 11, are near twins that differ in little but price or
    // coins, so a mix-up between neighbours shows. Row 62 is the last of the table.
    const SpotRow rows[] = {
        {1, "quorvane.tessavel.1000coins", T::Gold, 1000, 1, 0, 0, 0, 1.99f},
        {5, "quorvane.tessavel.1200coins.blackfriday", T::Gold, 1200, 1, 0, 0, 0, 1.99f},
        {9, "quorvane.tessavel.removeads", T::Ad, 0, 0, 0, 0, 0, 6.99f},
        {10, "quorvane.tessavel.removeads.coins.sale", T::GoldAd, 500, 2, 0, 0, 0, 4.99f},
        {11, "quorvane.tessavel.removeads.coins", T::GoldAd, 200, 3, 0, 0, 0, 6.99f},
        {24, "quorvane.tessavel.stickerhunt.shovel3", T::MagicWandGold, 1500, 3, 50, 0, 0, 9.99f},
        {25, "quorvane.tessavel.stickerhunt.shovel3.original", T::MagicWandGold, 1500, 3, 50, 0, 0, 12.99f},
        {32, "quorvane.tessavel.valentine", T::ProgressGift, 0, 0, 0, 0, 0, 7.99f},
        {59, "quorvane.tessavel.christmas.dice1", T::ChristmasGold, 500, 2, 0, 0, 10, 2.99f},
        {61, "quorvane.tessavel.christmas.dice", T::ChristmasGold, 1000, 3, 0, 0, 20, 5.99f},
        {62, "quorvane.tessavel.coins.sale", T::LevelPromotion, 0, 0, 0, 0, 0, 4.99f},
    };
    const auto& list = IapManager::Instance().products();
    // An ASSERT rather than an EXPECT, because the loop below indexes by row and a shorter list
    // would be read past its end at row 62.
    ASSERT_EQ(list.size(), 62u);
    for (const SpotRow& r : rows) {
        SCOPED_TRACE(r.row);
        const ProductData& p = list[size_t(r.row - 1)];
        EXPECT_EQ(p.ProductId, r.id);
        EXPECT_EQ(p.AwardType, r.type);
        EXPECT_EQ(p.Gold, r.gold);
        EXPECT_EQ(p.GoldIconIndex, r.icon);
        EXPECT_EQ(p.MagicWand, r.wands);
        EXPECT_EQ(p.NewMergeBox, r.boxes);
        EXPECT_EQ(p.ChristmasDice, r.dice);
        EXPECT_FLOAT_EQ(p.ConsolePrice, r.price);
        EXPECT_EQ(p.ProductType, platform::ProductType::Consumable);
        // Compares addresses, not contents: the lookup must hand out the entry inside the list
        // itself. Row 24, for example, must give `&list[23]`.
        EXPECT_EQ(IapManager::Instance().FindProduct(r.id), &p);
    }
    std::set<std::string> ids;
    for (const ProductData& p : list) {
        // `rfind` with position 0 can only match at the very start, so this is a prefix test. The
        // insert after it reports false for an id already seen, which is how a duplicate is
        // caught.
        EXPECT_EQ(p.ProductId.rfind("quorvane.tessavel.", 0), 0u) << p.ProductId;
        EXPECT_TRUE(ids.insert(p.ProductId).second) << p.ProductId;
    }
}

TEST(IapCatalogueTest, TheLookupIsByteForByte) {
    const IapManager& iap = IapManager::Instance();
    // One capital letter, all capitals and a trailing blank each miss, so ids are neither folded
    // nor trimmed before they are compared.
    EXPECT_EQ(iap.FindProduct("quorvane.tessavel.1000Coins"), nullptr);
    EXPECT_EQ(iap.FindProduct("QUORVANE.TESSAVEL.1000COINS"), nullptr);
    EXPECT_EQ(iap.FindProduct("quorvane.tessavel.1000coins "), nullptr);
    EXPECT_EQ(iap.FindProduct(""), nullptr);
}

// A store that reports fixed texts, twice when asked.
struct ReportingStore final : platform::IPurchaseService, platform::IStoreController, platform::IStoreExtensions,
                              platform::IProductCollection {
    std::vector<platform::Product> list;
    void InitializeServices(const platform::ServicesOptions&, ServicesDone) override {}
    void InitializePurchasing(const platform::StoreConfiguration&, platform::IStoreListener*) override {}
    const platform::IProductCollection& products() const override { return *this; }
    void InitiatePurchase(const std::string&) override {}
    void ConfirmPendingPurchase(const platform::Product&) override {}
    void RestoreTransactions(std::function<void(bool, const std::string&)> done) override { done(true, {}); }
    bool VerifyReceipt(const std::string&) const override { return false; }
    // The first match wins, so for an id listed twice this gives the earlier entry while `all()`
    // gives both. The pointer leads into `list` and is good only until the list is replaced.
    const platform::Product* WithID(const std::string& id) const override {
        for (const auto& p : list)
            if (p.definition.id == id) return &p;
        return nullptr;
    }
    const std::vector<platform::Product>& all() const override { return list; }
};

// Only the id and the shown price vary. The plain number stays "1.79" whatever price text is
// passed, so the checks on later reports look at `PriceString`, where a change would show.
platform::Product Reported(const std::string& id, const std::string& price) {
    platform::Product p;
    p.definition.id = id;
    p.availableToPurchase = true;
    p.hasMetadata = true;
    p.metadata = {"Coins", price, "A pile", "EUR", "1.79"};
    return p;
}

TEST(IapCatalogueTest, TheFirstReportOfAProductStaysAndUnreportedOnesAreAllNull) {
    IapManager& iap = IapManager::Instance();
    // The manager is one object for the whole run and keeps the texts it was given, so it is
    // emptied before the test and again after it.
    iap.ResetForTests();
    EXPECT_FALSE(iap.Get1000CoinsIapData().PriceString);
    EXPECT_FALSE(iap.Get1000CoinsIapData().Title);
    EXPECT_FALSE(iap.Price("quorvane.tessavel.1000coins"));

    ReportingStore store;
    // The same id twice in one report with different prices: 1,79 € must be kept and 9,99 €
    // ignored. The next report then tries 2,49 € against the kept text.
    store.list = {Reported("quorvane.tessavel.1000coins", "1,79 €"), Reported("quorvane.tessavel.1000coins", "9,99 €")};
    iap.OnInitialized(store, store);
    EXPECT_EQ(iap.Get1000CoinsIapData().PriceString, "1,79 €");
    EXPECT_EQ(iap.Get1000CoinsIapData().IsoCurrencyCode, "EUR");
    EXPECT_EQ(iap.Get1000CoinsIapData().Price, "1.79");
    EXPECT_EQ(iap.Price("quorvane.tessavel.1000coins"), "1,79 €");
    // A second report in the same run changes nothing.
    store.list = {Reported("quorvane.tessavel.1000coins", "2,49 €")};
    iap.OnInitialized(store, store);
    EXPECT_EQ(iap.Get1000CoinsIapData().PriceString, "1,79 €");
    // The 5000-coin product was in neither report. One expression covers its five texts, so any
    // single one being set fails the check.
    const IapData none = iap.Get5000CoinsIapData();
    EXPECT_FALSE(none.Title || none.PriceString || none.Description || none.IsoCurrencyCode || none.Price);
    iap.ResetForTests();
}

TEST(IapCatalogueTest, ThemedShortcutsWithoutAnIdForTheThemeFindNothing) {
    IapServices::Instance().InstallNeutral();
    IapManager& iap = IapManager::Instance();
    iap.ResetForTests();
    ReportingStore store;
    store.list = {Reported("", "US$1.00")};
    // The entry keeps its price field but is marked as having no metadata.
    store.list[0].hasMetadata = false;
    iap.OnInitialized(store, store);
    EXPECT_FALSE(iap.Get10MagicWand500ColnsIapData().PriceString);
    EXPECT_FALSE(iap.Get50NewMergeBox1500ColnsPreIapData().PriceString);
    EXPECT_FALSE(iap.GetNewMergeProgressGiftIapData().PriceString);
    iap.ResetForTests();
}

}  // namespace
}  // namespace tessavel
