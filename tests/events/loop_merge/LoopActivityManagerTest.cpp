// The live-event schedule's check on a pinned clock: the window rule, the earlier row, the held
// rule, the ending with its successor, the developer end, setting by id, the avatar and frame
// registration, and a new pick's clear, cloud mark and debounced write.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "LoopScheduleFixture.h"
#include "events/loop_merge/ScheduleAnswers.h"
#include "gamedata/game/ProfileTables.h"
#include "persistence/FileConfig.h"
#include "support/LogCapture.h"

namespace tessavel::testing {
namespace {

using Kind = LoopActvityId;

// Runs the check once per case and compares the resulting id with how often each event's data was
// cleared and the refresh raised. The counts matter as much as the id, since an event can end and
// be picked again under the same id.
TEST_F(LoopScheduleTest, TheCheckOnAPinnedClock) {
    const std::int64_t now = nowMs_;
    // Ended one millisecond ago, the smallest step past the end, so these rows pin the exact point
    // at which a current event counts as over.
    const LoopActivityData past = EventRow(4, now - 10 * kDayMs, now - 1, Kind::Merge, 20001);
    const LoopActivityData pastDig = EventRow(5, now - 10 * kDayMs, now - 1, Kind::Wabao, 10002);
    // The successor is a dig event, so when a merge event ends, the clear is expected on the dig
    // side only. That separates entering the new event from ending the old one.
    const LoopActivityData open = EventRow(9, now - kDayMs, now + 5 * kDayMs, Kind::Wabao, 10001);
    struct Case {
        const char* name;
        std::vector<LoopActivityData> rows;
        const LoopActivityData* current;  // the record before the check; null: none
        // The first two say whether the end pop-up is still owed, the last two whether the player
        // entered the event. An expired event is held only when both are true for its own kind.
        bool mergeEndPending, digEndPending, enteredMerge, enteredDig;
        std::function<void()> before;  // after the set-up, before the check
        // 0 means that no event is current after the check.
        int wantId;
        int wantMergeClears, wantDigClears, wantRefreshes;
    };
    // The first two cases bracket the lead of one day: a start 23 hours ahead is taken and one 25
    // hours ahead is not. A first pick clears the new event's data but raises no refresh; the
    // refresh comes when an ended event gives way to a picked one.
    const Case cases[] = {
        {"a start 23 h ahead is taken",
         {EventRow(1, now + 23 * kHourMs, now + 9 * kDayMs, Kind::Merge, 20002)},
         nullptr,
         false,
         false,
         false,
         false,
         {},
         1,
         1,
         0,
         0},
        {"a start 25 h ahead is not",
         {EventRow(1, now + 25 * kHourMs, now + 9 * kDayMs, Kind::Merge, 20002)},
         nullptr,
         false,
         false,
         false,
         false,
         {},
         0,
         0,
         0,
         0},
        {"a row ending now is not taken",
         {EventRow(1, now - 5 * kDayMs, now, Kind::Merge, 20002)},
         nullptr,
         false,
         false,
         false,
         false,
         {},
         0,
         0,
         0,
         0},
        {"the current event ending now is not over yet",
         {EventRow(1, now - 5 * kDayMs, now, Kind::Merge, 20002), open},
         nullptr,
         false,
         false,
         false,
         false,
         [&] {
             // At an end time equal to now the two rules differ: the row can no longer be picked,
             // yet a current event stays until the next millisecond. The open row 9 is in the
             // table, so ending too early would change the id.
             LoopActivityData endsNow = EventRow(1, now - 5 * kDayMs, now, Kind::Merge, 20002);
             Current(endsNow);
         },
         1,
         0,
         0,
         0},
        {"of two rows holding now the earlier wins",
         {EventRow(7, now - kDayMs, now + kDayMs, Kind::Merge, 20003),
          EventRow(3, now - kDayMs, now + kDayMs, Kind::Wabao, 10000)},
         nullptr,
         false,
         false,
         false,
         false,
         {},
         7,
         1,
         0,
         0},
        {"an entered merge event with its end pop-up pending is held",
         {past, open},
         &past,
         true,
         false,
         true,
         false,
         {},
         4,
         0,
         0,
         0},
        {"a merge event never entered ends and the next row follows",
         {past, open},
         &past,
         true,
         false,
         false,
         false,
         {},
         9,
         0,
         1,
         1},
        {"an entered merge event whose pop-up is done ends",
         {past, open},
         &past,
         false,
         false,
         true,
         false,
         {},
         9,
         0,
         1,
         1},
        {"an entered dig event with its end pop-up pending is held",
         {pastDig, open},
         &pastDig,
         false,
         true,
         false,
         true,
         {},
         5,
         0,
         0,
         0},
        {"a dig event never entered ends",
         {pastDig, open},
         &pastDig,
         false,
         true,
         false,
         false,
         {},
         9,
         0,
         1,
         1},
        {"an ended event without a successor leaves no event and no refresh",
         {past},
         &past,
         false,
         false,
         false,
         false,
         {},
         0,
         0,
         0,
         0},
        {"an expired board-game row is not the schedule's to end",
         {EventRow(6, now - 10 * kDayMs, now - 1, Kind::Monopoly, 30000), open},
         nullptr,
         false,
         false,
         false,
         false,
         [&] { Current(EventRow(6, now - 10 * kDayMs, now - 1, Kind::Monopoly, 30000)); },
         6,
         0,
         0,
         0},
        {"the developer end ends a merge event never entered",
         {EventRow(2, now - kDayMs, now + 3 * kDayMs, Kind::Merge, 20004)},
         nullptr,
         true,
         false,
         false,
         false,
         [&] {
             // Debug mode has to be on before the forced end is asked for, since the request is
             // ignored without it.
             AppConst::DebugMode = true;
             Current(EventRow(2, now - kDayMs, now + 3 * kDayMs, Kind::Merge, 20004));
             Schedule().ForceSetEnd();
         },
         // The row still holds now, so the ended event is picked again as new.
         2,
         1,
         0,
         1},
        {"the developer end keeps an entered merge event with its pop-up pending",
         {EventRow(2, now - kDayMs, now + 3 * kDayMs, Kind::Merge, 20004)},
         nullptr,
         true,
         false,
         true,
         false,
         [&] {
             // Forcing the end does not bypass the held rule: entered and with the pop-up pending,
             // the event keeps its record, and nothing is cleared or refreshed.
             AppConst::DebugMode = true;
             Current(EventRow(2, now - kDayMs, now + 3 * kDayMs, Kind::Merge, 20004));
             Schedule().ForceSetEnd();
         },
         2,
         0,
         0,
         0},
        {"the developer end does nothing in a release build",
         {EventRow(2, now - kDayMs, now + 3 * kDayMs, Kind::Merge, 20004), open},
         nullptr,
         false,
         false,
         false,
         false,
         [&] {
             // The player never entered here, so the held rule cannot be what keeps the event. The
             // id alone would prove little, as row 2 still holds now and could be picked again;
             // the zero clears and refreshes show that nothing ended.
             AppConst::DebugMode = false;
             Current(EventRow(2, now - kDayMs, now + 3 * kDayMs, Kind::Merge, 20004));
             Schedule().ForceSetEnd();
         },
         2,
         0,
         0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counters, the flags and the schedule outlive a single case, so all of them are put
        // back before the next one. Otherwise a clear counted in one case would be added to the
        // following one.
        merge_ = {};
        dig_ = {};
        refreshes_ = 0;
        AppConst::DebugMode = false;
        merge_.endCanShowIcon = c.mergeEndPending;
        dig_.endCanShowIcon = c.digEndPending;
        FragmentData& flags = *GameDataManager::Instance().FragmentData;
        flags.HaveEnterNewMerge = c.enteredMerge;
        flags.HaveEnterWaBao = c.enteredDig;
        Schedule().SetRowsForTests(c.rows);
        // A case without a current event gets an empty record, not a null one. Null stands for a
        // record that has not been loaded, and the check would then do nothing at all.
        if (c.current)
            Current(*c.current);
        else
            Schedule().SetRecordForTests(std::make_unique<LoopActivitySaveData>());
        // Runs after the record is set, so a case can replace the record or force its end and have
        // that state seen by the check.
        if (c.before) c.before();
        Schedule().CheckShowCurentActivity();
        EXPECT_EQ(Record().ID, c.wantId);
        EXPECT_EQ(merge_.clears, c.wantMergeClears);
        EXPECT_EQ(dig_.clears, c.wantDigClears);
        EXPECT_EQ(refreshes_, c.wantRefreshes);
        // Without an event the whole record must be back at its defaults; an old theme or end time
        // left beside id 0 would fail here.
        if (c.wantId == 0) {
            EXPECT_EQ(Record(), LoopActivitySaveData{});
        }
    }
    // The mode is global, and the tests that follow expect it to be off.
    AppConst::DebugMode = false;
}

TEST_F(LoopScheduleTest, APickCopiesItsRowAndChecksTheThemeArt) {
    // The start lies an hour ahead, so the pick relies on the day's lead and the record shows the
    // row's own start, not the moment of the pick.
    const LoopActivityData row = EventRow(12, nowMs_ + kHourMs, nowMs_ + 12 * kDayMs, Kind::Merge, 20005);
    Schedule().SetRowsForTests({row});
    KeepGameData& keep = GameDataManager::Instance().KeepGameData;
    // The art check needs both flags in this state: a check is wanted and none is running.
    keep.CheckMergeRes = true;
    keep.InCheckMergeRes = false;
    Schedule().CheckShowCurentActivity();
    // The second number is the event's kind as stored, 2 for a merge event.
    EXPECT_EQ(Record(), (LoopActivitySaveData{12, 2, 20005, row.StartTime, row.EndTime}));
    EXPECT_EQ(Schedule().GetLoopActvityId(), Kind::Merge);
    EXPECT_EQ(Schedule().GetThemeId(), 20005);
    ASSERT_NE(Schedule().GetLoopActivityData(), nullptr);
    // The picture is not among the record's five values; it comes from the table row the record's
    // id points to.
    EXPECT_EQ(Schedule().GetLoopActivityData()->PictureId, 3);
    EXPECT_TRUE(Schedule().CheckTodayHaveActivity());
    EXPECT_EQ(merge_.themeChecks, (std::vector<int>{20005}));
    // A check already running holds the next one back.
    keep.InCheckMergeRes = true;
    Schedule().CheckShowCurentActivity();
    // Still one entry after the second check, because the running flag held it back. The dig side
    // stays empty throughout, as the art is checked for the current event's kind.
    EXPECT_EQ(merge_.themeChecks.size(), 1u);
    EXPECT_TRUE(dig_.themeChecks.empty());
    keep.InCheckMergeRes = false;
}

TEST_F(LoopScheduleTest, NextThemeAndQueriesBeforeTheLoad) {
    Schedule().SetRowsForTests({EventRow(1, nowMs_ - kDayMs, nowMs_ + kDayMs, Kind::Wabao, 10003),
                                EventRow(2, nowMs_ - kDayMs, nowMs_ + kDayMs, Kind::Merge, 20006),
                                EventRow(3, nowMs_ + 3 * kDayMs, nowMs_ + 5 * kDayMs, Kind::Merge, 20000)});
    // A row already running counts as the next one: the answer is 20006 from the open row, not
    // 20000 from the row that starts in three days. With no row of the kind the answer is -1.
    EXPECT_EQ(Schedule().GetNextThemeId(Kind::Merge), 20006);
    EXPECT_EQ(Schedule().GetNextThemeId(Kind::Wabao), 10003);
    EXPECT_EQ(Schedule().GetNextThemeId(Kind::Monopoly), -1);
    // A null record is the state before loading. The queries must answer with neutral values (no
    // kind, theme 0, no row) instead of reading through it.
    Schedule().SetRecordForTests(nullptr);
    EXPECT_EQ(Schedule().GetLoopActvityId(), Kind::None);
    EXPECT_EQ(Schedule().GetThemeId(), 0);
    EXPECT_EQ(Schedule().GetLoopActivityData(), nullptr);
    // Nothing is picked or ended before the record is in.
    Schedule().CheckShowCurentActivity();
    Schedule().SetCurrentLoopActivityEnd();
    EXPECT_FALSE(Schedule().loaded());
    EXPECT_EQ(refreshes_, 0);
}

TEST_F(LoopScheduleTest, SetIdTakesOnlyARowOfTheTable) {
    // This event ended 20 days ago, which shows that setting by id ignores the window that the
    // regular check applies.
    const LoopActivityData dig = EventRow(5, nowMs_ - 30 * kDayMs, nowMs_ - 20 * kDayMs, Kind::Wabao, 10001);
    const LoopActivityData merge = EventRow(6, nowMs_ - kDayMs, nowMs_ + kDayMs, Kind::Merge, 20002);
    Schedule().SetRowsForTests({dig, merge});
    Current(merge);
    const int dirty = Dirty();
    for (int id : {0, 77, -3}) {
        SCOPED_TRACE(id);
        Schedule().SetId(id);
        EXPECT_EQ(Record().ID, 6);
        // No time left on the save timer means that the refused id did not schedule a write
        // either.
        EXPECT_FLOAT_EQ(Schedule().saveLeftTime(), 0.0f);
    }
    Schedule().SetId(5);
    EXPECT_EQ(Record(), (LoopActivitySaveData{5, 1, 10001, dig.StartTime, dig.EndTime}));
    // Entering by id clears the data of the event entered, while the merge event being left keeps
    // its own.
    EXPECT_EQ(dig_.clears, 1);
    EXPECT_EQ(merge_.clears, 0);
    EXPECT_FLOAT_EQ(Schedule().saveLeftTime(), 1.0f);
    // A restore marks nothing for upload.
    EXPECT_EQ(Dirty(), dirty);
}

TEST_F(LoopScheduleTest, AvatarsAndFramesAreRegistered) {
    const LoopActivityData won =
        EventRow(1, nowMs_ - 60 * kDayMs, nowMs_ - 48 * kDayMs, Kind::Merge, 20001, 311, 1411);
    // Names the same avatar and frame as the row before it but with another kind, so the
    // registered unlock type tells which of the two rows was used.
    const LoopActivityData again =
        EventRow(2, nowMs_ - 30 * kDayMs, nowMs_ - 18 * kDayMs, Kind::Wabao, 20001, 311, 1411);
    const LoopActivityData running =
        EventRow(3, nowMs_ - kDayMs, nowMs_ + kDayMs, Kind::Wabao, 10002, 302, 1402);
    const LoopActivityData soon =
        EventRow(4, nowMs_ + 2 * kHourMs, nowMs_ + 9 * kDayMs, Kind::Merge, 20003, 313, 1413);
    Schedule().SetRowsForTests({won, again, running, soon});
    Current(running);
    // The player won the first event's avatar and frame, and owns a frame no row names.
    Tables().ownedHeads = {311, 0};
    Tables().ownedFrames = {1411, 9999};
    // The running event's frame is already in the table, so only its avatar may be added. A second
    // 1402 would make the frame count 3 instead of 2.
    Tables().frames.push_back({1402, HeadFrameUnlockType::Default, 0, 0});
    Schedule().CheckShowCurentActivity();
    // The running row's avatar (its frame was listed), then the owned ones from the first row
    // naming them; the announced row's not (registration has no day's lead).
    ASSERT_EQ(Tables().heads.size(), 2u);
    EXPECT_EQ(Tables().heads[0].Id, 302);
    EXPECT_EQ(Tables().heads[0].UnlockType, HeadUnlockType::WaBao);
    // The unlock value is the theme of the row, not its id: 10002 here and 20001 for the owned
    // avatar.
    EXPECT_EQ(Tables().heads[0].UnlockValue, 10002);
    EXPECT_EQ(Tables().heads[1].Id, 311);
    EXPECT_EQ(Tables().heads[1].UnlockType, HeadUnlockType::NewMerge);
    EXPECT_EQ(Tables().heads[1].UnlockValue, 20001);
    EXPECT_EQ(Tables().heads[1].LocalizaionKey, 0);
    ASSERT_EQ(Tables().frames.size(), 2u);
    EXPECT_EQ(Tables().frames[1].Id, 1411);
    EXPECT_EQ(Tables().frames[1].UnlockType, HeadFrameUnlockType::NewMerge);
    EXPECT_EQ(Tables().frames[1].AddValue, 0);
    // Once per start: the next check leaves the tables alone.
    Tables().heads.clear();
    Schedule().CheckShowCurentActivity();
    EXPECT_TRUE(Tables().heads.empty());
}

TEST_F(LoopScheduleTest, ANewMergePickClearsOnceMarksTheCloudAndWritesASecondLater) {
    const LoopActivityData row = EventRow(8, nowMs_ - kDayMs, nowMs_ + 11 * kDayMs, Kind::Merge, 20001);
    Schedule().SetRowsForTests({row});
    const std::string bin = FileConfig::GetLoopActivityDataFilePersistentPath(true);
    const std::string json = FileConfig::GetLoopActivityDataFilePersistentPath(false);
    // The readable copy is written only in debug mode, so this must be set before the record is
    // saved.
    AppConst::DebugMode = true;
    const int dirty = Dirty();
    Schedule().CheckShowCurentActivity();
    // The second check finds the event current, so the clear and the cloud mark must each stay at
    // one.
    Schedule().CheckShowCurentActivity();
    EXPECT_EQ(merge_.clears, 1);
    EXPECT_EQ(Dirty(), dirty + 1);
    frames_.StepSeconds(0.9f);
    // Pending file work is finished before looking, so a file missing here means that no write was
    // started, not that it was slow.
    ASSERT_TRUE(Drain());
    EXPECT_FALSE(std::filesystem::exists(bin));
    // Brings the total to 1.1 seconds, just past the one-second delay.
    frames_.StepSeconds(0.2f);
    ASSERT_TRUE(Drain());
    auto saved = ReadRecord<LoopActivitySaveData>(bin);
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved, Record());
    // The developer build's readable copy beside it.
    EXPECT_TRUE(std::filesystem::exists(json));
    AppConst::DebugMode = false;
}

TEST_F(LoopScheduleTest, TheTableLoadsAndAnUnloadableOneStillCallsBack) {
    struct Case {
        const char* name;
        const char* table;  // null: no such asset
        size_t wantRows;
    };
    const Case cases[] = {
        {"two rows",
         R"([{"ID":1,"StartTime":100,"EndTime":200,"ActivityId":2,"ThemeId":20001,"HeadId":311,"HeadFrameId":1411,)"
         R"("PictureId":3,"ThemeKey":20001,"UnlockType":5},{"ID":2,"StartTime":300,"EndTime":400,"ActivityId":1,)"
         R"("ThemeId":10000,"HeadId":300,"HeadFrameId":1400,"PictureId":4,"ThemeKey":10000,"UnlockType":4}])",
         2},
        {"text that is not a table", "{not json", 0},
        {"no table at all", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Schedule().ResetForTests();
        // Removes the table of the case before, so that the case with no table really finds none.
        std::filesystem::remove_all(std::filesystem::path(content_.path()) / "Config");
        if (c.table) WriteContent("Config/LoopActivity/LoopActivity.json", c.table);
        // The files were changed on disk behind the asset store, which has to look again before
        // the load.
        engine::AssetStore::Instance().Refresh();
        engine::testing::LogCapture log;
        bool called = false;
        Schedule().LoadConfig([&] { called = true; });
        ASSERT_TRUE(StepUntil([&] { return called; }));
        EXPECT_EQ(Schedule().rows().size(), c.wantRows);
        // A table that is missing or unreadable still counts as loaded, with no rows, so whatever
        // waits for the callback goes on.
        ASSERT_TRUE(Schedule().loaded());
        EXPECT_EQ(Record(), LoopActivitySaveData{});
        if (c.wantRows == 2) {
            LoopActivityData second = EventRow(2, 300, 400, Kind::Wabao, 10000, 300, 1400);
            // The helper fills in picture 3, while the table's second row says 4.
            second.PictureId = 4;
            EXPECT_EQ(Schedule().rows()[1], second);
            EXPECT_EQ(Schedule().rows()[0].HeadFrameId, 1411);
            EXPECT_EQ(Schedule().rows()[1].UnlockType, 4);
        } else {
            EXPECT_TRUE(log.Has("LoopActivity")) << "the empty schedule is logged";
        }
    }
}

TEST_F(LoopScheduleTest, TheRecordReadsBackAtTheNextStart) {
    const LoopActivityData row = EventRow(8, nowMs_ - kDayMs, nowMs_ + 11 * kDayMs, Kind::Wabao, 10003);
    WriteContent(
        "Config/LoopActivity/LoopActivity.json",
        R"([{"ID":8,"StartTime":)" + std::to_string(row.StartTime) + R"(,"EndTime":)" +
            std::to_string(row.EndTime) +
            R"(,"ActivityId":1,"ThemeId":10003,"HeadId":303,"HeadFrameId":1403,"PictureId":5,"ThemeKey":10003,)"
            R"("UnlockType":4}])");
    bool called = false;
    Schedule().LoadConfig([&] { called = true; });
    ASSERT_TRUE(StepUntil([&] { return called; }));
    Schedule().CheckShowCurentActivity();
    EXPECT_EQ(dig_.clears, 1);
    // The record is written a second after the pick, so time must pass before the restart or there
    // would be nothing to read back.
    frames_.StepSeconds(1.1f);
    ASSERT_TRUE(Drain());
    // The next start finds the event current and clears nothing again.
    Schedule().ResetForTests();
    called = false;
    Schedule().LoadConfig([&] { called = true; });
    ASSERT_TRUE(StepUntil([&] { return called; }));
    // Compared before the next check runs, so these values can only come from the saved file and
    // not from a new pick of the same row.
    EXPECT_EQ(Record(), (LoopActivitySaveData{8, 1, 10003, row.StartTime, row.EndTime}));
    Schedule().CheckShowCurentActivity();
    EXPECT_EQ(dig_.clears, 1);
}

TEST_F(LoopScheduleTest, RegisteredRowsReachTheProfilesTables) {
    ProfileTables::Instance().ResetForTests();
    ProfileEventTables tables;
    LoopEventServices::Instance().SetProfileTables(&tables);
    auto user = std::make_unique<UserData>();
    user->HeadOwnList = std::vector<HeadFrameSaveData>{{313, -1}};
    user->HeadFrameOwnList = std::vector<HeadFrameSaveData>{{1413, -1}, {1000, -1}};
    GameDataManager::Instance().UserData = std::move(user);
    // The profile's tables already hold entries of their own, so the expectations below are
    // counted from these sizes.
    const size_t heads = ProfileTables::Instance().Heads().size();
    const size_t frames = ProfileTables::Instance().Frames().size();
    Schedule().SetRowsForTests(
        {EventRow(1, nowMs_ - 90 * kDayMs, nowMs_ - 80 * kDayMs, Kind::Merge, 20003, 313, 1413),
         EventRow(2, nowMs_ - kDayMs, nowMs_ + kDayMs, Kind::Wabao, 10000, 300, 1400)});
    Schedule().CheckShowCurentActivity();
    const auto& h = ProfileTables::Instance().Heads();
    const auto& f = ProfileTables::Instance().Frames();
    // Two avatars are added in a fixed order: the running row's 300 first, then the owned 313 of a
    // past event.
    ASSERT_EQ(h.size(), heads + 2);
    EXPECT_EQ(h[heads].Id, 300);
    EXPECT_EQ(h[heads + 1].Id, 313);
    // Frame 1000 is the constant table's own: listed once.
    ASSERT_EQ(f.size(), frames + 2);
    EXPECT_EQ(f[frames].Id, 1400);
    EXPECT_EQ(f[frames].UnlockType, HeadFrameUnlockType::WaBao);
    EXPECT_EQ(f[frames + 1].Id, 1413);
    GameDataManager::Instance().UserData.reset();
    // The services hold a pointer to the local tables object, so it must be withdrawn before this
    // function returns and the object is destroyed.
    LoopEventServices::Instance().SetProfileTables(nullptr);
    ProfileTables::Instance().ResetForTests();
}

}  // namespace
}  // namespace tessavel::testing
