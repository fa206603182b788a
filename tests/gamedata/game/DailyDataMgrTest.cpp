// The calendar table: its load (first id kept, id 0 unindexed, a broken table empty and called
// back), the listing by network month, the date tests, the two rule sets' suggested day and the
// developer count setter.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "GameDataFixture.h"
#include "framework/DateTime.h"
#include "framework/NetClock.h"
#include "gamedata/game/DailyDataMgr.h"
#include "support/LogCapture.h"

namespace tessavel::testing {
namespace {

LevelInfoDailyData Level(int id, int year, int month, int day) {
    LevelInfoDailyData level;
    level.ID = id;
    level.LevelType = 2;
    level.Year = year;
    level.Month = month;
    level.Day = day;
    return level;
}
// Packs the date into decimal digits above a fixed base: 5 April 2026 gives 300000000 + 20260000 +
// 400 + 5 = 320260405. Month and day take two digits each, so two dates never share an id unless a
// test makes them. The load tests below write the same form by hand, 320260401 for 1 April.
int Id(int year, int month, int day) { return 300000000 + year * 10000 + month * 100 + day; }
// Days run from 1 in order, so levelList[n] holds day n + 1; the tests that edit a month by index
// rely on this. The length is not checked against the calendar, which lets a test build a short
// month such as Month(2026, 5, 12).
LevelInfoDailyGroupData Month(int year, int month, int days) {
    LevelInfoDailyGroupData group{year, month, {}};
    for (int day = 1; day <= days; ++day) group.levelList.push_back(Level(Id(year, month, day), year, month, day));
    return group;
}
void SetNow(int year, int month, int day, int hour = 10, int minute = 0, int second = 0) {
    // The source captures its arguments by value, so it stays valid after this call returns. The
    // clock then stands still until the next SetNow, however long the test runs.
    NetClock::Instance().SetSource([=] { return DateTime(year, month, day, hour, minute, second); });
}

// A manager on its own: the completed ids are a set the test fills.
class DailyDataMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The query reads done_ at the moment it is asked, so a test may change the set at any
        // time without telling the manager.
        mgr_.SetCompletionQuery([this](int id) { return done_.count(id) != 0; });
    }
    // The clock is shared by the whole process; an emptied source keeps this test's frozen date
    // from reaching the next one.
    void TearDown() override { NetClock::Instance().SetSource({}); }
    DailyDataMgr mgr_;
    std::set<int> done_;
};

TEST_F(DailyDataMgrTest, AMonthIsListedFromItsFirstMidnight) {
    mgr_.SetMonths({Month(2026, 3, 31), Month(2026, 4, 30), Month(2026, 5, 31)});
    SetNow(2026, 3, 31, 23, 59, 59);
    // One second before midnight only March counts, although the table already holds three months.
    ASSERT_EQ(mgr_.GetLevelList().size(), 1u);
    EXPECT_FALSE(mgr_.HaveDailyLevels(2026, 4));
    SetNow(2026, 4, 1, 0, 0, 0);
    EXPECT_TRUE(mgr_.HaveDailyLevels(2026, 4)) << "listed by the first query of the new month";
    EXPECT_FALSE(mgr_.HaveDailyLevels(2026, 5));
    // The last month is the newest one listed, April, and not the table's own last entry, May.
    EXPECT_EQ(mgr_.GetLastMonthData()->Month, 4);
    EXPECT_EQ(mgr_.GetTodayLevelInfo()->ID, Id(2026, 4, 1));
}

TEST_F(DailyDataMgrTest, TheFirstMonthIsReadFromTheListingAsOfNow) {
    // The table's first month opens later than "now" at first; the listing must not stay the
    // empty one of an earlier month.
    mgr_.SetMonths({Month(2026, 4, 30)});
    SetNow(2026, 3, 15);
    // These two queries run while nothing is listed yet, so that an empty listing exists before
    // the date moves. If it were kept, the same questions in April would still get the March
    // answers.
    EXPECT_FALSE(mgr_.IsMinMonth(2026, 4));
    EXPECT_EQ(mgr_.GetFirstMonthData(), nullptr);
    SetNow(2026, 4, 2);
    EXPECT_TRUE(mgr_.IsMinMonth(2026, 4));
    ASSERT_NE(mgr_.GetFirstMonthData(), nullptr);
    EXPECT_EQ(mgr_.GetFirstMonthData()->Month, 4);
}

