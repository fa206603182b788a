#pragma once
// The complete-all-levels stage mode, played once the main level path is finished: stages of nine
// levels from the stage level list, their look and award from the loop table (ten loops of nine
// rows that repeat) and the reward map, and the player's run (CompAllLevelGamePlaySaveData, saved
// a second after the last change once the record is loaded). Level state comes from the game-data
// facade. Main thread only; the worker thread reads and writes private copies of the record.
//
// A stage is only ever built whole: a run whose list has fewer than nine levels left where its
// next stage would start stays on its last finished stage, and a run may have no stage at all
// (every reader of the current stage answers for that).
//
// It answers what the game-data facade and the level-completion routine ask of stage levels, the
// stage counters of the game manager and the forced guide's question whether the mode is played.
//
// Its resources: the three tables, each loaded once from the keyed asset store and parsed on the
// worker, and the stage board's remote bundle, downloaded on demand and refreshed at start-up when
// the content server publishes a newer one. The multi-frame parts run on the bound root.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/routine/Routine.h"
#include "framework/Singleton.h"
#include "gameui/guides/GuideServices.h"
#include "level/launch/LaunchServices.h"
#include "persistence/FileConfig.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/game/LevelInfoData.h"
#include "gamedata/records/ItemUtil.h"
#include "gamedata/records/LevelRecords.h"
#include "gamedata/records/SavedRecord.h"
#include "progression/CompAllLevelGamePlaySaveData.h"

