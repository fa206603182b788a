#pragma once
// The facade over the game's data: the live player, settings, flag and run-time records, the level
// saves and the gallery, and the configuration managers of other subsystems. It loads them in the
// start-up order the app shell drives, saves each record a second after its last change (a pooled
// copy goes to the worker), runs the per-frame upkeep, and answers the features' queries about
// levels and the daily calendar. Main thread only.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "gamedata/board/templates/PieceMaskLoader.h"
#include "engine/core/Behaviour.h"
#include "engine/routine/Routine.h"
#include "framework/Singleton.h"
#include "gamedata/home/DecorationConfig.h"
#include "gamedata/home/HelpGameDataMgr.h"
#include "gamedata/home/HelpGameProgressOwner.h"
#include "persistence/FileConfig.h"
#include "base/data/CollectionCaches.h"
#include "gamedata/game/CollectionsDataMgr.h"
#include "gamedata/game/DailyDataMgr.h"
#include "gamedata/game/DifficultyTables.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/game/LevelInPlay.h"
#include "gamedata/game/LevelInfoData.h"
#include "gamedata/game/LevelSaveDataMgr.h"
#include "gamedata/game/OtherLevelDataMgr.h"
#include "gamedata/game/Payment.h"
#include "gamedata/records/BaseData.h"
#include "persistence/FileTasks.h"
#include "gamedata/records/FragmentData.h"
#include "gamedata/records/KeepGameData.h"
#include "gamedata/records/SavedRecord.h"
#include "gamedata/records/UserData.h"

namespace tessavel {

enum class QualityType { Low = 0, High = 1 };

class GameDataManager : public Singleton<GameDataManager> {
public:
    static constexpr float SaveDelay = 1.0f;
    // How long pause and quit wait for the worker to write what was flushed.
    static constexpr int FlushWaitMs = 3000;

    tessavel::QualityType QualityType = tessavel::QualityType::Low;
    std::unique_ptr<tessavel::UserData> UserData;
    std::unique_ptr<tessavel::BaseData> BaseData;
    // The level being played (the board core's model), none between levels. Lent by the level
    // session that owns it, for the saves of the board file.
    ILevelInPlay* CurrLevelGameData = nullptr;
    tessavel::KeepGameData KeepGameData;
    std::unique_ptr<tessavel::HelpGameConfig> HelpGameConfig;
    std::unique_ptr<tessavel::HelpGameDataMgr> HelpGameDataMgr;
    std::unique_ptr<tessavel::FragmentData> FragmentData;
    static inline bool HighQuality = false;

    // ---- Start-up ----------------------------------------------------------------------------
    void Init(engine::Ref<engine::Behaviour> go);
    static void ApplyQualityTierEarly();
    void LoadLocalConfig(std::function<void()> callback);
    void CheckQualityType();
    // One step per frame: the run-time record first, then one sub-manager per frame; `done` runs
    // after the last one.
    void InitData(std::function<void()> done = {});
    void LoadDecorationConfig(std::function<void()> callback);
    void LoadActivityData(std::function<void()> callback);
    void LoadFragmentData(std::function<void()> callback);
    void LoadLevelSaveData(std::function<void()> callback);
    void LoadLevelListData(std::function<void()> callback);
    void LoadLevelDifficultyConfigData(std::function<void()> callback);
    void LoadTukuaiDifficultyConfigData(std::function<void()> callback);
    void LoadRingDifficultyConfigData(std::function<void()> callback);
    void LoadHelpGameData(std::function<void()> callback);
    void LoadAccountData(std::function<void()> callback);

    // ---- Saving ------------------------------------------------------------------------------
    void SaveUserData(bool now);
    void SaveCommonData() { commonSave_.Save(false); }
    void SaveFragmentData() { fragmentSave_.Save(false); }
    void SaveUserDataInSubThread();
    void SaveCommonDataInSubThread();
    void SaveFragmentDataInSubThread();
    void SaveHelpGameData(bool now);
    void AddRemoveFile(std::string filePath);
    // Writes every save still in its countdown, of every record owner in the SaveRegistry, and
    // waits (up to FlushWaitMs) until the worker has written everything queued, waking it for that
    // when the pause has parked it. Pause and quit do the same (PersistenceFrameSteps).
    void FlushPendingSaves();

