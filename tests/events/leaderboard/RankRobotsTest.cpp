// The simulated opponents on a seeded random source: creation, the daily distribution, the gains'
// arithmetic, the last day's cap and the frames they wear; the name list's failures.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "RankFixture.h"

namespace tessavel::testing {
namespace {

// The callback is checked straight after the call with no frame stepped, so creation here must
// finish inside InitRobotData. That works because the fixture's name source answers at once.
TEST_F(RankTest, CreationGivesEveryRobotTwoAndFillsTypesInCreationOrder) {
    bool done = false;
    Rank().InitRobotData(
        [&](int index, bool) {
            done = true;
            EXPECT_EQ(index, 1);
        },
        true);
    ASSERT_TRUE(done);
    EXPECT_TRUE(Record().InitRobotInfoOver);
    const auto robots = Robots();
    ASSERT_EQ(robots.size(), 99u);
    struct Span {
        int first, last, type;
    };
    // The spans are inclusive and cover ids 0 to 98 without a gap: 10 + 20 + 40 + 20 + 9 = 99
    // robots. With the player that makes a board of 100.
    for (const Span s : {Span{0, 9, 0}, Span{10, 29, 1}, Span{30, 69, 2}, Span{70, 89, 3}, Span{90, 98, 4}})
        for (int id = s.first; id <= s.last; ++id) EXPECT_EQ(TypeOf(id), s.type) << id;
    std::set<std::string> names;
    for (const RankComboRefreshData* robot : robots) {
        EXPECT_EQ(robot->TotalCombo, 2) << robot->Id;
        EXPECT_EQ(robot->PlayerRecordComboCount, 0);
        // The first gain has to lie in the future, or a robot would be due on the very first tick.
        EXPECT_GT(robot->RefreshTime, Now());
        names.insert(robot->NickName.value_or(""));
    }
    // A set drops repeats, so 99 entries mean that no two robots share a name. Two robots without
    // a name would both read as "" and fall into one entry.
    EXPECT_EQ(names.size(), 99u);
    // The stamp is the start of the calendar day, not the moment of the set-up. A day change shows
    // as this value differing from today's start.
    EXPECT_EQ(Record().LastRefreshDayStartTime, RankMs(2026, 4, 8));
}

// The callback's index picks the row of RobotCountMap that the types must match afterwards. The
// keys of levels count from the run's level days: on day 2, key 1 is yesterday and key 0 the day
// before. So {1, 25}, {0, 10} gives 1, while 25 on both days gives 5.
TEST_F(RankTest, TheDistributionFollowsThePreviousDays) {
    struct Case {
        const char* name;
        int day;
        std::map<int, int> levels;
        int shown;
        int want;
    };
    // Every robot sits at 2 after creation: "below the third-best" means a shown count of 0 or 1.
    const Case cases[] = {
        {"the first day", 0, {}, 0, 1},
        {"no level yesterday", 2, {{0, 4}}, 0, 3},
        {"25 yesterday, 10 the day before", 2, {{1, 25}, {0, 10}}, 0, 1},
        {"25 and 25", 2, {{1, 25}, {0, 25}}, 0, 5},
        {"8 and 8", 2, {{1, 8}, {0, 8}}, 0, 6},
        {"40 and 40 below the third-best", 2, {{1, 40}, {0, 40}}, 1, 4},
        {"40 and 40 not below it", 2, {{1, 40}, {0, 40}}, 2, 0},
        {"3 yesterday", 1, {{0, 3}}, 0, 3},
        {"10 yesterday on day 1", 1, {{0, 10}}, 0, 2},
        {"30 yesterday", 3, {{2, 30}}, 0, 0},
    };
    // This first call creates the robots. The calls in the loop find them there and only spread
    // them over the types again.
    Rank().InitRobotData({}, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one set of robots, so the totals go back to 2 each time. The third-best
        // total is then 2, and a shown count of 1 is below it while 2 is not.
        for (auto& [type, robots] : Record().RankData)
            for (RankComboRefreshData& robot : robots) robot.TotalCombo = 2;
        // Moving the start back by whole days is what sets the day index: a start two days ago
        // makes today day 2.
        Record().StartTime = Now() - c.day * RankManager::kDayMs;
        Record().DayPlayLevelCount =
            std::unordered_map<std::int32_t, std::int32_t>(c.levels.begin(), c.levels.end());
        Record().ShowComboCount = c.shown;
        // No case wants -1, so a callback that does not run fails the comparison instead of
        // passing on an old value.
        int got = -1;
        Rank().InitRobotData([&](int index, bool) { got = index; }, false);
        EXPECT_EQ(got, c.want);
        EXPECT_EQ(Rank().RecordDayIndex(), c.day);
        // The index alone would not prove that robots moved, so the size of each type's list is
        // compared with the chosen row too.
        const auto counts = AppConst::RobotCountMap.at(c.want);
        for (int type = 0; type < 5; ++type)
            EXPECT_EQ(int(Record().RankData[type].size()), counts.at(RobotType(type))) << type;
    }
}

// 40 and 40 levels would give 4 for a player below the third-best total. Two robots have no
// third-best, so the comparison is skipped and the result is 0.
TEST_F(RankTest, AFewRobotsCompareWithTheThirdBestOnlyWhenThereAreThree) {
    // With the flag set, the set-up keeps the two robots given here. Without it, it would create a
    // full set of its own.
    Record().InitRobotInfoOver = true;
    Record().RankData[4] = {RankComboRefreshData{0, 1, 1000, "A", 0, 0, 90, false, false},
                            RankComboRefreshData{1, 1, 1000, "B", 0, 0, 80, false, false}};
    Record().StartTime = Now() - 2 * RankManager::kDayMs;
    Record().DayPlayLevelCount = {{1, 40}, {0, 40}};
    int got = -1;
    Rank().InitRobotData([&](int index, bool) { got = index; }, false);
    EXPECT_EQ(got, 0);
    // Two robots cannot fill S..C: the supply stops once nothing is left below.
    int total = 0;
    for (int type = 0; type < 5; ++type) total += int(Record().RankData[type].size());
    EXPECT_EQ(total, 2);
    // Both robots started in type 4 and end in type 0, because the top type is supplied first from
    // the types below it.
    EXPECT_EQ(Record().RankData[0].size(), 2u);
}

TEST_F(RankTest, MovesKeepTheListOrder) {
    Rank().InitRobotData({}, false);
    // The bound on the list's size keeps a list that is too short from being read past its end. It
    // then shows as a shorter vector in the comparison.
    auto ids = [](const std::vector<RankComboRefreshData>& list, size_t n) {
        std::vector<int> out;
        for (size_t i = 0; i < n && i < list.size(); ++i) out.push_back(list[i].Id);
        return out;
    };
    // The weakest S robots (equal totals keep creation order) go to the front of A.
    Rank().ChangeRobotRankType(AppConst::RobotCountMap.at(2));  // S 5, A 15
    // S held ids 0 to 9 and must shrink to 5. All totals are 2, so creation order decides: 0 to 4
    // stay and 5 to 9 leave.
    EXPECT_EQ(ids(Record().RankData[0], 5), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(ids(Record().RankData[1], 5), (std::vector<int>{5, 6, 7, 8, 9}));
    // Supplying S takes A's first robots, to its end.
    Rank().ChangeRobotRankType(AppConst::RobotCountMap.at(0));  // S 10
    // Robots 5 to 9 stood at the front of A in order, so taking them from the front and adding
    // them at the end of S restores the first list exactly.
    EXPECT_EQ(ids(Record().RankData[0], 10), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(RankTest, GainArithmetic) {
    struct Scaled {
        int gain, percent, want;
    };
    // Halves round to the even number: 5 at 90 percent is 4.5 and gives 4, 10 at 85 is 8.5 and
    // gives 8, but 3 at 50 is 1.5 and gives 2. Rounding halves up would break the first two.
    for (const Scaled c : {Scaled{5, 90, 4}, Scaled{5, 94, 5}, Scaled{10, 85, 8}, Scaled{7, 70, 5},
                           Scaled{0, 80, 0}, Scaled{1, 50, 0}, Scaled{3, 50, 2}})
        EXPECT_EQ(RankManager::ScaledGain(c.gain, c.percent), c.want) << c.gain << " x " << c.percent;
    // A B robot's gain of 0 stays 0 whatever the factor; others move and never go below 0.
    for (int d = -15; d < 15; ++d) EXPECT_EQ(RankManager::DeviatedGain(0, d), 0) << d;
    // The deviation is a percentage on top of 100: 10 x 0.85 = 8.5, which goes to the even 8, and
    // 10 x 1.14 = 11.4, which goes to 11.
    EXPECT_EQ(RankManager::DeviatedGain(10, -15), 8);
    EXPECT_EQ(RankManager::DeviatedGain(10, 14), 11);
    EXPECT_EQ(RankManager::DeviatedGain(10, 5), 10);  // 10.5 to even

    struct Capped {
        const char* name;
        int total, gain, shown;
        std::int64_t remaining;
        int want;
    };
    // A gain that would pass the player is dropped whole, not cut to fit: 95 + 10 stays 95 rather
    // than becoming 100. The last day includes exactly kDayMs remaining; one millisecond more and
    // the gain counts.
    const Capped caps[] = {
        {"last day: +10 passes the player, dropped", 95, 10, 100, RankManager::kDayMs, 95},
        {"last day: +5 reaches the player, kept", 95, 5, 100, RankManager::kDayMs, 100},
        {"earlier: +10 passes", 95, 10, 100, RankManager::kDayMs + 1, 105},
        {"before a start: held too", 95, 10, 100, -5, 95},
    };
    for (const Capped& c : caps)
        EXPECT_EQ(RankManager::GainedTotal(c.total, c.gain, c.shown, c.remaining), c.want) << c.name;
}

// Every robot stands 5 below the player's 100, so a gain of 5 draws level and a larger one has to
// be dropped.
TEST_F(RankTest, OnTheLastDayNoRobotPassesThePlayer) {
    StartRun(100);
    for (auto& [type, robots] : Record().RankData)
        for (RankComboRefreshData& robot : robots) robot.TotalCombo = 95;
    Rank().AddRankShowList();
    // One second into the last 24 hours, so the remaining time is just under kDayMs and the cap
    // applies.
    At(Record().EndTime - RankManager::kDayMs + 1000);
    // The day turned: the set-up first, then the gains of every due robot.
    Record().LastRefreshDayStartTime = RankManager::TodayStartMs();
    // A refresh time of 0 is long past, which makes all the robots due in the same call.
    for (auto& [type, robots] : Record().RankData)
        for (RankComboRefreshData& robot : robots) robot.RefreshTime = 0;
    ASSERT_TRUE(Rank().RefreshRobotCombo(Record().EndTime - Now()));
    // The gains change only the robots' totals; the rows have to be sorted again before SelfPlace
    // can be read.
    Rank().SortRankList(false);
    bool anyReached = false;
    for (const RankComboRefreshData* robot : Robots()) {
        EXPECT_LE(robot->TotalCombo, 100) << robot->Id;
        anyReached |= robot->TotalCombo == 100;
    }
    // Without this the cap check above would also pass if no robot had gained at all.
    EXPECT_TRUE(anyReached) << "some gain of 5 is expected among 99 robots";
    EXPECT_EQ(SelfPlace(), 1) << "the player stays above equal counts";
}

TEST_F(RankTest, APrizeFrameMayGoToTwoRobots) {
    // The tier is set before the robots are created because it decides which prize frames they can
    // wear.
    Record().RankType = 0;
    Rank().InitRobotData({}, false);
    std::map<int, int> prize;
    for (const RankComboRefreshData* robot : Robots()) {
        if (robot->HeadFrameId >= 1100 && robot->HeadFrameId <= 1111) {
            ++prize[robot->HeadFrameId];
        } else {
            EXPECT_TRUE(robot->HeadFrameId >= 1000 && robot->HeadFrameId <= 1005) << robot->HeadFrameId;
        }
    }
    bool twice = false;
    for (const auto& [frame, count] : prize) {
        // Tier 0 pays the frames of tiers -1, 0 and 1 only: 1100 to 1105.
        EXPECT_LE(frame, 1105);
        EXPECT_LE(count, 2);
        twice |= count == 2;
    }
    // Six frames at two robots each allow at most 12 prize wearers; the others take 1000 to 1005.
    // At least one frame must really be worn twice, which relies on the seeded random source.
    EXPECT_TRUE(twice);
}

TEST_F(RankTest, NamesThatFailToLoadAreLoadedAgainAtTheNextSetUp) {
    // An empty names_ makes the fixture's source fail. The set-up then stops before creating
    // anything: no callback, no flag, no half-filled types.
    names_.reset();
    int calls = 0;
    Rank().InitRobotData([&](int, bool) { ++calls; }, true);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(Record().InitRobotInfoOver);
    EXPECT_TRUE(Robots().empty());
    // The next set-up loads them: 40 names make 99 robots, every name once.
    names_ = TestNames(40);
    Rank().InitRobotData([&](int, bool) { ++calls; }, true);
    EXPECT_EQ(calls, 1);
    // One load per set-up: the failure is not remembered as an answer, so the second call asks the
    // source again.
    EXPECT_EQ(nameLoads_, 2);
    EXPECT_TRUE(Record().InitRobotInfoOver);
    std::set<std::string> names;
    for (const RankComboRefreshData* robot : Robots()) names.insert(robot->NickName.value_or(""));
    EXPECT_EQ(Robots().size(), 99u);
    // The list covers only 40 robots, so the other 59 need further names that differ from it and
    // from each other.
    EXPECT_EQ(names.size(), 99u);
    EXPECT_TRUE(names.count("Name0"));
}

TEST_F(RankTest, ASetUpAskedWhileTheNamesLoadWaitsForThem) {
    // Holding the success callback keeps the load pending for as long as the test wants, so the
    // second set-up surely arrives in the middle of it.
    RankManager::NamesCallback held;
    Rank().SetNameSourceForTests([&](RankManager::NamesCallback ok, std::function<void()>) {
        ++nameLoads_;
        held = std::move(ok);
    });
    std::vector<int> order;
    Rank().InitRobotData([&](int, bool) { order.push_back(1); }, true);
    Rank().InitRobotData([&](int, bool) { order.push_back(2); }, false);
    // The second call joins the load that is already under way rather than starting another.
    EXPECT_EQ(nameLoads_, 1);
    ASSERT_TRUE(held);
    held(TestNames(150));
    // Both callbacks run inside held(), in the order the set-ups were asked for. The second finds
    // the robots made, so there are 99 and not 198.
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(Robots().size(), 99u);
}

TEST_F(RankTest, RefreshLeftTime) {
    Rank().InitRobotData({}, false);
    const RankComboRefreshData* robot = Robots()[0];
    const auto [seconds, type] = Rank().GetRefreshLeftTime(robot->Id);
    EXPECT_NEAR(seconds, float(robot->RefreshTime - Now()) / 1000.0f, 0.01f);
    EXPECT_EQ(type, TypeOf(robot->Id));
    // Robots() hands out const pointers into the live record, so the cast changes the very robot
    // that GetRefreshLeftTime looks up.
    const_cast<RankComboRefreshData*>(robot)->StopRefreshLong = true;
    // Negative seconds are codes, not times: -1 for a robot stopped for good, -2 with type 0 for
    // an id that no robot has.
    EXPECT_EQ(Rank().GetRefreshLeftTime(robot->Id).first, -1.0f);
    EXPECT_EQ(Rank().GetRefreshLeftTime(500), (std::pair<float, int>{-2.0f, 0}));
}

}  // namespace
}  // namespace tessavel::testing
