#pragma once
// The level pass's table rows and its saved record. The record is saved whole as
// LevelPromotionSaveData.bin in the account folder; members keep their stored names and order, and
// a member added later (ChargeOrderId) is simply absent from older files.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/nrbf/Nrbf.h"

namespace tessavel {

// One milestone of a round: the levels it needs after the earlier ones, and its coins.
struct LevelPromotionItemData {
    std::int32_t LevelCount = 0;
    std::int32_t Award = 0;

    bool operator==(const LevelPromotionItemData&) const = default;
    static constexpr auto NrbfLayout() {
        using T = LevelPromotionItemData;
        return nrbf::Class<T>("LevelPromotionItemData", nrbf::Member("LevelCount", &T::LevelCount),
                              nrbf::Member("Award", &T::Award));
    }
};

// A row of "Config/LevelPromotion/LevelPromotion": one period, its window in local milliseconds
// (end exclusive) and its milestones.
struct LevelPromotionData {
    std::int32_t ID = 0;
    std::int64_t StartTime = 0;
    std::int64_t EndTime = 0;
    std::vector<LevelPromotionItemData> List;

    bool operator==(const LevelPromotionData&) const = default;
    static constexpr auto NrbfLayout() {
        using T = LevelPromotionData;
        return nrbf::Class<T>("LevelPromotionData", nrbf::Member("ID", &T::ID),
                              nrbf::Member("StartTime", &T::StartTime), nrbf::Member("EndTime", &T::EndTime),
                              nrbf::Member("List", &T::List));
    }
};

struct LevelPromotionSaveData {
    // Kept and saved; nothing reads it but the cloud restore's round match.
    std::int32_t RoundIndex = 0;
    std::int32_t TotalCompleteLevelCount = 0;
    bool HaveCharged = false;
    // Claimed milestone indexes (0-4) of the round, in claim order, no duplicates.
    std::vector<std::int32_t> GetAwardIndexList;
    // Start of the next round (local ms), 0 when none is due.
    std::int64_t DataRefreshTime = 0;
    bool RoundEnd = false;
    bool AllEnd = true;
    bool FlagExtraAward = false;
    std::int32_t Id = 0;
    // The verified store order that paid the current round (or the last paid one): a restored
    // purchase counts only with an order that verifies, and one order pays one round.
    std::optional<std::string> ChargeOrderId;

    bool operator==(const LevelPromotionSaveData&) const = default;
    static constexpr auto NrbfLayout() {
        using T = LevelPromotionSaveData;
        return nrbf::Class<T>("LevelPromotionSaveData", nrbf::Member("RoundIndex", &T::RoundIndex),
                              nrbf::Member("TotalCompleteLevelCount", &T::TotalCompleteLevelCount),
                              nrbf::Member("HaveCharged", &T::HaveCharged),
                              nrbf::Member("GetAwardIndexList", &T::GetAwardIndexList),
                              nrbf::Member("DataRefreshTime", &T::DataRefreshTime),
                              nrbf::Member("RoundEnd", &T::RoundEnd), nrbf::Member("AllEnd", &T::AllEnd),
                              nrbf::Member("FlagExtraAward", &T::FlagExtraAward), nrbf::Member("Id", &T::Id),
                              nrbf::Member("ChargeOrderId", &T::ChargeOrderId));
    }
};

}  // namespace tessavel
