/*
 * Converts the stage run between the live save record and a flat map of cloud keys to JSON values,
 * in both directions. Two tables pair cloud keys with member pointers, so upload and restore walk
 * the same lists, while the nested stage list is handled apart. A restore goes key by key: an
 * absent key is skipped, an unreadable value is logged and leaves the local one in place, and the
 * record is saved once at the end.
 */
#include "progression/CompAllLevelServiceModel.h"

#include <optional>
#include <utility>
#include <vector>

#include "framework/LogUtility.h"
#include "progression/CompAllLevelGamePlayManager.h"
#include "progression/ServiceValues.h"

namespace tessavel {

namespace {

using S = CompAllLevelGamePlaySaveData;

struct BoolKey {
    const char* key;
    bool S::*field;
};
struct IntKey {
    const char* key;
    std::int32_t S::*field;
};

// Index 5 of kKeys is the stage list, so neither table holds it. Keys are picked by position, so
// reordering kKeys means updating the indexes in both tables.
constexpr BoolKey kBools[] = {
    {CompAllLevelServiceModel::kKeys[0], &S::InGamePlay},
    {CompAllLevelServiceModel::kKeys[1], &S::HaveShowEntranceGuide},
    {CompAllLevelServiceModel::kKeys[7], &S::HaveShowNewMainLevel},
    {CompAllLevelServiceModel::kKeys[8], &S::HaveGetStepAward},
};
constexpr IntKey kInts[] = {
    {CompAllLevelServiceModel::kKeys[2], &S::GuideStep},
    {CompAllLevelServiceModel::kKeys[3], &S::CurrStage},
    {CompAllLevelServiceModel::kKeys[4], &S::LevelStartIndex},
    {CompAllLevelServiceModel::kKeys[6], &S::LastCompleteLevelId},
};

// The stages of a downloaded list, or nothing when it is not a list of nine-id lists.
std::optional<std::vector<std::vector<int>>> ReadStages(const nlohmann::json& value) {
    if (!value.is_array()) return std::nullopt;
    std::vector<std::vector<int>> stages;
    for (const nlohmann::json& stage : value) {
        if (!stage.is_array() || stage.size() != size_t(CompAllLevelGamePlayManager::kStageLevelCount))
            return std::nullopt;
        std::vector<int> ids;
        for (const nlohmann::json& id : stage) {
            std::optional<int> n = service_values::ToInt(id);
            if (!n) return std::nullopt;
            ids.push_back(*n);
        }
        stages.push_back(std::move(ids));
    }
    // An empty outer array passes the checks and yields an engaged optional holding no stages,
    // which the caller treats differently from nullopt.
    return stages;
}

}  // namespace

ServiceModelMap CompAllLevelServiceModel::GetNeedSaveToServiceDictAllModelVersion() {
    ServiceModelMap map = DictionaryCache::GetFreeDictionary<std::string, nlohmann::json>(int(std::size(kKeys)));
    const CompAllLevelGamePlaySaveData fresh;
    // Without a loaded record the values come from a default-constructed one, so the map carries
    // all nine keys either way. The reference binds to the live record without copying it.
    const CompAllLevelGamePlaySaveData& data = manager_.GetSaveData() ? *manager_.GetSaveData() : fresh;
    for (const BoolKey& b : kBools) (*map)[b.key] = data.*b.field;
    for (const IntKey& i : kInts) (*map)[i.key] = data.*i.field;
    nlohmann::json stages = nlohmann::json::array();
    for (const std::vector<int>& stage : data.LevelIds) stages.push_back(stage);
    (*map)[kLevelIds] = std::move(stages);
    return map;
}

void CompAllLevelServiceModel::SaveServiceDataToLocalAllModelVersion(
    const std::unordered_map<std::string, nlohmann::json>& map) {
    CompAllLevelGamePlaySaveData* data = manager_.GetSaveData();
    if (!data) {
        LogUtility::LogWarning("全通关玩法存档未加载，云端数据未应用");
        return;
    }
    for (const BoolKey& b : kBools) {
        auto it = map.find(b.key);
        if (it == map.end()) continue;
        if (std::optional<bool> value = service_values::ToBool(it->second))
            data->*b.field = *value;
        else
            LogUtility::LogWarning("云端数据无法读取: {0}", std::string(b.key));
    }
    for (const IntKey& i : kInts) {
        auto it = map.find(i.key);
        if (it == map.end()) continue;
        if (std::optional<int> value = service_values::ToInt(it->second))
            data->*i.field = *value;
        else
            LogUtility::LogWarning("云端数据无法读取: {0}", std::string(i.key));
    }
    if (auto it = map.find(kLevelIds); it != map.end()) {
        // ReadStages checks the whole list before anything is replaced, so one bad id in the last
        // stage leaves the local stages as they were.
        if (std::optional<std::vector<std::vector<int>>> stages = ReadStages(it->second))
            manager_.ReplaceStages(std::move(*stages));
        else
            LogUtility::LogWarning("云端关卡列表不是每关九个关卡，保留本地关卡: {0}", it->second.dump());
    }
    manager_.SaveData();
}

void CompAllLevelServiceModel::RecycleData(ServiceModelMap map) {
    if (!map) return;
    // Erasing the entry frees the nested stage lists here, before the dictionary goes back for
    // reuse.
    map->erase(kLevelIds);
    DictionaryCache::RecycleDictionary(std::move(map));
}

}  // namespace tessavel
