#include "events/leaderboard/RankManager.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/core/Time.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/NetClock.h"
#include "framework/RandomU.h"
#include "framework/TimeUtility.h"
#include "framework/ui/PopQueueManager.h"
#include "framework/ui/UIManager.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/records/FragmentData.h"
#include "gamedata/records/RecordTasks.h"
#include "gamedata/records/UserData.h"
#include "gamedata/seams/GameToolsEvents.h"
#include "gamedata/services/NotificationManager.h"
#include "persistence/FileConfig.h"
#include "persistence/TaskManager.h"

namespace tessavel {

namespace {

bool BoardOrder(const RankShowData& a, const RankShowData& b) {
    if (a.ComboCount != b.ComboCount) return a.ComboCount > b.ComboCount;
    return a.Id < b.Id;
}

// "yyyyMMdd" of a local timestamp.
std::string DateDigits(std::int64_t ms) {
    const DateTime at = TimeUtility::ConvertTimestampToDateTime(ms);
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", at.Year(), at.Month(), at.Day());
    return text;
}

}  // namespace

RankManager::RankManager()
    : saveRecord_(
          &FileConfig::GetRankSaveDataPath,
          // Nothing is written while the feature is hidden or locked; the armed second is used up.
          [this]() -> const RankSaveData* { return FeatureOpen() ? _rankSaveData.get() : nullptr; }, 1.0f,
          SavedRecordOptions<RankSaveData>{}.Capacity(128).BeforeWrite([](RankSaveData& copy) {
              // A robot stopped for this run of the app gains again after a restart.
              for (auto& [type, robots] : copy.RankData)
                  for (RankComboRefreshData& robot : robots) robot.StopRefreshTemp = false;
          })) {
    rankShowDataList.reserve(128);
    _rowById.fill(-1);
}

RankManager::~RankManager() = default;

void RankManager::ResetForTests() {
    saveRecord_.Cancel();
    _rankSaveData.reset();
    rankShowDataList.clear();
    _recordDayIndex = -1;
    updateLeftTime = 0;
    _stopCheckLeftTime = 0;
    _lockLogicLeftTime = 0;
    _canDoRobotLogic = false;
    _waitingForNames.clear();
    nameSource_ = {};
}

void RankManager::SetRecordForTests(std::unique_ptr<RankSaveData> record) {
    _rankSaveData = std::move(record);
}

std::int64_t RankManager::NowMs() {
    return TimeUtility::GetTargetDataTimestamp(NetClock::Instance().Now());
}

std::int64_t RankManager::TodayStartMs() {
    return TimeUtility::GetTargetStartTimeStamp(NetClock::Instance().Now());
}

bool RankManager::FeatureOpen() {
    const IFeatureUnlocks& unlocks = GameDataServices::Instance().featureUnlocks();
    return unlocks.CheckCanShow(FunctionType::Rank) && unlocks.CheckCanUnlock(FunctionType::Rank);
}

bool RankManager::RunEnded() const {
    return RunStarted() && NowMs() > EndTime();
}

std::int64_t RankManager::RemainingTime() const {
    return RunStarted() ? EndTime() - NowMs() : 0;
}

// ---- Record and save -------------------------------------------------------------------------------

void RankManager::LoadRankData(std::function<void()> callback) {
    TaskManager::Instance().AddThreadTask(std::make_shared<records::FlaggedRecordLoadTask<RankSaveData>>(
        FileConfig::GetRankSaveDataPath(true),
        [this, callback = std::move(callback)](std::unique_ptr<RankSaveData> record, bool isNew) {
            TakeRecord(std::move(record), isNew);
            if (callback) callback();
        }));
}

void RankManager::TakeRecord(std::unique_ptr<RankSaveData> record, bool isNew) {
    const bool fresh = isNew || !record;
    _rankSaveData = record ? std::move(record) : std::make_unique<RankSaveData>();
    if (fresh) {
        _rankSaveData->RankData.clear();
        _rankSaveData->DayPlayLevelCount.clear();
        _rankSaveData->RankType = static_cast<int>(::tessavel::RankType::None);
        Arm();
    }
    rankShowDataList.clear();
    rankShowDataList.reserve(128);
}

void RankManager::SaveData() {
    Arm();
}

#define TESSAVEL_RANK_SETTER(Name, Type)  \
    void RankManager::Set##Name(Type v) { \
        if (!_rankSaveData) return;       \
        _rankSaveData->Name = v;          \
        Arm();                            \
    }
