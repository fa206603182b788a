// The catalogue: every product the game sells, in the store console's order.
#include "monetization/iap/IapManager.h"

namespace tessavel {

namespace {

std::vector<ProductData> Catalogue() {
    using T = IapAwardType;
    // id, award, coins, coin icon, wands, boxes, list price (US$), dice
    std::vector<ProductData> rows = {
        {"quorvane.tessavel.1000coins", T::Gold, 1000, 1, 0, 0, 1.99f, 0},  // 1
        {"quorvane.tessavel.5000coins", T::Gold, 5000, 2, 0, 0, 7.99f, 0},  // 2
        {"quorvane.tessavel.12000coins", T::Gold, 12000, 3, 0, 0, 14.99f, 0},  // 3
        {"quorvane.tessavel.25000coins", T::Gold, 25000, 4, 0, 0, 29.99f, 0},  // 4
        {"quorvane.tessavel.1200coins.blackfriday", T::Gold, 1200, 1, 0, 0, 1.99f, 0},  // 5
        {"quorvane.tessavel.6000coins.blackfriday", T::Gold, 6000, 2, 0, 0, 7.99f, 0},  // 6
        {"quorvane.tessavel.14400coins.blackfriday", T::Gold, 14400, 3, 0, 0, 14.99f, 0},  // 7
        {"quorvane.tessavel.30000coins.blackfriday", T::Gold, 30000, 4, 0, 0, 29.99f, 0},  // 8
        {"quorvane.tessavel.removeads", T::Ad, 0, 0, 0, 0, 6.99f, 0},  // 9
        {"quorvane.tessavel.removeads.coins.sale", T::GoldAd, 500, 2, 0, 0, 4.99f, 0},  // 10
        {"quorvane.tessavel.removeads.coins", T::GoldAd, 200, 3, 0, 0, 6.99f, 0},  // 11
        {"quorvane.tessavel.halloween.wand1", T::MagicWandGold, 500, 2, 10, 0, 2.99f, 0},  // 12
        {"quorvane.tessavel.halloween.wand2", T::MagicWandGold, 1000, 3, 20, 0, 4.99f, 0},  // 13
        {"quorvane.tessavel.halloween.wand", T::MagicWandGold, 1000, 3, 20, 0, 5.99f, 0},  // 14
        {"quorvane.tessavel.stickerhunt.pickaxe1", T::MagicWandGold, 500, 2, 10, 0, 2.99f, 0},  // 15
        {"quorvane.tessavel.stickerhunt.pickaxe2", T::MagicWandGold, 1000, 3, 20, 0, 4.99f, 0},  // 16
        {"quorvane.tessavel.stickerhunt.pickaxe", T::MagicWandGold, 1000, 3, 20, 0, 5.99f, 0},  // 17
        {"quorvane.tessavel.stickerhunt.scissors1", T::MagicWandGold, 500, 2, 10, 0, 2.99f, 0},  // 18
        {"quorvane.tessavel.stickerhunt.scissors2", T::MagicWandGold, 1000, 3, 20, 0, 4.99f, 0},  // 19
        {"quorvane.tessavel.stickerhunt.scissors", T::MagicWandGold, 1000, 3, 20, 0, 5.99f, 0},  // 20
        {"quorvane.tessavel.stickerhunt.shovel1", T::MagicWandGold, 500, 2, 10, 0, 2.99f, 0},  // 21
        {"quorvane.tessavel.stickerhunt.shovel2", T::MagicWandGold, 1000, 3, 20, 0, 4.99f, 0},  // 22
        {"quorvane.tessavel.stickerhunt.shovel2.original", T::MagicWandGold, 1000, 3, 20, 0, 5.99f, 0},  // 23
        {"quorvane.tessavel.stickerhunt.shovel3", T::MagicWandGold, 1500, 3, 50, 0, 9.99f, 0},  // 24
        {"quorvane.tessavel.stickerhunt.shovel3.original", T::MagicWandGold, 1500, 3, 50, 0, 12.99f, 0},  // 25
        {"quorvane.tessavel.thanksgiving.sickle1", T::NewMergeGold, 500, 2, 0, 10, 2.99f, 0},  // 26
        {"quorvane.tessavel.thanksgiving.sickle2", T::NewMergeGold, 1000, 3, 0, 20, 4.99f, 0},  // 27
        {"quorvane.tessavel.thanksgiving.sickle", T::NewMergeGold, 1000, 3, 0, 20, 5.99f, 0},  // 28
        {"quorvane.tessavel.valentine.item1", T::NewMergeGold, 500, 2, 0, 10, 2.99f, 0},  // 29
        {"quorvane.tessavel.valentine.item2", T::NewMergeGold, 1000, 3, 0, 20, 4.99f, 0},  // 30
        {"quorvane.tessavel.valentine.item", T::NewMergeGold, 1000, 3, 0, 20, 5.99f, 0},  // 31
        {"quorvane.tessavel.valentine", T::ProgressGift, 0, 0, 0, 0, 7.99f, 0},  // 32
        {"quorvane.tessavel.easter.item1", T::NewMergeGold, 500, 2, 0, 10, 2.99f, 0},  // 33
        {"quorvane.tessavel.easter.item2", T::NewMergeGold, 1000, 3, 0, 20, 4.99f, 0},  // 34
        {"quorvane.tessavel.easter.item", T::NewMergeGold, 1000, 3, 0, 20, 5.99f, 0},  // 35
        {"quorvane.tessavel.easter", T::ProgressGift, 0, 0, 0, 0, 7.99f, 0},  // 36
        {"quorvane.tessavel.flower.item1", T::NewMergeGold, 500, 2, 0, 10, 2.99f, 0},  // 37
        {"quorvane.tessavel.flower.item2", T::NewMergeGold, 1000, 3, 0, 20, 4.99f, 0},  // 38
        {"quorvane.tessavel.flower.item", T::NewMergeGold, 1000, 3, 0, 20, 5.99f, 0},  // 39
        {"quorvane.tessavel.flower", T::ProgressGift, 0, 0, 0, 0, 7.99f, 0},  // 40
        {"quorvane.tessavel.makeup.item1", T::NewMergeGold, 500, 2, 0, 10, 2.99f, 0},  // 41
        {"quorvane.tessavel.makeup.item2", T::NewMergeGold, 1000, 3, 0, 20, 4.99f, 0},  // 42
        {"quorvane.tessavel.makeup.item2.original", T::NewMergeGold, 1000, 3, 0, 20, 5.99f, 0},  // 43
        {"quorvane.tessavel.makeup.item3", T::NewMergeGold, 1500, 3, 0, 50, 9.99f, 0},  // 44
        {"quorvane.tessavel.makeup.item3.original", T::NewMergeGold, 1500, 3, 0, 50, 12.99f, 0},  // 45
        {"quorvane.tessavel.makeup", T::ProgressGift, 0, 0, 0, 0, 7.99f, 0},  // 46
        {"quorvane.tessavel.celebration.item1", T::NewMergeGold, 500, 2, 0, 10, 2.99f, 0},  // 47
        {"quorvane.tessavel.celebration.item2", T::NewMergeGold, 1000, 3, 0, 20, 4.99f, 0},  // 48
        {"quorvane.tessavel.celebration.item2.original", T::NewMergeGold, 1000, 3, 0, 20, 5.99f, 0},  // 49
        {"quorvane.tessavel.celebration.item3", T::NewMergeGold, 1500, 3, 0, 50, 9.99f, 0},  // 50
        {"quorvane.tessavel.celebration.item3.original", T::NewMergeGold, 1500, 3, 0, 50, 12.99f, 0},  // 51
        {"quorvane.tessavel.celebration", T::ProgressGift, 0, 0, 0, 0, 7.99f, 0},  // 52
        {"quorvane.tessavel.dessert.item1", T::NewMergeGold, 500, 2, 0, 10, 2.99f, 0},  // 53
        {"quorvane.tessavel.dessert.item2", T::NewMergeGold, 1000, 3, 0, 20, 4.99f, 0},  // 54
        {"quorvane.tessavel.dessert.item2.original", T::NewMergeGold, 1000, 3, 0, 20, 5.99f, 0},  // 55
        {"quorvane.tessavel.dessert.item3", T::NewMergeGold, 1500, 3, 0, 50, 9.99f, 0},  // 56
        {"quorvane.tessavel.dessert.item3.original", T::NewMergeGold, 1500, 3, 0, 50, 12.99f, 0},  // 57
        {"quorvane.tessavel.dessert", T::ProgressGift, 0, 0, 0, 0, 7.99f, 0},  // 58
        {"quorvane.tessavel.christmas.dice1", T::ChristmasGold, 500, 2, 0, 0, 2.99f, 10},  // 59
        {"quorvane.tessavel.christmas.dice2", T::ChristmasGold, 1000, 3, 0, 0, 4.99f, 20},  // 60
        {"quorvane.tessavel.christmas.dice", T::ChristmasGold, 1000, 3, 0, 0, 5.99f, 20},  // 61
        {"quorvane.tessavel.coins.sale", T::LevelPromotion, 0, 0, 0, 0, 4.99f, 0},  // 62
    };
    // The type is not a column, so each row gets it here, the remove-ads ones included, and a new
    // row needs nothing extra. A product of another type would have to be set after this loop,
    // which overwrites whatever a row held. The reference matters: a loop over copies would leave
    // the list unchanged.
    for (ProductData& row : rows) row.ProductType = platform::ProductType::Consumable;
    return rows;
}

}  // namespace

// The list is complete once the constructor ends, so FindProduct works from then on. GetIapData
// reads _productMap instead, which this constructor does not fill.
IapManager::IapManager() : _productList(Catalogue()) {}

// Compares whole ids, case included, in list order. Asking for quorvane.tessavel.removeads does
// not stop at quorvane.tessavel.removeads.coins, although one begins with the other. If an id were
// listed twice the first row would win and the second could never be reached, so ids must stay
// unique. The scan runs over a few dozen rows, so no index is kept.
const ProductData* IapManager::FindProduct(std::string_view productId) const {
    // Iterates by reference because the address of the row is returned; the address of a loop copy
    // would dangle. The pointer belongs to _productList and lasts as long as the manager lives and
    // the list is not changed.
    for (const ProductData& row : _productList)
        if (row.ProductId == productId) return &row;
    // An id outside the catalogue is an ordinary result, not an error, so callers must check for
    // null before they read the row.
    return nullptr;
}

// Hands back a copy, so later changes to the map do not reach the caller, and edits to the copy do
// not reach the map.
IapData IapManager::GetIapData(const std::string& key) const {
    auto it = _productMap.find(key);
    // An unknown key gives a default IapData, which a caller cannot tell from a stored entry with
    // default values. Using find rather than the index operator keeps the lookup const and adds no
    // entry for a missing key.
    return it == _productMap.end() ? IapData{} : it->second;
}

// Asks the theme service on each call and stores nothing, so the answer follows whatever the
// service returns at that moment. The id is not checked against the catalogue here; a FindProduct
// on it still needs its null check.
std::string IapManager::Wand(IEventThemeProducts::WandTier tier) const {
    return IapServices::Instance().themes().WandProduct(tier);
}

// Works like Wand but for the merge tiers, with the same rule: the id comes from the theme service
// and is passed on unchecked.
std::string IapManager::Merge(IEventThemeProducts::MergeTier tier) const {
    return IapServices::Instance().themes().MergeProduct(tier);
}

}  // namespace tessavel