    // ---- Paying ------------------------------------------------------------------------------
    // Adds the payment's items to the player's record, applies its mark, and writes the player's
    // record with every record the mark named as one unit (Payment.h): the countdowns of those
    // records are dropped, the payment writes them. False (logged, nothing paid nor marked) for
    // items before the player's record has loaded; a mark alone is written without it.
    bool Pay(Payment payment);
    // How many payments are queued and not yet written.
    int paymentsInFlight() const { return paymentsInFlight_; }

    // ---- Per frame and timed work -----------------------------------------------------------
    void Update();
    void Update(float dt);
    // Deletes the cached pictures of levels the player is done with, over several frames and a
    // worker task; KeepGameData.InClearCache is set from the call until the files are gone. One run
    // at a time: a request while one runs is ignored (logged) and answers false.
    bool ClearCache(bool recent);
    // Stops a running device-id report and starts a new one on the root behaviour; it repeats
    // until the cloud save accepts the id, then calls back.
    void SendDeviceInfoToServer(std::function<void()> callback = {});
    // Stops a running device-id report; its callback is not called.
    void StopSendDeviceInfoToServer();
    bool isSendingDeviceId() const { return _sendDeviceIdCoroutine.IsRunning(); }
    void Destroy() {}

    // ---- Level descriptors and the level being played ---------------------------------------
    const LevelInfoBaseData* GetLevelInfoData(LevelType levelType, int levelId) const;
    void SaveLevelData(bool withPos);
    void SaveLevelPiecePos();
    void CheckAddLevelToInProgress(const LevelInfoBaseData& levelData, const LevelGameSaveData* levelSaveData);

    // ---- Level progress, forwarded to the level save manager ----------------------------------
    void LoadLevelSaveData(int levelId, LevelSaveDataMgr::BoardCallback callback);
    bool CheckHaveLevelSaveData(int levelId) const { return LevelSaveDataMgr::CheckHaveLevelSaveData(levelId); }
    void LoadActivitySaveData(int levelId, LevelSaveDataMgr::BoardCallback callback);
    std::unique_ptr<LevelGameSaveData> CreateNewLevelSaveData(int levelId, LevelDifficultyType difficulty, bool rotate,
                                                              LevelType levelType, GameMode gameMode);
    void RemoveLevelSaveDataFile(int levelId) { LevelSaveDataMgr::RemoveLevelSaveDataFile(levelId); }
    void SaveLevelSaveData(int levelId, const LevelGameSaveData* data) { levels().SaveLevelSaveData(levelId, data); }
    const std::vector<LevelSaveDataMgr::SimpleData>& GetLevelCompleteList() const { return levels().GetLevelCompleteList(); }
    LevelGameSimpleData* GetLevelCompleteData(int levelId) const { return levels().GetLevelCompleteData(levelId); }
    int GetCompleteIndex(int levelId) const { return levels().GetCompleteIndex(levelId); }
    bool CheckLevelIsComplete(int levelId) const { return levels().CheckLevelIsComplete(levelId); }
    void UpdateCompleteLevelList(int levelId, const LevelGameSaveData& data) { levels().UpdateCompleteLevelList(levelId, data); }
    void AddTargetLevelComplete(int levelId, LevelType levelType, LevelDifficultyType difficulty, bool rotate,
                                std::int64_t totalTime, GameMode gameMode);
    void RemoveCompleteLevelList(int levelId, bool autoSave) { levels().RemoveCompleteLevelList(levelId, autoSave); }
    void UpdateUnlockChargeAndInProgressLevelList(int levelId, int levelType, GameMode gameMode,
                                                  const LevelGameSaveData* data);
    bool CheckLevelInProgress(int levelId) const { return levels().CheckLevelInProgress(levelId); }
    int GetInProgressIndex(int levelId) const { return levels().GetInProgressIndex(levelId); }
    int GetUnLockIndex(int levelId) const { return levels().GetUnLockIndex(levelId); }
    void RemoveUnlockAndInProgressLevel(int levelId, bool autoSave) { levels().RemoveUnlockAndInProgressLevel(levelId, autoSave); }
    void AddMyPhotoCreateData(LevelSaveDataMgr::PhotoData data) { levels().AddMyPhotoCreateData(std::move(data)); }
    const std::vector<LevelSaveDataMgr::PhotoData>& GetMyPhotoLevelList() const { return levels().GetMyPhotoLevelList(); }
    int GetMyPhotoAvailableLevelId() const { return levels().GetMyPhotoAvailableLevelId(); }
    JournalPart SnapshotMyPhotoLevelList() { return levels().SnapshotMyPhotoLevelList(); }
    void RemoveMyPhotoLevel(int levelId, bool autoSave) { levels().RemoveMyPhotoLevel(levelId, autoSave); }
    void UpdateLevelComboData(int levelId, int combo, int maxCombo) { levels().UpdateLevelComboData(levelId, combo, maxCombo); }
    std::string GetLevelComboData(int levelId) const { return levels().GetLevelComboData(levelId); }
    void AddUnlockLevelToList(int levelId) { levels().AddUnlockLevelToList(levelId); }
    void AddUnLockLevelsToList(const std::vector<int>& levelIds) { levels().AddUnLockLevelsToList(levelIds); }
    bool CheckUnLock(int levelId) const { return levels().CheckUnLock(levelId); }
    void AddDifficulty(int levelId, int difficulty) { levels().AddDifficulty(levelId, difficulty); }
    bool CheckCompleteDifficulty(int levelId, LevelDifficultyType difficulty) const {
        return levels().CheckCompleteDifficulty(levelId, static_cast<int>(difficulty));
    }
    void SaveLevelCompleteDifficultyData() { levels().SaveLevelCompleteDifficultyData(); }

