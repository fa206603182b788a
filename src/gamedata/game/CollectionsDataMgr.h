#pragma once
// The collection catalogue the game-data facade makes at start-up and forwards to. The catalogue
// table comes with the collections feature; until then the groups are those given to SetGroups
// (none at first) and the load calls back on the next frame. Main thread only.
#include <functional>
#include <utility>
#include <vector>

#include "gamedata/game/LevelInfoData.h"

namespace tessavel {

class CollectionsDataMgr {
public:
    void LoadConfig(std::function<void()> callback);
    const LevelInfoCollectionsGroupData* GetGroupData(int collectionType) const;
    const LevelInfoCollectionsData* GetLevelData(int levelId) const;
    const std::vector<LevelInfoCollectionsGroupData>& GetLevelList(bool needResort) const;

    void SetGroups(std::vector<LevelInfoCollectionsGroupData> groups) { groups_ = std::move(groups); }

private:
    std::vector<LevelInfoCollectionsGroupData> groups_;
};

}  // namespace tessavel