// What a query returns is the table's own group or level: a screen that holds one across the
// month's end (the calendar open at midnight) still reads it after the listing is rebuilt.
TEST_F(DailyDataMgrTest, ReturnedGroupsAndLevelsOutliveANewMonthsListing) {
    mgr_.SetMonths({Month(2026, 3, 31), Month(2026, 4, 30), Month(2026, 5, 31)});
    SetNow(2026, 3, 31, 23, 59, 59);
    const LevelInfoDailyGroupData* march = mgr_.GetGroupData(2026, 3);
    const LevelInfoDailyData* day5 = mgr_.GetTargetLevelInfo(2026, 3, 5);
    const LevelInfoDailyGroupData* first = mgr_.GetFirstMonthData();
    // The loop below dereferences these three, so a failed lookup has to stop the test here.
    ASSERT_TRUE(march && day5 && first);
    for (auto [y, m, d] : {std::tuple{2026, 4, 1}, std::tuple{2026, 5, 1}}) {
        SetNow(y, m, d, 0, 0, 0);
        // Asking for the list is what makes the manager notice the new month, so it comes before
        // the old pointers are read. April gives 4 - 2 = 2 listed months and May gives 3.
        ASSERT_EQ(mgr_.GetLevelList().size(), static_cast<size_t>(m - 2)) << "rebuilt for " << m;
        // Read through the pointers taken before the rebuild (a dangling one fails under ASan).
        EXPECT_EQ(march->Month, 3);
        ASSERT_EQ(march->levelList.size(), 31u);
        EXPECT_EQ(march->levelList[30].ID, Id(2026, 3, 31));
        EXPECT_EQ(day5->ID, Id(2026, 3, 5));
        EXPECT_EQ(first->Year, 2026);
        EXPECT_EQ(mgr_.GetGroupData(2026, 3), march) << "the same object, not a copy";
        EXPECT_EQ(mgr_.GetTargetLevelInfo(2026, 3, 5), day5);
        EXPECT_EQ(mgr_.GetLevelData(Id(2026, 3, 5)), day5) << "the index and the listing share the levels";
    }
}

// How many days of a month the calendar may show: none for a month not listed, even the current
// one; up to today in the current month; every day of a month gone by.
TEST_F(DailyDataMgrTest, DaysAMonthCanShow) {
    struct Case {
        const char* name;
        std::vector<LevelInfoDailyGroupData> table;
        int year, month;
        int want;
    };
    // Today is 8 April 2026 in each row. The short February yields 20, the number of its levels,
    // not the 28 days of the calendar. May is in the table but lies ahead of today, so it yields 0
    // like a month that is absent.
    const Case cases[] = {
        {"the current month, listed: today's day", {Month(2026, 3, 31), Month(2026, 4, 30)}, 2026, 4, 8},
        {"the current month, not in the table", {Month(2026, 3, 31)}, 2026, 4, 0},
        {"the current month with no table at all", {}, 2026, 4, 0},
        {"a past month: all its levels", {Month(2026, 3, 31), Month(2026, 4, 30)}, 2026, 3, 31},
        {"a past month that is short", {Month(2026, 2, 20), Month(2026, 4, 30)}, 2026, 2, 20},
        {"a future month in the table", {Month(2026, 4, 30), Month(2026, 5, 31)}, 2026, 5, 0},
        {"a month never in the table", {Month(2026, 4, 30)}, 2025, 11, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mgr_.SetMonths(c.table);
        SetNow(2026, 4, 8);
        EXPECT_EQ(mgr_.GetDailyTargetMonthLevelCanShowCount(c.year, c.month), c.want);
    }
}

TEST_F(DailyDataMgrTest, DuplicateIdsKeepTheFirstAndIdZeroIsNotIndexed) {
    LevelInfoDailyGroupData march = Month(2026, 3, 31), april = Month(2026, 4, 30);
    // Index 4 is 5 April, which now carries 320260307. Index 1 in the next line is 2 March.
    april.levelList[4].ID = Id(2026, 3, 7);  // the same id as 7 March
    march.levelList[1].ID = 0;
    mgr_.SetMonths({march, april});
    SetNow(2026, 4, 20);
    const LevelInfoDailyData* found = mgr_.GetLevelData(Id(2026, 3, 7));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Month, 3) << "the first occurrence in table order";
    // Lookup by date goes through the month, not the id index, so the level that lost the id
    // contest is still found on its own day.
    EXPECT_EQ(mgr_.GetTargetLevelInfo(2026, 4, 5)->ID, Id(2026, 3, 7)) << "still in its month";
    EXPECT_EQ(mgr_.GetLevelData(0), nullptr);
    ASSERT_NE(mgr_.GetTargetLevelInfo(2026, 3, 2), nullptr);
    EXPECT_EQ(mgr_.GetTargetLevelInfo(2026, 3, 2)->ID, 0) << "listed in its month";
}

