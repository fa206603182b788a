// The leaderboard's simulated opponents: their creation from the name list, the daily choice of how
// many robots each strength type holds, their base combos and their gains on their own timers.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <unordered_set>
#include <utility>

#include <nlohmann/json.hpp>

#include "base/const/AppConst.h"
#include "events/leaderboard/RankManager.h"
#include "framework/LogUtility.h"
#include "framework/RandomU.h"
#include "gamedata/records/RecordServices.h"
#include "gamedata/tables/ConfigTableLoader.h"
#include "persistence/FileConfig.h"

namespace tessavel {

namespace {

// Round half to even of the value as computed in single precision.
int RoundEven(float value) {
    // Under the default rounding mode 22.5 gives 22 and 23.5 gives 24.
    return static_cast<int>(std::nearbyint(static_cast<double>(value)));
}

// A float in [low, high], both ends possible.
float FloatRange(float low, float high) {
    return low + (high - low) * RandomU::Range01();
}

std::int64_t RefreshDelayMs(const RankValueConfigData& row) {
    // The table's times are in minutes: a draw of 2.5 gives 150,000 ms, and a fraction of a
    // millisecond is cut off.
    return static_cast<std::int64_t>(FloatRange(row.MinRefreshTime, row.MaxRefreshTime) * 60.0f * 1000.0f);
}

const RankValueConfigData& Tuning(int type) {
    // The table must hold a row for every type below kTypeCount, because the set-up and the tick
    // ask for each of them, even when a type has no robots.
    return AppConst::RobotRankConfigData.at(static_cast<RobotType>(type));
}

bool HigherTotal(const RankComboRefreshData& a, const RankComboRefreshData& b) {
    // Used with stable sorts, so robots with equal totals keep their order.
    return a.TotalCombo > b.TotalCombo;
}

// Names made up from syllables when the list holds fewer than the robots need.
std::vector<std::string> MadeUpNames(size_t count, const std::unordered_set<std::string>& taken) {
    // The first syllable changes fastest: Kara, Lora, Mira. The 16 by 10 table gives 160 different
    // names, and at most 99 are in use or wanted together, so the numbered names would matter only
    // with a much larger kRobotCount.
    static constexpr const char* kFirst[] = {"Ka", "Lo",  "Mi",  "Ra",  "Ve", "Su", "No", "Ti",
                                             "Ba", "Eli", "Ora", "Fen", "Ju", "Pa", "Se", "Do"};
    static constexpr const char* kSecond[] = {"ra", "lin", "mo", "vi", "sa", "ren", "da", "no", "bel", "tis"};
    std::vector<std::string> made;
    for (const char* second : kSecond)
        for (const char* first : kFirst) {
            if (made.size() == count) return made;
            std::string name = std::string(first) + second;
            if (!taken.count(name)) made.push_back(std::move(name));
        }
    // Past the table: numbered names.
    for (int n = 1; made.size() < count; ++n) {
        std::string name = "Kalo" + std::to_string(n);
        if (!taken.count(name)) made.push_back(std::move(name));
    }
    return made;
}

}  // namespace

int RankManager::ScaledGain(int gain, int percent) {
    // The product is formed before the division: 25 at 90 percent is 22.5 and gives 22, while 15
    // at 90 percent is 13.5 and gives 14.
    return RoundEven(static_cast<float>(gain) * static_cast<float>(percent) / 100.0f);
}

int RankManager::DeviatedGain(int gain, int deviation) {
    // A deviation of -15 turns a gain of 20 into 17, and 10 turns it into 22.
    return std::max(0, RoundEven((static_cast<float>(deviation) / 100.0f + 1.0f) * static_cast<float>(gain)));
}

int RankManager::GainedTotal(int total, int gain, int shown, std::int64_t remaining) {
    // The gain is taken whole or not at all: with 50 in total and 55 shown, a gain of 8 leaves 50,
    // not 55. A total already above the shown count stays where it is. Exactly one day left
    // already counts as the last day.
    if (remaining > kDayMs || total + gain <= shown) return total + gain;
    return total;
}

std::vector<RankComboRefreshData>& RankManager::TypeList(int type) {
    // Needs a loaded record. A type not yet in the map gets an empty list here, so callers need
    // not test for it.
    return _rankSaveData->RankData[type];
}

RankActiveLevel RankManager::GetRankActiveLevel(int completeLevelCount) {
    // The bands are 30 and more, 20 to 29, 6 to 19, and 0 to 5.
    if (completeLevelCount > 29) return RankActiveLevel::HighActive;
    if (completeLevelCount > 19) return RankActiveLevel::MiddleActive;
    if (completeLevelCount > 5) return RankActiveLevel::LowActive;
    return RankActiveLevel::UnActive;
}

// ---- Names -----------------------------------------------------------------------------------------

void RankManager::GetNickNameList(NamesCallback callback) {
    LoadNames(std::move(callback), [] {});
}

void RankManager::LoadNames(NamesCallback loaded, std::function<void()> failed) {
    // A substituted source replaces the whole load, the parsing included, and may answer before
    // this call returns.
    if (nameSource_) {
        nameSource_(std::move(loaded), std::move(failed));
        return;
    }
    ConfigTableLoader::LoadText(
        FileConfig::GetRobotNickNamesProjectPath(),
        [loaded = std::move(loaded), failed = std::move(failed)](std::string text, bool ok) {
            if (!ok) {
                failed();
                return;
            }
            // With exceptions switched off, bad text comes back as a discarded value and ends in
            // `failed` instead of a throw.
            auto json = nlohmann::json::parse(text, nullptr, false);
            if (json.is_discarded() || !json.is_array()) {
                LogUtility::LogError("排行榜: the name list is not a JSON array of names");
                failed();
                return;
            }
            std::vector<std::string> names;
            names.reserve(json.size());
            // Entries that are empty or not strings are dropped. An empty array still counts as
            // loaded, and CreateRobots then makes up all the names.
            for (const auto& entry : json)
                if (entry.is_string() && !entry.get_ref<const std::string&>().empty())
                    names.push_back(entry.get<std::string>());
            loaded(std::move(names));
        });
}

// ---- Set-up ----------------------------------------------------------------------------------------

void RankManager::InitRobotData(SetUpDone callback, bool useNewCombo) {
    if (!_rankSaveData) return;
    RankSaveData& data = *_rankSaveData;
    // Whole days since the start, 0 on the first: 30 hours in gives 1. It is set before the choice
    // below, which reads it.
    _recordDayIndex = static_cast<int>((NowMs() - data.StartTime) / kDayMs);
    if (data.InitRobotInfoOver) {
        const int index = ChooseRobotCountIndex();
        InitRobotDataStep2(index, useNewCombo);
        if (callback) callback(index, useNewCombo);
        return;
    }
    // No robots in this run yet: they are made once the names arrive. A set-up asked meanwhile
    // waits for the same names.
    const bool loading = !_waitingForNames.empty();
    _waitingForNames.push_back({std::move(callback), useNewCombo});
    if (loading) return;
    // CreateRobots appends, so leftovers from before would add to the count.
    for (int type = 0; type < kTypeCount; ++type) TypeList(type).clear();
    // A list that cannot load leaves the run without robots until the next set-up loads it again.
    LoadNames([this](std::vector<std::string> names) { OnNamesLoaded(std::move(names)); },
              [this] { _waitingForNames.clear(); });
}

void RankManager::OnNamesLoaded(std::vector<std::string> names) {
    // Emptied before any callback runs. A callback that asks for another set-up finds the robots
    // made and takes the direct way.
    std::vector<PendingSetUp> waiting = std::move(_waitingForNames);
    _waitingForNames.clear();
    if (!_rankSaveData) return;
    // Tested again on arrival, so that robots already in the record are not created twice.
    if (!_rankSaveData->InitRobotInfoOver) {
        CreateRobots(std::move(names));
        _rankSaveData->InitRobotInfoOver = true;
    }
    for (PendingSetUp& setUp : waiting) {
        // Waiting set-ups take index 1 whatever the day, which is also what ChooseRobotCountIndex
        // returns on day 0.
        InitRobotDataStep2(1, setUp.useNewCombo);
        if (setUp.callback) setUp.callback(1, setUp.useNewCombo);
    }
}

void RankManager::CreateRobots(std::vector<std::string> names) {
    // Each name once; too few are made up to the robots' count.
    std::unordered_set<std::string> seen;
    std::vector<std::string> unique;
    unique.reserve(names.size());
    for (std::string& name : names)
        if (seen.insert(name).second) unique.push_back(std::move(name));
    if (unique.size() < size_t(kRobotCount)) {
        LogUtility::LogWarning("排行榜: the name list holds " + std::to_string(unique.size()) +
                               " names, fewer than the robots need; the rest are made up");
        for (std::string& name : MadeUpNames(size_t(kRobotCount) - unique.size(), seen))
            unique.push_back(std::move(name));
    }
    const int tier = _rankSaveData->RankType;
    std::vector<int> free, prize;
    for (const AppHeadFrameData& frame : AppConst::HeadFrameDataList) {
        if (frame.UnlockType == HeadFrameUnlockType::Default) {
            free.push_back(frame.Id);
        } else if (frame.UnlockType == HeadFrameUnlockType::Rank &&
                   (frame.UnlockValue == tier - 1 || frame.UnlockValue == tier ||
                    frame.UnlockValue == tier + 1)) {
            // Entered twice and removed when drawn, so at most two robots wear the same prize
            // frame. Only frames for the player's tier and its two neighbours qualify.
            prize.push_back(frame.Id);
            prize.push_back(frame.Id);
        }
    }
    const std::vector<HeadData>& heads = RecordServices::Instance().avatarTable().HeadDataList();
    std::vector<RankComboRefreshData>& d = TypeList(static_cast<int>(RobotType::D));
    for (int i = 0; i < kRobotCount; ++i) {
        const int freeCount = static_cast<int>(free.size());
        // One extra value stands for a prize frame: with 4 free frames the draw is 0 to 4, and 4
        // means a prize, a chance of one in five. Once the prizes run out the extra value goes
        // too.
        const int f = RandomU::RangeInt(0, freeCount + (prize.empty() ? 0 : 1));
        const int n = RandomU::RangeInt(0, static_cast<int>(unique.size()));
        RankComboRefreshData robot;
        // Ids run from 0 to 98. They stay clear of the player's -1 and fit the tick's _rowById
        // table.
        robot.Id = i;
        const int head = RandomU::RangeInt(0, static_cast<int>(heads.size()));
        if (!heads.empty()) robot.HeadId = heads[size_t(head)].Id;
        robot.NickName = std::move(unique[size_t(n)]);
        // Removing the drawn name keeps names unique; the list held at least 99 at the start, so
        // it lasts for every robot.
        unique.erase(unique.begin() + n);
        if (f == freeCount) {
            if (!prize.empty()) {
                const int j = RandomU::RangeInt(0, static_cast<int>(prize.size()));
                robot.HeadFrameId = prize[size_t(j)];
                prize.erase(prize.begin() + j);
            }
        } else {
            robot.HeadFrameId = free[size_t(f)];
        }
        // Every robot starts in D. ChangeRobotRankType then lifts them into the stronger types.
        d.push_back(std::move(robot));
    }
}

int RankManager::ChooseRobotCountIndex() {
    const RankSaveData& data = *_rankSaveData;
    std::vector<int> totals;
    totals.reserve(kRobotCount);
    for (auto& [type, robots] : _rankSaveData->RankData) {
        // Sorting each type is a side effect that the set-up needs: ChangeRobotRankType moves
        // robots from the ends of these lists and expects the highest totals in front.
        std::stable_sort(robots.begin(), robots.end(), HigherTotal);
        for (const RankComboRefreshData& robot : robots) totals.push_back(robot.TotalCombo);
    }
    std::sort(totals.begin(), totals.end(), std::greater<int>());
    const int day = _recordDayIndex;
    if (day < 1) return 1;
    const auto yesterday = data.DayPlayLevelCount.find(day - 1);
    // No entry for yesterday means no level was counted, which is treated like the lowest
    // activity.
    if (yesterday == data.DayPlayLevelCount.end()) return 3;
    const int c1 = yesterday->second;
    if (day >= 2) {
        const auto before = data.DayPlayLevelCount.find(day - 2);
        // Two days with the same count use their own indexes. With 35 and 35 levels, a shown count
        // of 380 against a third-best robot of 400 gives 4, and 400 or more gives 0. With 25 and
        // 25 it is 5, with 10 and 10 it is 6.
        if (before != data.DayPlayLevelCount.end() && before->second == c1) {
            if (c1 > 29) return totals.size() >= 3 && data.ShowComboCount < totals[2] ? 4 : 0;
            if (c1 >= 20) return 5;
            return 6;
        }
    }
    // Otherwise yesterday's count alone decides: 35 gives 0, 25 gives 1, 10 gives 2 and 3 gives 3.
    switch (GetRankActiveLevel(c1)) {
        case RankActiveLevel::HighActive:
            return 0;
        case RankActiveLevel::MiddleActive:
            return 1;
        case RankActiveLevel::LowActive:
            return 2;
        case RankActiveLevel::UnActive:
            break;
    }
    return 3;
}

void RankManager::InitRobotDataStep2(int robotCountIndex, bool useNewCombo) {
    if (!_rankSaveData) return;
    // Only a set-up with new combos marks today as done.
    if (useNewCombo) _rankSaveData->LastRefreshDayStartTime = TodayStartMs();
    const auto row = AppConst::RobotCountMap.find(robotCountIndex);
    // An index without a table row leaves every robot in its present type.
    if (row != AppConst::RobotCountMap.end()) ChangeRobotRankType(row->second);
    // Totals may rise here, so the sort has to come after it.
    CheckRobotBaseCombo(useNewCombo);
    for (int type = 0; type < kTypeCount; ++type) {
        std::vector<RankComboRefreshData>& robots = TypeList(type);
        std::stable_sort(robots.begin(), robots.end(), HigherTotal);
    }
    Arm();
}

void RankManager::ChangeRobotRankType(const std::map<RobotType, int>& robotCountMap) {
    // Works from the strongest type down and stops before D, which keeps whatever is left over.
    for (int type = 0; type < static_cast<int>(RobotType::D); ++type) {
        const auto wanted = robotCountMap.find(static_cast<RobotType>(type));
        const int n = wanted != robotCountMap.end() ? wanted->second : 0;
        // Both references stay valid while TypeList adds further types, since map nodes do not
        // move.
        std::vector<RankComboRefreshData>& list = TypeList(type);
        std::vector<RankComboRefreshData>& next = TypeList(type + 1);
        while (static_cast<int>(list.size()) > n) {
            // The weakest robots go to the front of the next type, in unchanged order. With 12 in
            // the list and 10 wanted, the last two become the next type's first two.
            next.insert(next.begin(), std::move(list.back()));
            list.pop_back();
        }
        if (static_cast<int>(list.size()) >= n) continue;
        if (type <= static_cast<int>(RobotType::A)) {
            SupplyRobotRankData(type, type + 1, n);
            continue;
        }
        // Again while a supply still moves robots: with none left below, it stops.
        size_t before = 0;
        do {
            before = list.size();
            SupplyRobotRankData(type, type + 1, n);
        } while (static_cast<int>(list.size()) < n && list.size() != before);
    }
}

void RankManager::SupplyRobotRankData(int targetType, int needType, int count) {
    if (needType >= static_cast<int>(RobotType::Max)) return;
    std::vector<RankComboRefreshData>& target = TypeList(targetType);
    std::vector<RankComboRefreshData>& need = TypeList(needType);
    while (static_cast<int>(target.size()) < count) {
        // An empty type passes the request on to the one below it. If 2 robots are missing and the
        // next type has only 1, the second comes from the type after that. Past the last type the
        // target simply stays short.
        if (need.empty()) {
            SupplyRobotRankData(targetType, needType + 1, count);
            return;
        }
        // The front robot has the highest total of its list when the lists are sorted.
        target.push_back(std::move(need.front()));
        need.erase(need.begin());
    }
}

void RankManager::CheckRobotBaseCombo(bool initCombo) {
    if (!_rankSaveData) return;
    const std::int64_t now = NowMs();
    const int player = _rankSaveData->TotalComboCount;
    for (int type = 0; type < kTypeCount; ++type) {
        const RankValueConfigData& row = Tuning(type);
        for (RankComboRefreshData& robot : TypeList(type)) {
            // Every robot's timer restarts, also for those that keep their total, so a gain that
            // was already due is put off.
            robot.RefreshTime = now + RefreshDelayMs(row);
            // Without new combos only robots that still have no total get a base.
            if (!initCombo && robot.TotalCombo != 0) continue;
            const float rate = FloatRange(row.MinChangeComboCount, row.MaxChangeComboCount);
            const int base = RoundEven(rate * static_cast<float>(player) / 100.0f);
            // A total never falls and is at least 2: a player total of 200 and a rate of 45 give a
            // base of 90, which a robot at 120 ignores.
            robot.TotalCombo = std::max({robot.TotalCombo, base, 2});
            robot.PlayerRecordComboCount = player;
        }
    }
}

std::pair<float, int> RankManager::GetRefreshLeftTime(int id) const {
    if (!_rankSaveData) return {-2.0f, 0};
    for (const auto& [type, robots] : _rankSaveData->RankData)
        for (const RankComboRefreshData& robot : robots) {
            if (robot.Id != id) continue;
            if (robot.StopRefreshLong || robot.StopRefreshTemp) return {-1.0f, type};
            // Zero or negative for a robot that is due but has not been reached by a tick.
            return {static_cast<float>(robot.RefreshTime - NowMs()) / 1000.0f, type};
        }
    return {-2.0f, 0};
}

// ---- Tick ------------------------------------------------------------------------------------------

bool RankManager::RefreshRobotCombo(std::int64_t remaining) {
    if (!_rankSaveData) return false;
    RankSaveData& data = *_rankSaveData;
    const std::int64_t now = NowMs();
    // Rebuilt on every tick because sorting moves the rows. It spares a search through the rows
    // for each robot, and the player's row, with Id -1, is left out.
    _rowById.fill(-1);
    for (size_t i = 0; i < rankShowDataList.size(); ++i) {
        const int id = rankShowDataList[i].Id;
        if (id >= 0 && id < static_cast<int>(_rowById.size()) && _rowById[size_t(id)] < 0)
            _rowById[size_t(id)] = static_cast<std::int16_t>(i);
    }
    bool updated = false;
    for (int type = 0; type < kTypeCount; ++type) {
        const RankValueConfigData& row = Tuning(type);
        const auto found = data.RankData.find(type);
        if (found == data.RankData.end()) continue;
        for (RankComboRefreshData& robot : found->second) {
            // Due only once the time has strictly passed.
            if (robot.StopRefreshLong || robot.StopRefreshTemp || robot.RefreshTime >= now) continue;
            // Counted from now, not from the missed time, so a robot overdue by hours makes one
            // gain and not a series. The timer moves on even if the gain is dropped below.
            robot.RefreshTime = now + RefreshDelayMs(row);
            // The default range applies while the player's shown count is the same as at this
            // robot's last gain or base; a change in between selects the normal range.
            int gain = robot.PlayerRecordComboCount == data.ShowComboCount
                           ? RandomU::RangeInt(row.DefaultMinAddComboCount, row.DefaultMaxAddComboCount)
                           : RandomU::RangeInt(row.NormalMinAddComboCount, row.NormalMaxAddComboCount);
            switch (static_cast<RobotType>(type)) {
                case RobotType::S:
                    // The upper bound of RangeInt is exclusive: 40 draws in 100 scale the gain, to
                    // between 80 and 94 percent.
                    if (RandomU::RangeInt(0, 100) < 40) gain = ScaledGain(gain, RandomU::RangeInt(80, 95));
                    break;
                case RobotType::A:
                    if (RandomU::RangeInt(0, 100) < 30) gain = ScaledGain(gain, RandomU::RangeInt(70, 85));
                    break;
                default:
                    if (RandomU::RangeInt(0, 100) < 30) gain = DeviatedGain(gain, RandomU::RangeInt(-15, 15));
                    break;
            }
            robot.TotalCombo = GainedTotal(robot.TotalCombo, gain, data.ShowComboCount, remaining);
            robot.PlayerRecordComboCount = data.ShowComboCount;
            if (AppConst::DebugMode)
                LogUtility::LogWarning("{0} {1} 数据变动 => {2}", type, robot.NickName.value_or(""), robot.TotalCombo);
            const int at = robot.Id >= 0 && robot.Id < static_cast<int>(_rowById.size())
                               ? _rowById[size_t(robot.Id)]
                               : -1;
            if (at >= 0) {
                rankShowDataList[size_t(at)].ComboCount = robot.TotalCombo;
            } else {
                // The slower way for an Id outside the table or without an entry in it; a robot
                // that has no row changes only in the record.
                for (RankShowData& shown : rankShowDataList)
                    if (shown.Id == robot.Id) {
                        shown.ComboCount = robot.TotalCombo;
                        break;
                    }
            }
            updated = true;
        }
    }
    return updated;
}

void RankManager::StopRefreshDraw() {
    // Each robot is drawn on its own, so the number stopped varies around 40 of the 99. This only
    // sets the flags and does not arm the save.
    for (int type = 0; type < kTypeCount; ++type)
        for (RankComboRefreshData& robot : TypeList(type))
            if (RandomU::RangeInt(0, 100) < 40) robot.StopRefreshLong = true;
}

}  // namespace tessavel