    // ---- Gallery, collections, difficulty tables ---------------------------------------------
    const std::vector<int>& GetGalleryList() const { return _otherLevelDataMgr->GetGalleryList(); }
    void AddLevelToGalleryList(int levelId) { _otherLevelDataMgr->AddLevelToGalleryList(levelId); }
    bool CheckHaveGallery(int levelId) const { return _otherLevelDataMgr->CheckHaveGallery(levelId); }
    std::vector<LevelInfoCollectionsGroupData>& GetCollectionsLevelList(bool needResort) const {
        return _collectionsDataMgr->GetLevelList(needResort);
    }
    LevelInfoCollectionsGroupData* GetGroupData(int collectionType) const {
        return _collectionsDataMgr->GetGroupData(collectionType);
    }
    LevelDifficultyData GetLevelDifficultyData(LevelDifficultyType id) const {
        return _levelDifficultyConfigMgr->GetLevelDifficultyData(id);
    }
    // The row, or none when the table has no row for it (or is not made yet): a level of that
    // difficulty cannot be built.
    std::optional<LevelDifficultyData> FindLevelDifficultyData(LevelDifficultyType id) const {
        if (!_levelDifficultyConfigMgr) return std::nullopt;
        return _levelDifficultyConfigMgr->FindLevelDifficultyData(id);
    }
    // The row, or none (logged) when the table lacks it: that level cannot be built.
    std::optional<TukuaiDifficultyData> GetTukuaiDifficultyData(TukuaiType type, TukuaiDifficultyType difficulty,
                                                                int layoutType) const {
        if (!_tukuaiDifficultyConfigMgr) return std::nullopt;
        return _tukuaiDifficultyConfigMgr->GetTukuaiDifficultyData(type, difficulty, layoutType);
    }
    // The row, or none (logged) when the table lacks it: that level cannot be built.
    std::optional<RingDifficultyData> GetRingDifficultyData(RingType type) const {
        if (!_ringDifficultyConfigMgr) return std::nullopt;
        return _ringDifficultyConfigMgr->GetRingDifficultyData(type);
    }
    // Run the piece-template loaders to their end; the callback receives the table.
    static engine::Routine GetLevelDifficultyMaskData(LevelDifficultyType difficulty,
                                                      std::function<void(std::unique_ptr<PieceMaskTable>)> callback);
    static engine::Routine GetLevelDifficultyMaskForRoundConfig(
        LevelDifficultyType difficulty, std::function<void(std::unique_ptr<PieceMaskTableForRound>)> callback);

