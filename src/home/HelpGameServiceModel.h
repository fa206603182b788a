#pragma once
// The decoration story's cloud model: the star balance, the current chapter, what is bought in it
// and the guide step under "HelpGame.<field>". A restore applies the keys present, repairs the
// chapter from the main level path when it lies past the story, and arms the local save only.
// Main thread only.
#include <string>
#include <unordered_map>

#include "gamedata/game/ServiceModel.h"

namespace tessavel {

class HelpGameServiceModel final : public IServiceModel {
public:
    static constexpr const char* kStarCount = "HelpGame.StarCount";
    static constexpr const char* kCurrentHelpSceneId = "HelpGame.CurrentHelpSceneId";
    static constexpr const char* kHadDecorationIdList = "HelpGame.HadDecorationIdList";
    static constexpr const char* kGuideStep = "HelpGame.GuideStep";

    ServiceModelMap GetNeedSaveToServiceDictAllModelVersion() override;
    void SaveServiceDataToLocalAllModelVersion(const std::unordered_map<std::string, nlohmann::json>& map) override;
    void RecycleData(ServiceModelMap map) override;
};

}  // namespace tessavel
