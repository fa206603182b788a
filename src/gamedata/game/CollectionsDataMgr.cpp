#include "gamedata/game/CollectionsDataMgr.h"

#include <utility>

#include "framework/DelayTaskManager.h"

namespace tessavel {

void CollectionsDataMgr::LoadConfig(std::function<void()> callback) {
    if (callback) DelayTaskManager::Instance().DoNextFrame(std::move(callback));
}

const LevelInfoCollectionsGroupData* CollectionsDataMgr::GetGroupData(int collectionType) const {
    for (const auto& group : groups_)
        if (group.CollectionType == collectionType) return &group;
    return nullptr;
}

const LevelInfoCollectionsData* CollectionsDataMgr::GetLevelData(int levelId) const {
    for (const auto& group : groups_)
        for (const auto& level : group.LevelList)
            if (level.ID == levelId) return &level;
    return nullptr;
}

const std::vector<LevelInfoCollectionsGroupData>& CollectionsDataMgr::GetLevelList(bool) const {
    return groups_;
}

}  // namespace tessavel