TESSAVEL_RANK_SETTER(RankType, int)
TESSAVEL_RANK_SETTER(StartTime, std::int64_t)
TESSAVEL_RANK_SETTER(EndTime, std::int64_t)
TESSAVEL_RANK_SETTER(ShowComboCount, int)
TESSAVEL_RANK_SETTER(HaveShowGuideTip, bool)
TESSAVEL_RANK_SETTER(HaveShowModifyUserInfo, bool)
TESSAVEL_RANK_SETTER(HaveShowOtherGuide1, bool)
TESSAVEL_RANK_SETTER(HaveShowOtherGuide2, bool)
TESSAVEL_RANK_SETTER(PreRankIndex, int)
TESSAVEL_RANK_SETTER(NowRankIndex, int)
TESSAVEL_RANK_SETTER(LastShowRankIndex, int)
#undef TESSAVEL_RANK_SETTER

void RankManager::SetTotalComboCount(int v) {
    if (!_rankSaveData || !FeatureOpen()) return;
    _rankSaveData->TotalComboCount = v;
    Arm();
}

// ---- Frame step ------------------------------------------------------------------------------------

void RankManager::Update() {
    Update(engine::Time::deltaTime());
}

void RankManager::Update(float dt) {
    if (!_rankSaveData) return;
    saveRecord_.Update(dt);
    if (!_canDoRobotLogic) return;
    if (_lockLogicLeftTime > 0) _lockLogicLeftTime -= dt;
    if (updateLeftTime >= 0 && _lockLogicLeftTime <= 0) {
        updateLeftTime -= dt;
        if (updateLeftTime <= 0) {
            updateLeftTime += 1;
            RefreshRobotData();
        }
    }
    if (_stopCheckLeftTime > 0) _stopCheckLeftTime -= dt;
}

void RankManager::RefreshRobotData() {
    if (!_rankSaveData) return;
    RankSaveData& data = *_rankSaveData;
    const std::int64_t now = NowMs();
    if (data.EndTime != 0 && now > data.EndTime) {
        _canDoRobotLogic = false;
        if (!UIManager::Instance().CheckPanelIsShow(kRankPanel))
            PopQueueManager::Instance().AddPopType(PopType::RankEnd);
        return;
    }
    // Before a start (no end) this is negative: the robots are held to the player as on the last day.
    const std::int64_t remaining = data.EndTime - now;
    if (data.EndTime != 0 && remaining <= kStopDrawMs && !data.CheckStopRefresh) {
        StopRefreshDraw();
        data.CheckStopRefresh = true;
        Arm();
    }
    const std::int64_t today = TodayStartMs();
    if (today == data.LastRefreshDayStartTime) {
        if (RefreshRobotCombo(remaining)) {
            SortRankList(false);
            Arm();
        }
        return;
    }
    data.LastRefreshDayStartTime = today;
    Arm();
    if (_stopCheckLeftTime <= 0)
        InitRobotData(
            [this](int, bool) {
                Arm();
                AddRankShowList();
            },
            false);
    NotificationManager::Instance().ReRegistNotification();
}

// ---- Run life cycle --------------------------------------------------------------------------------

void RankManager::ResetData() {
    if (!_rankSaveData) return;
    RankSaveData& data = *_rankSaveData;
    for (auto& [type, robots] : data.RankData) robots.clear();
    data.DayPlayLevelCount.clear();
    data.LastRefreshDayStartTime = 0;
    data.InitRobotInfoOver = false;
    data.PreRankIndex = data.NowRankIndex = data.LastShowRankIndex = -1;
    data.StartTime = data.EndTime = 0;
}

