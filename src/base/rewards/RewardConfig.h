#pragma once
// One reward ("item_count[_time[_weight]]") and an ordered set of them ("reward|reward|...").
//
// Records are values: a set owns copies of what it holds, so merging into a set never changes the
// record merged in nor any other set (a table's cached rewards stay as they were loaded).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tessavel {

class RewardConfig {
public:
    std::int32_t itemId = 0;       // an ItemType value
    std::int32_t rewardCount = 0;  // for Head and HeadFrame, the avatar's or frame's number
    std::int64_t rewardTime = 0;   // carried with a timed reward (count 0); not interpreted here
    std::int32_t weight = 0;       // carried; not interpreted here
    std::int32_t goldIconIndex = 0;

    RewardConfig() = default;
    RewardConfig(std::int32_t item, std::int32_t count) : itemId(item), rewardCount(count) {}
    RewardConfig(std::int32_t item, std::int32_t count, std::int64_t time)
        : itemId(item), rewardCount(count), rewardTime(time) {}
    RewardConfig(std::int32_t item, std::int32_t count, std::int64_t time, std::int32_t w)
        : itemId(item), rewardCount(count), rewardTime(time), weight(w) {}

    // One reward's text; none with fewer than 2 fields. A field that is not a 32-bit decimal
    // integer reads as 0; the time is read only when the count is 0, the weight from 4 fields on.
    static std::optional<RewardConfig> ParseStr(std::string_view text);
    // "item_count", then "_time" when the time is above 0; the weight is never written.
    std::string ToStr() const;
    // Adds `other`'s count and time when it is of the same item; otherwise nothing.
    void MeregeRewardConfig(const RewardConfig& other);

    // A record from the persistence record pool with every field set (the pool hands records back
    // as their last user left them).
    static std::unique_ptr<RewardConfig> TakePooled(std::int32_t item, std::int32_t count,
                                                    std::int64_t time = 0, std::int32_t weight = 0,
                                                    std::int32_t goldIconIndex = 0);

    bool operator==(const RewardConfig&) const = default;
};

// Reads one "_"- or "|"-separated field: 0 when it is not a 32-bit signed decimal integer.
std::int32_t ReadRewardField(std::string_view field);

class RewardConfigSet {
public:
    std::vector<RewardConfig> rewardConfigList;  // in the order of the text

    // A set text; never fails: pieces with fewer than 2 fields (empty ones too) add nothing.
    static RewardConfigSet ParseStr(std::string_view text);
    // Into the first entry of the same item (count and time added, its weight and gold icon kept),
    // else appended as a copy.
    void MeregeRewardConfig(const RewardConfig& reward);
    void MeregeRewardConfigSet(const RewardConfigSet& other);
    // One entry per item, each at the place of its first entry and holding the sums.
    void MergeDuplicate();
    // Item id to record, in list order; an item listed twice keeps its first record.
    std::unordered_map<std::int32_t, RewardConfig> GetRewardConfigDic() const;

    bool operator==(const RewardConfigSet&) const = default;
};

}  // namespace tessavel
