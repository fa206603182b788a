#pragma once
// Stand-ins for what the game-data facade calls in subsystems that have not landed yet: feature
// unlocks and tips, the main level path and stage mode, the difficulty tables, the collection
// groups, the daily calendar and the cloud save. Each keeps the interface its subsystem will bring; where that
// subsystem fills data from its own tables, the stand-in is filled by whoever starts the game (or
// a test) through its Set... operation. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/DateTime.h"
#include "framework/Singleton.h"
#include "persistence/game/LevelInfoData.h"
#include "persistence/nrbf/Nrbf.h"

namespace tessavel {

enum class FunctionType : std::int32_t { Evaluation = 4, RemoveAd = 8, Rank = 19 };

class FunctionUnlcokManager : public Singleton<FunctionUnlcokManager> {
public:
    // A feature without a row in the unlock table shows and is unlocked.
    bool CheckCanShow(FunctionType functionType) const;
    bool CheckCanUnlock(FunctionType functionType) const;
    void SetLocked(FunctionType functionType, bool canShow, bool canUnlock);
    void ResetForTests() { rows_.clear(); }

private:
    friend class Singleton<FunctionUnlcokManager>;
    FunctionUnlcokManager() = default;
    struct Row {
        bool canShow = true;
        bool canUnlock = true;
    };
    std::unordered_map<std::int32_t, Row> rows_;
};

enum class TipShowTime { Short = 0, Middle = 1, Long = 2, MoreTong = 3 };

class TipsManager : public Singleton<TipsManager> {
public:
    void ShowTip(int localizationKey, TipShowTime time);
    // The no-network tip at a screen position.
    void ShowNetworkTip(float screenPosition_x, float screenPosition_y);
    int lastTipKey() const { return lastTipKey_; }
    int networkTipCount() const { return networkTipCount_; }
    void ResetForTests() {
        lastTipKey_ = 0;
        networkTipCount_ = 0;
    }

private:
    friend class Singleton<TipsManager>;
    TipsManager() = default;
    int lastTipKey_ = 0;
    int networkTipCount_ = 0;
};

// The cloud save. There are no accounts yet, so nobody is signed in: a device-id report answers
// false at once, as it does offline. Whoever brings sign-in (or a test) installs the sender.
class SyncDataManager : public Singleton<SyncDataManager> {
public:
    using Answer = std::function<void(bool success)>;
    using Sender = std::function<void(Answer answer)>;

    // Writes this device's id into the signed-in user's device document; the answer comes on the
    // main thread.
    void SendDeviceIdToServer(Answer callback);
    // The cloud copy must be uploaded again.
    void SetDirty() { ++dirtyCount_; }

    void SetDeviceIdSender(Sender sender) { sender_ = std::move(sender); }
    int dirtyCount() const { return dirtyCount_; }
    void ResetForTests() {
        sender_ = nullptr;
        dirtyCount_ = 0;
    }

private:
    friend class Singleton<SyncDataManager>;
    SyncDataManager() = default;
    Sender sender_;
    int dirtyCount_ = 0;
};

// The main level path.
class ActivityManager : public Singleton<ActivityManager> {
public:
    int GetCompleteLevelCount() const { return completeCount_; }
    // -1 once every main-path level is done.
    int GetCurrentCanPlayIndex() const { return canPlayIndex_; }
    const LevelInfoBaseData* GetLevelInfo(int index) const;
    // Calls back on the next frame.
    void LoadData(std::function<void()> callback);

    void SetLevels(std::vector<LevelInfoBaseData> levels, int completeCount, int canPlayIndex);
    void ResetForTests() { SetLevels({}, 0, 0); }

private:
    friend class Singleton<ActivityManager>;
    ActivityManager() = default;
    std::vector<LevelInfoBaseData> levels_;
    int completeCount_ = 0;
    int canPlayIndex_ = 0;
};

class CompAllLevelGamePlayManager : public Singleton<CompAllLevelGamePlayManager> {
public:
    const LevelInfoBaseData* GetLevelInfo(int levelId) const;
    void SetLevels(std::vector<LevelInfoBaseData> levels) { levels_ = std::move(levels); }
    void ResetForTests() { levels_.clear(); }

private:
    friend class Singleton<CompAllLevelGamePlayManager>;
    CompAllLevelGamePlayManager() = default;
    std::vector<LevelInfoBaseData> levels_;
};

// One row of the piece-grid difficulty table ("Config/Levels/LevelDifficulty").
struct LevelDifficultyData {
    std::int32_t ID = 0;
    std::string Name;
    std::int32_t RowCount = 0;
    std::int32_t ColumnCount = 0;
    float MinScale = 0;
    float MaxScale = 0;
    std::int32_t NormalAward = 0;
    std::int32_t RotateAward = 0;
    std::int32_t ImageWidth = 0;
    std::int32_t ImageHeight = 0;
    std::int32_t AreaRow = 0;
    std::int32_t AreaColumn = 0;
    std::string Progress;
    std::string ProgressNormalAward;
    std::string ProgressRotateAward;
    std::string ProgressPieceCount;

