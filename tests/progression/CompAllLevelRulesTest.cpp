// The stage mode's rules: building stages, the next stage and the way back to the path, the
// loop-table rows and awards, progress and counts, the level entry and the support mail's code,
// on a 22-row stage level list and the 90-row loop table.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "framework/EventManager.h"
#include "framework/assets/DownloadSimpleManager.h"
#include "persistence/FileUtility.h"
#include "progression/CompAllLevelTestSupport.h"

namespace tessavel::testing {
namespace {

// Drives the stage manager through its public calls and compares its saved record, its counts and
// the table rows it returns with worked-out values. Most tests run a table of cases: reset the
// manager, start a run at a list row and a loop, win some levels, then make the call in question.
// Two indexes matter throughout: the start row in the level list, which advances by levels, and
// the loop from 0 to 9, which picks a block of nine loop-table rows. Both live in the saved
// record, so several tests also watch the pending save and the cloud's dirty count.
class CompAllLevelRulesTest : public CompAllLevelTest {};

// A stage is nine consecutive rows of the level list, and the test list gives row r the id 9000 +
// r, so IdsFrom(13) is 9013 to 9021. The row is not checked against the list's length.
std::vector<int> IdsFrom(int row) {
    std::vector<int> ids;
    for (int i = 0; i < 9; ++i) ids.push_back(9000 + row + i);
    return ids;
}

// Follows one record from stage 0 to stage 1. CheckLevels builds stages up to CurrStage, so at 0
// it builds none; ClearData moves the new record to stage 1, and after that the first stage can be
// built.
TEST_F(CompAllLevelRulesTest, ANewRecordHasNoStageUntilARunStarts) {
    SetTables(22);
    ASSERT_TRUE(Load());
    EXPECT_EQ(manager().CurrStage(), 0);
    manager().CheckLevels();
    EXPECT_TRUE(manager().GetAllLevels().empty()) << "stage 0 asks for no stage";

    // Every reader of the current stage answers for a run without one.
    EXPECT_EQ(manager().GetCompleteLevelCount(), 0);
    EXPECT_EQ(manager().GetCurStateCompleteLevelCount(), 0);
    EXPECT_EQ(manager().GetAllStageCompleteLevelCount(), 0);
    EXPECT_FALSE(manager().HaveProgress());
    EXPECT_FALSE(manager().CheckCurStageAllOver()) << "no stage is no stage to pay for";
    EXPECT_FALSE(manager().CheckIsLastLevel(IdAt(0)));
    EXPECT_FALSE(manager().GetNextLevelEntry());
    // Without a stage the id has no position, and the lookup falls back to the first table row
    // instead of failing.
    EXPECT_EQ(manager().GetLevelConfig(IdAt(0)), RowOf(0));
    // The download start is a place in the level list and needs no built stage, so it is already
    // row 0 here.
    EXPECT_EQ(manager().GetCurrentDownloadStartLevelConfigIndex(), 0);

    manager().ClearData();
    EXPECT_EQ(manager().CurrStage(), 1);
    manager().CheckLevels();
    ASSERT_EQ(manager().GetAllLevels().size(), 1u);
    EXPECT_EQ(manager().GetAllLevels()[0], IdsFrom(0));
    manager().CheckLevels();
    EXPECT_EQ(manager().GetAllLevels().size(), 1u) << "a full run builds nothing more";
}

// A stage is only built whole: where fewer than nine rows are left, the run has no stage.
TEST_F(CompAllLevelRulesTest, CheckLevelsNeverBuildsAPartialStage) {
    struct Case {
        const char* name;
        int start;
        bool built;
    };
    // A stage needs start >= 0 and start + 9 <= 22. Start 13 takes rows 13 to 21 and just fits,
    // while 14 would need a row 22, one past the end. Start -1 is refused although its ninth row
    // would be inside the list.
    const Case cases[] = {
        {"first stage", 0, true},
        {"last nine rows", 13, true},
        {"eight rows left", 14, false},
        {"past the end", 22, false},
        {"before the list", -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager().ResetForTests();
        StartRun(22, c.start);
        ASSERT_EQ(manager().GetAllLevels().size(), c.built ? 1u : 0u);
        if (c.built) {
            EXPECT_EQ(manager().GetAllLevels()[0], IdsFrom(c.start));
        }
    }
}

TEST_F(CompAllLevelRulesTest, TheNextStageOpensOnlyWhenNineLevelsFollow) {
    struct Case {
        const char* name;
        int start;
        int loop;
        bool opens;
        int nextLoop;
    };
    // The current stage takes nine rows and the next needs nine more, so it opens when start + 18
    // <= 22. Start 4 gives 22 and opens rows 13 to 21; start 5 gives 23 and is refused. The
    // nextLoop of a refused case is not compared.
    const Case cases[] = {
        {"a second stage", 0, 0, true, 1},
        {"exactly nine rows follow", 4, 3, true, 4},
        {"loop 9 wraps to 0", 2, 9, true, 0},
        {"eight rows follow", 5, 0, false, 0},
        {"one row follows", 12, 0, false, 0},
        {"the list ends with the stage", 13, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager().ResetForTests();
        StartRun(22, c.start, c.loop);
        ASSERT_EQ(manager().GetAllLevels().size(), 1u);
        // With the award flag set, both outcomes show: an opened stage has to clear it, and a
        // refused one has to leave it set.
        manager().SetHaveGetStepAward(true);
        ASSERT_TRUE(Drain());
        // This has to be a copy. GetSaveData points at the manager's own record, so a reference
        // would compare that record with itself.
        const CompAllLevelGamePlaySaveData before = *manager().GetSaveData();
        const int dirty = cloud_.dirtyCount();
        int refreshes = 0;
        // The handler is kept in a variable because UnRegisterEvent needs the same one again. It
        // counts into a local by reference, so it must be unregistered before the iteration ends.
        EventManager::Handler count = Callback<const EventObject&>::From([&](const EventObject&) { ++refreshes; });
        EventManager::Instance().RegisterEvent(Manager::kRefreshCompStage, count);

        EXPECT_EQ(manager().EnterNextState(), c.opens);
        const CompAllLevelGamePlaySaveData& after = *manager().GetSaveData();
        if (!c.opens) {
            EXPECT_EQ(after, before) << "nothing changes";
            EXPECT_EQ(cloud_.dirtyCount(), dirty);
        } else {
            EXPECT_FALSE(after.HaveGetStepAward);
            EXPECT_EQ(after.CurrStage, 2);
            // The start follows the current stage by a whole stage of nine, so start 4 becomes 13.
            // The earlier stage's ids stay first in LevelIds.
            EXPECT_EQ(after.LevelStartIndex, c.start + 9);
            EXPECT_EQ(after.LoopIndex, c.nextLoop);
            ASSERT_EQ(after.LevelIds.size(), 2u);
            EXPECT_EQ(after.LevelIds[0], IdsFrom(c.start));
            EXPECT_EQ(after.LevelIds[1], IdsFrom(c.start + 9));
            // Several fields change, yet the whole step marks the cloud copy once.
            EXPECT_EQ(cloud_.dirtyCount(), dirty + 1);
            EXPECT_TRUE(manager().HasPendingSave());
            EXPECT_EQ(refreshes, 0) << "posted, not fired";
        }
        // Update delivers the posted events, so the single refresh of an opened stage arrives here
        // and a refused one still brings none.
        EventManager::Instance().Update();
        EXPECT_EQ(refreshes, c.opens ? 1 : 0);
        EventManager::Instance().UnRegisterEvent(Manager::kRefreshCompStage, count);
    }
}

// Leaving a run is SyncStartIndex followed by ClearData. The order matters: the start moves by the
// levels won in the stage, and ClearData empties the LevelIds that name them.
TEST_F(CompAllLevelRulesTest, LeavingMovesTheStartPastTheWonLevelsAndOnToTheNextLoop) {
    struct Case {
        const char* name;
        int start;
        int loop;
        int won;
        int nextStart;
        int nextLoop;
    };
    // The start moves by levels won, not by whole stages: 0 + 3 = 3 and 9 + 9 = 18. The loop moves
    // by one even when nothing was won, and goes from 9 back to 0.
    const Case cases[] = {
        {"nothing won", 0, 0, 0, 0, 1},
        {"three won", 0, 4, 3, 3, 5},
        {"loop 9 wraps to 0", 9, 9, 9, 18, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager().ResetForTests();
        // Wins are not part of the stage record and outlast the manager's ResetForTests, so
        // StartFacade is called again before a case wins its own levels.
        StartFacade();
        StartRun(22, c.start, c.loop);
        WinFirst(c.won);
        // Fill the fields checked below first, so that a cleared field can be told from one that
        // was empty all along.
        manager().SetInGamePlay(true);
        manager().SetGuideStep(int(CompGuideStep::Level));
        manager().SetHaveShowEntranceGuide(true);
        manager().SetResDownloadOver(true);
        manager().SetLastCompleteLevelId(IdAt(c.start));
        manager().SetHaveShowNewMainLevel(true);
        manager().SetHaveGetStepAward(true);

        manager().SyncStartIndex();
        // Read after SyncStartIndex, so that the comparison covers ClearData alone.
        const int dirty = cloud_.dirtyCount();
        manager().ClearData();
        EXPECT_EQ(cloud_.dirtyCount(), dirty) << "ending a run does not upload";
        EXPECT_TRUE(manager().HasPendingSave());
        const CompAllLevelGamePlaySaveData& s = *manager().GetSaveData();
        EXPECT_EQ(s.LevelStartIndex, c.nextStart);
        EXPECT_EQ(s.LoopIndex, c.nextLoop);
        EXPECT_FALSE(s.InGamePlay);
        EXPECT_EQ(s.CurrStage, 1);
        EXPECT_TRUE(s.LevelIds.empty());
        EXPECT_EQ(s.LastCompleteLevelId, 0);
        EXPECT_FALSE(s.HaveShowNewMainLevel);
        EXPECT_FALSE(s.HaveGetStepAward);
        // What a run does not own stays.
        EXPECT_EQ(s.GuideStep, int(CompGuideStep::Level));
        EXPECT_TRUE(s.HaveShowEntranceGuide);
        EXPECT_TRUE(s.ResDownloadOver);
    }
}

// After SyncStartIndex the start can stand where no full stage is left: the next run has no
// stage, and stays so.
TEST_F(CompAllLevelRulesTest, ARunWithNoFullStageLeftHasNoStage) {
    // The stage holds rows 9 to 17. Five wins move the start to 14, and 14 + 9 = 23 is more than
    // the 22 rows, so CheckLevels has nothing to build.
    StartRun(22, 9);
    WinFirst(5);
    manager().SyncStartIndex();
    manager().ClearData();
    manager().CheckLevels();
    EXPECT_EQ(manager().LevelStartIndex(), 14);
    EXPECT_TRUE(manager().GetAllLevels().empty());
    EXPECT_FALSE(manager().EnterNextState());
    EXPECT_EQ(manager().GetAllStageCompleteLevelCount(), 0);
    EXPECT_FALSE(manager().HaveProgress());
    EXPECT_FALSE(manager().GetNextLevelEntry());
    EXPECT_EQ(manager().LoopIndex(), 1);
    EXPECT_EQ(manager().GetAwards(), std::vector<ItemData>{AwardOf(1)}) << "the loop still names its award";
}

TEST_F(CompAllLevelRulesTest, ALevelsRowIsItsLoopAndPosition) {
    struct Case {
        const char* name;
        int loop;
        int position;  // -1: an id outside the stage
        int row;
        int loopAfter;
    };
    // The row is loop * 9 + position, so loop 3 and position 4 give 31. A loop above 9 becomes 0
    // and is not reduced modulo ten: loop 14 gives row 5, where a remainder of 4 would give row
    // 41. An id outside the stage gives row 0 and leaves the loop alone.
    const Case cases[] = {
        {"first level, loop 0", 0, 0, 0, 0},
        {"last level, loop 0", 0, 8, 8, 0},
        {"loop 3", 3, 4, 31, 3},
        {"loop 9", 9, 8, 89, 9},
        {"loop 10 reads as 0", 10, 2, 2, 0},
        {"loop 14 reads as 0", 14, 5, 5, 0},
        {"not in the stage", 5, -1, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager().ResetForTests();
        StartRun(22, 0);
        manager().SetLoopIndex(c.loop);
        ASSERT_TRUE(Drain());
        // Let the save armed by SetLoopIndex run out first; a pending save seen later can then
        // only come from GetLevelConfig.
        frames_.StepSeconds(1.1f);
        ASSERT_FALSE(manager().HasPendingSave());
        // Row 15 is a real level of the list, but the built stage holds rows 0 to 8, so its id has
        // no position there.
        const int id = c.position < 0 ? IdAt(15) : IdAt(c.position);
        EXPECT_EQ(manager().GetLevelConfig(id), RowOf(c.row));
        EXPECT_EQ(manager().LoopIndex(), c.loopAfter);
        EXPECT_FALSE(manager().HasPendingSave()) << "the rewrite stays in memory";
    }
}

TEST_F(CompAllLevelRulesTest, AwardsOfEarlierStagesCountBackFromTheCurrentLoop) {
    struct Case {
        const char* name;
        int currStage;
        int loop;
        int stage;
        int awardLoop;
    };
    // The award's loop is loop - (currStage - stage), brought back into 0 to 9. Stage 2 at stage
    // 25 and loop 4 is 23 steps back: 4 - 23 = -19, which wraps to 1. The late stages are here
    // because adding ten once would not be enough for them.
    const Case cases[] = {
        {"the current stage", 3, 5, 3, 5},
        {"one stage back", 3, 5, 2, 4},
        {"back across loop 0", 3, 1, 1, 9},
        {"stage 1 at stage 13, loop 2", 13, 2, 1, 0},
        {"stage 1 at stage 25, loop 4", 25, 4, 1, 0},
        {"stage 2 at stage 25, loop 4", 25, 4, 2, 1},
    };
    // One run serves all cases, since the awards follow from CurrStage and the loop alone: a case
    // can claim stage 25 while a single stage is built.
    StartRun(22, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager().SetCurrStage(c.currStage);
        manager().SetLoopIndex(c.loop);
        EXPECT_EQ(manager().GetAwardsWithStage(c.stage), std::vector<ItemData>{AwardOf(c.awardLoop)});
        EXPECT_EQ(manager().GetAwards(), std::vector<ItemData>{AwardOf(c.loop)});
    }
    // Reading the award also rewrites a loop above 9 in the record: 12 becomes 0, not 2.
    manager().SetLoopIndex(12);
    EXPECT_EQ(manager().GetAwards(), std::vector<ItemData>{AwardOf(0)});
    EXPECT_EQ(manager().LoopIndex(), 0);
}

TEST_F(CompAllLevelRulesTest, ProgressCountsAndTheNextLevel) {
    struct Case {
        const char* name;
        int stages;     // stages built (each after winning the one before)
        int won;        // levels won in the current stage
        bool started;   // the next level is in progress
        bool progress;  // HaveProgress
    };
    // An open level is enough for HaveProgress, and so is a finished earlier stage, even when the
    // current one is untouched.
    const Case cases[] = {
        {"untouched", 1, 0, false, false},
        {"one in progress", 1, 0, true, true},
        {"one won", 1, 1, false, true},
        {"eight won", 1, 8, false, true},
        {"all nine won", 1, 9, false, true},
        {"second stage untouched", 2, 0, false, true},
        {"second stage, four won", 2, 4, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager().ResetForTests();
        StartFacade();
        StartRun(22, 0);
        for (int s = 1; s < c.stages; ++s) {
            WinFirst(9);
            ASSERT_TRUE(manager().EnterNextState());
        }
        WinFirst(c.won);
        const std::vector<int> stage = manager().GetAllLevels().back();
        // The first c.won levels are won, so index c.won is the next one to play.
        if (c.started) Start(stage[size_t(c.won)]);

        EXPECT_EQ(manager().HaveProgress(), c.progress);
        EXPECT_EQ(manager().GetCompleteLevelCount(), c.won);
        EXPECT_EQ(manager().GetCurStateCompleteLevelCount(), c.won);
        EXPECT_EQ(manager().GetAllStageCompleteLevelCount(), (c.stages - 1) * 9 + c.won);
        EXPECT_EQ(manager().CheckCurStageAllOver(), c.won == 9);
        // A level counts as the last when no other level of its stage is left to win. With eight
        // won this holds for the ninth level but not for the first, because the ninth is still
        // open; with nine won it holds for both.
        EXPECT_EQ(manager().CheckIsLastLevel(stage[8]), c.won >= 8);
        EXPECT_EQ(manager().CheckIsLastLevel(stage[0]), c.won == 9);

        const std::optional<Manager::LevelEntry> entry = manager().GetNextLevelEntry();
        if (c.won == 9) {
            EXPECT_FALSE(entry);
            continue;
        }
        ASSERT_TRUE(entry);
        // The run starts at loop 0 and each new stage moves the loop on by one, so stage 2 with
        // four won reads row 1 * 9 + 4 = 13.
        const CompLoopLevelConfig row = RowOf((c.stages - 1) * 9 + c.won);
        EXPECT_EQ(*entry, (Manager::LevelEntry{stage[size_t(c.won)], LevelType::CompAllLevelGamePlay,
                                               LevelDifficultyType(row.LevelDifficulty), GameMode(row.GameMode),
                                               ActivityLevelType(row.ActivityLevelType)}));
        // This indexes the level list, not the loop table. The two numbers agree here because the
        // run starts at row 0 and loop 0.
        EXPECT_EQ(manager().GetCurrentDownloadStartLevelConfigIndex(), (c.stages - 1) * 9 + c.won);
    }
}

TEST_F(CompAllLevelRulesTest, TheSupportMailCodeIsTheLastWonLevelsRow) {
    StartRun(22, 0, 3);
    WinFirst(9);
    ASSERT_TRUE(manager().EnterNextState());  // stage 2, loop 4
    WinFirst(2);
    struct Case {
        const char* name;
        int stage;
        int code;
    };
    // The code is loop * 9 + position + 1, counted from 1. Two wins at loop 4 end at position 1
    // and give 38; the finished stage before it, at loop 3, ends at position 8 and gives 36.
    const Case cases[] = {
        {"current stage, two won", 2, 4 * 9 + 1 + 1},
        {"earlier stage, all won", 1, 3 * 9 + 8 + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(manager().GetTargetStageLastCompleteLevelConfigIndex(c.stage), c.code);
    }
    // Stage 1 is now one step back from loop 0, so its code is 90, the last row of the table.
    manager().SetLoopIndex(0);
    EXPECT_EQ(manager().GetTargetStageLastCompleteLevelConfigIndex(1), 9 * 9 + 8 + 1)
        << "an earlier stage before loop 0 is loop 9";

    manager().ResetForTests();
    StartFacade();
    StartRun(22, 0, 6);
    EXPECT_EQ(manager().GetTargetStageLastCompleteLevelConfigIndex(1), 6 * 9 + 1) << "nothing won yet";
    // The run has one stage, so none of these stages exists in it. The answer is then held only to
    // the range 1 to 19, and it is asked for repeatedly because it may differ between calls.
    for (int stage : {2, 7, 0}) {
        SCOPED_TRACE(stage);
        for (int draw = 0; draw < 20; ++draw) {
            const int code = manager().GetTargetStageLastCompleteLevelConfigIndex(stage);
            EXPECT_GE(code, 1);
            EXPECT_LE(code, 19);
        }
    }
}

// The next ten levels from the first unfinished one: each missing picture and thumbnail is queued
// at the head of the downloads; files on the device are not fetched again.
TEST_F(CompAllLevelRulesTest, ThePrefetchQueuesTheMissingFilesOfTheNextTenLevels) {
    struct Case {
        const char* name;
        int start;
        int won;
        int from;  // the first row fetched
        int to;    // one past the last
    };
    // The range starts at start + won and stops after ten levels or at the end of the list. A new
    // run reaches row 9, beyond its own stage of rows 0 to 8; from row 15 only seven levels
    // remain.
    const Case cases[] = {
        {"new run", 0, 0, 0, 10},
        {"three won", 0, 3, 3, 13},
        {"near the end of the list", 9, 6, 15, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager().ResetForTests();
        DownloadSimpleManager::Instance().ResetForTests();
        StartFacade();
        StartRun(22, c.start);
        WinFirst(c.won);
        // The second level's picture and the third's thumbnail are on the device already.
        const int havePicture = IdAt(c.from + 1);
        const int haveThumbnail = IdAt(c.from + 2);
        WriteFile(FileConfig::GetLevelImagePersistentPath(havePicture, false), std::vector<uint8_t>{1});
        WriteFile(FileConfig::GetLevelImagePersistentPath(haveThumbnail, true), std::vector<uint8_t>{1});
        ASSERT_EQ(manager().GetCurrentDownloadStartLevelConfigIndex(), c.from);

        manager().DownloadNeededConfig();
        std::vector<std::string> want;
        // A level's picture is asked for before its thumbnail, and the order of these pushes has
        // to match that for the reversed list to compare equal.
        for (int row = c.from; row < c.to; ++row) {
            const int id = IdAt(row);
            if (id != havePicture) want.push_back(FileConfig::GetLevelImagePersistentPath(id, false));
            if (id != haveThumbnail) want.push_back(FileConfig::GetLevelImagePersistentPath(id, true));
        }
        // Each goes to the head of the queue: the last one asked for is first.
        std::reverse(want.begin(), want.end());
        EXPECT_EQ(DownloadSimpleManager::Instance().WaitingPaths(), want);
        FileUtility::RemoveFile(FileConfig::GetLevelImagePersistentPath(havePicture, false));
        FileUtility::RemoveFile(FileConfig::GetLevelImagePersistentPath(haveThumbnail, true));
    }
    // The download queue is a singleton that outlives the test, so it is emptied for the tests
    // that count waiting files.
    DownloadSimpleManager::Instance().ResetForTests();
}

TEST_F(CompAllLevelRulesTest, NothingIsPrefetchedWithoutTheListOrPastIt) {
    // The record is loaded but SetTables has not been called, so there is no level list to take a
    // start row from.
    ASSERT_TRUE(Load());
    manager().DownloadNeededConfig();
    EXPECT_EQ(DownloadSimpleManager::Instance().waitingCount(), 0u) << "no list loaded";
    EXPECT_EQ(manager().GetCurrentDownloadStartLevelConfigIndex(), -1);

    SetTables(22);
    // The last row is 21, so 22 is the first start outside the list; it gives -1, just as a
    // missing list does.
    manager().SetLevelStartIndex(22);
    EXPECT_EQ(manager().GetCurrentDownloadStartLevelConfigIndex(), -1);
    manager().DownloadNeededConfig();
    EXPECT_EQ(DownloadSimpleManager::Instance().waitingCount(), 0u) << "the start is past the list";
}

}  // namespace
}  // namespace tessavel::testing
