#pragma once
// The cloud save's models of the live events: the scheduled event's id ("LoopActivity.ID") and the
// merge event's progress ("NewMerge." plus the record's field names). The schedule's model is
// restored first, so the merge keys land after the schedule has re-entered its event.
#include <string>
#include <unordered_map>

#include "gamedata/game/ServiceModel.h"

namespace tessavel {

class LoopActivityServiceModel final : public IServiceModel {
public:
    static constexpr const char* kId = "LoopActivity.ID";
    ServiceModelMap GetNeedSaveToServiceDictAllModelVersion() override;
    void SaveServiceDataToLocalAllModelVersion(
        const std::unordered_map<std::string, nlohmann::json>& map) override;
    void RecycleData(ServiceModelMap map) override;
};

class NewMergeServiceModel final : public IServiceModel {
public:
    static constexpr const char* kPrefix = "NewMerge.";
    ServiceModelMap GetNeedSaveToServiceDictAllModelVersion() override;
    // Keys of the wrong kind are skipped (logged); nothing in the document can throw.
    void SaveServiceDataToLocalAllModelVersion(
        const std::unordered_map<std::string, nlohmann::json>& map) override;
    void RecycleData(ServiceModelMap map) override;
};

}  // namespace tessavel
