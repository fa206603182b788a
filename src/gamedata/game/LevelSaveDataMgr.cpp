/*
 * Keeps the player's progress in memory, fills it from disk through a chain of tasks and hands
 * changes to delayed saves. Completed levels, started levels and own photos are held twice, in a
 * map for lookup by id and in a list that gives the order. Both share the same records, so an edit
 * shows in both, but each add or remove has to touch both. A change is made in memory first, and a
 * SavedRecord countdown, advanced by Update, then brings it to disk. AddTargetLevelComplete takes
 * a level out of the started list when it is finished.
 */
#include "gamedata/game/LevelSaveDataMgr.h"

#include <algorithm>
#include <utility>

#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/StringFormat.h"
#include "framework/TimeUtility.h"
#include "persistence/FileConfig.h"
#include "persistence/FileUtility.h"
#include "persistence/TaskManager.h"
#include "base/data/CollectionCaches.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/game/LevelInfoData.h"
#include "gamedata/records/LevelBoardSave.h"
#include "gamedata/records/RecordTasks.h"

namespace tessavel {

namespace {

// Forwarding lets a temporary argument, such as a callback that carries the rest of the load
// chain, be moved on to the task's constructor and not copied.
template <class Task, class... A>
void Queue(A&&... args) {
    TaskManager::Instance().AddThreadTask(std::make_shared<Task>(std::forward<A>(args)...));
}

// The search ends at the first entry with the id: if match refuses it, the result is -1 and later
// entries are not tried. In a list of levels 12, 30, 45 the id 30 gives 1 when match accepts it.
template <class List>
int IndexOf(const List& list, int levelId, bool (*match)(const LevelGameSimpleData&)) {
    int index = 0;
    for (const auto& entry : list) {
        if (entry->LevelId == levelId) return match(*entry) ? index : -1;
        ++index;
    }
    return -1;
}

}  // namespace

// Ten gives 100 and Twelve gives 144, so UpdateCompleteLevelList can compare results by size. A
// number that matches no case, such as the -1 of a level not yet started, gives 0.
int DifficultyPieceCount(std::int32_t levelDifficultyType) {
    switch (static_cast<LevelDifficultyType>(levelDifficultyType)) {
        case LevelDifficultyType::Four: return 4 * 4;
        case LevelDifficultyType::Six: return 6 * 6;
        case LevelDifficultyType::Eight: return 8 * 8;
        case LevelDifficultyType::Ten: return 10 * 10;
        case LevelDifficultyType::Twelve: return 12 * 12;
        case LevelDifficultyType::Fifteen: return 15 * 15;
        case LevelDifficultyType::Twenty: return 20 * 20;
        case LevelDifficultyType::TwentyFive: return 25 * 25;
        default: return 0;
    }
}

// The combo map exists from construction on, since the combo methods dereference it without a null
// test. The unlock list and the difficulty map start as null, and their methods test for that.
LevelSaveDataMgr::LevelSaveDataMgr() : _levelComoboSaveDataMap(std::make_unique<std::unordered_map<int, std::optional<std::string>>>()) {}

// ---- Loading ----------------------------------------------------------------------------------

void LevelSaveDataMgr::LoadData(std::function<void()> callback) {
    // Each load starts the next from its callback. The started list has to be in memory before the
    // completed list arrives, because LoadCompleteLevelList removes finished levels from it. The
    // lambdas capture this, so the manager must outlive the chain. They are mutable because
    // callback is moved onward at each step; a const capture would be copied instead.
    LoadMyPhotoCreateListData([this, callback = std::move(callback)]() mutable {
        LoadLevelCompleteDifficultyData([this, callback = std::move(callback)]() mutable {
            LoadUnlockChargeAndInProgressLevelList([this, callback = std::move(callback)]() mutable {
                LoadUnlockLevelList([this, callback = std::move(callback)]() mutable {
                    LoadCompleteLevelList([this, callback = std::move(callback)]() mutable {
                        LoadCompleteLevelComboData([this, callback = std::move(callback)] {
                            // Set before the callback, so code run from it sees loaded() as true
                            // and comboSave_, which gets no map until then, can write.
                            loaded_ = true;
                            if (callback) callback();
                        });
                    });
                });
            });
        });
    });
}

void LevelSaveDataMgr::LoadMyPhotoCreateListData(std::function<void()> next) {
    Queue<LoadMyPhotoCreateListTask>(FileConfig::GetMyPhotoCreateLevelsFilePersistentPath(true),
                                     [this, next = std::move(next)](std::unique_ptr<std::vector<LevelInfoBaseData>> list) {
                                         // Clearing first makes a repeated load replace the
                                         // entries and not append to them.
                                         _myPhotoCreateList.clear();
                                         _myPhotoCreateMap.clear();
                                         if (list) {
                                             for (auto& info : *list) {
                                                 auto record = std::make_shared<LevelInfoBaseData>(info);
                                                 // The map copies the shared pointer before the list
                                                 // takes it by move; in the reverse order record
                                                 // would be empty here.
                                                 _myPhotoCreateMap.emplace(record->ID, record);
                                                 _myPhotoCreateList.push_back(std::move(record));
                                             }
                                         }
                                         // Set even when no list came back. Until then
                                         // CopyPhotoList returns null, which keeps a list not yet
                                         // loaded apart from an empty one.
                                         photoListLoaded_ = true;
                                         next();
                                     });
}

void LevelSaveDataMgr::LoadLevelCompleteDifficultyData(std::function<void()> next) {
    Queue<LoadLevelCompleteDifficultyDataTask>(
        FileConfig::GetLevelCompleteDifficultyDataFilePersistentPath(true),
        [this, next = std::move(next)](std::unique_ptr<IntListIntMap> map) {
            // A null result turns into an empty map, so AddDifficulty, which does nothing while
            // the pointer is null, works from here on.
            _levelCompleteDifficultyMap = map ? std::move(map) : std::make_unique<IntListIntMap>();
            next();
        });
}

void LevelSaveDataMgr::LoadUnlockChargeAndInProgressLevelList(std::function<void()> next) {
    Queue<LoadInProgressLevelListTask>(
        FileConfig::GetInProgressLevelListFilePersistentPath(true),
        [this, next = std::move(next)](std::unique_ptr<std::vector<LevelGameSimpleData>> list) {
            _unlockAndInProgressLevelList.clear();
            _unlockAndInProgressLevelData.clear();
            if (list) {
                for (auto& entry : *list) {
                    // Each stored entry is copied into a shared record of its own, since the
                    // loaded vector is freed when this callback ends.
                    auto record = std::make_shared<LevelGameSimpleData>(entry);
                    _unlockAndInProgressLevelData.emplace(record->LevelId, record);
                    // Appending keeps the stored order, which is newest first because the update
                    // methods insert at the front.
                    _unlockAndInProgressLevelList.push_back(std::move(record));
                }
            }
            inProgressListLoaded_ = true;
            next();
        });
}

void LevelSaveDataMgr::LoadUnlockLevelList(std::function<void()> next) {
    Queue<LoadUnLockLevelListTask>(FileConfig::GetUnlockLevelListFilePersistentPath(true),
                                   [this, next = std::move(next)](std::unique_ptr<std::vector<int>> list) {
                                       // An empty list in place of null means loaded with nothing
                                       // unlocked; AddUnlockLevelToList ignores its input while
                                       // the pointer is null.
                                       _unLockLevelList = list ? std::move(list) : std::make_unique<std::vector<int>>();
                                       next();
                                   });
}

void LevelSaveDataMgr::LoadCompleteLevelList(std::function<void()> next) {
    Queue<LoadCompleteLevelListTask>(
        FileConfig::GetCompleteLevelListFilePersistentPath(true),
        [this, next = std::move(next)](std::unique_ptr<std::vector<LevelGameSimpleData>> list) {
            _completeLevelList.clear();
            _completeLevelData.clear();
            if (list) {
                for (auto& entry : *list) {
                    auto record = std::make_shared<LevelGameSimpleData>(entry);
                    _completeLevelData.emplace(record->LevelId, record);
                    _completeLevelList.push_back(std::move(record));
                }
            }
            completeListLoaded_ = true;
            // A level completed while it was still listed as started leaves the started list.
            bool removed = false;
            // If level 7 is in both files, its erase returns 1, its list entry goes too and
            // removed is set. A level that is only in the completed file gives 0 and is passed
            // over.
            for (const auto& [levelId, record] : _completeLevelData) {
                if (_unlockAndInProgressLevelData.erase(levelId) == 0) continue;
                RemoveFirst(_unlockAndInProgressLevelList, levelId);
                removed = true;
            }
            // One save after the loop covers all removals, and none is started when nothing
            // changed.
            if (removed) SaveUnLockAndInProgressLevel();
            next();
        });
}

void LevelSaveDataMgr::LoadCompleteLevelComboData(std::function<void()> next) {
    Queue<LoadCompleteLevelComboDataTask>(FileConfig::GetCompleteLevelComboDataFilePersistentPath(true),
                                          [this, next = std::move(next)](std::unique_ptr<IntStringMap> map) {
                                              // Replaces the map made by the constructor; the
                                              // fallback keeps the pointer non-null for the combo
                                              // methods.
                                              _levelComoboSaveDataMap =
                                                  map ? std::move(map) : std::make_unique<IntStringMap>();
                                              next();
                                          });
}

// ---- Saving -----------------------------------------------------------------------------------

void LevelSaveDataMgr::Update(float dt) {
    // Each list has its own countdown, so a change to one does not write the other five.
    completeSave_.Update(dt);
    inProgressSave_.Update(dt);
    unlockSave_.Update(dt);
    difficultySave_.Update(dt);
    photoSave_.Update(dt);
    comboSave_.Update(dt);
}

// A new list owner has to be added here, in Update and in FlushPendingSaves, or its changes go
// unnoticed in one of them.
bool LevelSaveDataMgr::HasPendingSaves() const {
    return completeSave_.HasPendingSave() || inProgressSave_.HasPendingSave() ||
           unlockSave_.HasPendingSave() || difficultySave_.HasPendingSave() || photoSave_.HasPendingSave() ||
           comboSave_.HasPendingSave();
}

void LevelSaveDataMgr::FlushPendingSaves() {
    completeSave_.FlushPendingSave();
    inProgressSave_.FlushPendingSave();
    unlockSave_.FlushPendingSave();
    difficultySave_.FlushPendingSave();
    photoSave_.FlushPendingSave();
    comboSave_.FlushPendingSave();
}

namespace {
// Copies the records by value, so a later change to a live record does not reach a copy already
// handed out for saving.
std::unique_ptr<std::vector<LevelGameSimpleData>> CopySimpleList(const std::vector<LevelSaveDataMgr::SimpleData>& list) {
    auto copy = ListCache::GetFreeList<LevelGameSimpleData>(4096);
    // The stored list holds its records inline, so the copy's records live in the pooled list.
    for (const auto& entry : list) copy->push_back(*entry);
    return copy;
}
}  // namespace

// Null before the load, a list after it, even if empty. Without the difference, a save before the
// load could pass for a player with no completed levels.
std::unique_ptr<std::vector<LevelGameSimpleData>> LevelSaveDataMgr::CopyCompleteList() const {
    return completeListLoaded_ ? CopySimpleList(_completeLevelList) : nullptr;
}

std::unique_ptr<std::vector<LevelGameSimpleData>> LevelSaveDataMgr::CopyInProgressList() const {
    return inProgressListLoaded_ ? CopySimpleList(_unlockAndInProgressLevelList) : nullptr;
}

std::unique_ptr<std::vector<LevelInfoBaseData>> LevelSaveDataMgr::CopyPhotoList() const {
    if (!photoListLoaded_) return nullptr;
    auto copy = ListCache::GetFreeList<LevelInfoBaseData>(16);
    for (const auto& entry : _myPhotoCreateList) {
        // Only the five stored fields, whatever kind the listed record is.
        copy->push_back(LevelInfoBaseData{entry->ID, entry->LevelType, entry->Charge, entry->ImageBuildIn, entry->Weight});
    }
    return copy;
}

// ---- Completed levels -------------------------------------------------------------------------

void LevelSaveDataMgr::RemoveFirst(std::vector<SimpleData>& list, int levelId) {
    // Touches the list alone; the caller looks after the map. An id that is not found leaves the
    // list unchanged.
    auto it = std::find_if(list.begin(), list.end(), [levelId](const SimpleData& d) { return d->LevelId == levelId; });
    if (it != list.end()) list.erase(it);
}

// Returns the live record, or null for a level not completed. The pointer stays good across
// UpdateCompleteLevelList, which edits the same record, but must not be kept past a removal.
// Writing through it starts no save.
LevelGameSimpleData* LevelSaveDataMgr::GetLevelCompleteData(int levelId) const {
    auto it = _completeLevelData.find(levelId);
    return it == _completeLevelData.end() ? nullptr : it->second.get();
}

bool LevelSaveDataMgr::CheckLevelIsComplete(int levelId) const { return _completeLevelData.count(levelId) != 0; }

int LevelSaveDataMgr::GetCompleteIndex(int levelId) const {
    // The map settles the case of a level not completed without a walk through the list.
    if (!CheckLevelIsComplete(levelId)) return -1;
    return IndexOf(_completeLevelList, levelId, [](const LevelGameSimpleData&) { return true; });
}

// Merges a win into the best result and moves the level to the front. Grid size decides first,
// then rotation, then time.
void LevelSaveDataMgr::UpdateCompleteLevelList(int levelId, const LevelGameSaveData& save) {
    SimpleData record;
    auto it = _completeLevelData.find(levelId);
    if (it != _completeLevelData.end()) {
        record = it->second;
        const int stored = DifficultyPieceCount(record->LevelDifficultyType);
        const int now = DifficultyPieceCount(save.LevelDifficultyType);
        // A bigger grid replaces the whole result, even with a slower time: after Ten (100 pieces)
        // with a TotalTime of 80, Twelve (144) with 200 is stored with its 200.
        if (stored < now) {
            record->LevelDifficultyType = save.LevelDifficultyType;
            record->Rotate = save.Rotate;
            record->TotalTime = save.TotalTime;
        } else if (stored == now && record->Rotate == save.Rotate) {
            // Only results of equal size and rotation have their times compared. A stored 90
            // becomes 75 after a run of 75, and stays 90 after one of 120.
            if (save.TotalTime < record->TotalTime) record->TotalTime = save.TotalTime;
        } else if (stored == now && !record->Rotate && save.Rotate) {
            // Rotation at the same size counts as the better result, so its time is taken even if
            // it is higher. A smaller grid, or a run without rotation after one with it, matches
            // no branch and leaves the best result alone.
            record->Rotate = true;
            record->TotalTime = save.TotalTime;
        }
        // Set on each call, also when the best result stays: CompleteTime and GameMode describe
        // the last win, the fields above the best one.
        record->CompleteTime = TimeUtility::GetTimestamp();
        record->GameMode = save.GameMode;
        // Without this the insert below would list the level twice.
        RemoveFirst(_completeLevelList, levelId);
    } else {
        record = std::make_shared<LevelGameSimpleData>();
        record->LevelId = levelId;
        record->LevelDifficultyType = save.LevelDifficultyType;
        record->Rotate = save.Rotate;
        record->TotalTime = save.TotalTime;
        record->LevelType = save.LevelType;
        record->CompleteTime = TimeUtility::GetTimestamp();
        record->GameMode = save.GameMode;
        _completeLevelData.emplace(levelId, record);
    }
    // The front is the newest place. The pointer can be moved here because the map already holds
    // its own share.
    _completeLevelList.insert(_completeLevelList.begin(), std::move(record));
    SaveCompleteLevelList();
}

void LevelSaveDataMgr::AddTargetLevelComplete(int levelId, int levelType, LevelDifficultyType levelDifficultyType,
                                              bool rotate, std::int64_t totalTime, int gameMode) {
    // A level already completed keeps its record and its place, unlike in UpdateCompleteLevelList;
    // of the arguments only the id is then used.
    if (!CheckLevelIsComplete(levelId)) {
        auto record = std::make_shared<LevelGameSimpleData>();
        record->LevelId = levelId;
        record->LevelType = levelType;
        record->LevelDifficultyType = static_cast<std::int32_t>(levelDifficultyType);
        record->Rotate = rotate;
        record->TotalTime = totalTime;
        record->CompleteTime = TimeUtility::GetTimestamp();
        record->GameMode = gameMode;
        _completeLevelData.emplace(levelId, record);
        _completeLevelList.insert(_completeLevelList.begin(), std::move(record));
        SaveCompleteLevelList();
    }
    // Both removals run whether or not a record was added, so a leftover board save or started
    // entry goes even for a level completed earlier.
    RemoveLevelSaveDataFile(levelId);
    RemoveUnlockAndInProgressLevel(levelId, true);
}

// Enters a fixed result: 36 pieces, no rotation, a total time of 1. A daily level that is already
// complete keeps its own result.
void LevelSaveDataMgr::DebugSetDailyLevelComplete(int levelId) {
    AddTargetLevelComplete(levelId, static_cast<int>(LevelType::Daily), LevelDifficultyType::Six, false, 1,
                           static_cast<int>(GameMode::Normal));
}

void LevelSaveDataMgr::RemoveCompleteLevelList(int levelId, bool autoSave) {
    // The erase count tells whether the level was known; an unknown id starts no save. With
    // autoSave false the caller has to start the save, so several removals can share one.
    if (_completeLevelData.erase(levelId) == 0) return;
    RemoveFirst(_completeLevelList, levelId);
    if (autoSave) SaveCompleteLevelList();
}

// ---- Unlocked and in-progress levels ----------------------------------------------------------

bool LevelSaveDataMgr::CheckLevelInProgress(int levelId) const {
    auto it = _unlockAndInProgressLevelData.find(levelId);
    // A LevelDifficultyType of -1 marks an entry as unlocked but not started. Both kinds share one
    // list, and this field alone separates them.
    return it != _unlockAndInProgressLevelData.end() && it->second->LevelDifficultyType != -1;
}

// The index counts entries of both kinds: with an unlocked level first and started level 30
// second, 30 gives 1, not 0.
int LevelSaveDataMgr::GetInProgressIndex(int levelId) const {
    if (!CheckLevelInProgress(levelId)) return -1;
    return IndexOf(_unlockAndInProgressLevelList, levelId, [](const LevelGameSimpleData&) { return true; });
}

// The counterpart of GetInProgressIndex over the same list: a level found by one of them gives -1
// in the other.
int LevelSaveDataMgr::GetUnLockIndex(int levelId) const {
    auto it = _unlockAndInProgressLevelData.find(levelId);
    if (it == _unlockAndInProgressLevelData.end() || it->second->LevelDifficultyType != -1) return -1;
    return IndexOf(_unlockAndInProgressLevelList, levelId, [](const LevelGameSimpleData&) { return true; });
}

LevelGameSimpleData* LevelSaveDataMgr::GetFirstInProgressLevel(int difficultyType) const {
    for (const auto& entry : _unlockAndInProgressLevelList) {
        // -1 asks for a started level of any difficulty, another value for exactly that one.
        // Updates insert at the front, so the first hit is the level updated last.
        if (difficultyType == -1 ? entry->LevelDifficultyType != -1 : entry->LevelDifficultyType == difficultyType)
            return entry.get();
    }
    return nullptr;
}

LevelGameSimpleData* LevelSaveDataMgr::GetFirstUnlockLevel() const {
    for (const auto& entry : _unlockAndInProgressLevelList)
        if (entry->LevelDifficultyType == -1) return entry.get();
    return nullptr;
}

// Without a save the level is entered as unlocked; with one it is updated or added as started.
// levelType and gameMode count only without a save. With a save, a known level keeps its LevelType
// and a new one takes it from the save.
void LevelSaveDataMgr::UpdateUnlockChargeAndInProgressLevelList(int levelId, int levelType, int gameMode,
                                                                const LevelGameSaveData* save) {
    auto it = _unlockAndInProgressLevelData.find(levelId);
    if (!save) {
        // Unlocking again changes nothing, so a started level cannot fall back to -1 and lose its
        // difficulty.
        if (it != _unlockAndInProgressLevelData.end()) return;
        auto record = std::make_shared<LevelGameSimpleData>();
        record->LevelId = levelId;
        record->LevelType = levelType;
        record->LevelDifficultyType = -1;
        record->GameMode = gameMode;
        _unlockAndInProgressLevelData.emplace(levelId, record);
        _unlockAndInProgressLevelList.insert(_unlockAndInProgressLevelList.begin(), std::move(record));
    } else if (it != _unlockAndInProgressLevelData.end()) {
        // Editing the shared record also updates the map. A level that was only unlocked becomes a
        // started one here, as -1 gives way to the save's difficulty.
        SimpleData record = it->second;
        record->LevelDifficultyType = save->LevelDifficultyType;
        record->Rotate = save->Rotate;
        record->TotalTime = save->TotalTime;
        record->GameMode = save->GameMode;
        // Removal and insert together move the entry to the front without listing it twice.
        RemoveFirst(_unlockAndInProgressLevelList, levelId);
        _unlockAndInProgressLevelList.insert(_unlockAndInProgressLevelList.begin(), std::move(record));
    } else {
        auto record = std::make_shared<LevelGameSimpleData>();
        record->LevelId = levelId;
        record->LevelDifficultyType = save->LevelDifficultyType;
        record->Rotate = save->Rotate;
        record->TotalTime = save->TotalTime;
        record->LevelType = save->LevelType;
        record->GameMode = save->GameMode;
        _unlockAndInProgressLevelData.emplace(levelId, record);
        _unlockAndInProgressLevelList.insert(_unlockAndInProgressLevelList.begin(), std::move(record));
    }
    SaveUnLockAndInProgressLevel();
}

void LevelSaveDataMgr::RemoveUnlockAndInProgressLevel(int levelId, bool autoSave) {
    if (_unlockAndInProgressLevelData.erase(levelId) == 0) return;
    RemoveFirst(_unlockAndInProgressLevelList, levelId);
    if (autoSave) SaveUnLockAndInProgressLevel();
}

// ---- Unlocked levels --------------------------------------------------------------------------

bool LevelSaveDataMgr::CheckUnLock(int levelId) const {
    // Reads as locked while the list is not loaded. The started and completed lists are not
    // consulted.
    return _unLockLevelList &&
           std::find(_unLockLevelList->begin(), _unLockLevelList->end(), levelId) != _unLockLevelList->end();
}

void LevelSaveDataMgr::AddUnlockLevelToList(int levelId) {
    // Before the load the call has no effect; after it, an id already present is not stored again
    // and starts no save.
    if (!_unLockLevelList || CheckUnLock(levelId)) return;
    _unLockLevelList->push_back(levelId);
    SaveUnlockLevelList();
}

void LevelSaveDataMgr::AddUnLockLevelsToList(const std::vector<int>& levelIds) {
    // Each id is tested against the list as it grows, so a repeated id goes in once: 5, 5, 8 adds
    // 5 and 8.
    if (_unLockLevelList)
        for (int id : levelIds)
            if (!CheckUnLock(id)) _unLockLevelList->push_back(id);
    // One save and one event serve the whole batch, and both also happen when no id was new.
    SaveUnlockLevelList();
    EventManager::Instance().PostNameEvent(EventName::RefreshLevelList);
}

// ---- Completed difficulties -------------------------------------------------------------------

void LevelSaveDataMgr::AddDifficulty(int levelId, int difficulty) {
    if (!_levelCompleteDifficultyMap) return;
    // The index operator creates an empty list for a level seen for the first time. The change
    // stays in memory until SaveLevelCompleteDifficultyData is called, so a caller can add several
    // difficulties first.
    auto& list = (*_levelCompleteDifficultyMap)[levelId];
    if (std::find(list.begin(), list.end(), difficulty) == list.end()) list.push_back(difficulty);
}

bool LevelSaveDataMgr::CheckCompleteDifficulty(int levelId, int difficultyType) const {
    if (!_levelCompleteDifficultyMap) return false;
    // Uses find, so asking about an unknown level adds no entry.
    auto it = _levelCompleteDifficultyMap->find(levelId);
    return it != _levelCompleteDifficultyMap->end() &&
           std::find(it->second.begin(), it->second.end(), difficultyType) != it->second.end();
}

// ---- Own-photo levels -------------------------------------------------------------------------

void LevelSaveDataMgr::AddMyPhotoCreateData(PhotoData levelInfoBaseData) {
    // A null record or an ID already in use is dropped without a save; the earlier photo keeps its
    // place.
    if (!levelInfoBaseData || _myPhotoCreateMap.count(levelInfoBaseData->ID) != 0) return;
    _myPhotoCreateMap.emplace(levelInfoBaseData->ID, levelInfoBaseData);
    _myPhotoCreateList.insert(_myPhotoCreateList.begin(), std::move(levelInfoBaseData));
    SaveMyPhotoLevelData();
}

LevelInfoBaseData* LevelSaveDataMgr::GetMyPhotoLevelData(int levelId) const {
    auto it = _myPhotoCreateMap.find(levelId);
    return it == _myPhotoCreateMap.end() ? nullptr : it->second.get();
}

// Counts up to the first free id: with a start id of 100 and photos 100 and 101 present it gives
// 102, and after 100 is removed, 100 again. Nothing is reserved, so two calls without an add
// between them give the same id.
int LevelSaveDataMgr::GetMyPhotoAvailableLevelId() const {
    int id = FileConfig::GetMyPhotoLevelStartId();
    while (_myPhotoCreateMap.count(id) != 0) ++id;
    return id;
}

void LevelSaveDataMgr::RemoveMyPhotoLevel(int levelId, bool autoSave) {
    auto it = std::find_if(_myPhotoCreateList.begin(), _myPhotoCreateList.end(),
                           [levelId](const PhotoData& d) { return d->ID == levelId; });
    if (it != _myPhotoCreateList.end()) {
        _myPhotoCreateList.erase(it);
        _myPhotoCreateMap.erase(levelId);
        // The files are removed at once, while the shortened list is written only after its
        // countdown. The image path is asked for with both values of its flag, so both results are
        // removed.
        FileUtility::RemoveFile(FileConfig::GetLevelImagePersistentRawDataFilePath(levelId, true));
        FileUtility::RemoveFile(FileConfig::GetLevelImagePersistentPath(levelId, true));
        FileUtility::RemoveFile(FileConfig::GetLevelImagePersistentPath(levelId, false));
    }
    // Stands outside the branch, so a save starts even if the id was not found.
    if (autoSave) SaveMyPhotoLevelData();
}

// ---- Combos -----------------------------------------------------------------------------------

void LevelSaveDataMgr::UpdateLevelComboData(int levelId, int combo, int maxCombo) {
    (*_levelComoboSaveDataMap)[levelId] = Format("{0}/{1}", combo, maxCombo);
    // The text stored above is 3/7 for a combo of 3 and a maximum of 7. It replaces the old text
    // without a comparison, so the caller has to supply the right maximum.
    SaveLevelComboData();
}

std::string LevelSaveDataMgr::GetLevelComboData(int levelId) const {
    const IFeatureUnlocks& unlocks = GameDataServices::Instance().featureUnlocks();
    // The stored combos stay in the map while the feature is closed; they are only held back and
    // show again once both tests pass.
    if (!unlocks.CheckCanShow(FunctionType::Rank) || !unlocks.CheckCanUnlock(FunctionType::Rank)) return {};
    auto it = _levelComoboSaveDataMap->find(levelId);
    // A null text (an older file may hold one) reads as no combo, like an empty one.
    return it == _levelComoboSaveDataMap->end() || !it->second ? std::string() : *it->second;
}

// ---- Board saves ------------------------------------------------------------------------------

std::unique_ptr<LevelGameSaveData> LevelSaveDataMgr::CreateNewLevelSaveData(int levelId,
                                                                            LevelDifficultyType levelDifficultyType,
                                                                            bool rotate, int levelType, int gameMode) {
    auto data = std::make_unique<LevelGameSaveData>();
    data->LevelDifficultyType = static_cast<std::int32_t>(levelDifficultyType);
    data->Rotate = rotate;
    data->LevelType = levelType;
    data->GameMode = gameMode;
    data->PreSelctAreaIndex = -1;
    data->LevelState = 1;
    data->PieceDataMap = DictionaryCache::GetFreeDictionary<engine::Vector2, PieceGameData>(512);
    // The first save is requested before any caller can change the board. The call gets a plain
    // pointer, and ownership passes to the caller with the return.
    LevelBoardSave::SaveLevelDataInSubThread(levelId, data.get());
    return data;
}

void LevelSaveDataMgr::SaveLevelSaveData(int levelId, const LevelGameSaveData* data) {
    if (data) LevelBoardSave::SaveLevelDataInSubThread(levelId, data);
}

void LevelSaveDataMgr::LoadLevelSaveData(int levelId, BoardCallback callback) {
    std::string path = FileConfig::GetLevelDataFilePersistentPath(levelId, true);
    // Without a file the callback runs with null before this method returns; otherwise it is left
    // to the task. Callers must cope with both.
    if (!FileUtility::FileExisted(path)) {
        if (callback) callback(nullptr);
        return;
    }
    Queue<LoadLevelSaveDataTask>(path, [path, callback = std::move(callback)](
                                           std::unique_ptr<LevelGameSaveDataForSerializable> data) {
        // A null from the task is passed on as a null board. The conversion needs the path too, so
        // the lambda keeps its own copy.
        std::unique_ptr<LevelGameSaveData> board = data ? LevelBoardSave::LoadSaveData(std::move(data), path) : nullptr;
        if (callback) callback(std::move(board));
    });
}

void LevelSaveDataMgr::LoadActivitySaveData(int levelId, BoardCallback callback) {
    std::string path = FileConfig::GetActivityLevelConfigPersistentPath(levelId);
    // Unlike LoadLevelSaveData this does not test for the file first; a missing one is left to the
    // task.
    Queue<LoadActivitySaveDataTask>(path, [path, callback = std::move(callback)](
                                              std::unique_ptr<LevelGameSaveDataForSerializable> data) {
        std::unique_ptr<LevelGameSaveData> board = data ? LevelBoardSave::LoadSaveData(std::move(data), path) : nullptr;
        // The callback becomes the owner of the board; without a callback the board is freed here.
        if (callback) callback(std::move(board));
    });
}

bool LevelSaveDataMgr::CheckHaveLevelSaveData(int levelId) { return LevelBoardSave::CheckHaveLevelSaveData(levelId); }

void LevelSaveDataMgr::RemoveLevelSaveDataFile(int levelId) { LevelBoardSave::RemoveLevelSaveDataFile(levelId); }

}  // namespace tessavel
