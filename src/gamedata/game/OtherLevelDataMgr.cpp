/*
 * Fills the gallery table first, then the owned list from inside the table's callback, so the
 * caller's callback runs only after both steps. Until the second step ends the owned list is a
 * null pointer: readers see nothing owned and additions are dropped. A new id changes the list in
 * memory and asks for the delayed save.
 */
#include "gamedata/game/OtherLevelDataMgr.h"

#include <algorithm>
#include <utility>

#include "persistence/FileConfig.h"
#include "persistence/TaskManager.h"
#include "gamedata/records/RecordTasks.h"

namespace tessavel {

void OtherLevelDataMgr::LoadConfig(std::function<void()> callback) {
    ConfigTableLoader::Load<LevelInfoOtherData>(
        TableKey, [this, callback = std::move(callback)](std::unique_ptr<std::vector<LevelInfoOtherData>> rows) mutable {
            // Rows with an id below 1 are skipped, and `emplace` keeps the first of two rows
            // sharing an id.
            if (rows)
                for (auto& row : *rows)
                    if (row.ID >= 1) _configMapData.emplace(row.ID, row);
            TaskManager::Instance().AddThreadTask(std::make_shared<LoadListTDataWithFileTask<int>>(
                FileConfig::GetGalleryLevelListFilePersistentPath(true),
                [this, callback = std::move(callback)](std::unique_ptr<std::vector<int>> list) {
                    // A null result becomes an empty list, since a null pointer would make every
                    // later addition return early.
                    _galleryList = list ? std::move(list) : std::make_unique<std::vector<int>>();
                    if (callback) callback();
                }));
        });
}

std::vector<int> OtherLevelDataMgr::TableLevelIds() const {
    std::vector<int> ids;
    ids.reserve(_configMapData.size());
    for (const auto& [id, row] : _configMapData) ids.push_back(id);
    // The hash map has no useful order of its own.
    std::sort(ids.begin(), ids.end());
    return ids;
}

const LevelInfoOtherData* OtherLevelDataMgr::GetLevelData(int levelId) const {
    auto it = _configMapData.find(levelId);
    return it == _configMapData.end() ? nullptr : &it->second;
}

const std::vector<int>& OtherLevelDataMgr::GetGalleryList() const {
    // Static, so the returned reference outlives the call.
    static const std::vector<int> none;
    return _galleryList ? *_galleryList : none;
}

bool OtherLevelDataMgr::CheckHaveGallery(int levelId) const {
    return _galleryList && std::find(_galleryList->begin(), _galleryList->end(), levelId) != _galleryList->end();
}

void OtherLevelDataMgr::AddLevelToGalleryList(int levelId) {
    // The null test must come first: CheckHaveGallery also answers false before the load, and the
    // insert below would then dereference null.
    if (!_galleryList || CheckHaveGallery(levelId)) return;
    // Adding 7 to {5, 3} gives {7, 5, 3}.
    _galleryList->insert(_galleryList->begin(), levelId);
    SaveData();
}

}  // namespace tessavel
