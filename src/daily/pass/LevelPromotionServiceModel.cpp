/*
 * Copies the level pass's round into a flat map for the cloud and applies such a map back through
 * the manager's setters. Saving only reads getters, while a restore runs in a fixed order: the
 * loaded and period checks first, then the plain fields, then the claims, and the purchase last,
 * because it depends on what came before. An absent key leaves its field as it is. The model keeps
 * no state of its own, so all changes land in the manager's record.
 */
#include "daily/pass/LevelPromotionServiceModel.h"

#include <cstdint>
#include <optional>
#include <utility>

#include "daily/pass/LevelPromotionManager.h"
#include "framework/LogUtility.h"
#include "progression/ServiceValues.h"

namespace tessavel {

namespace {

using service_values::ToBool;
using service_values::ToInt;

using Map = std::unordered_map<std::string, nlohmann::json>;

const nlohmann::json* Find(const Map& map, const char* key) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

// Reads a 64-bit time from an integer, a float (fraction dropped) or a string that is a number to
// its last character. "12a" gives nothing, because stoll uses 2 of its 3 characters; an empty or
// overflowing string throws and also ends as nullopt.
std::optional<std::int64_t> ToLong(const nlohmann::json& value) {
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (value.is_number_float()) return static_cast<std::int64_t>(value.get<double>());
    if (value.is_string()) {
        try {
            size_t used = 0;
            const std::string& s = value.get_ref<const std::string&>();
            const long long v = std::stoll(s, &used);
            if (used == s.size()) return v;
        } catch (...) {
        }
    }
    return std::nullopt;
}

void Unreadable(const char* key) {
    LogUtility::LogWarning("云端数据无法读取: {0}", std::string(key));
}

// Tells three cases apart: a missing key is skipped silently, a readable value goes to `apply`,
// and a present but unreadable one is only logged.
template <class T, class Read, class Apply>
void ApplyKey(const Map& map, const char* key, Read read, Apply apply) {
    const nlohmann::json* value = Find(map, key);
    if (!value) return;
    if (std::optional<T> v = read(*value))
        apply(*v);
    else
        Unreadable(key);
}

}  // namespace

ServiceModelMap LevelPromotionServiceModel::GetNeedSaveToServiceDictAllModelVersion() {
    ServiceModelMap map = DictionaryCache::GetFreeDictionary<std::string, nlohmann::json>(10);
    LevelPromotionManager& m = manager_;
    (*map)[kTotalCompleteLevelCount] = m.TotalCompleteLevelCount();
    (*map)[kHaveCharged] = m.HaveCharged();
    (*map)[kDataRefreshTime] = m.DataRefreshTime();
    (*map)[kRoundEnd] = m.RoundEnd();
    (*map)[kAllEnd] = m.AllEnd();
    (*map)[kFlagExtraAward] = m.FlagExtraAward();
    nlohmann::json claims = nlohmann::json::array();
    for (int index : m.GetAwardindexList()) claims.push_back(index);
    (*map)[kGetAwardIndexList] = std::move(claims);
    (*map)[kId] = m.Id();
    (*map)[kRoundIndex] = m.RoundIndex();
    (*map)[kChargeOrderId] = m.ChargeOrderId();
    return map;
}

void LevelPromotionServiceModel::SaveServiceDataToLocalAllModelVersion(const Map& map) {
    LevelPromotionManager& m = manager_;
    // Without a record Id() answers 0, so the period test below would have nothing real to compare
    // with.
    if (!m.loaded()) {
        LogUtility::LogWarning("level pass: a cloud restore before the pass was loaded is left out");
        return;
    }
    // The round belongs to its period: a document of another period (or a fresh device's, whose
    // period is still to start) leaves this device's round alone.
    if (const nlohmann::json* id = Find(map, kId)) {
        std::optional<int> cloudId = ToInt(*id);
        if (!cloudId) {
            Unreadable(kId);
            return;
        }
        // With id 7 in the document and 0 here, the restore stops before any setter has run. A
        // document without the key carries on.
        if (*cloudId != m.Id()) return;
    }
    ApplyKey<int>(map, kTotalCompleteLevelCount, ToInt, [&](int v) { m.SetTotalCompleteLevelCount(v); });
    // The purchase flag: only through its order (below), never on the document's word.
    bool cloudCharged = false;
    ApplyKey<bool>(map, kHaveCharged, ToBool, [&](bool v) { cloudCharged = v; });
    ApplyKey<std::int64_t>(map, kDataRefreshTime, ToLong, [&](std::int64_t v) { m.SetDataRefreshTime(v); });
    ApplyKey<bool>(map, kRoundEnd, ToBool, [&](bool v) { m.SetRoundEnd(v); });
    ApplyKey<bool>(map, kAllEnd, ToBool, [&](bool v) { m.SetAllEnd(v); });
    ApplyKey<bool>(map, kFlagExtraAward, ToBool, [&](bool v) { m.SetFlagExtraAward(v); });
    if (const nlohmann::json* claims = Find(map, kGetAwardIndexList)) {
        if (!claims->is_array()) {
            Unreadable(kGetAwardIndexList);
        } else {
            // The indexes are gathered first and applied only if all of them are good, so a bad
            // list leaves the local claims whole. In [0, 1, 7] the 7 is outside 0 to 4, and the 0
            // and 1 are dropped with it.
            std::vector<int> indexes;
            bool readable = true;
            for (const nlohmann::json& element : *claims) {
                std::optional<int> index = ToInt(element);
                if (!index || *index < 0 || *index >= LevelPromotionManager::kMilestones) {
                    readable = false;
                    break;
                }
                indexes.push_back(*index);
            }
            if (!readable) {
                Unreadable(kGetAwardIndexList);
            } else {
                m.ClearAwardIndexList();
                for (int index : indexes) m.SyncAddAwardIndex(index);
            }
        }
    }
    // No period with a running flag: the pass could never start again on this device.
    if (m.Id() == 0 && !m.AllEnd()) m.SetAllEnd(true);
    // A restore replaces this device's round: its purchase too, until the document's order verifies.
    bool sameRound = true;
    if (const nlohmann::json* round = Find(map, kRoundIndex)) {
        std::optional<int> cloudRound = ToInt(*round);
        sameRound = cloudRound && *cloudRound == m.RoundIndex();
    }
    // The round number is only compared, never written. A document without it counts as the same
    // round, an unreadable one as another. The local purchase is cleared here only if the document
    // has the flag's key at all.
    if (!cloudCharged || !sameRound) {
        if (Find(map, kHaveCharged)) m.SetHaveCharged(false);
        return;
    }
    std::string order;
    if (const nlohmann::json* o = Find(map, kChargeOrderId); o && o->is_string())
        order = o->get<std::string>();
    if (m.HaveCharged() && order == m.ChargeOrderId()) return;  // this device's own purchase
    // The flag goes down before the order is handed over, so the round stays unpaid while the
    // order is unverified. An order that is no string arrives as an empty one.
    m.SetHaveCharged(false);
    m.RestorePurchase(std::move(order));
}

void LevelPromotionServiceModel::RecycleData(ServiceModelMap map) {
    DictionaryCache::RecycleDictionary(std::move(map));
}

}  // namespace tessavel
