// The board's rules on a pinned clock: the first week made on the unlock day, the later weeks drawn
// under the feasibility checks, the feeds, the auto-show check, claims and the banner's list.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "TaskBoardFixture.h"
#include "framework/EventName.h"

namespace tessavel::testing {
namespace {

using Ids = std::vector<int>;

// Tests the task manager without any panel, on a clock and progress values that each test sets
// itself. A test usually unlocks the board, which makes the first week, then changes tasks in the
// day lists directly or through the feeds, and reads back the record, the queries and the
// analytics sent. Days are counted from 1 when a list is asked for and from 0 in the record's
// unlock list. Later weeks are drawn at random, so their tests check rules that hold for every
// draw and repeat the draw where one week proves little.
Ids KindsOf(const std::vector<TaskShowData>& list) {
    Ids kinds;
    for (const TaskShowData& t : list) kinds.push_back(t.TaskType);
    return kinds;
}

// ---- The first week ------------------------------------------------------------------------------

struct UnlockDay {
    const char* name;
    DateTime now;
    // Counted from 0 for Monday, so Wednesday is 2 and Sunday 6.
    int todayIndex;
};

class FirstWeekTest : public TaskBoardTest, public ::testing::WithParamInterface<UnlockDay> {};

TEST_P(FirstWeekTest, PastDaysTradeTheirLoginAndLaterDaysTakeLoginsFromTheFirst) {
    // The clock must be set before the unlock, because the week is laid out around the day it
    // shows.
    now_ = GetParam().now;
    const int today = GetParam().todayIndex;
    ASSERT_EQ(Tasks().GetTodayDayIndex(), today);
    Unlock();

    const TaskSaveData& data = *Tasks().record();
    EXPECT_TRUE(data.ShowUnlock);
    // Midnight of the pinned day less the days already gone: for Wednesday, April 8, two days back
    // to April 6.
    const std::int64_t monday = Ms(DateTime(now_.Year(), now_.Month(), now_.Day())) - today * DailyTaskManager::kDayMs;
    EXPECT_EQ(data.StartTime, monday);
    EXPECT_EQ(data.EndTime, monday + 7 * DailyTaskManager::kDayMs);
    EXPECT_EQ(data.LashShowTime, 0);

    // The kinds of a normal first-week day in order, with 0 being the login.
    const Ids layout = {0, 1, 2, 7, 8};
    for (int i = 0; i < 7; ++i) {
        const auto& list = Day(i + 1);
        if (i < today) {
            // The login gives way to one kind the layout lacks, drawn at random; the rest keep order.
            ASSERT_EQ(list.size(), 5u) << "day " << i;
            // Without the login, the other four kinds move up one place and the replacement comes
            // last, so it must be a kind outside the layout.
            const Ids kinds = KindsOf(list);
            EXPECT_EQ(Ids(kinds.begin(), kinds.begin() + 4), (Ids{1, 2, 7, 8}));
            EXPECT_EQ(std::count(layout.begin(), layout.end(), list.back().TaskType), 0) << "day " << i;
            // First-week ids are built from day and kind: kind 7 on Monday is 1000 + 10 + 7 =
            // 1017.
            for (const TaskShowData& t : list) EXPECT_EQ(t.TaskId, 1000 + (i + 1) * 10 + t.TaskType);
        } else {
            EXPECT_EQ(KindsOf(list), layout) << "day " << i;
            // The week's first login target is the unlock day's, the second the next day's...
            EXPECT_EQ(list[0].TaskId, 1000 + (i - today + 1) * 10);
            EXPECT_EQ(list[0].TargetCount, i - today + 1);
            EXPECT_EQ(list[1].TaskId, 1000 + (i + 1) * 10 + 1);
        }
    }
    Ids unlocked;
    for (int i = 0; i < today; ++i) unlocked.push_back(i);
    // Only the days before today are entered. Today itself is open without being in the list, as
    // the next check shows.
    EXPECT_EQ(*data.DayTaskUnlockList, unlocked);
    EXPECT_EQ(Tasks().CheckDayUnlock(today + 1), true);
    // On Sunday the following day would be number 8, outside the week, so there is nothing to ask
    // about.
    if (today < 6) {
        EXPECT_FALSE(Tasks().CheckDayUnlock(today + 2));
    }

    // "task_start" lists every task of the week, day by day.
    std::string ids;
    for (int day = 1; day <= 7; ++day)
        for (const TaskShowData& t : Day(day)) ids += (ids.empty() ? "" : ",") + std::to_string(t.TaskId);
    EXPECT_EQ(Sent("task_start"), std::vector<std::string>{ids});

    // Unlocking again makes nothing new.
    Find(today + 1, 1).Count = 1;
    Unlock();
    EXPECT_EQ(Find(today + 1, 1).Count, 1);
    EXPECT_EQ(Sent("task_start").size(), 1u);
}

// Monday just after midnight and Sunday's last second are the two ends of the week. On Monday no
// day lies in the past, so only the login branch runs; on Sunday six days trade their login.
INSTANTIATE_TEST_SUITE_P(Days, FirstWeekTest,
                         ::testing::Values(UnlockDay{"Wednesday", DateTime(2026, 4, 8, 10, 0, 0), 2},
                                           UnlockDay{"Monday", DateTime(2026, 4, 6, 0, 0, 1), 0},
                                           UnlockDay{"Sunday", DateTime(2026, 4, 12, 23, 59, 59), 6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TaskBoardTest, ARowTheTableLacksLeavesItsSlotEmpty) {
    TaskConfigMap table = FixtureTable();
    // The row has to go before the unlock, which reads the table. Wednesday then has four tasks,
    // with no substitute drawn for the gap.
    std::erase_if(table[0], [](const TaskData& r) { return r.Day == 3 && r.Type == 2; });
    Tasks().SetTableForTests(table);
    Unlock();
    EXPECT_EQ(KindsOf(Day(3)), (Ids{0, 1, 7, 8}));
}

// ---- Later weeks ---------------------------------------------------------------------------------

TEST_F(TaskBoardTest, ALaterWeekHasALoginFirstAndFourOtherKindsEachDay) {
    Unlock();
    // Makes a week by the later weeks' rules at once, without moving the clock.
    Tasks().CreateTask(false);
    for (int day = 1; day <= 7; ++day) {
        const auto& list = Day(day);
        ASSERT_EQ(list.size(), 5u);
        EXPECT_EQ(list[0].TaskId, 2000 + day * 10);
        std::set<int> kinds;
        for (const TaskShowData& t : list) kinds.insert(t.TaskType);
        EXPECT_EQ(kinds.size(), 5u) << "a kind twice on day " << day;
    }
    // Making the tasks leaves the unlock list alone: it still holds Monday and Tuesday from the
    // Wednesday unlock.
    EXPECT_TRUE(Tasks().record()->DayTaskUnlockList->size() == 2u);
}

TEST_F(TaskBoardTest, AFinishedPathAndStoryLeaveOutPiecesDecorationsAndChapters) {
    // An index of -1 stands for a path with nothing left, and the last chapter equals the story's
    // length, so neither can supply further tasks.
    progress_.pathIndex = -1;
    progress_.lastChapter = DailyTaskManager::kStoryChapters;
    Unlock();
    // Many draws: none may ever hold the three kinds.
    for (int week = 0; week < 40; ++week) {
        Tasks().CreateTask(false);
        for (int day = 1; day <= 7; ++day) {
            for (const TaskShowData& t : Day(day)) {
                EXPECT_NE(t.TaskType, int(TaskType::GetPiecesCount));
                EXPECT_NE(t.TaskType, int(TaskType::DecorationCount));
                EXPECT_NE(t.TaskType, int(TaskType::ComplteHelpChapterCount));
            }
            // Five of the six other kinds.
            EXPECT_EQ(Day(day).size(), 5u);
        }
    }
}

TEST_F(TaskBoardTest, PiecesOfTheRestOfThePathTakeTheSmallRowOnce) {
    // Two pieces are left on the path: every day's row asks for more, so the first day drawing the
    // kind takes the small row of 2, and no later day may take it again.
    progress_.pieceAwards = {0, 0, 0, 1, 1};
    // From index 3 on, the awards left are 1 + 1 = 2, which is exactly the small row's target.
    progress_.pathIndex = 3;
    Unlock();
    int withPieces = 0;
    for (int week = 0; week < 30; ++week) {
        Tasks().CreateTask(false);
        int found = 0;
        for (int day = 1; day <= 7; ++day)
            for (const TaskShowData& t : Day(day))
                if (t.TaskType == int(TaskType::GetPiecesCount)) {
                    ++found;
                    EXPECT_EQ(t.TaskId, 2901);
                    EXPECT_EQ(t.TargetCount, 2);
                }
        // A week may also draw no piece task at all, so one is the upper limit and not the
        // expected count.
        EXPECT_LE(found, 1);
        withPieces += found;
    }
    // Guards against an empty pass: if the kind were never drawn in 30 weeks, the checks inside
    // the loop would have tested nothing.
    EXPECT_GT(withPieces, 0);
}

// ---- Feeds ---------------------------------------------------------------------------------------

TEST_F(TaskBoardTest, CoinsFinishTasksOfLaterDaysButAnnounceOnlyThoseOfToday) {
    Unlock();
    // The week's own coin tasks are removed so that only the two planted below can react, one on a
    // past day and one on a day still ahead.
    for (int day = 1; day <= 7; ++day) std::erase_if(Day(day), [](const TaskShowData& t) { return t.TaskType == 7; });
    Day(1).push_back({7, 501, false, 0, 100, false, 0});
    Day(5).push_back({7, 505, false, 0, 200, false, 0});
    int progress = 0, over = 0;
    EventManager& events = EventManager::Instance();
    // The handlers are kept in variables because the same ones are needed to unregister. They
    // capture local counters by reference, so they must be gone before the test returns.
    const auto onProgress = EventManager::Handler::From([&progress](const EventObject&) { ++progress; });
    const auto onOver = EventManager::Handler::From([&over](const EventObject&) { ++over; });
    events.RegisterEvent(EventName::UpdateGetCoinTaskProgress, onProgress);
    events.RegisterEvent(EventName::DailyTaskOver, onOver);

    // Each task receives the full 250 and stops at its own target, so 100 and 200 are both met;
    // the coins are not shared out between them.
    Tasks().CheckGetCoinCountTask(250);
    EXPECT_EQ(progress, 1);  // fired at once
    EXPECT_EQ(Day(1).back().Count, 100);
    EXPECT_EQ(Day(5).back().Count, 200);
    events.Update();
    // Two tasks were finished, but only the one on an open day raises the event.
    EXPECT_EQ(over, 1);
    // Friday's waits for Friday.
    EXPECT_EQ(Tasks().GetCanGetAwardTaskCount(), 1);
    const auto shown = Tasks().GetCanGetAwardList();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->TaskId, 501);
    // Analytics does not wait for the day: both tasks are reported as passed right away.
    EXPECT_EQ(Sent("task_pass"), (std::vector<std::string>{"501", "505"}));
    events.UnRegisterEvent(EventName::UpdateGetCoinTaskProgress, onProgress);
    events.UnRegisterEvent(EventName::DailyTaskOver, onOver);
}

TEST_F(TaskBoardTest, NothingSpentStillMarksTheSpendTasksAndArmsTheSave) {
    Unlock();
    // Saving at once leaves no save pending, so a positive time at the end can only come from the
    // feed.
    Tasks().SaveTaskData(true);
    ASSERT_LE(Tasks().saveLeftTime(), 0.0f);
    TaskShowData& spend = Find(3, int(TaskType::UseCoinCount));
    // With a target of 1 the task would already be finished, and the feed might treat it
    // differently.
    ASSERT_GT(spend.TargetCount, 1);
    spend.Count = 1;
    spend.PreCount = 0;
    Tasks().CheckUseCoinCountTask(0);
    EXPECT_EQ(spend.Count, 1);
    // Spending 0 adds nothing, yet the earlier count catches up with the current one.
    EXPECT_EQ(spend.PreCount, 1);
    EXPECT_GT(Tasks().saveLeftTime(), 0.0f);
}

TEST_F(TaskBoardTest, FeedGatesHoldUntilUnlockAndPiecesUntilTheGuide) {
    Tasks().CheckCompleteLevelCountTask();  // locked: no week, nothing happens
    EXPECT_EQ(Tasks().GetCanGetAwardTaskCount(), 0);
    Unlock();
    Tasks().CheckGetPieceCountTask(2);
    EXPECT_EQ(Find(3, int(TaskType::GetPiecesCount)).Count, 0);
    Tasks().SetGuideIsOver(true);
    Tasks().CheckGetPieceCountTask(2);
    // The count is 2 and not 4: pieces fed before the guide ended are dropped, not kept for later.
    EXPECT_EQ(Find(3, int(TaskType::GetPiecesCount)).Count, 2);
    // Counts never pass their target.
    Tasks().CheckGetPieceCountTask(1000);
    EXPECT_EQ(Find(3, int(TaskType::GetPiecesCount)).Count, Find(3, int(TaskType::GetPiecesCount)).TargetCount);
}

TEST_F(TaskBoardTest, FeedsAndQueriesBeforeTheRecordDoNothing) {
    // Without a record each call has to return quietly: the queries give none, 0, null or an empty
    // list.
    Tasks().SetRecordForTests(nullptr);
    Tasks().CheckLoginCountTask();
    Tasks().CheckGetCoinCountTask(10);
    Tasks().ReceiveTaskAward(1, 1010);
    Tasks().CheckUnlock();
    EXPECT_EQ(Tasks().CheckAutoShowTask(true), AutoShowTaskState::None);
    EXPECT_EQ(Tasks().GetCanGetAwardTaskCount(), 0);
    EXPECT_EQ(Tasks().GetTaskListWithDay(1), nullptr);
    EXPECT_TRUE(Tasks().GetCanGetAwardList().empty());
    Tasks().SaveTaskDataInSubThread();
    // The save runs on another thread, so the file is looked for only once the pending work is
    // done; otherwise a late write could be missed.
    ASSERT_TRUE(Drain());
    EXPECT_FALSE(std::filesystem::exists(FileConfig::GetTaskSaveDataPath(true)));
}

// ---- The auto-show check -------------------------------------------------------------------------

TEST_F(TaskBoardTest, ANewDayCountsOneLoginWhateverTheChecks) {
    Unlock();
    EXPECT_EQ(Tasks().CheckAutoShowTask(false), AutoShowTaskState::NewDay);
    // Marks today as shown, which turns the next check from NewDay to None.
    Tasks().SetLashShowTime(DailyTaskManager::TodayStartMs());
    EXPECT_EQ(Tasks().CheckAutoShowTask(false), AutoShowTaskState::None);
    EXPECT_EQ(Day(3)[0].Count, 1);
    // Thursday's login has a target of 2, so it shows whether the second check added another
    // login: it stays at 1 until the clock moves on.
    EXPECT_EQ(Day(4)[0].Count, 1);
    // The next day: one more.
    now_ = now_.AddDays(1);
    EXPECT_EQ(Tasks().CheckAutoShowTask(false), AutoShowTaskState::NewDay);
    EXPECT_EQ(Day(4)[0].Count, 2);
    EXPECT_EQ(Day(3)[0].Count, 1);  // complete, left alone
}

TEST_F(TaskBoardTest, AllClaimedOnThursdayWaitsForTheNextMonday) {
    now_ = DateTime(2026, 4, 9, 9, 0, 0);
    Unlock();
    for (int day = 1; day <= 7; ++day)
        for (TaskShowData& t : Day(day)) {
            // The tasks are completed directly, without feeds or claims, so the flag for a
            // finished week has to be set by hand below.
            t.Count = t.TargetCount;
            t.HaveReceiveAward = true;
        }
    ASSERT_TRUE(Tasks().CheckAllTaskOver());
    Tasks().SetAllOver(true);
    // Friday to Sunday still belong to the finished week, so there is nothing to show.
    for (int day : {10, 11, 12}) {
        now_ = DateTime(2026, 4, day, 8, 0, 0);
        EXPECT_EQ(Tasks().CheckAutoShowTask(false), AutoShowTaskState::None) << "April " << day;
    }
    now_ = DateTime(2026, 4, 13, 0, 0, 5);
    EXPECT_EQ(Tasks().CheckAutoShowTask(false), AutoShowTaskState::NewWeek);
    EXPECT_TRUE(Tasks().AllOver());  // without leave to create, nothing changes
    // The same answer as before, but the argument now allows the new week to be made, which clears
    // the flag.
    EXPECT_EQ(Tasks().CheckAutoShowTask(true), AutoShowTaskState::NewWeek);
    const TaskSaveData& data = *Tasks().record();
    EXPECT_FALSE(data.AllOver);
    EXPECT_EQ(data.StartTime, Ms(DateTime(2026, 4, 13)));
    // The week starts on its Monday, so no past day needs unlocking.
    EXPECT_TRUE(data.DayTaskUnlockList->empty());
    EXPECT_EQ(Day(1)[0].TaskId, 2010);
    EXPECT_EQ(Day(1)[0].Count, 1);  // the new week's first login
    EXPECT_EQ(Tasks().GetCompleteTaskCount(), 0);
    // The Monday login is met by the check itself and is the only task ready to claim.
    EXPECT_EQ(Tasks().GetCanGetAwardTaskCount(), 1);
}

TEST_F(TaskBoardTest, AClockBehindTheWeekShowsNothing) {
    Unlock();
    Find(3, 1).Count = Find(3, 1).TargetCount;
    // April 1 lies before the week's start on April 6. Even a finished task is not offered then,
    // and no new week is made although the check would be allowed to.
    now_ = DateTime(2026, 4, 1, 10, 0, 0);
    EXPECT_EQ(Tasks().CheckAutoShowTask(true), AutoShowTaskState::None);
    EXPECT_EQ(Tasks().GetCanGetAwardTaskCount(), 0);
}

// ---- Claims and the banner -----------------------------------------------------------------------

TEST_F(TaskBoardTest, AClaimMovesTheTaskToTheEndAndCountsAStar) {
    Unlock();
    TaskShowData& level = Find(3, 1);
    level.Count = level.TargetCount;
    // The id is copied because the claim reorders the list, after which the reference may show a
    // different task.
    const int id = level.TaskId;
    EXPECT_EQ(Tasks().GetWaitGetAwardTask(3), id);
    Tasks().ReceiveTaskAward(3, 999);  // unknown: nothing
    EXPECT_EQ(Tasks().GetCompleteTaskCount(), 0);
    Tasks().ReceiveTaskAward(3, id);
    EXPECT_EQ(Day(3).back().TaskId, id);
    EXPECT_TRUE(Day(3).back().HaveReceiveAward);
    EXPECT_EQ(Tasks().GetCompleteTaskCount(), 1);
    // 0 stands for no task waiting on that day, and -1 below for no day with one.
    EXPECT_EQ(Tasks().GetWaitGetAwardTask(3), 0);
    EXPECT_EQ(Tasks().GetRecentCanGetAwardDayIndex(), -1);
}

TEST_F(TaskBoardTest, TheBannerAnnouncesOnlyTheGreatestOfAKindBeforeIt) {
    Unlock();
    // Three finished tasks of one kind: on the two days before today 12 gives way to 15, while
    // today's 9 is listed whatever its id.
    Day(1).push_back({1, 12, false, 1, 1, false, 0});
    Day(2).push_back({1, 15, false, 1, 1, false, 0});
    Day(3).push_back({1, 9, false, 1, 1, false, 0});
    std::vector<int> ids;
    for (TaskShowData* t : Tasks().GetCanGetAwardList()) ids.push_back(t->TaskId);
    EXPECT_EQ(ids, (std::vector<int>{15, 9}));
    // The one left out is marked as announced so that it does not come up later. Building the list
    // does not mark 15, which is still to be shown.
    EXPECT_TRUE(Day(1).back().haveChangeCompleteState);
    EXPECT_FALSE(Day(2).back().haveChangeCompleteState);
}

TEST_F(TaskBoardTest, AFinishedLoginIsNeverAnnounced) {
    Unlock();
    Tasks().CheckLoginCountTask();
    ASSERT_TRUE(Day(3)[0].Complete());
    EXPECT_TRUE(Tasks().GetCanGetAwardList().empty());
    // The login is kept out of the banner only; it still counts as a task ready to claim.
    EXPECT_EQ(Tasks().GetCanGetAwardTaskCount(), 1);
}

}  // namespace
}  // namespace tessavel::testing
