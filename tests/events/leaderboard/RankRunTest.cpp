// The run's life cycle on a stepped clock: the start and its pin, the rows' order, the place pins,
// the pause after the player's new score, the level counts by day, the end and a whole run.
#include <gtest/gtest.h>

#include <limits>

#include "RankFixture.h"
#include "framework/EventName.h"

namespace tessavel::testing {
namespace {

// A board of the player (at `selfPlace`, count `self`) and robots counting down from 200 by 2.
void RankBoard(int rows, int selfPlace, int self) {
    RankSaveData& record = const_cast<RankSaveData&>(*RankManager::Instance().record());
    record.InitRobotInfoOver = true;
    auto& list = record.RankData[2];
    list.clear();
    for (int i = 0; i < rows - 1; ++i) {
        RankComboRefreshData robot;
        robot.Id = i;
        robot.NickName = "R" + std::to_string(i);
        robot.TotalCombo = 200 - 2 * i;
        robot.RefreshTime = std::numeric_limits<std::int64_t>::max();
        list.push_back(robot);
    }
    // The player sits just below the robot above its place.
    record.ShowComboCount = selfPlace == 1 ? 500 : 200 - 2 * (selfPlace - 2) - 1;
    if (self >= 0) record.ShowComboCount = self;
    RankManager::Instance().AddRankShowList();
}

TEST_F(RankTest, TheRowsPutThePlayerAboveEqualCounts) {
    RankBoard(100, 1, 150);
    const auto& rows = Rank().GetRankShowDataList();
    ASSERT_EQ(rows.size(), 100u);
    for (size_t i = 1; i < rows.size(); ++i) {
        EXPECT_GE(rows[i - 1].ComboCount, rows[i].ComboCount);
        if (rows[i - 1].ComboCount == rows[i].ComboCount) {
            EXPECT_LT(rows[i - 1].Id, rows[i].Id);
        }
    }
    // Robot 25 also counts 150: the player is right above it.
    EXPECT_EQ(Record().NowRankIndex, 26);
    EXPECT_EQ(rows[25].Id, -1);
    EXPECT_EQ(rows[25].Name, "Me");
    EXPECT_EQ(rows[25].HeadFrameId, 1001);
    EXPECT_EQ(rows[26].Id, 25);
    // The place event comes one frame later, with the sort's animation flag.
    DelayTaskManager::Instance().Update();
    std::vector<bool> heard;
    EventManager::Instance().RegisterEvent(
        EventName::UpdateSelfRankIndex,
        EventManager::ValueHandler<bool>::From([&](const bool& v) { heard.push_back(v); }));
    Rank().ForceSortWithSelfNewData();
    EXPECT_TRUE(heard.empty());
    DelayTaskManager::Instance().Update();
    EXPECT_EQ(heard, (std::vector<bool>{true}));
    EXPECT_EQ(Record().PreRankIndex, 26);
}

TEST_F(RankTest, PlacePins) {
    struct Case {
        const char* name;
        int selfPlace, self, minLevel, maxLevel, want;
    };
    const Case cases[] = {
        {"fixed 5 from the top: places 2-5 rise above", 1, -1, 5, 5, 5},
        {"fixed 5 from place 40: 5-39 fall below", 40, -1, 5, 5, 5},
        {"fixed 5 after a first score of 2: nobody below 1", 100, 2, 5, 5, 5},
        {"range 1-30 from the top with t = 10", 1, -1, 1, 30, 9},
        {"range 1-30 from the top with t = 2", 1, -1, 1, 30, 1},
        {"fixed beyond a short board stays on it", 1, -1, 150, 150, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RankBoard(c.maxLevel == 150 ? 40 : 100, c.selfPlace, c.self);
        ASSERT_EQ(Record().NowRankIndex, c.selfPlace);
        // A seed whose first draw of the range is the place the case wants.
        if (c.minLevel != c.maxLevel) {
            const int t = c.want == 1 ? 2 : c.want + 1;
            unsigned seed = 0;
            for (;; ++seed) {
                RandomU::Seed(seed);
                if (RandomU::randomInt(c.minLevel, c.maxLevel) == t) break;
            }
            RandomU::Seed(seed);
        }
        Rank().KeepPlayerRank(c.minLevel, c.maxLevel);
        EXPECT_EQ(Record().NowRankIndex, c.want);
        EXPECT_EQ(SelfPlace(), c.want);
        for (const RankShowData& row : Rank().GetRankShowDataList()) EXPECT_GE(row.ComboCount, 1) << row.Id;
        // Robots' own totals are never touched by a pin.
        for (const RankComboRefreshData* robot : Robots()) EXPECT_EQ(robot->TotalCombo, 200 - 2 * robot->Id);
    }
}

TEST_F(RankTest, TheFirstRunEverStartsAtPlaceFiveAndSendsItsEvent) {
    Record().RankType = 0;
    StartRun(3);
    EXPECT_EQ(Record().StartTime, Now());
    EXPECT_EQ(Record().EndTime, Now() + 432'000'000);
    EXPECT_TRUE(Record().InitFirstTimeRank);
    EXPECT_EQ(Record().NowRankIndex, 5);
    EXPECT_FLOAT_EQ(Rank().stopCheckLeftTime(), 5.0f);
    ASSERT_EQ(analytics_.sent().size(), 1u);
    EXPECT_EQ(analytics_.sent()[0].name, "combo_start");
    EXPECT_EQ(analytics_.sent()[0].parameters, (EventParameters{{"date", "20260408"}, {"stage", "1"}}));
    // A second start changes nothing.
    At(Now() + 60'000);
    Rank().StartRankCutDown();
    EXPECT_EQ(Record().StartTime, Now() - 60'000);
}

TEST_F(RankTest, ThePauseAfterANewScore) {
    StartRun(10);
    for (auto& [type, robots] : Record().RankData)
        for (RankComboRefreshData& robot : robots) robot.RefreshTime = Now() + 30'000;
    // A robot that gained has its next gain minutes ahead; one still waiting is past due.
    auto gains = [&] {
        int changed = 0;
        for (const RankComboRefreshData* r : Robots()) changed += r->RefreshTime > Now();
        return changed;
    };
    Record().ShowComboCount = 20;
    Rank().ForceSortWithSelfNewData();
    // 59 s of frames: every robot came due at 30 s, none gained.
    for (int s = 0; s < 59; ++s) {
        At(Now() + 1000);
        Frame();
    }
    EXPECT_EQ(gains(), 0);
    EXPECT_GT(Rank().lockLeftTime(), 0.0f);
    // StopLockLogick ends the pause at once: the next frame ticks.
    Rank().StopLockLogick();
    At(Now() + 1000);
    Frame();
    EXPECT_GT(gains(), 0);
}

TEST_F(RankTest, LevelsCountByLevelDayIndex) {
    StartRun(1);
    struct Case {
        const char* name;
        std::int64_t at;
        int day;  // -1: not counted
    };
    const Case cases[] = {
        {"the next calendar day", RankMs(2026, 4, 9, 10), 0},
        {"the day after", RankMs(2026, 4, 10, 10), 1},
        {"the end day after the end", RankMs(2026, 4, 13, 16), 4},
        {"the day after the end day", RankMs(2026, 4, 14, 1), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Record().DayPlayLevelCount.clear();
        At(c.at);
        Rank().AddCompleteLevel();
        if (c.day < 0) {
            EXPECT_TRUE(Record().DayPlayLevelCount.empty());
        } else {
            EXPECT_EQ(Record().DayPlayLevelCount,
                      (std::unordered_map<std::int32_t, std::int32_t>{{c.day, 1}}));
        }
    }
    EXPECT_EQ(Record().EndTime, RankMs(2026, 4, 13, 15));
    // Without a run nothing is counted; the total is at least 1.
    Rank().ResetData();
    At(RankMs(2026, 4, 9, 10));
    Rank().AddCompleteLevel();
    EXPECT_TRUE(Record().DayPlayLevelCount.empty());
    EXPECT_EQ(Rank().GetTotalCompleteCount(), 1);
    Record().DayPlayLevelCount = {{0, 2}, {1, 3}};
    EXPECT_EQ(Rank().GetTotalCompleteCount(), 5);
}

TEST_F(RankTest, TheEndAndTheDevelopersEnd) {
    // No run: nothing to end.
    Record().ShowComboCount = 4;
    EXPECT_FALSE(Rank().ForceRankEnd());
    EXPECT_EQ(Record().EndTime, 0);
    EXPECT_FALSE(Rank().RunEnded()) << "a run not started is never an ended one";

    StartRun(12);
    GameDataManager::Instance().FragmentData->HaveActiveRank = true;
    ASSERT_TRUE(Rank().ForceRankEnd());
    EXPECT_EQ(Record().EndTime, Now() - 1);
    EXPECT_TRUE(Rank().RunEnded());
    // The next tick finds the run over and queues its result.
    Frame();
    EXPECT_FALSE(Rank().CanDoRobotLogic());
    EXPECT_TRUE(PopQueueManager::Instance().HavePopType(PopType::RankEnd));

    int refreshed = 0;
    EventManager::Instance().RegisterEvent(
        EventName::RefreshRankBtn, EventManager::Handler::From([&](const EventObject&) { ++refreshed; }));
    Record().RankType = 2;
    Rank().RankEnd();
    EXPECT_EQ(Record().RankType, 2);
    EXPECT_EQ(Record().TotalComboCount, 0);
    EXPECT_EQ(Record().ShowComboCount, 0);
    EXPECT_EQ(Record().StartTime, 0);
    EXPECT_FALSE(Record().InitRobotInfoOver);
    EXPECT_TRUE(Rank().GetRankShowDataList().empty());
    EXPECT_TRUE(Robots().empty());
    EXPECT_EQ(Rank().RecordDayIndex(), -1);
    EXPECT_FALSE(GameDataManager::Instance().FragmentData->HaveActiveRank);
    EXPECT_TRUE(PopQueueManager::Instance().HavePopType(PopType::RankUnlock));
    EXPECT_EQ(refreshed, 1);
    EXPECT_FLOAT_EQ(Rank().saveLeftTime(), 1.0f);
}

TEST_F(RankTest, TheComboTotalIsKeptOnlyWhileTheFeatureIsOpen) {
    Rank().SetTotalComboCount(7);
    EXPECT_EQ(Record().TotalComboCount, 7);
    Rank().Update(1.0f);  // the save
    unlocks_.open = false;
    Rank().SetTotalComboCount(9);
    EXPECT_EQ(Record().TotalComboCount, 7);
    EXPECT_FLOAT_EQ(Rank().saveLeftTime(), 0.0f);
    // Nor is a level counted.
    Record().StartTime = Now();
    Record().EndTime = Now() + RankManager::kRunMs;
    Rank().AddCompleteLevel();
    EXPECT_TRUE(Record().DayPlayLevelCount.empty());
}

// Five days in one-minute steps: the robots gain on their timers, the stop draw comes once, each
// new day sets the robots up again, and the end queues the result. The same seed, the same board.
std::vector<std::pair<int, int>> PlayWholeRun(RankTest& test, const std::function<void(std::int64_t)>& at,
                                              const std::function<std::int64_t()>& now, int& setUps,
                                              int& stopDraws) {
    RankManager& rank = RankManager::Instance();
    const RankSaveData& record = *rank.record();
    std::int64_t lastDay = record.LastRefreshDayStartTime;
    bool stopped = false;
    const std::int64_t end = record.EndTime;
    while (rank.CanDoRobotLogic()) {
        at(now() + 60'000);
        rank.Update(1.0f);
        DelayTaskManager::Instance().Update();
        if (record.LastRefreshDayStartTime != lastDay) {
            ++setUps;
            lastDay = record.LastRefreshDayStartTime;
        }
        if (record.CheckStopRefresh && !stopped) {
            stopped = true;
            ++stopDraws;
            EXPECT_LE(end - now(), RankManager::kStopDrawMs);
        }
        if (now() > end + 120'000) break;
    }
    (void)test;
    std::vector<std::pair<int, int>> board;
    for (const RankShowData& row : rank.GetRankShowDataList()) board.emplace_back(row.Id, row.ComboCount);
    return board;
}

TEST_F(RankTest, AWholeRun) {
    std::vector<std::pair<int, int>> boards[2];
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        Rank().ResetForTests();
        Rank().SetNameSourceForTests(
            [](RankManager::NamesCallback ok, std::function<void()>) { ok(TestNames(150)); });
        Rank().SetRecordForTests(NewRecord());
        PopQueueManager::Instance().ResetForTests();
        At(RankMs(2026, 4, 8, 15));
        RandomU::Seed(77);
        StartRun(30);
        int setUps = 0, stopDraws = 0;
        boards[pass] = PlayWholeRun(
            *this, [this](std::int64_t ms) { At(ms); }, [this] { return Now(); }, setUps, stopDraws);
        EXPECT_FALSE(Rank().CanDoRobotLogic());
        EXPECT_TRUE(PopQueueManager::Instance().HavePopType(PopType::RankEnd));
        EXPECT_EQ(stopDraws, 1);
        EXPECT_EQ(setUps, 5) << "midnights of 9 to 13 April";
        int stoppedForGood = 0, gained = 0;
        for (const RankComboRefreshData* robot : Robots()) {
            stoppedForGood += robot->StopRefreshLong;
            gained += robot->TotalCombo > 40;
        }
        EXPECT_GT(stoppedForGood, 10);
        EXPECT_LT(stoppedForGood, 80);
        EXPECT_GT(gained, 50) << "robots gain on their timers over five days";
        EXPECT_EQ(boards[pass].size(), 100u);
    }
    EXPECT_EQ(boards[0], boards[1]);
}

TEST_F(RankTest, TheRebuildAfterAStartStopsSomeRobotsForTheSession) {
    StartRun(10);
    // As after a start of the app: the record's robots stay, the rows are gone, and it is a new day.
    Record().LastRefreshDayStartTime = 0;
    At(Now() + RankManager::kDayMs);
    Rank().ReAddRankData();
    EXPECT_TRUE(Rank().CanDoRobotLogic());
    EXPECT_EQ(Rank().GetRankShowDataList().size(), 100u);
    EXPECT_EQ(Record().LastRefreshDayStartTime, RankManager::TodayStartMs());
    int stopped = 0;
    for (const RankComboRefreshData* robot : Robots()) stopped += robot->StopRefreshTemp;
    EXPECT_GT(stopped, 0);
    EXPECT_LT(stopped, 30);
    EXPECT_FLOAT_EQ(Rank().stopCheckLeftTime(), 5.0f);
    // The set-up guard: a new day within 5 s of it sets nothing up.
    const int day = Rank().RecordDayIndex();
    At(RankManager::TodayStartMs() + RankManager::kDayMs + 10);
    Frame();
    EXPECT_EQ(Rank().RecordDayIndex(), day);
    EXPECT_EQ(Record().LastRefreshDayStartTime, RankManager::TodayStartMs());
}

}  // namespace
}  // namespace tessavel::testing
