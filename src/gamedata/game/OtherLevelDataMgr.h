#pragma once
// The gallery: the table of every gallery picture ("Config/Levels/LevelList_4") and the list of
// the ones the player owns, newest first, saved as "GalleryLevelList" a second after its last
// change. Main thread only.
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "persistence/FileConfig.h"
#include "gamedata/game/LevelInfoData.h"
#include "gamedata/records/SavedRecord.h"

namespace tessavel {

class OtherLevelDataMgr {
public:
    static constexpr const char* TableKey = "Config/Levels/LevelList_4";
    static constexpr float SaveDelay = 1.0f;

    // The table, then the owned list, then `callback`. A table that cannot be loaded or parsed
    // leaves the table empty (logged) and the load goes on.
    void LoadConfig(std::function<void()> callback);
    const LevelInfoOtherData* GetLevelData(int levelId) const;
    const std::vector<int>& GetGalleryList() const;
    void AddLevelToGalleryList(int levelId);
    bool CheckHaveGallery(int levelId) const;
    void SaveData() { gallerySave_.Save(false); }
    void Update(float dt) { gallerySave_.Update(dt); }
    void SaveDataInSubThread() { gallerySave_.Write(); }
    bool HasPendingSave() const { return gallerySave_.HasPendingSave(); }
    void FlushPendingSave() { gallerySave_.FlushPendingSave(); }
    size_t tableSize() const { return _configMapData.size(); }
    // The ids of the table's rows, in increasing order.
    std::vector<int> TableLevelIds() const;

private:
    std::unordered_map<int, LevelInfoOtherData> _configMapData;
    std::unique_ptr<std::vector<int>> _galleryList;
    SavedRecord<std::vector<int>> gallerySave_{&FileConfig::GetGalleryLevelListFilePersistentPath,
                                               [this] { return _galleryList.get(); }, SaveDelay};
};

}  // namespace tessavel