TEST_F(DailyDataMgrTest, DatesAcrossAYearEnd) {
    struct Case {
        int y, m, d;
        bool expired, future;
    };
    // Now is 31 December 2026. A test on month and day alone would take 31 December 2025 for
    // today, and one on the day alone would call 1 December 2027 expired; the year has to be
    // compared first. Today itself is neither expired nor future.
    const Case cases[] = {
        {2026, 12, 31, false, false}, {2026, 12, 30, true, false}, {2027, 1, 1, false, true},
        {2025, 12, 31, true, false},  {2027, 12, 1, false, true},
    };
    SetNow(2026, 12, 31, 23, 59, 0);
    for (const Case& c : cases) {
        EXPECT_EQ(mgr_.CheckDayIsExpiredDate(c.y, c.m, c.d), c.expired) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(mgr_.CheckDayIsFutureDate(c.y, c.m, c.d), c.future) << c.y << "-" << c.m << "-" << c.d;
    }
    // Sixty-one seconds later the year has turned: the day that was today is expired, and the one
    // that was future is today.
    SetNow(2027, 1, 1, 0, 0, 1);
    EXPECT_TRUE(mgr_.CheckDayIsExpiredDate(2026, 12, 31));
    EXPECT_FALSE(mgr_.CheckDayIsFutureDate(2027, 1, 1));
}

TEST_F(DailyDataMgrTest, TableWarningsNameMonthsThatAreNotADayALevel) {
    LevelInfoDailyGroupData shifted = Month(2026, 4, 30);
    // April keeps its 30 levels but days 3 and 4 trade places, so a check of the count alone would
    // miss it. May has the opposite problem: its order is right and it stops at day 12.
    std::swap(shifted.levelList[2], shifted.levelList[3]);
    mgr_.SetMonths({Month(2026, 3, 31), shifted, Month(2026, 5, 12)});
    // The complete March adds no warning, and the other two come in table order.
    ASSERT_EQ(mgr_.tableWarnings().size(), 2u);
    EXPECT_NE(mgr_.tableWarnings()[0].find("2026-4"), std::string::npos);
    EXPECT_NE(mgr_.tableWarnings()[1].find("2026-5 has 12"), std::string::npos);
}

TEST_F(DailyDataMgrTest, TheCountSetterCompletesOrRemovesInOrder) {
    struct Case {
        const char* name;
        std::vector<int> doneDays;
        int target;
        std::vector<int> want;
    };
    // The target is a total, not a step. From {5, 6} to 4 two more are needed, and the first open
    // days are 1 and 2. From {2, 5, 6} to 1 two must go, taken from the front, which leaves 6. A
    // target of 99 stops at the ten listed levels.
    const Case cases[] = {
        {"days 5 and 6 done, target 2: no change", {5, 6}, 2, {5, 6}},
        {"raise: open days in order", {5, 6}, 4, {1, 2, 5, 6}},
        {"lower: removals in list order", {2, 5, 6}, 1, {6}},
        {"above the count: all", {3}, 99, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"negative: none", {1, 4}, -3, {}},
    };
    LevelInfoDailyGroupData april = Month(2026, 4, 30);
    april.levelList.resize(10);
    mgr_.SetMonths({april});
    SetNow(2026, 4, 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        done_.clear();
        for (int day : c.doneDays) done_.insert(Id(2026, 4, day));
        // The setter changes nothing itself: it hands ids to these two callbacks, and the
        // completion query from SetUp reads the same set back.
        mgr_.TestSetTargetMonthCompelteCount(
            2026, 4, c.target, [this](int id) { done_.insert(id); }, [this](int id) { done_.erase(id); });
        std::set<int> want;
        for (int day : c.want) want.insert(Id(2026, 4, day));
        EXPECT_EQ(done_, want);
    }
    done_ = {Id(2026, 4, 1)};
    // The remove callback is empty here, and calling an empty std::function throws, so this also
    // shows that an unlisted month reaches neither callback.
    mgr_.TestSetTargetMonthCompelteCount(2026, 6, 5, [this](int id) { done_.insert(id); }, {});
    EXPECT_EQ(done_.size(), 1u) << "a month not listed changes nothing";
}

// Through the facade: the table loaded from the content at start-up.
class DailyTableLoadTest : public GameDataTest {};

