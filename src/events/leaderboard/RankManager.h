#pragma once
// The leaderboard event: five-day runs in which the player's shown combo count meets 99 opponents
// that the device simulates. It owns the saved record (written a second after the last change,
// nothing while the feature is hidden or locked), the board's 100 rows, the robots' once-a-second
// tick and the run's life cycle: open, start (the first shown combo), the daily set-up of the
// robots, the stop draw four hours before the end, the end and the result. Every instant is local
// milliseconds of the network clock. Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/const/AppConst.h"
#include "events/leaderboard/RankData.h"
#include "framework/Singleton.h"
#include "gamedata/records/SavedRecord.h"

namespace tessavel {

class RankManager final : public Singleton<RankManager> {
public:
    static constexpr const char* kNickNamesKey = "Config/NickNames";
    static constexpr const char* kRankPanel = "RankUIPanel";
    static constexpr std::int64_t kDayMs = 86'400'000;
    static constexpr std::int64_t kRunMs = 432'000'000;
    static constexpr std::int64_t kStopDrawMs = 14'400'000;
    static constexpr int kRobotCount = 99;
    static constexpr int kTypeCount = static_cast<int>(RobotType::Max);
    // Seconds robot gains pause after the player's row changed, and the guard after a set-up.
    static constexpr float kLockSeconds = 60.0f;
    static constexpr float kStopCheckSeconds = 5.0f;

    // (distribution index, useNewCombo)
    using SetUpDone = std::function<void(int, bool)>;
    using NamesCallback = std::function<void(std::vector<std::string>)>;

    ~RankManager();

    // ---- Record and save --------------------------------------------------------------------------
    // Loads the record on the worker; `callback` once it and the empty rows are in place.
    void LoadRankData(std::function<void()> callback);
    // Arms the save: written a second after the last change.
    void SaveData();
    // Queues the record's waiting save now, ahead of any other record's.
    void FlushSave() { saveRecord_.FlushPendingSave(); }
    // The record as it is now, written as one part of a payment in place of its waiting save.
    JournalPart RecordForPayment() { return saveRecord_.Snapshot(); }
    bool loaded() const { return _rankSaveData != nullptr; }
    const RankSaveData* record() const { return _rankSaveData.get(); }
    float saveLeftTime() const { return saveRecord_.leftTime(); }

    // ---- Record fields (every setter arms the save) -----------------------------------------------
    int RankType() const { return _rankSaveData ? _rankSaveData->RankType : -1; }
    void SetRankType(int v);
    std::int64_t StartTime() const { return _rankSaveData ? _rankSaveData->StartTime : 0; }
    void SetStartTime(std::int64_t v);
    std::int64_t EndTime() const { return _rankSaveData ? _rankSaveData->EndTime : 0; }
    void SetEndTime(std::int64_t v);
    int TotalComboCount() const { return _rankSaveData ? _rankSaveData->TotalComboCount : 0; }
    // Ignored while the feature is hidden or locked.
    void SetTotalComboCount(int v);
    int ShowComboCount() const { return _rankSaveData ? _rankSaveData->ShowComboCount : 0; }
    void SetShowComboCount(int v);
    bool HaveShowGuideTip() const { return _rankSaveData && _rankSaveData->HaveShowGuideTip; }
    void SetHaveShowGuideTip(bool v);
    bool HaveShowModifyUserInfo() const { return _rankSaveData && _rankSaveData->HaveShowModifyUserInfo; }
    void SetHaveShowModifyUserInfo(bool v);
    bool HaveShowOtherGuide1() const { return _rankSaveData && _rankSaveData->HaveShowOtherGuide1; }
    void SetHaveShowOtherGuide1(bool v);
    bool HaveShowOtherGuide2() const { return _rankSaveData && _rankSaveData->HaveShowOtherGuide2; }
    void SetHaveShowOtherGuide2(bool v);
    int PreRankIndex() const { return _rankSaveData ? _rankSaveData->PreRankIndex : 0; }
    void SetPreRankIndex(int v);
    int NowRankIndex() const { return _rankSaveData ? _rankSaveData->NowRankIndex : 0; }
    void SetNowRankIndex(int v);
    int LastShowRankIndex() const { return _rankSaveData ? _rankSaveData->LastShowRankIndex : 0; }
    void SetLastShowRankIndex(int v);
    bool CanDoRobotLogic() const { return _canDoRobotLogic; }
    void SetCanDoRobotLogic(bool v) { _canDoRobotLogic = v; }

    // ---- Run state, as the button and the screen read it ------------------------------------------
    // The feature both shows and is unlocked.
    static bool FeatureOpen();
    // A run has started (its end is set).
    bool RunStarted() const { return EndTime() != 0; }
    // A started run whose end has passed; a run not started is never an ended one.
    bool RunEnded() const;
    // Milliseconds to the run's end (negative once it has passed); 0 without a run.
    std::int64_t RemainingTime() const;
    // The rows in board order: counts down, Id up (the player above equal counts).
    const std::vector<RankShowData>& GetRankShowDataList() const { return rankShowDataList; }
    int RecordDayIndex() const { return _recordDayIndex; }

