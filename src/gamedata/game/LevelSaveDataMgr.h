#pragma once
// The player's progress over the pictures: completed levels with their best result, unlocked and
// started levels, unlocked ids, completed difficulties, best combos and own-photo levels. Each of the
// six lists is loaded once at start-up and saved to its own file a second after its last change
// (a private pooled copy goes to the worker). Board saves of single levels are built on
// LevelBoardSave. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "persistence/FileConfig.h"
#include "gamedata/records/LevelRecords.h"
#include "gamedata/records/SavedRecord.h"

namespace tessavel {

// How a completed difficulty ranks: by the pieces of its grid, since the enum's numbers are not
// in size order (Twelve is 6, above Twenty's 4). Values outside the enum rank below all.
int DifficultyPieceCount(std::int32_t levelDifficultyType);

class LevelSaveDataMgr {
public:
    using SimpleData = std::shared_ptr<LevelGameSimpleData>;
    using PhotoData = std::shared_ptr<LevelInfoBaseData>;
    using BoardCallback = std::function<void(std::unique_ptr<LevelGameSaveData>)>;
    static constexpr float SaveDelay = 1.0f;

    LevelSaveDataMgr();

    // Start-up and per frame ------------------------------------------------------------------
    void LoadData(std::function<void()> callback);
    void Update(float dt);
    // Saves every list whose countdown is running, now (pause and quit).
    void FlushPendingSaves();
    bool HasPendingSaves() const;

    // Completed levels ------------------------------------------------------------------------
    LevelGameSimpleData* GetLevelCompleteData(int levelId) const;
    bool CheckLevelIsComplete(int levelId) const;
    int GetCompleteIndex(int levelId) const;
    const std::vector<SimpleData>& GetLevelCompleteList() const { return _completeLevelList; }
    void UpdateCompleteLevelList(int levelId, const LevelGameSaveData& levelGameSaveData);
    void AddTargetLevelComplete(int levelId, int levelType, LevelDifficultyType levelDifficultyType, bool rotate,
                                std::int64_t totalTime, int gameMode);
    void DebugSetDailyLevelComplete(int levelId);
    void RemoveCompleteLevelList(int levelId, bool autoSave);
    void SaveCompleteLevelList() { completeSave_.Save(false); }

    // Unlocked and in-progress levels ----------------------------------------------------------
    bool CheckLevelInProgress(int levelId) const;
    int GetInProgressIndex(int levelId) const;
    int GetUnLockIndex(int levelId) const;
    LevelGameSimpleData* GetFirstInProgressLevel(int difficultyType) const;
    LevelGameSimpleData* GetFirstUnlockLevel() const;
    const std::vector<SimpleData>& GetLevelUnlockChargeAndInProgressList() const {
        return _unlockAndInProgressLevelList;
    }
    void UpdateUnlockChargeAndInProgressLevelList(int levelId, int levelType, int gameMode,
                                                  const LevelGameSaveData* levelSaveData);
    void RemoveUnlockAndInProgressLevel(int levelId, bool autoSave);
    void SaveUnLockAndInProgressLevel() { inProgressSave_.Save(false); }

    // Unlocked levels ---------------------------------------------------------------------------
    bool CheckUnLock(int levelId) const;
    void AddUnlockLevelToList(int levelId);
    void AddUnLockLevelsToList(const std::vector<int>& levelIds);
    void SaveUnlockLevelList() { unlockSave_.Save(false); }
    // The unlocked-level list as it is now, as one part of a payment (its own countdown dropped).
    JournalPart SnapshotUnlockLevelList() { return unlockSave_.Snapshot(); }

    // Completed difficulties --------------------------------------------------------------------
    void AddDifficulty(int levelId, int difficulty);
    bool CheckCompleteDifficulty(int levelId, int difficultyType) const;
    void SaveLevelCompleteDifficultyData() { difficultySave_.Save(false); }

    // Own-photo levels --------------------------------------------------------------------------
    void AddMyPhotoCreateData(PhotoData levelInfoBaseData);
    LevelInfoBaseData* GetMyPhotoLevelData(int levelId) const;
    const std::vector<PhotoData>& GetMyPhotoLevelList() const { return _myPhotoCreateList; }
    int GetMyPhotoAvailableLevelId() const;
    void RemoveMyPhotoLevel(int levelId, bool autoSave);
    void SaveMyPhotoLevelData() { photoSave_.Save(false); }
    // The photo list as it is now, as one part of a payment (its own countdown dropped).
    JournalPart SnapshotMyPhotoLevelList() { return photoSave_.Snapshot(); }

    // Combos ------------------------------------------------------------------------------------
    void UpdateLevelComboData(int levelId, int combo, int maxCombo);
    // Empty while the leaderboard feature is not both shown and unlocked.
    std::string GetLevelComboData(int levelId) const;
    void SaveLevelComboData() { comboSave_.Save(false); }

