#pragma once
// The store's products as the game sells them: what each grants (IapAwardType), one row of the
// compiled catalogue (ProductData) and the store's localized texts of a product (IapData).
#include <cstdint>
#include <optional>
#include <string>

#include "platform/PurchaseService.h"

namespace tessavel {

// Also the payload of "BuyRemoveAdSuccess".
enum class IapAwardType : std::int32_t {
    Gold = 0,
    Ad = 1,
    GoldAd = 2,
    MagicWandGold = 3,
    NewMergeGold = 4,
    ChristmasGold = 5,
    LevelPromotion = 6,
    ProgressGift = 7,
};

struct ProductData {
    std::string ProductId;
    IapAwardType AwardType = IapAwardType::Gold;
    std::int32_t Gold = 0;
    std::int32_t GoldIconIndex = 0;
    std::int32_t MagicWand = 0;
    std::int32_t NewMergeBox = 0;
    float ConsolePrice = 0;  // US dollars, reported to analytics, never shown
    std::int32_t ChristmasDice = 0;
    platform::ProductType ProductType = platform::ProductType::Consumable;
};

// Every field is null for a product the store has not reported.
struct IapData {
    std::optional<std::string> Title;
    std::optional<std::string> PriceString;
    std::optional<std::string> Description;
    std::optional<std::string> IsoCurrencyCode;
    std::optional<std::string> Price;

    bool Known() const { return PriceString.has_value(); }
};

}  // namespace tessavel