    // ---- Life cycle -------------------------------------------------------------------------------
    // The frame step: the save, the pause, the robot tick, the set-up guard.
    void Update();
    void Update(float dt);
    void RankOpen() { ResetData(); }
    // Clears the run (arms no save).
    void ResetData();
    // Rebuilds robots and rows after a start of the app or at unlock.
    void ReAddRankData();
    // Starts a run unless one is started.
    void StartRankCutDown();
    // Rebuilds the rows from the record, sorts them and lets the robots run.
    void AddRankShowList();
    void SortRankList(bool scaleAnim);
    // The player's shown count into the player's row, sorted with animation; robots pause 60 s.
    void ForceSortWithSelfNewData();
    // Adjusts the rows' shown counts so that the player lands at a place in [minLevel, maxLevel].
    void KeepPlayerRank(int minLevel, int maxLevel);
    void SyncRankIndex();
    void StopLockLogick() { _lockLogicLeftTime = 0; }
    // One more level under today's level day index (feature open, before the end day is over).
    void AddCompleteLevel();
    int GetTotalCompleteCount() const;
    // Ends the run once its result was taken (the caller sets the new tier first).
    void RankEnd();
    // Developer: ends a running run now; false (nothing changed) without one.
    bool ForceRankEnd();

    // ---- Robots -----------------------------------------------------------------------------------
    // Sets the robots up for the day, creating them when the run has none; `callback` at once, or
    // once the names have loaded.
    void InitRobotData(SetUpDone callback, bool useNewCombo);
    // Loads the names; `callback` only when they load (the asset is released either way).
    void GetNickNameList(NamesCallback callback);
    static RankActiveLevel GetRankActiveLevel(int completeLevelCount);
    // The distribution index for the set-up of day RecordDayIndex.
    int ChooseRobotCountIndex();
    void InitRobotDataStep2(int robotCountIndex, bool useNewCombo);
    void ChangeRobotRankType(const std::map<RobotType, int>& robotCountMap);
    void SupplyRobotRankData(int targetType, int needType, int count);
    void CheckRobotBaseCombo(bool initCombo);
    // (seconds to the robot's next gain, its type); (-1, type) when stopped; (-2, 0) for no robot.
    std::pair<float, int> GetRefreshLeftTime(int id) const;
    // The robots' gains of one tick; true when any robot was due.
    bool RefreshRobotCombo(std::int64_t remaining);
    // A gain scaled by a percentage, rounded half to even in single precision (S and A robots).
    static int ScaledGain(int gain, int percent);
    // A gain moved by `deviation` percent (B, C and D robots), never below 0.
    static int DeviatedGain(int gain, int deviation);
    // A robot's total after a gain: on the last day (and before a start, remaining < 0) it never
    // passes the player's shown count, so a gain that would is dropped.
    static int GainedTotal(int total, int gain, int shown, std::int64_t remaining);
    // The once-a-run draw that stops 40 % of the robots for good.
    void StopRefreshDraw();
    // The tick itself (once a second of unpaused time).
    void RefreshRobotData();

    static std::int64_t NowMs();
    static std::int64_t TodayStartMs();

    // ---- Test support -----------------------------------------------------------------------------
    void SetRecordForTests(std::unique_ptr<RankSaveData> record);
    // Replaces the name list's asset load (null: the asset store again).
    void SetNameSourceForTests(std::function<void(NamesCallback, std::function<void()>)> source) {
        nameSource_ = std::move(source);
    }
    float lockLeftTime() const { return _lockLogicLeftTime; }
    float stopCheckLeftTime() const { return _stopCheckLeftTime; }
    void ResetForTests();

private:
    friend class Singleton<RankManager>;
    RankManager();

    struct PendingSetUp {
        SetUpDone callback;
        bool useNewCombo;
    };

    void TakeRecord(std::unique_ptr<RankSaveData> record, bool isNew);
    void Arm() { saveRecord_.Save(false); }
    std::vector<RankComboRefreshData>& TypeList(int type);
    void CreateRobots(std::vector<std::string> names);
    void OnNamesLoaded(std::vector<std::string> names);
    void LoadNames(NamesCallback loaded, std::function<void()> failed);
    void PinFixed(int place);
    void PinRange(int minLevel, int maxLevel);
    void SendStartEvent();

    std::unique_ptr<RankSaveData> _rankSaveData;
    std::vector<RankShowData> rankShowDataList;
    int _recordDayIndex = -1;
    float updateLeftTime = 0;
    float _stopCheckLeftTime = 0;
    float _lockLogicLeftTime = 0;
    bool _canDoRobotLogic = false;
    // Set-ups waiting for the name list, in the order asked.
    std::vector<PendingSetUp> _waitingForNames;
    // Row positions by robot Id for one tick (-1: none).
    std::array<std::int16_t, 256> _rowById{};
    std::function<void(NamesCallback, std::function<void()>)> nameSource_;
    SavedRecord<RankSaveData> saveRecord_;
};

}  // namespace tessavel