    // Board saves of single levels --------------------------------------------------------------
    std::unique_ptr<LevelGameSaveData> CreateNewLevelSaveData(int levelId, LevelDifficultyType levelDifficultyType,
                                                              bool rotate, int levelType, int gameMode);
    void SaveLevelSaveData(int levelId, const LevelGameSaveData* data);
    void LoadLevelSaveData(int levelId, BoardCallback callback);
    void LoadActivitySaveData(int levelId, BoardCallback callback);
    static bool CheckHaveLevelSaveData(int levelId);
    static void RemoveLevelSaveDataFile(int levelId);

    // Loaded-state views for the facade and tests.
    bool loaded() const { return loaded_; }
    const std::vector<int>* unLockLevelList() const { return _unLockLevelList.get(); }
    const std::unordered_map<int, std::vector<int>>* levelCompleteDifficultyMap() const {
        return _levelCompleteDifficultyMap.get();
    }

private:
    void LoadMyPhotoCreateListData(std::function<void()> next);
    void LoadLevelCompleteDifficultyData(std::function<void()> next);
    void LoadUnlockChargeAndInProgressLevelList(std::function<void()> next);
    void LoadUnlockLevelList(std::function<void()> next);
    void LoadCompleteLevelList(std::function<void()> next);
    void LoadCompleteLevelComboData(std::function<void()> next);

    // The stored forms of the lists whose live entries are shared records.
    std::unique_ptr<std::vector<LevelGameSimpleData>> CopyCompleteList() const;
    std::unique_ptr<std::vector<LevelGameSimpleData>> CopyInProgressList() const;
    std::unique_ptr<std::vector<LevelInfoBaseData>> CopyPhotoList() const;

    static void RemoveFirst(std::vector<SimpleData>& list, int levelId);

    std::unordered_map<int, SimpleData> _completeLevelData;
    std::vector<SimpleData> _completeLevelList;
    bool completeListLoaded_ = false;
    std::unordered_map<int, SimpleData> _unlockAndInProgressLevelData;
    std::vector<SimpleData> _unlockAndInProgressLevelList;
    bool inProgressListLoaded_ = false;
    std::unique_ptr<std::vector<int>> _unLockLevelList;
    std::unique_ptr<std::unordered_map<int, std::vector<int>>> _levelCompleteDifficultyMap;
    std::vector<PhotoData> _myPhotoCreateList;
    std::unordered_map<int, PhotoData> _myPhotoCreateMap;
    bool photoListLoaded_ = false;
    std::unique_ptr<std::unordered_map<int, std::optional<std::string>>> _levelComoboSaveDataMap;
    bool loaded_ = false;

    // One owner per list file, stepped in this order; each saves a second after its last change.
    using SimpleList = std::vector<LevelGameSimpleData>;
    using Projected = SavedRecord<SimpleList>::Projected;
    SavedRecord<SimpleList> completeSave_{&FileConfig::GetCompleteLevelListFilePersistentPath, Projected{},
                                          [this] { return CopyCompleteList(); }, SaveDelay};
    SavedRecord<SimpleList> inProgressSave_{&FileConfig::GetInProgressLevelListFilePersistentPath,
                                            Projected{}, [this] { return CopyInProgressList(); }, SaveDelay};
    SavedRecord<std::vector<int>> unlockSave_{&FileConfig::GetUnlockLevelListFilePersistentPath,
                                              [this] { return _unLockLevelList.get(); }, SaveDelay};
    SavedRecord<std::unordered_map<int, std::vector<int>>> difficultySave_{
        &FileConfig::GetLevelCompleteDifficultyDataFilePersistentPath,
        [this] { return _levelCompleteDifficultyMap.get(); }, SaveDelay};
    SavedRecord<std::vector<LevelInfoBaseData>> photoSave_{
        &FileConfig::GetMyPhotoCreateLevelsFilePersistentPath,
        SavedRecord<std::vector<LevelInfoBaseData>>::Projected{}, [this] { return CopyPhotoList(); },
        SaveDelay, SavedRecord<std::vector<LevelInfoBaseData>>::Options().Capacity(16)};
    // The map exists from the start, but before its load it would overwrite the stored combos.
    SavedRecord<std::unordered_map<int, std::optional<std::string>>> comboSave_{
        &FileConfig::GetCompleteLevelComboDataFilePersistentPath,
        [this] { return loaded_ ? _levelComoboSaveDataMap.get() : nullptr; }, SaveDelay,
        SavedRecord<std::unordered_map<int, std::optional<std::string>>>::Options().Capacity(4096)};
};

}  // namespace tessavel