void RankManager::ReAddRankData() {
    if (!_rankSaveData) return;
    const std::int64_t now = NowMs();
    const bool useNewCombo = TodayStartMs() != _rankSaveData->LastRefreshDayStartTime &&
                             (_rankSaveData->EndTime == 0 || now < _rankSaveData->EndTime);
    InitRobotData(
        [this](int index, bool newCombo) {
            Arm();
            AddRankShowList();
            for (int type = 0; type < kTypeCount; ++type)
                for (RankComboRefreshData& robot : TypeList(type))
                    if (RandomU::RangeInt(0, 100) < 10) robot.StopRefreshTemp = true;
            if (newCombo) {
                const int r = RandomU::RangeInt(0, 100);
                switch (index) {
                    case 0:
                        r < 90 ? KeepPlayerRank(1, 3) : KeepPlayerRank(4, 30);
                        break;
                    case 1:
                        r < 60 ? KeepPlayerRank(1, 3) : KeepPlayerRank(4, 30);
                        break;
                    case 2:
                        r < 20 ? KeepPlayerRank(71, 100) : KeepPlayerRank(31, 70);
                        break;
                    case 3:
                        r < 10 ? KeepPlayerRank(31, 70) : KeepPlayerRank(71, 100);
                        break;
                    default:
                        break;
                }
            }
            _stopCheckLeftTime = kStopCheckSeconds;
        },
        useNewCombo);
}

void RankManager::StartRankCutDown() {
    if (!_rankSaveData || _rankSaveData->StartTime != 0) return;
    const std::int64_t now = NowMs();
    _rankSaveData->StartTime = now;
    _rankSaveData->EndTime = now + kRunMs;
    Arm();
    InitRobotData(
        [this](int, bool) {
            Arm();
            AddRankShowList();
            if (_rankSaveData->InitFirstTimeRank) {
                KeepPlayerRank(1, 30);
            } else {
                // The first run ever starts the player at place 5.
                _rankSaveData->InitFirstTimeRank = true;
                KeepPlayerRank(5, 5);
            }
            _stopCheckLeftTime = kStopCheckSeconds;
        },
        TodayStartMs() != _rankSaveData->LastRefreshDayStartTime);
    SendStartEvent();
}

void RankManager::SendStartEvent() {
    const std::string date = DateDigits(_rankSaveData->StartTime);
    const std::string stage = std::to_string(_rankSaveData->RankType + 1);
    GameTools::PreSendEvent([&](EventParameters& params, StringBuilder&) {
        params["date"] = date;
        params["stage"] = stage;
        GameTools::LogNameValueEvent("combo_start", params, false);
    });
}

void RankManager::AddRankShowList() {
    if (!_rankSaveData) return;
    rankShowDataList.clear();
    RankShowData self;
    self.Id = -1;
    if (const UserData* player = GameDataManager::Instance().UserData.get()) {
        self.HeadId = player->HeadId;
        self.HeadFrameId = player->HeadFrameId;
        self.Name = player->UserName.value_or(std::string());
    }
    self.ComboCount = _rankSaveData->ShowComboCount;
    rankShowDataList.push_back(std::move(self));
    for (int type = 0; type < kTypeCount; ++type)
        for (const RankComboRefreshData& robot : TypeList(type))
            rankShowDataList.push_back(
                {robot.Id, robot.HeadId, robot.HeadFrameId, robot.NickName.value_or(""), robot.TotalCombo});
    SortRankList(false);
    _canDoRobotLogic = true;
}

void RankManager::SortRankList(bool scaleAnim) {
    std::sort(rankShowDataList.begin(), rankShowDataList.end(), BoardOrder);
    if (!_rankSaveData) return;
    for (size_t i = 0; i < rankShowDataList.size(); ++i) {
        if (rankShowDataList[i].Id != -1) continue;
        if (scaleAnim) _rankSaveData->PreRankIndex = _rankSaveData->NowRankIndex;
        _rankSaveData->NowRankIndex = static_cast<int>(i) + 1;
        DelayTaskManager::Instance().DoNextFrame(
            [scaleAnim] {
                EventManager::Instance().FireValueEvent<bool>(EventName::UpdateSelfRankIndex, scaleAnim);
            },
            this);
        return;
    }
}