namespace tessavel {

class CompAllLevelGamePlayManager final : public Singleton<CompAllLevelGamePlayManager>,
                                          public IStageLevels,
                                          public ILaunchStages,
                                          public IStageModePlay {
public:
    static constexpr const char* kLevelListKey = "Assets/AssetBundles/Config/Levels/LevelList_7";
    static constexpr const char* kLoopConfigKey = "Assets/AssetBundles/Config/CompAllLevelGamePlay/LoopConfig";
    static constexpr const char* kRewardMapKey = "Assets/AssetBundles/Config/CompAllLevelGamePlay/RewardMap";
    static constexpr const char* kRefreshCompStage = "RefreshCompStage";
    // The stage board's panel, delivered as a remote bundle.
    static constexpr const char* kBoardBundleKey = "Main/CompAllLevelGamePlayUIPanel";
    static constexpr int kStageLevelCount = 9;
    static constexpr int kLoopCount = 10;
    static constexpr float SaveDelay = 1.0f;

    using LevelList = std::vector<LevelInfoBaseData>;
    using LoopTable = std::vector<CompLoopLevelConfig>;
    using AwardMap = std::unordered_map<int, std::vector<ItemData>>;

    // What GotoNextLevel hands to the level entry.
    struct LevelEntry {
        int levelId = 0;
        LevelType levelType = LevelType::UnKnow;
        LevelDifficultyType difficulty = LevelDifficultyType::Six;
        GameMode gameMode = GameMode::Normal;
        ActivityLevelType activityLevelType = ActivityLevelType::Normal;
        bool operator==(const LevelEntry&) const = default;
    };

    // ---- Loading and saving --------------------------------------------------------------------------

    // Binds the behaviour the resource routines run on (the persistent root).
    void Init(engine::Behaviour* host) { _bindGameObject = host; }
    engine::Behaviour* bindGameObject() const { return _bindGameObject.get(); }

    // The start-up load: the record (a new one when the file gives nothing, saved a second later),
    // then `callback`; the frame step works from then on.
    void LoadCompAllLevelGamePlayData(std::function<void()> callback);
    // The frame step: counts the pending save down once the record is loaded.
    void Update();
    void Update(float dt);
    // Arms the 1 s save.
    void SaveData();
    // Queues a private copy of the record to the worker at once (nothing without a record).
    void SaveDataInSubThread();
    // The record as it is now, as one part of a payment (the stage award); empty before the load.
    JournalPart SnapshotForPayment() { return save_.Snapshot(); }
    // The live record (null before the load).
    CompAllLevelGamePlaySaveData* GetSaveData() { return _compAllLevelGamePlaySaveData.get(); }
    const CompAllLevelGamePlaySaveData* GetSaveData() const { return _compAllLevelGamePlaySaveData.get(); }
    // The stages of the run, oldest first (empty before the load).
    const std::vector<std::vector<int>>& GetAllLevels() const;

    // ---- The record's fields ---------------------------------------------------------------------------
    // Every setter arms the save; all but SetResDownloadOver mark the cloud copy dirty. Before the
    // load the getters answer the new record's values and the setters do nothing.

    bool InGamePlay() const override { return Read(&CompAllLevelGamePlaySaveData::InGamePlay); }
    void SetInGamePlay(bool value) { Write(&CompAllLevelGamePlaySaveData::InGamePlay, value, true); }
    bool HaveShowEntranceGuide() const { return Read(&CompAllLevelGamePlaySaveData::HaveShowEntranceGuide); }
    void SetHaveShowEntranceGuide(bool value) {
        Write(&CompAllLevelGamePlaySaveData::HaveShowEntranceGuide, value, true);
    }
    int GuideStep() const { return Read(&CompAllLevelGamePlaySaveData::GuideStep); }
    void SetGuideStep(int value) { Write(&CompAllLevelGamePlaySaveData::GuideStep, value, true); }
    int CurrStage() const override { return Read(&CompAllLevelGamePlaySaveData::CurrStage); }
    void SetCurrStage(int value) { Write(&CompAllLevelGamePlaySaveData::CurrStage, value, true); }
    int LevelStartIndex() const { return Read(&CompAllLevelGamePlaySaveData::LevelStartIndex); }
    void SetLevelStartIndex(int value) { Write(&CompAllLevelGamePlaySaveData::LevelStartIndex, value, true); }
    int LastCompleteLevelId() const override { return Read(&CompAllLevelGamePlaySaveData::LastCompleteLevelId); }
    void SetLastCompleteLevelId(int value) override { Write(&CompAllLevelGamePlaySaveData::LastCompleteLevelId, value, true); }
    bool HaveShowNewMainLevel() const { return Read(&CompAllLevelGamePlaySaveData::HaveShowNewMainLevel); }
    void SetHaveShowNewMainLevel(bool value) {
        Write(&CompAllLevelGamePlaySaveData::HaveShowNewMainLevel, value, true);
    }
    bool HaveGetStepAward() const { return Read(&CompAllLevelGamePlaySaveData::HaveGetStepAward); }
    void SetHaveGetStepAward(bool value) { Write(&CompAllLevelGamePlaySaveData::HaveGetStepAward, value, true); }
    int LoopIndex() const { return Read(&CompAllLevelGamePlaySaveData::LoopIndex); }
    void SetLoopIndex(int value) { Write(&CompAllLevelGamePlaySaveData::LoopIndex, value, true); }
    bool ResDownloadOver() const { return Read(&CompAllLevelGamePlaySaveData::ResDownloadOver); }
    void SetResDownloadOver(bool value) { Write(&CompAllLevelGamePlaySaveData::ResDownloadOver, value, false); }

    // ---- Stages and levels -----------------------------------------------------------------------------

    // Builds stages from LevelStartIndex until the run holds CurrStage of them; stops (logged) where
    // fewer than nine levels are left.
    void CheckLevels();
    // The stage level list's row with that id, or null.
    const LevelInfoBaseData* GetLevelInfo(int levelId) const override;
    // The loop-table row of a level of the current stage (row 0 for any other id). A LoopIndex of
    // ten or more reads as loop 0 and is set to 0 in memory.
    CompLoopLevelConfig GetLevelConfig(int levelId);
    // The first unfinished level of the current stage with its row; none when all are won, there
    // is no stage, or the level is not in the list.
    std::optional<LevelEntry> GetNextLevelEntry();
    // Enters that level (nothing without one).
    void GotoNextLevel();
    // Every level of the current stage is won (false without a stage).
    bool CheckCurStageAllOver() const;
    // Every other level of the current stage is won (false without a stage).
    bool CheckIsLastLevel(int levelId) const;
    // The run has progress: two stages or more, or one with a level won or in progress.
    bool HaveProgress() const;
    // Won levels of the current stage; 0 without a stage.
    int GetCompleteLevelCount() const;
    int GetCurStateCompleteLevelCount() const { return GetCompleteLevelCount(); }
    // Levels won over the run: 9 per earlier stage plus the current stage's; 0 without a stage.
    int GetAllStageCompleteLevelCount() const override;
    // Opens the next stage when nine levels follow the current one; false (nothing changed) else.
    bool EnterNextState();
    // Moves the start index past the current stage's won levels and on to the next loop.
    void SyncStartIndex();
    // Ends the run: off, stage 1, no stages; the start index, loop, guides and bundle flag stay.
    void ClearData();
    // The cloud restore's stages in place of the run's (pooled lists; no save armed).
    void ReplaceStages(std::vector<std::vector<int>> stages);
    // The award of the current stage (empty when the tables do not name one).
    std::vector<ItemData> GetAwards();
    // The award of stage `stage` of the run.
    std::vector<ItemData> GetAwardsWithStage(int stage) const;
    // The loop-table row number the support mail shows for stage `stage` (1 to 19 at random when
    // the stage is past the run).
    int GetTargetStageLastCompleteLevelConfigIndex(int stage) const;

    // ---- Pictures --------------------------------------------------------------------------------------

    // The list index of the first unfinished level from the start index, or -1 past the list.
    int GetCurrentDownloadStartLevelConfigIndex() const;
    // Queues the missing pictures and thumbnails of the next ten levels.
    void DownloadNeededConfig();
    // Asks for the thumbnails of the current stage, and of the stage EnterNextState would build.
    void CheckDownloadNewLevelsTexture();
    void CheckDownloadNextLevelsTexture();

    // ---- Resources -------------------------------------------------------------------------------------

    // Makes the tables and the board's bundle ready: callback(true) in this very call when both
    // already are, else the waiting routine on the bound root answers once every load has ended.
    void LoadConfigAndCheckRes(std::function<void(bool)> callback);
    engine::Routine LoadConfigAndCheckResCoroutine(std::function<void(bool)> callback);
    // Loads the missing tables; callback(all three loaded) once every load has ended.
    void LoadCompAllLevelGamePlayConfig(std::function<void(bool)> callback);
    void LoadLeveList(std::function<void(bool)> callback);
    void LoadLoopConfigList(std::function<void(bool)> callback);
    void LoadAwardList(std::function<void(bool)> callback);
    // Downloads the board's bundle unless ResDownloadOver; a complete download sets it.
    void CheckDownloadBaseRes(std::function<void(bool)> downloadCallback);
    // Downloads what a key still owes: true when nothing was owed or the download succeeded.
    engine::Routine DownloadResCoroutine(std::string path, std::function<void(bool)> downloadCallback);
    // callback(the key has anything to download); false when the size query failed.
    engine::Routine CheckNeedRemoveRes(std::string path, std::function<void(bool)> callback);
    // The start-up refresh: offline nothing; a newer bundle clears the cached one; a bundle not
    // current is downloaded. `callback` runs once in every case.
    engine::Routine CheckRemoveOldAndDownloadNew(std::function<void()> callback);

    // ---- State -----------------------------------------------------------------------------------------

    bool canCheckLogic() const { return _canCheckLogic; }
    bool HasPendingSave() const { return save_.HasPendingSave(); }
    float saveLeftTime() const { return save_.leftTime(); }
    const LevelList* levelsConfig() const { return _levelsConfig.get(); }
    const LoopTable* loopConfig() const { return _loopConfigConfig.get(); }
    const AwardMap* awardConfig() const { return _awardConfig.get(); }
    // Test support: the tables as the resource loads would leave them (null: not loaded).
    void SetTablesForTests(std::unique_ptr<LevelList> levels, std::unique_ptr<LoopTable> loops,
                           std::unique_ptr<AwardMap> awards);
    // Test support: no record, no tables, nothing pending.
    void ResetForTests();

private:
    friend class Singleton<CompAllLevelGamePlayManager>;
    // Out of line, so its saved record's owner is instantiated in its own file only, not in every
    // file that asks for the instance.
    CompAllLevelGamePlayManager();
    ~CompAllLevelGamePlayManager();

    template <class F>
    F Read(F CompAllLevelGamePlaySaveData::*field) const {
        return _compAllLevelGamePlaySaveData ? _compAllLevelGamePlaySaveData.get()->*field : F{};
    }
    template <class F>
    void Write(F CompAllLevelGamePlaySaveData::*field, F value, bool markDirty) {
        if (!_compAllLevelGamePlaySaveData) return;
        _compAllLevelGamePlaySaveData.get()->*field = value;
        if (markDirty) MarkDirty();
        SaveData();
    }
    static void MarkDirty();
    // The current (last) stage, or null without one.
    const std::vector<int>* CurrentStage() const;
    bool IsComplete(int levelId) const;
    // The loop-table row, or a blank row (logged) outside the table.
    CompLoopLevelConfig LoopRow(int row) const;
    std::vector<ItemData> AwardOfLoop(int loop) const;
    // Drops every stage list back into the pool.
    void DropStages();
    // Starts a routine on the bound root; false (logged) without a live one.
    bool StartOnHost(engine::Routine routine, const char* what);
    template <class Table, class Task>
    void LoadTable(const char* key, const char* failure, std::unique_ptr<Table> CompAllLevelGamePlayManager::*table,
                   std::function<void(bool)> callback);

    std::unique_ptr<LevelList> _levelsConfig;
    std::unique_ptr<LoopTable> _loopConfigConfig;
    std::unique_ptr<AwardMap> _awardConfig;
    std::unique_ptr<CompAllLevelGamePlaySaveData> _compAllLevelGamePlaySaveData;
    engine::Ref<engine::Behaviour> _bindGameObject;
    bool _canCheckLogic = false;
    // Bumped by ResetForTests so a load queued before it does not land after it.
    int generation_ = 0;
    SavedRecord<CompAllLevelGamePlaySaveData> save_{&FileConfig::GetCompAllLevelGamePlaySaveDataPath,
                                                    [this] { return _compAllLevelGamePlaySaveData.get(); },
                                                    SaveDelay};
};

}  // namespace tessavel
