/*
 * Carries the path progress between ActivityManager and a map of JSON values, in both directions.
 * One table pairs each guide key with its getter and quiet setter, so saving and restoring walk
 * the same rows, while the index is handled on its own ahead of them. Saving borrows the map from
 * a cache, and RecycleData gives it back there.
 */
#include "progression/ActivityServiceModel.h"

#include <optional>
#include <utility>

#include "framework/LogUtility.h"
#include "progression/ActivityManager.h"
#include "progression/ServiceValues.h"

namespace tessavel {

namespace {

using service_values::ToBool;
using service_values::ToInt;
using FlagSetter = void (ActivityManager::*)(bool);
using FlagGetter = bool (ActivityManager::*)() const;

// The getter and setter are member pointers, called on manager_ through .* below, so a further
// flag needs one more table row and no new branch.
struct FlagKey {
    const char* key;
    FlagGetter get;
    FlagSetter setQuietly;
};

// The six flags in the order of the key list.
constexpr FlagKey kFlags[] = {
    {ActivityServiceModel::kKeys[1], &ActivityManager::HaveShowCanjuGuide,
     &ActivityManager::SetHaveShowCanjuGuideSilence},
    {ActivityServiceModel::kKeys[2], &ActivityManager::HaveShowCanjuScaleGuide,
     &ActivityManager::SetHaveShowCanjuScaleGuideSilence},
    {ActivityServiceModel::kKeys[3], &ActivityManager::HaveShowtukuaiGuide,
     &ActivityManager::SetHaveShowtukuaiGuideSilence},
    {ActivityServiceModel::kKeys[4], &ActivityManager::HaveShowBlockGuide,
     &ActivityManager::SetHaveShowBlockGuideSilence},
    {ActivityServiceModel::kKeys[5], &ActivityManager::HaveShowBlankGuide,
     &ActivityManager::SetHaveShowBlankGuideSilence},
    {ActivityServiceModel::kKeys[6], &ActivityManager::HaveShowRingGuide,
     &ActivityManager::SetHaveShowRingGuideSilence},
};

}  // namespace

ServiceModelMap ActivityServiceModel::GetNeedSaveToServiceDictAllModelVersion() {
    // Asks for room for seven entries, the index and the six flags.
    ServiceModelMap map = DictionaryCache::GetFreeDictionary<std::string, nlohmann::json>(int(std::size(kKeys)));
    (*map)[kCurrIndex] = manager_.GetCurrentMaxCompleteLevelCount();
    for (const FlagKey& flag : kFlags) (*map)[flag.key] = (manager_.*flag.get)();
    return map;
}

void ActivityServiceModel::SaveServiceDataToLocalAllModelVersion(
    const std::unordered_map<std::string, nlohmann::json>& map) {
    // A key that is absent leaves the local value alone. One that cannot be read is logged and
    // skipped, and the keys after it are still applied.
    if (auto it = map.find(kCurrIndex); it != map.end()) {
        if (std::optional<int> index = ToInt(it->second))
            manager_.SetCurIndex(*index);
        else
            LogUtility::LogWarning("云端数据无法读取: {0}", std::string(kCurrIndex));
    }
    for (const FlagKey& flag : kFlags) {
        auto it = map.find(flag.key);
        if (it == map.end()) continue;
        if (std::optional<bool> value = ToBool(it->second))
            (manager_.*flag.setQuietly)(*value);
        else
            LogUtility::LogWarning("云端数据无法读取: {0}", std::string(flag.key));
    }
}

// Takes the map by value, so the caller moves it in and gives it up.
void ActivityServiceModel::RecycleData(ServiceModelMap map) {
    DictionaryCache::RecycleDictionary(std::move(map));
}

}  // namespace tessavel
