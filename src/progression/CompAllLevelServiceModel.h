#pragma once
// The stage mode's cloud model: nine fields of the run under "CompAllLevel.<field>", the stages as
// a list of per-stage id lists. The loop and the bundle flag stay on the device. A restore writes
// the keys present straight into the live record and arms its save (no cloud mark); a stage list
// whose stages do not each hold nine ids is refused and the local stages stay. Main thread only.
#include <string>
#include <unordered_map>

#include "gamedata/game/ServiceModel.h"

namespace tessavel {

class CompAllLevelGamePlayManager;

class CompAllLevelServiceModel final : public IServiceModel {
public:
    static constexpr const char* kLevelIds = "CompAllLevel.LevelIds";
    static constexpr const char* kKeys[] = {
        "CompAllLevel.InGamePlay",        "CompAllLevel.HaveShowEntranceGuide", "CompAllLevel.GuideStep",
        "CompAllLevel.CurrStage",         "CompAllLevel.LevelStartIndex",       kLevelIds,
        "CompAllLevel.LastCompleteLevelId", "CompAllLevel.HaveShowNewMainLevel", "CompAllLevel.HaveGetStepAward",
    };

    explicit CompAllLevelServiceModel(CompAllLevelGamePlayManager& manager) : manager_(manager) {}

    ServiceModelMap GetNeedSaveToServiceDictAllModelVersion() override;
    void SaveServiceDataToLocalAllModelVersion(const std::unordered_map<std::string, nlohmann::json>& map) override;
    void RecycleData(ServiceModelMap map) override;

private:
    CompAllLevelGamePlayManager& manager_;
};

}  // namespace tessavel
