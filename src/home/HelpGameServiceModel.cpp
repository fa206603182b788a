/*
 * Copies story progress into a map of JSON values for the cloud save and reads such a map back.
 * The export takes its map from a pool, and RecycleData hands it back. The import edits the live
 * record in place, key by key; an absent or unreadable value leaves the local field as it was. The
 * chapter and the bought list go in before the finished-chapter mark and the chapter repair, which
 * work on the restored values.
 */
#include "home/HelpGameServiceModel.h"

#include <optional>
#include <utility>
#include <vector>

#include "framework/LogUtility.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"
#include "progression/ServiceValues.h"

namespace tessavel {

namespace {

using service_values::ToInt;

void CannotRead(const char* key) {
    LogUtility::LogWarning("云端数据无法读取: {0}", std::string(key));
}

// The player's place on the main path, 1-based: the level to play next, or the path's length once
// every level is won.
int PlaceOnMainPath() {
    // The index is 0-based and -1 means no level is playable: index 4 gives place 5, while -1 with
    // 120 levels won gives 120.
    IMainLevelPath& path = GameDataServices::Instance().mainLevelPath();
    const int index = path.GetCurrentCanPlayIndex();
    return index == -1 ? path.GetCompleteLevelCount() : index + 1;
}

// All or nothing: one element that ToInt refuses rejects the whole array, so the caller does not
// replace its list with part of one. An empty array is valid and gives an empty list.
std::optional<std::vector<std::int32_t>> ReadIds(const nlohmann::json& value) {
    if (!value.is_array()) return std::nullopt;
    std::vector<std::int32_t> ids;
    for (const nlohmann::json& element : value) {
        std::optional<int> id = ToInt(element);
        if (!id) return std::nullopt;
        ids.push_back(*id);
    }
    return ids;
}

}  // namespace

ServiceModelMap HelpGameServiceModel::GetNeedSaveToServiceDictAllModelVersion() {
    ServiceModelMap map = DictionaryCache::GetFreeDictionary<std::string, nlohmann::json>(4);
    GameDataManager& data = GameDataManager::Instance();
    const HelpGameData* help = data.HelpGameData();
    (*map)[kStarCount] = data.StarCount();
    (*map)[kCurrentHelpSceneId] = help ? help->mCurrentHelpSceneId : 1;
    // A pooled copy of the bought list, handed back in RecycleData.
    ListCache::List<int> ids = ListCache::GetFreeList<int>(512);
    if (help && help->mHadDecoratedIdList) ids->assign(help->mHadDecoratedIdList->begin(), help->mHadDecoratedIdList->end());
    (*map)[kHadDecorationIdList] = *ids;
    // The JSON value above holds its own copy of the ids, so the list can go back to its pool here
    // while the map stays out.
    ListCache::RecycleList(std::move(ids));
    (*map)[kGuideStep] = help ? static_cast<int>(help->mGuideStep) : 0;
    return map;
}

void HelpGameServiceModel::SaveServiceDataToLocalAllModelVersion(
    const std::unordered_map<std::string, nlohmann::json>& map) {
    GameDataManager& data = GameDataManager::Instance();
    tessavel::HelpGameData* help = data.HelpGameDataMgr ? data.HelpGameDataMgr->LiveHelpGameData() : nullptr;
    if (!help) {
        LogUtility::LogWarning("装饰存档尚未加载，忽略云端数据");
        return;
    }
    HelpGameSaveData& save = *data.HelpGameDataMgr->HelpGameSaveData;
    if (auto it = map.find(kStarCount); it != map.end()) {
        if (std::optional<int> stars = ToInt(it->second)) {
            save.StarCount = *stars;
            // Both counts move together: 30 restored stars are also 30 shown stars, so the home
            // panel sees no gain to fly in.
            save.ShowStarCount = save.StarCount;
        } else {
            CannotRead(kStarCount);
        }
    }
    if (auto it = map.find(kCurrentHelpSceneId); it != map.end()) {
        std::optional<int> chapter = ToInt(it->second);
        if (!chapter)
            CannotRead(kCurrentHelpSceneId);
        else if (*chapter < 1)
            // The record's chapter is at least 1; a lower value would break every chapter lookup.
            LogUtility::LogWarning("云端剧情场景id无效，忽略: {0}", *chapter);
        else
            help->mCurrentHelpSceneId = *chapter;
    }
    if (auto it = map.find(kHadDecorationIdList); it != map.end()) {
        if (std::optional<std::vector<std::int32_t>> ids = ReadIds(it->second))
            help->mHadDecoratedIdList = std::move(*ids);
        else
            CannotRead(kHadDecorationIdList);
    }
    // Comes before the repair below, which may change the current chapter this line records as
    // finished.
    if (help->IsCurSceneHadDecoratedFinished()) help->mMaxFinishHelpSceneId = help->mCurrentHelpSceneId;
    if (help->mCurrentHelpSceneId > HelpGameData::SceneCount) help->ReDeriveSceneFromPath(PlaceOnMainPath());
    if (auto it = map.find(kGuideStep); it != map.end()) {
        if (std::optional<int> step = ToInt(it->second))
            help->SetGuideStepSilence(static_cast<HelpGameGuideStep>(*step));
        else
            CannotRead(kGuideStep);
    }
    help->SaveData();
}

void HelpGameServiceModel::RecycleData(ServiceModelMap map) {
    DictionaryCache::RecycleDictionary(std::move(map));
}

}  // namespace tessavel
