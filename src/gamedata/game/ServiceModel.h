#pragma once
// One cloud-synchronised model: it flattens its record into keys made of the model name, a dot and
// the field name ("ActivityManager.CurrIndex"), and applies a downloaded map of such keys. Maps
// come from the dictionary pool and go back to it through RecycleData. Main thread only.
#include <cstdint>
#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "base/data/CollectionCaches.h"

namespace tessavel {

// A model's keys with their values as the cloud document holds them.
using ServiceModelMap = DictionaryCache::Map<std::string, nlohmann::json>;

// The cloud save's models, in the order they are registered and restored.
enum class ServiceModelSlot : std::int32_t {
    UserData = 0,
    FragmentData = 1,
    Activity = 2,
    HelpGame = 3,
    LevelPromotion = 4,
    LoopActivity = 5,
    NewMerge = 6,
    CompAllLevel = 7,
    Count = 8,
};

class IServiceModel {
public:
    virtual ~IServiceModel() = default;
    // Every key of the model with its current value, in a pooled map.
    virtual ServiceModelMap GetNeedSaveToServiceDictAllModelVersion() = 0;
    // Applies the keys present in a downloaded map; absent keys leave their field alone.
    virtual void SaveServiceDataToLocalAllModelVersion(const std::unordered_map<std::string, nlohmann::json>& map) = 0;
    // Gives a map this model produced back to its pool.
    virtual void RecycleData(ServiceModelMap map) = 0;
};

}  // namespace tessavel
