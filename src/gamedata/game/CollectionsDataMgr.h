#pragma once
// The collection catalogue the game-data facade makes at start-up and forwards to: the table
// "Config/Levels/LevelList_3" (groups in table order, each with its levels and cover ids), an index
// of every level by id, and the groups listed on the current network day in display order. A group
// is listed from its opening date on; the listing is rebuilt on the first call of each network day.
// What the player did with a level (completed, in progress, unlocked, and how recently) and which
// groups are bought is asked of `CollectionProgress`, which the facade sets. Main thread only.
#include <array>
#include <functional>
#include <unordered_map>
#include <vector>

#include "gamedata/game/LevelInfoData.h"

namespace tessavel {

// The player's state of levels and groups. Each index is the level's place among the levels in
// that state, most recent first, or -1 when it is not in that state. Unset answers are "no" / -1.
struct CollectionProgress {
    std::function<bool(int levelId)> isComplete;
    std::function<int(int levelId)> completeIndex;
    std::function<bool(int levelId)> inProgress;
    std::function<int(int levelId)> inProgressIndex;
    std::function<int(int levelId)> unlockIndex;
    std::function<bool(int collectionType)> isGroupUnlocked;
};

// One listed group's counts while the list sorts.
struct CollectionsLevelTempData {
    bool IsMaxVersion = false;
    int InProgressCount = 0;
    bool AllComplete = false;
    int InProgressIndex = -1;
    int CompleteIndex = -1;
    int ComplateCount = 0;
};

class CollectionsDataMgr {
public:
    static constexpr const char* TableKey = "Config/Levels/LevelList_3";

    // Loads and indexes the table, then calls back (also when the table cannot be loaded: it is
    // then empty, and the loader has logged why).
    void LoadConfig(std::function<void()> callback);
    // The table as given (in place of a load): indexed like a loaded one and kept over the result
    // of a load still running; the next GetLevelList lists it afresh.
    void SetGroups(std::vector<LevelInfoCollectionsGroupData> groups);
    void SetProgress(CollectionProgress progress) { progress_ = std::move(progress); }

    // The first group of that type listed today, or null.
    LevelInfoCollectionsGroupData* GetGroupData(int collectionType);
    // Any level of the table (listed or not) by id; the first of a repeated id.
    const LevelInfoCollectionsData* GetLevelData(int levelId) const;
    // The groups listed today: the live list that every view reads. Sorted after a new day's
    // listing or when `needResort` asks for it; otherwise as it was last sorted.
    std::vector<LevelInfoCollectionsGroupData>& GetLevelList(bool needResort);

    // The higher score comes first (see the .cpp for the terms).
    // A listed group's counts, as the sort reads them.
    CollectionsLevelTempData TempFor(const LevelInfoCollectionsGroupData& group) const;
    int GroupScore(const LevelInfoCollectionsGroupData& group, const CollectionsLevelTempData& temp) const;
    int LevelScore(const LevelInfoCollectionsData& level) const;
    // Orders the group's levels in place: in progress, unlocked, unplayed, completed.
    void SortCollectionData(LevelInfoCollectionsGroupData& group) const;

    int maxVersion() const { return _maxVerstion; }
    const std::vector<LevelInfoCollectionsGroupData>& configGroups() const { return _configListData; }

private:
    void TakeTable(std::vector<LevelInfoCollectionsGroupData> groups);
    void GetLevelListFromConfig();
    bool Unlocked(int collectionType) const {
        return progress_.isGroupUnlocked && progress_.isGroupUnlocked(collectionType);
    }

    std::vector<LevelInfoCollectionsGroupData> _configListData;
    std::unordered_map<int, const LevelInfoCollectionsData*> _configMapData;
    std::array<int, 3> _lastGetCollectionsLevelListTime{0, 0, 0};
    std::vector<LevelInfoCollectionsGroupData> _collectionLevelList;
    int _maxVerstion = 0;
    int tableGeneration_ = 0;
    CollectionProgress progress_;
};

}  // namespace tessavel
