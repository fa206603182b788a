/*
 * Parses reward texts into records, writes a record back as text, and merges records by item id. A
 * set's text is split at '|' and each piece at '_', with every field going through
 * ReadRewardField, so malformed input gives zeros or skipped pieces rather than an error. Set
 * merging looks for the first entry of the same item and leaves the adding to the record's own
 * merge.
 */
#include "base/rewards/RewardConfig.h"

#include <charconv>

#include "base/data/CollectionCaches.h"
#include "base/data/RecordCaches.h"

namespace tessavel {

namespace {

// Splits at every `sep`, keeping empty pieces, into a pooled list.
ListCache::List<std::string_view> Split(std::string_view text, char sep) {
    auto parts = ListCache::GetFreeList<std::string_view>(8);
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(sep, start);
        if (at == std::string_view::npos) {
            // The rest is pushed even when empty, so empty text yields one empty piece. Pieces are
            // views into `text`, which must outlive the list.
            parts->push_back(text.substr(start));
            return parts;
        }
        parts->push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

std::int32_t ReadRewardField(std::string_view field) {
    // The tables' integer form: optional surrounding white space and an optional sign.
    while (!field.empty() && IsSpace(field.front())) field.remove_prefix(1);
    while (!field.empty() && IsSpace(field.back())) field.remove_suffix(1);
    bool negative = false;
    if (!field.empty() && (field.front() == '+' || field.front() == '-')) {
        negative = field.front() == '-';
        field.remove_prefix(1);
    }
    // A digit must follow the sign, because from_chars itself accepts a minus and would let "+-5"
    // through.
    if (field.empty() || field.front() < '0' || field.front() > '9') return 0;
    // Parsed in 64 bits so that "-2147483648" fits before it is negated; the range check then
    // turns 2147483648 into 0.
    std::int64_t value = 0;
    const char* end = field.data() + field.size();
    auto [ptr, ec] = std::from_chars(field.data(), end, value);
    // Stopping short of the end means trailing characters, so "12x" reads as 0, not 12.
    if (ec != std::errc() || ptr != end) return 0;
    if (negative) value = -value;
    if (value < INT32_MIN || value > INT32_MAX) return 0;
    return static_cast<std::int32_t>(value);
}

std::optional<RewardConfig> RewardConfig::ParseStr(std::string_view text) {
    auto parts = Split(text, '_');
    std::optional<RewardConfig> out;
    if (parts->size() >= 2) {
        RewardConfig r;
        r.itemId = ReadRewardField((*parts)[0]);
        r.rewardCount = ReadRewardField((*parts)[1]);
        // "5_0_3600" gives time 3600, while "5_2_3600" leaves it at 0. An unreadable count also
        // reads as 0, so the time is then taken.
        if (r.rewardCount == 0 && parts->size() >= 3) r.rewardTime = ReadRewardField((*parts)[2]);
        if (parts->size() >= 4) r.weight = ReadRewardField((*parts)[3]);
        out = r;
    }
    // Reached with too few fields as well, so the list goes back to the pool either way. The
    // result holds numbers only, no views into the text.
    ListCache::RecycleList(std::move(parts));
    return out;
}

std::string RewardConfig::ToStr() const {
    std::string s = std::to_string(itemId) + "_" + std::to_string(rewardCount);
    if (rewardTime > 0) s += "_" + std::to_string(rewardTime);
    return s;
}

void RewardConfig::MeregeRewardConfig(const RewardConfig& other) {
    if (other.itemId != itemId) return;
    rewardCount += other.rewardCount;
    rewardTime += other.rewardTime;
}

std::unique_ptr<RewardConfig> RewardConfig::TakePooled(std::int32_t item, std::int32_t count,
                                                       std::int64_t time, std::int32_t w,
                                                       std::int32_t goldIcon) {
    // A field added to the class has to be set here too, or it would carry over from the record's
    // last user.
    auto r = SaveDataCache::GetFreeData<RewardConfig>();
    r->itemId = item;
    r->rewardCount = count;
    r->rewardTime = time;
    r->weight = w;
    r->goldIconIndex = goldIcon;
    return r;
}

RewardConfigSet RewardConfigSet::ParseStr(std::string_view text) {
    RewardConfigSet set;
    auto pieces = Split(text, '|');
    for (std::string_view piece : *pieces)
        if (auto r = RewardConfig::ParseStr(piece)) set.rewardConfigList.push_back(*r);
    ListCache::RecycleList(std::move(pieces));
    return set;
}

void RewardConfigSet::MeregeRewardConfig(const RewardConfig& reward) {
    for (RewardConfig& entry : rewardConfigList) {
        if (entry.itemId == reward.itemId) {
            entry.MeregeRewardConfig(reward);
            return;
        }
    }
    rewardConfigList.push_back(reward);
}

void RewardConfigSet::MeregeRewardConfigSet(const RewardConfigSet& other) {
    if (&other == this) {
        // The copy keeps the source fixed while entries grow, and being another object it ends the
        // recursion after one level. With counts 1 and 2 for the same item, the first entry
        // becomes 4 and the second stays 2.
        const RewardConfigSet copy = other;
        MeregeRewardConfigSet(copy);
        return;
    }
    for (const RewardConfig& r : other.rewardConfigList) MeregeRewardConfig(r);
}

void RewardConfigSet::MergeDuplicate() {
    RewardConfigSet merged;
    // Rebuilding through the merge keeps first-seen order: "7_1|8_5|7_2" becomes item 7 with count
    // 3, then item 8 with count 5.
    for (const RewardConfig& r : rewardConfigList) merged.MeregeRewardConfig(r);
    rewardConfigList = std::move(merged.rewardConfigList);
}

std::unordered_map<std::int32_t, RewardConfig> RewardConfigSet::GetRewardConfigDic() const {
    std::unordered_map<std::int32_t, RewardConfig> dic;
    // emplace leaves an existing key alone, so later duplicates are dropped, not summed; after
    // MergeDuplicate there are none to drop.
    for (const RewardConfig& r : rewardConfigList) dic.emplace(r.itemId, r);
    return dic;
}

}  // namespace tessavel