    // ---- Decoration story, forwarded to the decoration save owner ------------------------------
    // Reads answer the defaults before the decoration save has loaded; writes then do nothing.
    const tessavel::HelpGameData* HelpGameData() const;
    void SetHelpGameData(const tessavel::HelpGameData& data);
    int HadShowHelpSceneTalk() const;
    void SetHadShowHelpSceneTalk(int value);
    int StarCount() const;
    void SetStarCount(int value);
    void AddStarCount(int count, bool now);
    int ShowStarCount() const;
    void SetShowStarCount(int value);
    bool IsHadPlayedHGScrollMapUnlockAni() const;
    void SetIsHadPlayedHGScrollMapUnlockAni(bool value);
    bool HaveShowEntranceGuide() const;
    void SetHaveShowEntranceGuide(bool value);
    void SetDownloadScene(int id, bool isInit);
    void RemoveDownloadScene(int id);
    bool IsSceneDownloaded(int id) const;
    void SetDownloadScrollMapImage(int id, bool isInit);
    void RemoveDownloadScrollMapImage(int id);
    bool IsScrollMapImageDownload(int id) const;
    static constexpr int HelpGameSceneCount = 59;
    bool IsAllSceneDownloaded() const;
    int GetShowSceneId(int id) const;
    std::shared_ptr<engine::Template> GetHelpGameBgParticleGameObject();
    std::shared_ptr<engine::Template> GetHelpGameOutLineGameObject();
    void ReleaseHelpGameAllGameObject();

    // ---- Edit-mode selection and the banner flag ---------------------------------------------
    void AddSelectLevel(int levelId);
    void RemoveSelectLevel(int levelId);
    void ClearSelectLevels() { _selectLevels.clear(); }
    bool CheckLevelIsSelected(int levelId) const;
    int GetSelectLevelCount() const { return static_cast<int>(_selectLevels.size()); }
    // Deletes the selected own-photo levels with their progress, board saves and pictures; the
    // My Puzzles panel passes Gallery for its photo tab, Photos is accepted too.
    void DeleteSelectLevels(PuzzleType puzzleType);
    bool BannerState() const { return _bannerState; }
    void SetBannerState(bool value);

    // Fixed answers of the retired merge and board-game entries.
    void SetMergeGuideOver(int) {}
    void RemoveMergeGuideOver(int) {}
    bool CheckMergeGuideOver(int) const { return false; }
    bool CheckCanOpenMerge() const { return false; }
    bool CheckCanOpenMonopoly() const { return false; }
    static engine::Routine CheckMergeShowEnd();
    static engine::Routine CheckMonopolyShowEnd();
    static engine::Routine CheckLoopActivityReOpen();