TEST_F(DailyTableLoadTest, TheTableLoadsAndIndexes) {
    // The table must be on disk before StartUp, whose level list load reads it. The adjacent
    // literals join into one month of three levels: days 1 and 2 share an id, and day 3 has id 0.
    WriteContent("Config/Levels/LevelList_2.txt",
                 R"([{"Year":2026,"Month":4,"levelList":[{"ID":320260401,"LevelType":2,"Year":2026,"Month":4,"Day":1},)"
                 R"({"ID":320260401,"LevelType":2,"Year":2026,"Month":4,"Day":2},)"
                 R"({"ID":0,"LevelType":2,"Year":2026,"Month":4,"Day":3}]}])");
    StartUp();
    SetNow(2026, 4, 8);
    const LevelInfoBaseData* level = gdm().GetLevelInfoData(LevelType::Daily, 320260401);
    ASSERT_NE(level, nullptr);
    // The day tells the two holders of the id apart. The index drops one of them and the zero id,
    // yet the month still counts 3 levels.
    EXPECT_EQ(static_cast<const LevelInfoDailyData*>(level)->Day, 1);
    EXPECT_EQ(gdm().GetDailyTargetMonthLevelTotalCount(2026, 4), 3);
    EXPECT_EQ(gdm().GetTargetLevelInfo(2026, 4, 3)->ID, 0);
}

TEST_F(DailyTableLoadTest, ABrokenTableIsEmptyAndStartUpGoesOn) {
    WriteContent("Config/Levels/LevelList_2.txt", "[{\"Year\":2026,");
    engine::testing::LogCapture log;
    StartUp();  // fails when the list load never calls back
    SetNow(2026, 4, 8);
    EXPECT_TRUE(gdm().GetDailyLevelList().empty());
    // -2 means the month is not listed, as opposed to -1 for a listed month with nothing left to
    // play.
    EXPECT_EQ(gdm().GetYearMonthSuggestDay(2026, 4), -2);
    const auto lines = log.Lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const auto& line) {
        return line.type == engine::LogType::Error;
    })) << "the parse failure is logged";
}

// A table given while a load runs (as a test gives one) is the one kept when the load ends.
TEST_F(DailyTableLoadTest, ATableGivenDuringALoadOutlivesTheLoad) {
    WriteContent("Config/Levels/LevelList_2.txt",
                 R"([{"Year":2026,"Month":4,"levelList":[{"ID":320260401,"LevelType":2,"Year":2026,"Month":4,"Day":1}]}])");
    StartUp();
    SetNow(2026, 4, 8);
    bool loaded = false;
    gdm().dailyDataMgr()->LoadConfig([&loaded] { loaded = true; });
    // No frame is stepped between the two calls, so the table arrives while the load is still
    // under way.
    gdm().dailyDataMgr()->SetMonths({Month(2026, 3, 31)});
    ASSERT_TRUE(StepUntil([&] { return loaded; })) << "the load still calls back";
    EXPECT_NE(gdm().GetLevelInfoData(LevelType::Daily, Id(2026, 3, 5)), nullptr);
    EXPECT_EQ(gdm().GetLevelInfoData(LevelType::Daily, 320260401), nullptr);
}

// The suggested day under both rule sets, through the facade's level saves.
TEST_F(DailyTableLoadTest, SuggestedDayUnderBothRules) {
    StartUp();
    gdm().dailyDataMgr()->SetMonths({Month(2026, 3, 31), Month(2026, 4, 30)});
    struct Case {
        const char* name;
        int month, today;
        std::vector<int> doneDays;
        int want;
    };
    // The rule follows the month asked about. April takes the earliest open day, so with 1 to 4
    // done it answers 5; March takes the latest open day not after today, so on the 10th with 9
    // and 10 done it answers 8.
    const Case cases[] = {
        {"new rules: days 1-4 done opens on 5", 4, 8, {1, 2, 3, 4}, 5},
        {"old rules: the newest open day up to today", 3, 10, {9, 10}, 8},
        {"new rules: first of the month at midnight", 4, 1, {}, 1},
        {"all open days done", 4, 2, {1, 2}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetNow(2026, c.month, c.today, 0, 0, 0);
        // Completions outlive a row, so the month is cleared before the row's own days are set.
        // April is cleared up to a 31st that has no level.
        for (int day = 1; day <= 31; ++day) gdm().RemoveCompleteLevelList(Id(2026, c.month, day), false);
        for (int day : c.doneDays) gdm().levelSaveDataMgr()->DebugSetDailyLevelComplete(Id(2026, c.month, day));
        EXPECT_EQ(gdm().GetYearMonthSuggestDay(2026, c.month), c.want);
    }
}

}  // namespace
}  // namespace tessavel::testing
