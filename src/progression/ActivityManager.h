#pragma once
// The main level path: the ordered level list "Config/Levels/LevelList_6", the player's place on
// it with the six variant guides (ActivitySaveData, saved a second after the last change), the
// prefetch of the files the next levels need, and the entry into the current level. It answers the
// path questions of the game-data facade, the game manager, the unlock rules and the
// not-enough-pieces dialog, and keeps the in-level screen's first-time guide flags of the level
// kinds. Main thread only; the worker thread parses the list and reads and
// writes private copies of the record.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/routine/Routine.h"
#include "framework/Singleton.h"
#include "gameui/FunctionUnlcokManager.h"
#include "gameui/pieces/NextMainLevel.h"
#include "level/launch/LaunchServices.h"
#include "level/screen/GameScreenServices.h"
#include "persistence/FileConfig.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/game/LevelInfoData.h"
#include "gamedata/records/SavedRecord.h"
#include "progression/ActivitySaveData.h"

namespace tessavel {

class ActivityManager final : public Singleton<ActivityManager>,
                              public IMainLevelPath,
                              public ILaunchMainPath,
                              public INextMainLevel,
                              public IMainPathIndex,
                              public ILevelKindGuides {
public:
    static constexpr const char* kLevelListKey = "Config/Levels/LevelList_6";
    static constexpr float SaveDelay = 1.0f;

    // ---- Loading and saving --------------------------------------------------------------------------

    // The level list (through the table loader; a list that cannot load is an empty, finished
    // path), then the record; `callback` once both are in place. `behaviour` runs the package copies.
    void LoadData(engine::Behaviour* behaviour, std::function<void()> callback);
    // The facade's load: on the behaviour bound with SetBindGameObject.
    void LoadData(std::function<void()> callback) override;
    void SetBindGameObject(engine::Behaviour* behaviour) { _bindGameObject = behaviour; }
    // The frame step: counts the pending save down.
    void Update();
    void Update(float dt);
    // Queues a private copy of the record to the worker at once.
    void SaveDataInSubThread();
    // Arms the 1 s save.
    void SaveData();

    // ---- Queries -------------------------------------------------------------------------------------

    const LevelInfoActivityData* GetLevelInfo(int index) const override;
    int GetCurrentCanPlayIndex() const override;
    int GetCurrentMaxCompleteLevelCount() const;
    int GetCompleteLevelCount() const override;
    int GetEmailShowLevel() const;
    int GetTotalLevelCount() const;
    int GetLastLevelIndex() const;
    bool CheckAllOver() const;
    bool CurrLevelIsInProgress() const;
    int GetShowLevel(int level) const;
    int GetLevelCountWithPieceCount(int pieceCount) const override;
    bool CanShowMainNextLevel() const;
    const std::vector<LevelInfoActivityData>& GetCurrentThemeLevelList() const { return _levelList; }
    int GetLevelDifficulty(int index) const override;

    // ---- Changes -------------------------------------------------------------------------------------

    // One more level won: marks the cloud copy dirty and saves at once, so a level already paid
    // for is never played again after a kill.
    void CompleteLevel() override;
    // Restores and jumps: no cloud mark; the 1 s save.
    void SetCurIndex(int index);

    bool HaveShowCanjuGuide() const { return Flag(&ActivitySaveData::HaveShowCanjuGuide); }
    bool HaveShowBlankGuide() const { return Flag(&ActivitySaveData::HaveShowBlankGuide); }
    bool HaveShowCanjuScaleGuide() const { return Flag(&ActivitySaveData::HaveShowCanjuScaleGuide); }
    bool HaveShowBlockGuide() const { return Flag(&ActivitySaveData::HaveShowBlockGuide); }
    bool HaveShowtukuaiGuide() const { return Flag(&ActivitySaveData::HaveShowtukuaiGuide); }
    bool HaveShowRingGuide() const { return Flag(&ActivitySaveData::HaveShowRingGuide); }
    void SetHaveShowCanjuGuide(bool value) { SetFlag(&ActivitySaveData::HaveShowCanjuGuide, value, true); }
    void SetHaveShowBlankGuide(bool value) { SetFlag(&ActivitySaveData::HaveShowBlankGuide, value, true); }
    void SetHaveShowCanjuScaleGuide(bool value) { SetFlag(&ActivitySaveData::HaveShowCanjuScaleGuide, value, true); }
    void SetHaveShowBlockGuide(bool value) { SetFlag(&ActivitySaveData::HaveShowBlockGuide, value, true); }
    void SetHaveShowtukuaiGuide(bool value) { SetFlag(&ActivitySaveData::HaveShowtukuaiGuide, value, true); }
    void SetHaveShowRingGuide(bool value) { SetFlag(&ActivitySaveData::HaveShowRingGuide, value, true); }
    // The quiet twins: stored and saved, the cloud copy not marked (the cloud restore).
    void SetHaveShowCanjuGuideSilence(bool value) { SetFlag(&ActivitySaveData::HaveShowCanjuGuide, value, false); }
    void SetHaveShowBlankGuideSilence(bool value) { SetFlag(&ActivitySaveData::HaveShowBlankGuide, value, false); }
    void SetHaveShowCanjuScaleGuideSilence(bool value) {
        SetFlag(&ActivitySaveData::HaveShowCanjuScaleGuide, value, false);
    }
    void SetHaveShowBlockGuideSilence(bool value) { SetFlag(&ActivitySaveData::HaveShowBlockGuide, value, false); }
    void SetHaveShowtukuaiGuideSilence(bool value) {
        SetFlag(&ActivitySaveData::HaveShowtukuaiGuide, value, false);
    }
    void SetHaveShowRingGuideSilence(bool value) { SetFlag(&ActivitySaveData::HaveShowRingGuide, value, false); }

    // The in-level screen's first-time guides of the level kinds are these flags (saved, synced).
    bool HaveShown(LevelKindGuide guide) const override;
    void SetShown(LevelKindGuide guide) override;

    // ---- Files ---------------------------------------------------------------------------------------

    // Queues the missing files of the next ten levels and copies the first built-in one out of the
    // package.
    void DownloadNeededConfig();
    // The level's configuration, picture (not its thumbnail) and board save go.
    void RemoveUnusedImageAndConfig(int levelId);

    // ---- Entry ---------------------------------------------------------------------------------------

    // A current level exists, and the device is online or both its picture and configuration are
    // on disk; otherwise false (with the network tip when a level exists).
    bool CheckCanEnterNextLevel() override;
    // Enters the current level (nothing once the path is done).
    void EnterNextLevel() override;
    void StartEnter(const LevelInfoActivityData& row);

    // ---- State ---------------------------------------------------------------------------------------

    // Null before the load.
    const ActivitySaveData* activitySaveData() const { return _activitySaveData.get(); }
    bool HasPendingSave() const { return save_.HasPendingSave(); }
    float saveLeftTime() const { return save_.leftTime(); }
    // Test support: no rows, no record, nothing pending.
    void ResetForTests();

private:
    friend class Singleton<ActivityManager>;
    // Out of line, so its saved record's owner is instantiated in its own file only, not in every
    // file that asks for the instance.
    ActivityManager();
    ~ActivityManager();

    bool Flag(bool ActivitySaveData::*field) const { return _activitySaveData && _activitySaveData.get()->*field; }
    void SetFlag(bool ActivitySaveData::*field, bool value, bool markDirty);

    std::vector<LevelInfoActivityData> _levelList;
    std::unique_ptr<ActivitySaveData> _activitySaveData;
    engine::Ref<engine::Behaviour> _bindGameObject;
    // Bumped by ResetForTests so a load queued before it does not land after it.
    int generation_ = 0;
    SavedRecord<ActivitySaveData> save_{&FileConfig::GetActivityDataFilePersistentPath,
                                        [this] { return _activitySaveData.get(); }, SaveDelay};
};

namespace GameTools {

// True when the path has a current level that can be opened now (see ActivityManager).
bool CheckCanEnterNextLevel();
// A routine copying the built-in files of the row at `levelIndex` that are missing on the device
// out of the app package; `callback` (may be empty) after the last one.
engine::Routine CopyAssetFromStreamingAssets(int levelIndex, std::function<void()> callback);

}  // namespace GameTools

}  // namespace tessavel