    static constexpr auto NrbfLayout() {
        using L = LevelDifficultyData;
        return nrbf::Class<L>(
            "LevelDifficultyData", nrbf::Member("ID", &L::ID), nrbf::Member("Name", &L::Name),
            nrbf::Member("RowCount", &L::RowCount), nrbf::Member("ColumnCount", &L::ColumnCount),
            nrbf::Member("MinScale", &L::MinScale), nrbf::Member("MaxScale", &L::MaxScale),
            nrbf::Member("NormalAward", &L::NormalAward), nrbf::Member("RotateAward", &L::RotateAward),
            nrbf::Member("ImageWidth", &L::ImageWidth), nrbf::Member("ImageHeight", &L::ImageHeight),
            nrbf::Member("AreaRow", &L::AreaRow), nrbf::Member("AreaColumn", &L::AreaColumn),
            nrbf::Member("Progress", &L::Progress), nrbf::Member("ProgressNormalAward", &L::ProgressNormalAward),
            nrbf::Member("ProgressRotateAward", &L::ProgressRotateAward),
            nrbf::Member("ProgressPieceCount", &L::ProgressPieceCount));
    }
};

class LevelDifficultyConfigMgr {
public:
    static constexpr const char* TableKey = "Config/Levels/LevelDifficulty";
    // A table that cannot be loaded leaves the map empty and still calls back.
    void LoadData(std::function<void()> callback);
    // A copy of the row; a default row for an id without one.
    LevelDifficultyData GetLevelDifficultyData(LevelDifficultyType id) const;
    size_t rowCount() const { return _levelDifficultyMap.size(); }

private:
    std::map<std::int32_t, LevelDifficultyData> _levelDifficultyMap;
};

enum class TukuaiType : std::int32_t {};
enum class TukuaiDifficultyType : std::int32_t {};
enum class RingType : std::int32_t {};
struct TukuaiDifficultyData {
    std::int32_t ID = 0;
};
struct RingDifficultyData {
    std::int32_t ID = 0;
};

// The tile-mode and ring-mode tables come with their board modes; until then they are empty and
// their loads call back on the next frame.
class TukuaiDifficultyConfigMgr {
public:
    void LoadData(std::function<void()> callback);
    TukuaiDifficultyData GetTukuaiDifficultyData(TukuaiType, TukuaiDifficultyType, int) const { return {}; }
};

class RingDifficultyConfigMgr {
public:
    void LoadData(std::function<void()> callback);
    RingDifficultyData GetRingDifficultyData(RingType) const { return {}; }
};

class CollectionsDataMgr {
public:
    void LoadConfig(std::function<void()> callback);
    const LevelInfoCollectionsGroupData* GetGroupData(int collectionType) const;
    const LevelInfoCollectionsData* GetLevelData(int levelId) const;
    const std::vector<LevelInfoCollectionsGroupData>& GetLevelList(bool needResort) const;

    void SetGroups(std::vector<LevelInfoCollectionsGroupData> groups) { groups_ = std::move(groups); }

private:
    std::vector<LevelInfoCollectionsGroupData> groups_;
};

// The daily calendar: the listed months up to the current network month. Completion is asked of
// the level saves through `isComplete`, which the facade sets.
class DailyDataMgr {
public:
    void LoadConfig(std::function<void()> callback);
    void SetMonths(std::vector<LevelInfoDailyGroupData> months) {
        months_ = std::move(months);
        listedYear_ = -1;
    }
    void SetCompletionQuery(std::function<bool(int levelId)> isComplete) { isComplete_ = std::move(isComplete); }

    const LevelInfoDailyData* GetLevelData(int levelId) const;
    // Months after the current network month are not listed yet.
    const std::vector<LevelInfoDailyGroupData>& GetLevelList();
    const LevelInfoDailyGroupData* GetGroupData(int year, int month);
    const LevelInfoDailyData* GetTodayLevelInfo();
    const LevelInfoDailyData* GetFirstDayLevelInfo();
    const LevelInfoDailyData* GetTargetLevelInfo(int year, int month, int day);
    bool CheckCurMonthHaveUncompleteLevel();
    int GetTargetMonthCompleteLevelCount(int year, int month);
    int GetTargetMonthLevelTotalCount(int year, int month);
    int GetDailyTargetMonthLevelCanShowCount(int year, int month);
    bool CheckDayIsExpiredDate(int year, int month, int day) const;
    bool CheckDayIsFutureDate(int year, int month, int day) const;
    bool HaveDailyLevels(int year, int month);
    bool IsMinMonth(int year, int month);
    const LevelInfoDailyGroupData* GetFirstMonthData();
    const LevelInfoDailyGroupData* GetLastMonthData();
    bool IsFirstUnCompleteDay(int year, int month, int day);
    // Completes or un-completes levels of the month until `count` are complete.
    void TestSetTargetMonthCompelteCount(int year, int month, int count, const std::function<void(int)>& complete,
                                         const std::function<void(int)>& uncomplete);

private:
    bool IsComplete(int levelId) const { return isComplete_ && isComplete_(levelId); }
    std::vector<LevelInfoDailyGroupData> months_;
    std::vector<LevelInfoDailyGroupData> listed_;
    int listedYear_ = -1;
    int listedMonth_ = -1;
    std::function<bool(int)> isComplete_;
};

}  // namespace tessavel
