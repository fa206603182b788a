#pragma once
// The leaderboard's records. RankSaveData is saved whole as RankSaveData.bin in the account folder;
// type and member names and the members' order are the file's layout. RankShowData is one row of
// the board as shown (not stored).
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/nrbf/Nrbf.h"

namespace tessavel {

enum class RankActiveLevel { UnActive = 0, LowActive = 1, MiddleActive = 2, HighActive = 3 };
// Declared for the screens; the phases of a run follow from the record's fields.
enum class RankState { NotOpen = 0, NotActive = 1, Opening = 2, WaitGetAward = 3, Closed = 4 };

// One simulated opponent.
struct RankComboRefreshData {
    std::int32_t Id = 0;
    std::int32_t HeadId = 0;
    std::int32_t HeadFrameId = 0;
    // Null in a file written without it; shown as no name.
    std::optional<std::string> NickName;
    // Local milliseconds from which the robot may gain again.
    std::int64_t RefreshTime = 0;
    // The player's combo count seen at the robot's last gain (or base set-up).
    std::int32_t PlayerRecordComboCount = 0;
    std::int32_t TotalCombo = 0;
    // Gains nothing more in this run.
    bool StopRefreshLong = false;
    // Gains nothing more while the app runs; always written false.
    bool StopRefreshTemp = false;

    bool operator==(const RankComboRefreshData&) const = default;
    static constexpr auto NrbfLayout() {
        using T = RankComboRefreshData;
        return nrbf::Class<T>(
            "RankComboRefreshData", nrbf::Member("Id", &T::Id), nrbf::Member("HeadId", &T::HeadId),
            nrbf::Member("HeadFrameId", &T::HeadFrameId), nrbf::Member("NickName", &T::NickName),
            nrbf::Member("RefreshTime", &T::RefreshTime),
            nrbf::Member("PlayerRecordComboCount", &T::PlayerRecordComboCount),
            nrbf::Member("TotalCombo", &T::TotalCombo), nrbf::Member("StopRefreshLong", &T::StopRefreshLong),
            nrbf::Member("StopRefreshTemp", &T::StopRefreshTemp));
    }
};

using RankRobotMap = std::unordered_map<std::int32_t, std::vector<RankComboRefreshData>>;

struct RankSaveData {
    // A RankType value; -1 until the first run starts or the board is first opened.
    std::int32_t RankType = -1;
    std::int64_t StartTime = 0;
    std::int64_t EndTime = 0;
    // The robots by RobotType 0..4.
    RankRobotMap RankData;
    std::int32_t TotalComboCount = 0;
    // The part of TotalComboCount shown to the player: the player's score on the board.
    std::int32_t ShowComboCount = 0;
    // Levels completed, by level day index of the run.
    std::unordered_map<std::int32_t, std::int32_t> DayPlayLevelCount;
    std::int64_t LastRefreshDayStartTime = 0;
    bool HaveShowGuideTip = false;
    bool HaveShowModifyUserInfo = false;
    bool InitRobotInfoOver = false;
    bool HaveShowOtherGuide1 = false;
    bool HaveShowOtherGuide2 = false;
    std::int32_t PreRankIndex = 0;
    std::int32_t NowRankIndex = 0;
    std::int32_t LastShowRankIndex = 0;
    bool CheckStopRefresh = false;
    bool InitFirstTimeRank = false;

    bool operator==(const RankSaveData&) const = default;
    static constexpr auto NrbfLayout() {
        using T = RankSaveData;
        return nrbf::Class<T>(
            "RankSaveData", nrbf::Member("RankType", &T::RankType), nrbf::Member("StartTime", &T::StartTime),
            nrbf::Member("EndTime", &T::EndTime), nrbf::Member("RankData", &T::RankData),
            nrbf::Member("TotalComboCount", &T::TotalComboCount),
            nrbf::Member("ShowComboCount", &T::ShowComboCount),
            nrbf::Member("DayPlayLevelCount", &T::DayPlayLevelCount),
            nrbf::Member("LastRefreshDayStartTime", &T::LastRefreshDayStartTime),
            nrbf::Member("HaveShowGuideTip", &T::HaveShowGuideTip),
            nrbf::Member("HaveShowModifyUserInfo", &T::HaveShowModifyUserInfo),
            nrbf::Member("InitRobotInfoOver", &T::InitRobotInfoOver),
            nrbf::Member("HaveShowOtherGuide1", &T::HaveShowOtherGuide1),
            nrbf::Member("HaveShowOtherGuide2", &T::HaveShowOtherGuide2),
            nrbf::Member("PreRankIndex", &T::PreRankIndex), nrbf::Member("NowRankIndex", &T::NowRankIndex),
            nrbf::Member("LastShowRankIndex", &T::LastShowRankIndex),
            nrbf::Member("CheckStopRefresh", &T::CheckStopRefresh),
            nrbf::Member("InitFirstTimeRank", &T::InitFirstTimeRank));
    }
};

// One row of the board; Id -1 is the player.
struct RankShowData {
    std::int32_t Id = 0;
    std::int32_t HeadId = 0;
    std::int32_t HeadFrameId = 0;
    std::string Name;
    std::int32_t ComboCount = 0;
};

}  // namespace tessavel