    // ---- Daily calendar and level results -----------------------------------------------------
    static bool CheckNewDailyLogic(int year, int month);
    static bool CheckNewDailyLogic(MonthItem monthItem) { return CheckNewDailyLogic(monthItem.Year, monthItem.Month); }
    static bool CheckNewDailyLogicNow();
    int GetYearMonthSuggestDay(int year, int month);
    bool CheckDailyCompleted(int year, int month, int day);
    void RecordDailyCompleteData(const LevelInfoBaseData& levelInfo, bool complete);
    void DebugSetDailyLevelComplete(int year, int month, int day);
    const std::vector<const LevelInfoDailyGroupData*>& GetDailyLevelList() { return _dailyDataMgr->GetLevelList(); }
    const LevelInfoDailyGroupData* GetDailyGroupData(int year, int month) { return _dailyDataMgr->GetGroupData(year, month); }
    const LevelInfoDailyData* GetTodayLevelInfo() { return _dailyDataMgr->GetTodayLevelInfo(); }
    const LevelInfoDailyData* GetFirstDayLevelInfo() { return _dailyDataMgr->GetFirstDayLevelInfo(); }
    const LevelInfoDailyData* GetTargetLevelInfo(int year, int month, int day) {
        return _dailyDataMgr->GetTargetLevelInfo(year, month, day);
    }
    bool CheckCurMonthHaveUncompleteLevel() { return _dailyDataMgr->CheckCurMonthHaveUncompleteLevel(); }
    int GetDailyTargetMonthCompleteLevelCount(int year, int month) {
        return _dailyDataMgr->GetTargetMonthCompleteLevelCount(year, month);
    }
    int GetDailyTargetMonthLevelTotalCount(int year, int month) {
        return _dailyDataMgr->GetTargetMonthLevelTotalCount(year, month);
    }
    int GetDailyTargetMonthLevelCanShowCount(int year, int month) {
        return _dailyDataMgr->GetDailyTargetMonthLevelCanShowCount(year, month);
    }
    bool CheckDayIsExpiredDate(int year, int month, int day) const { return _dailyDataMgr->CheckDayIsExpiredDate(year, month, day); }
    bool CheckDayIsFutureDate(int year, int month, int day) const { return _dailyDataMgr->CheckDayIsFutureDate(year, month, day); }
    bool HaveDailyLevels(int year, int month) { return _dailyDataMgr->HaveDailyLevels(year, month); }
    bool IsMinMonth(int year, int month) { return _dailyDataMgr->IsMinMonth(year, month); }
    const LevelInfoDailyGroupData* GetFirstMonthData() { return _dailyDataMgr->GetFirstMonthData(); }
    const LevelInfoDailyGroupData* GetLastMonthData() { return _dailyDataMgr->GetLastMonthData(); }
    bool IsFirstUnCompleteDay(int year, int month, int day) { return _dailyDataMgr->IsFirstUnCompleteDay(year, month, day); }
    void TestSetTargetMonthCompelteCount(int year, int month, int day);

    // Owners, created by InitData (null before).
    LevelSaveDataMgr* levelSaveDataMgr() const { return _levelSaveDataMgr.get(); }
    OtherLevelDataMgr* otherLevelDataMgr() const { return _otherLevelDataMgr.get(); }
    CollectionsDataMgr* collectionsDataMgr() const { return _collectionsDataMgr.get(); }
    DailyDataMgr* dailyDataMgr() const { return _dailyDataMgr.get(); }
    LevelDifficultyConfigMgr* levelDifficultyConfigMgr() const { return _levelDifficultyConfigMgr.get(); }
    TukuaiDifficultyConfigMgr* tukuaiDifficultyConfigMgr() const { return _tukuaiDifficultyConfigMgr.get(); }
    RingDifficultyConfigMgr* ringDifficultyConfigMgr() const { return _ringDifficultyConfigMgr.get(); }
    bool initDataOver() const { return initStep_ > 10; }
    // Whether any record owner in the SaveRegistry has a save in its countdown.
    bool HasPendingSaves() const;
    size_t removeFilesQueued() const { return _removeFilesQueue.size(); }

    // Test support: drops every record and owner, as at process start.
    void ResetForTests();
    // Installs the facade's answers to the records' seams (saves, collection levels, decoration
    // progress, default player name, cloud copy).
    void ConnectRecordServices();

private:
    friend class Singleton<GameDataManager>;
    GameDataManager();
    // Out of line: the saved records' owners it holds are instantiated once, in its own file, not
    // in every file that reaches the facade.
    ~GameDataManager();

