#pragma once
// The main level path's cloud model: the index and the six guide flags under
// "ActivityManager.<field>". A restore applies the keys present through the quiet setters, so it
// does not mark the cloud copy dirty by itself. Main thread only.
#include <string>
#include <unordered_map>

#include "gamedata/game/ServiceModel.h"

namespace tessavel {

class ActivityManager;

class ActivityServiceModel final : public IServiceModel {
public:
    static constexpr const char* kCurrIndex = "ActivityManager.CurrIndex";
    static constexpr const char* kKeys[] = {
        kCurrIndex,
        "ActivityManager.HaveShowCanjuGuide",
        "ActivityManager.HaveShowCanjuScaleGuide",
        "ActivityManager.HaveShowtukuaiGuide",
        "ActivityManager.HaveShowBlockGuide",
        "ActivityManager.HaveShowBlankGuide",
        "ActivityManager.HaveShowRingGuide",
    };

    explicit ActivityServiceModel(ActivityManager& manager) : manager_(manager) {}

    ServiceModelMap GetNeedSaveToServiceDictAllModelVersion() override;
    void SaveServiceDataToLocalAllModelVersion(const std::unordered_map<std::string, nlohmann::json>& map) override;
    void RecycleData(ServiceModelMap map) override;

private:
    ActivityManager& manager_;
};

}  // namespace tessavel
