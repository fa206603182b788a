/*
 * Takes the player's level lists and the gallery through loading, changing, delayed saving and
 * reading back from disk. A change marks its list as pending and restarts a countdown of one
 * second; Update runs the countdown down, and at its end a write is queued for the worker. Tests
 * that count writes park the worker first, so that queued tasks stay visible, then release it and
 * drain the queue before they read a file. Lists are loaded through a callback, so frames must be
 * stepped until it has been called.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "base/const/AppConst.h"
#include "engine/io/File.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "gamedata/game/LevelSaveDataMgr.h"
#include "gamedata/game/OtherLevelDataMgr.h"
#include "gamedata/records/RecordTasks.h"
#include "GameTestSupport.h"

namespace tessavel::testing {
namespace {

// Builds a board with just the fields a completion or start is judged by; the others keep their
// defaults. It carries no level id, since the manager takes the id as a separate argument.
LevelGameSaveData Board(LevelDifficultyType difficulty, bool rotate, std::int64_t totalTime, int levelType = 1) {
    LevelGameSaveData save;
    save.LevelDifficultyType = static_cast<std::int32_t>(difficulty);
    save.Rotate = rotate;
    save.TotalTime = totalTime;
    save.LevelType = levelType;
    return save;
}

// Keeps the list's order, so a comparison checks the position of entries as well as their
// presence.
std::vector<int> Ids(const std::vector<LevelSaveDataMgr::SimpleData>& list) {
    std::vector<int> ids;
    for (const auto& entry : list) ids.push_back(entry->LevelId);
    return ids;
}

// The manager is not loaded in a SetUp: a test calls Load itself, after it has put its files in
// place, and one test leaves the call out to see what saving does then.
class LevelSaveDataMgrTest : public GameFolderTest {
protected:
    // The flag is a local captured by reference, which holds because the wait ends before the
    // function returns.
    void Load() {
        bool done = false;
        mgr_.LoadData([&] { done = true; });
        ASSERT_TRUE(StepUntil([&] { return done; }));
    }
    LevelSaveDataMgr mgr_;
};

TEST_F(LevelSaveDataMgrTest, ChangesWithinASecondAreWrittenOnceAndALaterChangeAgain) {
    Load();
    ParkWorker(true);
    // Ten changes 0.05 s apart, each restarting the countdown. After the last step 0.95 s remain,
    // so the 0.5 s below leaves 0.45 s and nothing is queued, though about 1.0 s has passed since
    // the first change. The next 0.5 s ends it.
    for (int i = 0; i < 10; ++i) {
        mgr_.UpdateCompleteLevelList(100 + i, Board(LevelDifficultyType::Six, false, 10));
        mgr_.Update(0.05f);
    }
    mgr_.Update(0.5f);
    EXPECT_EQ(Queued(), 0u) << "saved before a quiet second";
    mgr_.Update(0.5f);
    EXPECT_EQ(Queued(), 1u);
    mgr_.Update(1.0f);
    EXPECT_EQ(Queued(), 1u) << "a countdown that ran out stays idle";

    // A change while the first write waits on the worker gets a write of its own.
    mgr_.UpdateCompleteLevelList(200, Board(LevelDifficultyType::Six, false, 10));
    // The second write is queued although the first has not run yet: a waiting write does not
    // absorb later changes.
    mgr_.Update(1.0f);
    EXPECT_EQ(Queued(), 2u);
    ParkWorker(false);
    ASSERT_TRUE(Drain());
    auto stored = ReadRecord<std::vector<LevelGameSimpleData>>(FileConfig::GetCompleteLevelListFilePersistentPath(true));
    ASSERT_TRUE(stored);
    // Levels 100 to 109 and then 200 make eleven records, and the latest completion stands first.
    ASSERT_EQ(stored->size(), 11u);
    EXPECT_EQ(stored->front().LevelId, 200);
}

TEST_F(LevelSaveDataMgrTest, AChangeEveryFrameKeepsPostponingTheSave) {
    Load();
    ParkWorker(true);
    // Twelve seconds pass in steps of 0.1 s, but a new change before each step sets the countdown
    // back to a full second, so it never gets below 0.9 s. One quiet second afterwards is enough
    // for a single write.
    for (int i = 0; i < 120; ++i) {
        mgr_.AddUnlockLevelToList(i);
        mgr_.Update(0.1f);
    }
    EXPECT_EQ(Queued(), 0u);
    mgr_.Update(1.0f);
    EXPECT_EQ(Queued(), 1u);
    ParkWorker(false);
}

// Touches four lists with separate files and never calls Update, so whatever reaches the disk got
// there through the flush and not through a countdown.
TEST_F(LevelSaveDataMgrTest, FlushWritesEveryPendingListAtOnce) {
    Load();
    mgr_.UpdateCompleteLevelList(1, Board(LevelDifficultyType::Eight, true, 30));
    mgr_.AddUnlockLevelToList(7);
    mgr_.UpdateLevelComboData(1, 3, 9);
    mgr_.AddDifficulty(1, 1);
    mgr_.SaveLevelCompleteDifficultyData();
    ASSERT_TRUE(mgr_.HasPendingSaves());
    mgr_.FlushPendingSaves();
    // Nothing is pending as soon as the flush returns, but the files are written by the worker, so
    // the queue has to be drained before they are read.
    EXPECT_FALSE(mgr_.HasPendingSaves());
    ASSERT_TRUE(Drain());
    auto complete = ReadRecord<std::vector<LevelGameSimpleData>>(FileConfig::GetCompleteLevelListFilePersistentPath(true));
    auto unlocked = ReadRecord<std::vector<int>>(FileConfig::GetUnlockLevelListFilePersistentPath(true));
    auto combos = ReadRecord<IntStringMap>(FileConfig::GetCompleteLevelComboDataFilePersistentPath(true));
    auto difficulties = ReadRecord<IntListIntMap>(FileConfig::GetLevelCompleteDifficultyDataFilePersistentPath(true));
    ASSERT_TRUE(complete && unlocked && combos && difficulties);
    EXPECT_EQ(complete->size(), 1u);
    EXPECT_EQ(*unlocked, std::vector<int>{7});
    // A combo is stored as text, its two numbers joined by a slash: 3 and 9 give "3/9".
    EXPECT_EQ(combos->at(1), "3/9");
    EXPECT_EQ(difficulties->at(1), std::vector<int>{1});
}

// A first result, a second result for the same level, and the record that must remain after both.
struct MergeCase {
    const char* name;
    LevelDifficultyType storedDifficulty;
    bool storedRotate;
    std::int64_t storedTime;
    LevelDifficultyType newDifficulty;
    bool newRotate;
    std::int64_t newTime;
    LevelDifficultyType wantDifficulty;
    bool wantRotate;
    std::int64_t wantTime;
};

// Results are compared by number of pieces first, then rotation, then the shorter time. A later
// criterion counts only when the earlier ones are equal: at Ten, a rotated 90 s beats an unrotated
// 10 s. The winner is kept whole, so difficulty, rotation and time come from the same completion.
TEST_F(LevelSaveDataMgrTest, ACompletionAgainKeepsTheBestResult) {
    using D = LevelDifficultyType;
    const MergeCase cases[] = {
        {"higher difficulty replaces", D::Six, true, 50, D::Eight, false, 90, D::Eight, false, 90},
        {"lower difficulty keeps", D::Ten, false, 50, D::Six, true, 10, D::Ten, false, 50},
        {"same, shorter time", D::Ten, false, 50, D::Ten, false, 40, D::Ten, false, 40},
        {"same, longer time keeps", D::Ten, false, 50, D::Ten, false, 60, D::Ten, false, 50},
        {"rotation over none", D::Ten, false, 50, D::Ten, true, 90, D::Ten, true, 90},
        {"none after rotation keeps", D::Ten, true, 90, D::Ten, false, 10, D::Ten, true, 90},
        // The enum's numbers are not in size order: Twelve (6) has fewer pieces than Twenty (4).
        {"twenty beats twelve", D::Twelve, false, 50, D::Twenty, false, 80, D::Twenty, false, 80},
        {"twelve after twenty keeps", D::Twenty, false, 80, D::Twelve, true, 10, D::Twenty, false, 80},
        {"four is below six", D::Four, false, 10, D::Six, false, 20, D::Six, false, 20},
    };
    Load();
    int levelId = 1000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh id for each case, so no record from an earlier case takes part in the
        // comparison.
        ++levelId;
        mgr_.UpdateCompleteLevelList(levelId, Board(c.storedDifficulty, c.storedRotate, c.storedTime, 3));
        // Completing level 99 in between pushes the tested level off the front. Without it the
        // index check at the end would pass even if a repeated completion moved nothing.
        mgr_.UpdateCompleteLevelList(99, Board(D::Six, false, 1));
        GameMode mode = GameMode::Round;
        LevelGameSaveData again = Board(c.newDifficulty, c.newRotate, c.newTime, 1);
        again.GameMode = static_cast<int>(mode);
        mgr_.UpdateCompleteLevelList(levelId, again);
        const LevelGameSimpleData* record = mgr_.GetLevelCompleteData(levelId);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->LevelDifficultyType, static_cast<int>(c.wantDifficulty));
        EXPECT_EQ(record->Rotate, c.wantRotate);
        EXPECT_EQ(record->TotalTime, c.wantTime);
        // The second board says level type 1, yet the record keeps the 3 of the first completion.
        EXPECT_EQ(record->LevelType, 3) << "the level type stays";
        // The game mode follows the latest completion, even in the cases where the older result is
        // kept.
        EXPECT_EQ(record->GameMode, static_cast<int>(mode));
        EXPECT_EQ(mgr_.GetCompleteIndex(levelId), 0) << "moved to the front";
        EXPECT_EQ(mgr_.GetCompleteIndex(99), 1);
    }
}

TEST_F(LevelSaveDataMgrTest, LoadingDropsCompletedLevelsFromTheStartedListAndSavesIt) {
    // Level 5 is completed twice, with times 10 and 99, and is also in the started list below. The
    // files must exist before Load, which is where the lists are reconciled.
    std::vector<LevelGameSimpleData> complete{{5, 1, 0, false, 10, 1, 0}, {5, 1, 2, false, 99, 2, 0}, {8, 1, 0, false, 3, 3, 0}};
    std::vector<LevelGameSimpleData> started{{6, 1, 1, false, 4, 0, 0}, {5, 1, 0, false, 2, 0, 0}};
    ASSERT_TRUE(FileUtility::SerializeBinaryToFile(complete, FileConfig::GetCompleteLevelListFilePersistentPath(true)));
    ASSERT_TRUE(FileUtility::SerializeBinaryToFile(started, FileConfig::GetInProgressLevelListFilePersistentPath(true)));
    Load();
    // A duplicate stays in the list itself; only the lookup by id settles on one of the two, the
    // first.
    EXPECT_EQ(Ids(mgr_.GetLevelCompleteList()), (std::vector<int>{5, 5, 8}));
    ASSERT_NE(mgr_.GetLevelCompleteData(5), nullptr);
    EXPECT_EQ(mgr_.GetLevelCompleteData(5)->TotalTime, 10) << "the first of a duplicate is indexed";
    EXPECT_EQ(Ids(mgr_.GetLevelUnlockChargeAndInProgressList()), std::vector<int>{6});
    EXPECT_FALSE(mgr_.CheckLevelInProgress(5));
    // Dropping level 5 while loading counts as a change, so the shortened list is written after a
    // quiet second without any action by the player.
    EXPECT_TRUE(mgr_.HasPendingSaves());
    mgr_.Update(1.0f);
    ASSERT_TRUE(Drain());
    auto stored = ReadRecord<std::vector<LevelGameSimpleData>>(FileConfig::GetInProgressLevelListFilePersistentPath(true));
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->size(), 1u);
    EXPECT_EQ(stored->front().LevelId, 6);
}

TEST_F(LevelSaveDataMgrTest, ADamagedListFileStartsThatListEmpty) {
    // Five bytes that do not form a record. Loading must still call back, and the list must exist
    // and be empty rather than be null, since callers dereference it.
    WriteFile(FileConfig::GetUnlockLevelListFilePersistentPath(true), {1, 2, 3, 4, 5});
    Load();
    ASSERT_NE(mgr_.unLockLevelList(), nullptr);
    EXPECT_TRUE(mgr_.unLockLevelList()->empty());
}

TEST_F(LevelSaveDataMgrTest, SavingBeforeLoadingWritesNothing) {
    // Load is left out on purpose. If a save were accepted at this point, lists that were never
    // read could replace the stored ones on disk.
    mgr_.UpdateLevelComboData(1, 1, 2);
    mgr_.SaveCompleteLevelList();
    mgr_.SaveUnlockLevelList();
    mgr_.Update(1.0f);
    ASSERT_TRUE(Drain());
    EXPECT_FALSE(FileUtility::FileExisted(FileConfig::GetCompleteLevelComboDataFilePersistentPath(true)));
    EXPECT_FALSE(FileUtility::FileExisted(FileConfig::GetCompleteLevelListFilePersistentPath(true)));
    EXPECT_FALSE(FileUtility::FileExisted(FileConfig::GetUnlockLevelListFilePersistentPath(true)));
}

TEST_F(LevelSaveDataMgrTest, UnlockedAndStartedLevels) {
    Load();
    // A null board means the level is unlocked but not started. New entries go to the front, so
    // after level 2 is added level 1 is at index 1.
    mgr_.UpdateUnlockChargeAndInProgressLevelList(1, 3, 0, nullptr);
    mgr_.UpdateUnlockChargeAndInProgressLevelList(2, 3, 0, nullptr);
    EXPECT_EQ(mgr_.GetUnLockIndex(1), 1);
    EXPECT_EQ(mgr_.GetInProgressIndex(1), -1);
    LevelGameSaveData save = Board(LevelDifficultyType::Ten, true, 12, 7);
    // With a board the same call turns the entry into a started one: level 1 leaves the unlocked
    // ranking and level 2 becomes the first unlocked level.
    mgr_.UpdateUnlockChargeAndInProgressLevelList(1, 3, 0, &save);
    EXPECT_EQ(mgr_.GetInProgressIndex(1), 0);
    EXPECT_EQ(mgr_.GetUnLockIndex(1), -1);
    EXPECT_EQ(mgr_.GetFirstUnlockLevel()->LevelId, 2);
    // -1 accepts any difficulty. Level 1 was started at Ten, so asking for Six finds nothing.
    EXPECT_EQ(mgr_.GetFirstInProgressLevel(-1)->LevelId, 1);
    EXPECT_EQ(mgr_.GetFirstInProgressLevel(static_cast<int>(LevelDifficultyType::Six)), nullptr);
    // The levels were entered with type 3, and the 7 carried by the board must not replace it.
    EXPECT_EQ(mgr_.GetLevelUnlockChargeAndInProgressList().front()->LevelType, 3) << "the level type stays";

    // This is a separate list of plain ids. Unlike the lists above it grows at the end, and adding
    // 10 again neither repeats nor moves it.
    mgr_.AddUnlockLevelToList(10);
    mgr_.AddUnlockLevelToList(11);
    mgr_.AddUnlockLevelToList(10);
    EXPECT_EQ(*mgr_.unLockLevelList(), (std::vector<int>{10, 11})) << "appended at the end, once";
}

TEST_F(LevelSaveDataMgrTest, AddingNoUnlockedLevelsStillSavesAndRefreshesTheList) {
    Load();
    int refreshes = 0;
    auto handler = EventManager::Handler::From([&](const EventObject&) { ++refreshes; });
    EventManager::Instance().RegisterEvent(EventName::RefreshLevelList, handler);
    mgr_.AddUnLockLevelsToList({});
    EXPECT_TRUE(mgr_.HasPendingSaves());
    // The refresh arrives while frames are stepped, and the count must be exactly one.
    frames_.StepFrames(2);
    // The handler holds a reference to the local counter while the event manager outlives the
    // test, so it has to be unregistered before the test returns.
    EventManager::Instance().UnRegisterEvent(EventName::RefreshLevelList, handler);
    EXPECT_EQ(refreshes, 1);
}

TEST_F(LevelSaveDataMgrTest, MarkingACompletedLevelAgainOnlyClearsItsBoardAndStartedEntry) {
    Load();
    mgr_.UpdateCompleteLevelList(4, Board(LevelDifficultyType::Eight, false, 40));
    // A completed level is started again, which gives it a started entry and a board file beside
    // its completion record. The drain below lets the board file be written before it is looked
    // for.
    LevelGameSaveData save = Board(LevelDifficultyType::Ten, false, 5);
    mgr_.UpdateUnlockChargeAndInProgressLevelList(4, 1, 0, &save);
    mgr_.SaveLevelSaveData(4, &save);
    ASSERT_TRUE(Drain());
    ASSERT_TRUE(mgr_.CheckHaveLevelSaveData(4));

    // Twenty would win over Eight in UpdateCompleteLevelList, but this call leaves an existing
    // record as it is and only removes the board and the started entry.
    mgr_.AddTargetLevelComplete(4, 2, LevelDifficultyType::Twenty, true, 1, 0);
    EXPECT_EQ(mgr_.GetLevelCompleteData(4)->LevelDifficultyType, static_cast<int>(LevelDifficultyType::Eight));
    EXPECT_FALSE(mgr_.CheckHaveLevelSaveData(4));
    EXPECT_FALSE(mgr_.CheckLevelInProgress(4));

    mgr_.DebugSetDailyLevelComplete(77);
    const LevelGameSimpleData* daily = mgr_.GetLevelCompleteData(77);
    ASSERT_NE(daily, nullptr);
    EXPECT_EQ(daily->LevelType, static_cast<int>(LevelType::Daily));
    EXPECT_EQ(daily->TotalTime, 1);
}

TEST_F(LevelSaveDataMgrTest, OwnPhotoLevels) {
    Load();
    const int first = FileConfig::GetMyPhotoLevelStartId();
    EXPECT_EQ(mgr_.GetMyPhotoAvailableLevelId(), first);
    auto a = std::make_shared<LevelInfoBaseData>(LevelInfoBaseData{first, 5, 0, 0, 0});
    // Skips first + 1, so the next free id must come from the gap and not from the end of the
    // list.
    auto c = std::make_shared<LevelInfoBaseData>(LevelInfoBaseData{first + 2, 5, 0, 0, 0});
    mgr_.AddMyPhotoCreateData(a);
    mgr_.AddMyPhotoCreateData(c);
    // Adding an id that is already listed changes nothing: the list still has two entries, and the
    // lookup gives the very object added first.
    mgr_.AddMyPhotoCreateData(std::make_shared<LevelInfoBaseData>(LevelInfoBaseData{first, 5, 1, 1, 1}));
    EXPECT_EQ(mgr_.GetMyPhotoAvailableLevelId(), first + 1);
    ASSERT_EQ(mgr_.GetMyPhotoLevelList().size(), 2u);
    EXPECT_EQ(mgr_.GetMyPhotoLevelList().front()->ID, first + 2) << "newest first";
    EXPECT_EQ(mgr_.GetMyPhotoLevelData(first), a.get()) << "the caller's record is kept";

    const std::vector<std::string> pictures{FileConfig::GetLevelImagePersistentRawDataFilePath(first, true),
                                            FileConfig::GetLevelImagePersistentPath(first, true),
                                            FileConfig::GetLevelImagePersistentPath(first, false)};
    // Places a raw picture and both stored images, so that the removal has real files to delete
    // along with the list entry.
    for (const auto& path : pictures) WriteFile(path, {1});
    mgr_.RemoveMyPhotoLevel(first, false);
    for (const auto& path : pictures) EXPECT_FALSE(FileUtility::FileExisted(path)) << path;
    EXPECT_EQ(mgr_.GetMyPhotoLevelData(first), nullptr);

    // Clears what the adds and the removal left pending. Otherwise the check after the next call
    // could not tell that removing an unlisted id set it.
    mgr_.FlushPendingSaves();
    ASSERT_TRUE(Drain());
    mgr_.RemoveMyPhotoLevel(12345, true);
    EXPECT_TRUE(mgr_.HasPendingSaves()) << "an unlisted id still saves the list";
    mgr_.FlushPendingSaves();
    ASSERT_TRUE(Drain());
    auto stored = ReadRecord<std::vector<LevelInfoBaseData>>(FileConfig::GetMyPhotoCreateLevelsFilePersistentPath(true));
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, (std::vector<LevelInfoBaseData>{{first + 2, 5, 0, 0, 0}}));
}

TEST_F(LevelSaveDataMgrTest, CombosAndDifficulties) {
    Load();
    mgr_.UpdateLevelComboData(3, 5, 12);
    // A later combo replaces the earlier one for the same level.
    mgr_.UpdateLevelComboData(3, 7, 12);
    EXPECT_EQ(mgr_.GetLevelComboData(3), "7/12");
    EXPECT_EQ(mgr_.GetLevelComboData(4), "");
    neighbours_.unlocks.SetLocked(FunctionType::Rank, true, false);
    EXPECT_EQ(mgr_.GetLevelComboData(3), "") << "hidden while the leaderboard is locked";

    // Difficulties keep the order in which they were first completed, each once: 2, 0, 2 gives {2,
    // 0}. A level without an entry, such as 9, simply counts as not completed.
    mgr_.AddDifficulty(3, 2);
    mgr_.AddDifficulty(3, 0);
    mgr_.AddDifficulty(3, 2);
    EXPECT_EQ(mgr_.levelCompleteDifficultyMap()->at(3), (std::vector<int>{2, 0}));
    EXPECT_TRUE(mgr_.CheckCompleteDifficulty(3, 0));
    EXPECT_FALSE(mgr_.CheckCompleteDifficulty(3, 1));
    EXPECT_FALSE(mgr_.CheckCompleteDifficulty(9, 0));
}

TEST_F(LevelSaveDataMgrTest, BoardSaves) {
    Load();
    bool called = false;
    // Without a board file the callback runs inside the call itself, with null, so a caller must
    // be ready for an answer before LoadLevelSaveData returns.
    mgr_.LoadLevelSaveData(31, [&](std::unique_ptr<LevelGameSaveData> board) {
        called = true;
        EXPECT_EQ(board, nullptr);
    });
    EXPECT_TRUE(called) << "no board save: answered at once";

    auto created = mgr_.CreateNewLevelSaveData(31, LevelDifficultyType::Twelve, true, 3, 0);
    EXPECT_EQ(created->PreSelctAreaIndex, -1);
    EXPECT_EQ(created->LevelState, 1);
    // Creating a board also queues its file. The load below finds it only once that write has
    // finished, and then answers later, which is why frames are stepped for it.
    ASSERT_TRUE(Drain());
    std::unique_ptr<LevelGameSaveData> loaded;
    bool done = false;
    mgr_.LoadLevelSaveData(31, [&](std::unique_ptr<LevelGameSaveData> board) {
        loaded = std::move(board);
        done = true;
    });
    ASSERT_TRUE(StepUntil([&] { return done; }));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->LevelDifficultyType, static_cast<int>(LevelDifficultyType::Twelve));
    EXPECT_TRUE(loaded->Rotate);
}

// ---- Gallery ------------------------------------------------------------------------------------

class GalleryTest : public GameFolderTest {
protected:
    // Returns the outcome instead of asserting, because a fatal assertion can only stand in a
    // function returning void. The tests wrap the call in ASSERT_TRUE.
    bool Load() {
        bool done = false;
        gallery_.LoadConfig([&] { done = true; });
        return StepUntil([&] { return done; });
    }
    OtherLevelDataMgr gallery_;
};

TEST_F(GalleryTest, TheTableKeepsTheFirstRecordOfAnIdAndIgnoresIdsBelowOne) {
    // The two literals join into one array of five rows. Ids 0 and -4 are dropped and the second 3
    // is ignored, which leaves 3 and 9.
    WriteContent("Config/Levels/LevelList_4.txt",
                 R"([{"ID":3,"LevelType":4,"LocalizationKey":11},{"ID":3,"LevelType":4,"LocalizationKey":22},)"
                 R"({"ID":0,"LevelType":4},{"ID":-4,"LevelType":4},{"ID":9,"LevelType":4,"Weight":2}])");
    ASSERT_TRUE(Load());
    EXPECT_EQ(gallery_.tableSize(), 2u);
    ASSERT_NE(gallery_.GetLevelData(3), nullptr);
    EXPECT_EQ(gallery_.GetLevelData(3)->LocalizationKey, 11);
    EXPECT_EQ(gallery_.GetLevelData(9)->Weight, 2);
    EXPECT_EQ(gallery_.GetLevelData(0), nullptr);
    EXPECT_EQ(gallery_.GetLevelData(55), nullptr);
}

TEST_F(GalleryTest, AMissingOrBrokenTableStillCallsBackWithAnEmptyTable) {
    // The cast gives the list a common type, as a bare nullptr and a text have none. The missing
    // case comes first because the file written for the broken one stays in the folder.
    for (const char* text : {static_cast<const char*>(nullptr), "{not json"}) {
        SCOPED_TRACE(text ? text : "missing");
        if (text) WriteContent("Config/Levels/LevelList_4.txt", text);
        // A gallery of its own for each case, so a table from the case before cannot hide a failed
        // load.
        OtherLevelDataMgr gallery;
        bool done = false;
        LogCapture log;
        gallery.LoadConfig([&] { done = true; });
        ASSERT_TRUE(StepUntil([&] { return done; }));
        EXPECT_EQ(gallery.tableSize(), 0u);
        if (!text) {
            EXPECT_TRUE(log.HasError("LevelList_4"));
        }
    }
}

TEST_F(GalleryTest, OwnedPicturesAreSavedOnceASecondAfterTheLastOne) {
    std::vector<int> stored{8};
    ASSERT_TRUE(FileUtility::SerializeBinaryToFile(stored, FileConfig::GetGalleryLevelListFilePersistentPath(true)));
    ASSERT_TRUE(Load());
    ParkWorker(true);
    // Adding 6 restarts the countdown: 0.5 s and 0.9 s make 1.4 s since the first add, yet nothing
    // is queued. Only the further 0.15 s brings the time since the last add past one second.
    gallery_.AddLevelToGalleryList(5);
    gallery_.Update(0.5f);
    gallery_.AddLevelToGalleryList(6);
    gallery_.AddLevelToGalleryList(5);
    gallery_.AddLevelToGalleryList(8);
    gallery_.Update(0.9f);
    EXPECT_EQ(Queued(), 0u);
    gallery_.Update(0.15f);
    EXPECT_EQ(Queued(), 1u);
    ParkWorker(false);
    ASSERT_TRUE(Drain());
    // New ids go to the front, and the repeated 5 and 8 keep their places, so the stored 8 stays
    // last.
    EXPECT_EQ(gallery_.GetGalleryList(), (std::vector<int>{6, 5, 8}));
    EXPECT_TRUE(gallery_.CheckHaveGallery(8));
    EXPECT_FALSE(gallery_.CheckHaveGallery(7));
    auto saved = ReadRecord<std::vector<int>>(FileConfig::GetGalleryLevelListFilePersistentPath(true));
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved, (std::vector<int>{6, 5, 8}));
}

// The photo puzzle list file: a missing or damaged file gives an empty list without losing the
// damaged bytes, a damaged file with a good backup gives the backup's list, adds within a second are
// written once, and the debug copy lists the same records in the same order.
TEST_F(LevelSaveDataMgrTest, PhotoListFileLoadsWhatItCanAndWritesOnce) {
    const std::string path = FileConfig::GetMyPhotoCreateLevelsFilePersistentPath(true);
    const int first = FileConfig::GetMyPhotoLevelStartId();

    Load();
    EXPECT_TRUE(mgr_.GetMyPhotoLevelList().empty()) << "a new player has no file";

    // Three adds within a second: one write, newest first.
    const bool debug = AppConst::DebugMode;
    // In debug mode a save also leaves a readable JSON copy, which is checked below. The flag is
    // global, so its old value is put back once the write has been drained.
    AppConst::DebugMode = true;
    ParkWorker(true);
    for (int i = 0; i < 3; ++i) {
        mgr_.AddMyPhotoCreateData(std::make_shared<LevelInfoBaseData>(LevelInfoBaseData{first + i, 5, 0, 0, 0}));
        mgr_.Update(0.3f);
    }
    EXPECT_EQ(Queued(), 0u);
    mgr_.Update(1.0f);
    EXPECT_EQ(Queued(), 1u) << "three adds within a second are written once";
    // A further second shows that the finished countdown does not queue the same list again.
    mgr_.Update(1.0f);
    EXPECT_EQ(Queued(), 1u);
    ParkWorker(false);
    ASSERT_TRUE(Drain());
    AppConst::DebugMode = debug;
    const std::vector<LevelInfoBaseData> written{{first + 2, 5, 0, 0, 0}, {first + 1, 5, 0, 0, 0}, {first, 5, 0, 0, 0}};
    auto stored = ReadRecord<std::vector<LevelInfoBaseData>>(path);
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, written);
    const nlohmann::json copy =
        nlohmann::json::parse(FileUtility::ReadStringFromFile(FileConfig::GetMyPhotoCreateLevelsFilePersistentPath(false)));
    ASSERT_TRUE(copy.is_array());
    ASSERT_EQ(copy.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(copy[i].at("ID").get<int>(), written[i].ID) << i;

    // A damaged file beside a good backup: the backup's records.
    const std::vector<uint8_t> damaged{0x00, 0x01, 0x02, 0xff};
    // The backup is taken from the good file, so this has to come before the damaged bytes are
    // written over it.
    WriteFile(path + ".bak", *engine::File::ReadAllBytes(path));
    WriteFile(path, damaged);
    // A new manager, because mgr_ still holds the three records in memory and would not show what
    // was read from disk.
    LevelSaveDataMgr again;
    bool done = false;
    again.LoadData([&] { done = true; });
    ASSERT_TRUE(StepUntil([&] { return done; }));
    ASSERT_EQ(again.GetMyPhotoLevelList().size(), 3u);
    EXPECT_EQ(again.GetMyPhotoLevelList().front()->ID, first + 2);
    EXPECT_EQ(again.GetMyPhotoLevelData(first)->ID, first);

    // Damaged with no backup: an empty list, and the bytes kept aside rather than overwritten later.
    FileUtility::RemoveFile(path);
    WriteFile(path, damaged);
    LevelSaveDataMgr fresh;
    // The flag is still true from the load before; without the reset the wait below would end at
    // once, before this manager has loaded.
    done = false;
    fresh.LoadData([&] { done = true; });
    ASSERT_TRUE(StepUntil([&] { return done; }));
    EXPECT_TRUE(fresh.GetMyPhotoLevelList().empty());
    EXPECT_EQ(fresh.GetMyPhotoAvailableLevelId(), first);
    // Either outcome passes: no file at the path, or one with other contents.
    EXPECT_FALSE(engine::File::ReadAllBytes(path) && *engine::File::ReadAllBytes(path) == damaged)
        << "the damaged file is not left where the next save would overwrite it";
    EXPECT_TRUE(FileUtility::FileExisted(records::DamagedPath(path)));
}

}  // namespace
}  // namespace tessavel::testing