    // What the player, settings and flag records ask of their owner, answered by the facade; the
    // cloud copy goes on to the installed cloud save.
    class RecordOwner final : public IRecordSaves,
                              public ICollectionLevels,
                              public IDecorationProgress,
                              public IDefaultPlayerName,
                              public ICloudCopy,
                              public IHelpGameProgressOwner {
    public:
        explicit RecordOwner(GameDataManager& data) : data_(data) {}
        void SaveUserData(bool now) override { data_.SaveUserData(now); }
        void SaveCommonData() override { data_.SaveCommonData(); }
        void SaveFragmentData() override { data_.SaveFragmentData(); }
        std::optional<std::vector<int>> GetCollectionGroupLevels(int collectionType) override;
        void AddUnlockLevelToList(int levelId) override;
        int GetShowSceneId(int id) override { return data_.GetShowSceneId(id); }
        int GetScenceTotalDecorationCount(int id) override;
        int GetHadDecoratedCount() override;
        std::string GetRandowmName() override;
        void SetDirty() override;
        const tessavel::HelpGameConfig& DecorationConfig() const override;
        void SaveHelpGameData(const tessavel::HelpGameData& data) override;

    private:
        GameDataManager& data_;
    };

    LevelSaveDataMgr& levels() const { return *_levelSaveDataMgr; }
    // The catalogue's view of the level saves and the bought groups, read at each call.
    CollectionProgress CollectionProgressOfRecords();
    void InitDataStep(std::function<void()> done);
    void UpdateTime();
    void ClearCacheStep(int step, bool recent);
    engine::Routine CheckSendDeviceId(std::function<void()> callback);
    // The decoration save record once loaded, else null.
    HelpGameSaveData* helpSave() const { return HelpGameDataMgr ? HelpGameDataMgr->HelpGameSaveData.get() : nullptr; }
    // Stores into the decoration record and saves it (at once or after the countdown); false
    // (logged) before it has loaded.
    template <class F>
    bool ChangeHelpSave(const char* what, F&& change, bool now = false);
    // Runs `step` at the start of the next frame's Update: spreads start-up work one step per frame.
    void RunNextFrame(std::function<void()> step) { nextFrameSteps_.push_back(std::move(step)); }

    std::unique_ptr<LevelSaveDataMgr> _levelSaveDataMgr;
    std::unique_ptr<LevelDifficultyConfigMgr> _levelDifficultyConfigMgr;
    std::unique_ptr<TukuaiDifficultyConfigMgr> _tukuaiDifficultyConfigMgr;
    std::unique_ptr<RingDifficultyConfigMgr> _ringDifficultyConfigMgr;
    engine::Ref<engine::Behaviour> _bindGameObject;
    bool _bannerState = false;
    std::vector<int> _selectLevels;
    std::deque<std::string> _removeFilesQueue;
    std::unique_ptr<CollectionsDataMgr> _collectionsDataMgr;
    std::unique_ptr<DailyDataMgr> _dailyDataMgr;
    std::unique_ptr<OtherLevelDataMgr> _otherLevelDataMgr;
    // The player, settings and flag records, each saved a second after its last change.
    SavedRecord<tessavel::UserData> userSave_{&FileConfig::GetUserDataFilePersistentPath,
                                              [this] { return UserData.get(); }, SaveDelay};
    SavedRecord<tessavel::BaseData> commonSave_{&FileConfig::GetCommonDataFilePersistentPath,
                                                [this] { return BaseData.get(); }, SaveDelay};
    SavedRecord<tessavel::FragmentData> fragmentSave_{&FileConfig::GetFragmentDataFilePersistentPath,
                                                      [this] { return FragmentData.get(); }, SaveDelay};
    bool _canCheckInternet = false;
    float _checkInternetTime = 0;
    // The one-second expiry tick, running from the account load on.
    bool updateTimeRunning_ = false;
    float updateTimeElapsed_ = 0;
    int initStep_ = 0;
    ListCache::List<RemoveLevelCacheData> clearList_;
    std::vector<std::function<void()>> nextFrameSteps_;
    int64_t clearStartMs_ = 0;
    engine::RoutineHandle _sendDeviceIdCoroutine;
    RecordOwner recordOwner_{*this};
    int paymentsInFlight_ = 0;
};

}  // namespace tessavel
