/*
 * Holds fixed prices, counts, times and rates, with small lookup tables keyed by item type or
 * step.
 */
#pragma once
// Game-wide numeric constants. The callers own the rules that use them.
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "base/data/ItemType.h"
#include "base/data/SerializeVector2.h"

namespace tessavel {

struct ConstData {
    static constexpr int LevelUnLockCoin = 50;
    static constexpr int CollectionsUnlockCost = 3000;
    static constexpr int CreatePhotoCost = 150;
    // 1 - 0.8 gives the 20% in the text below. The text is a separate constant, so change both
    // together; RemoveAdDiscount and its 15% are paired the same way.
    static constexpr float LevelUnLockDiscount = 0.8f;
    static constexpr std::string_view LevelUnLockDiscountShow = "20%";
    static constexpr int FinishAdGetCoinRate = 2;
    // Five days in milliseconds.
    static constexpr int LimitRemoveAdTotalTime = 432000000;
    static constexpr int NewDiscoverLevelCount = 6;
    static constexpr int SuggestDifficultyMasTimes = 2;
    static constexpr float RemoveAdDiscount = 0.85f;
    static constexpr std::string_view RemoveAdDiscountShow = "15%";
    static constexpr float ScaleAddWidth200 = 200.0f;
    static constexpr float ScaleAddWidth600 = 600.0f;
    static constexpr int DailyFreeBaseCoinCount = 5;
    static constexpr int64_t DailyFreeBaseCointCDTime = 3600000;
    static constexpr int64_t DailyRvItemCDTime = 43200000;

    // What a new player is given.
    static inline const std::map<ItemType, int> ItemBaseCountMap = {
        {ItemType::Gold, 200}, {ItemType::HintFree, 1}, {ItemType::MonoTypeFree, 1}, {ItemType::CreatePhoto, 1}};
    // Gold is the only key, so lookups must handle a missing item. The map is const, which rules
    // out operator[].
    static inline const std::map<ItemType, int> ItemAdCountMap = {{ItemType::Gold, 20}};
    // Keyed by Hint and MonoType, not by the HintFree and MonoTypeFree used in ItemBaseCountMap;
    // looking up those two here finds nothing.
    static inline const std::map<ItemType, int> ItemBuyCostMap = {{ItemType::Hint, 350}, {ItemType::MonoType, 200}};
    // Per daily reward step, the lowest and highest percentage drawn.
    static inline const std::map<int, SerializeFloatVector2> DailyRateMap = {
        {0, {60.0f, 69.99f}}, {1, {70.0f, 79.99f}}, {2, {80.0f, 89.99f}}, {3, {90.0f, 99.99f}}};
    // Valid indexes are 0 to 3, and the last entry drops to 1 instead of continuing the rise.
    static inline const std::vector<int> DailyRvItemCount = {20, 30, 40, 1};
};

}  // namespace tessavel