void RankManager::ForceSortWithSelfNewData() {
    if (!_rankSaveData) return;
    for (RankShowData& row : rankShowDataList)
        if (row.Id == -1) {
            row.ComboCount = _rankSaveData->ShowComboCount;
            break;
        }
    SortRankList(true);
    _lockLogicLeftTime = kLockSeconds;
}

void RankManager::KeepPlayerRank(int minLevel, int maxLevel) {
    if (!_rankSaveData) return;
    if (minLevel == maxLevel)
        PinFixed(minLevel);
    else
        PinRange(std::min(minLevel, maxLevel), std::max(minLevel, maxLevel));
}

// Places are 1-based and stay within the rows there are; the player's row must be where its place
// says.
void RankManager::PinFixed(int place) {
    const int rows = static_cast<int>(rankShowDataList.size());
    const int p = std::clamp(place, 1, std::max(rows, 1));
    const int at = _rankSaveData->NowRankIndex;
    if (at < 1 || at > rows || rankShowDataList[size_t(at - 1)].Id != -1 || at == p) return;
    const int a = rankShowDataList[size_t(at - 1)].ComboCount;
    if (at > p) {
        for (int i = p; i < at; ++i) {
            // Never below 1: the player still ranks above an equal count.
            const int k = RandomU::randomInt(1, 9);
            rankShowDataList[size_t(i - 1)].ComboCount = std::max(1, a - k);
        }
    } else {
        for (int i = at + 1; i <= p; ++i) rankShowDataList[size_t(i - 1)].ComboCount = a + 1;
    }
    SortRankList(false);
}

void RankManager::PinRange(int minLevel, int maxLevel) {
    const int rows = static_cast<int>(rankShowDataList.size());
    const int at = _rankSaveData->NowRankIndex;
    if (at < 1 || at > rows || rankShowDataList[size_t(at - 1)].Id != -1) return;
    const int t = std::min(RandomU::randomInt(minLevel, maxLevel), rows);
    if (at >= t) return;
    if (at >= t - 1) {
        SortRankList(false);
        return;
    }
    const int a = rankShowDataList[size_t(at - 1)].ComboCount;
    const int b = rankShowDataList[size_t(t - 1)].ComboCount;
    for (int i = at + 1; i <= t - 1; ++i) rankShowDataList[size_t(i - 1)].ComboCount += a - b + 1;
    SortRankList(false);
}

void RankManager::SyncRankIndex() {
    if (!_rankSaveData) return;
    _rankSaveData->PreRankIndex = _rankSaveData->NowRankIndex;
    Arm();
}

void RankManager::AddCompleteLevel() {
    if (!_rankSaveData || !FeatureOpen()) return;
    const std::int64_t today = TodayStartMs();
    if (today >= _rankSaveData->EndTime) return;
    const auto day = static_cast<std::int32_t>((today - _rankSaveData->StartTime) / kDayMs);
    _rankSaveData->DayPlayLevelCount[day] += 1;
}

int RankManager::GetTotalCompleteCount() const {
    long long sum = 0;
    if (_rankSaveData)
        for (const auto& [day, count] : _rankSaveData->DayPlayLevelCount) sum += count;
    return sum <= 1 ? 1 : static_cast<int>(std::min<long long>(sum, 0x7fffffff));
}

void RankManager::RankEnd() {
    if (!_rankSaveData) return;
    ResetData();
    _rankSaveData->TotalComboCount = 0;
    _rankSaveData->ShowComboCount = 0;
    _rankSaveData->CheckStopRefresh = false;
    rankShowDataList.clear();
    _canDoRobotLogic = false;
    _recordDayIndex = -1;
    GameDataManager& game = GameDataManager::Instance();
    if (game.FragmentData) {
        game.FragmentData->HaveActiveRank = false;
        game.SaveFragmentData();
    }
    PopQueueManager::Instance().AddPopType(PopType::RankUnlock);
    EventManager::Instance().FireNameEvent(EventName::RefreshRankBtn);
    Arm();
}

bool RankManager::ForceRankEnd() {
    if (!_rankSaveData) return false;
    const std::int64_t now = NowMs();
    if (now >= _rankSaveData->EndTime) return false;
    _rankSaveData->EndTime = now - 1;
    Arm();
    _lockLogicLeftTime = 0;
    return true;
}

}  // namespace tessavel
