/*
 * Runs the load and save tasks of the game's records on the worker and checks what reaches the
 * callback, the disk, the log and the pools. Most record kinds go through RunLoadCases, which sets
 * up nine combinations of main and backup file and checks the shared rules, while a callback
 * checks what is particular to the record. Those rules are that a usable backup stands in for an
 * unusable main file, and that unusable files are kept under a damaged name. Later tests follow
 * records through saves and repeated damage. Tasks are queued, so Drain or PumpUntil has to come
 * before any check of their results.
 */
#include "gamedata/records/RecordTasks.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "RecordTestSupport.h"
#include "engine/io/File.h"
#include "base/nrbf/Nrbf.h"

namespace tessavel {
namespace {

using testing::ReadFile;
using testing::WriteFile;

class RecordTasksTest : public testing::RecordFolderTest {
protected:
    // Runs a load task on the worker and gives what its callback received.
    template <class Task, class T>
    std::unique_ptr<T> Load(const std::string& path, bool* isNew = nullptr) {
        bool called = false;
        std::unique_ptr<T> result;
        std::shared_ptr<Task> task;
        // Some tasks report, besides the record, whether it was newly made, and their callback
        // takes a second argument. The constructor's signature picks the matching lambda at
        // compile time; for the other tasks `isNew` is left as the caller set it.
        if constexpr (std::is_constructible_v<Task, std::string, std::function<void(std::unique_ptr<T>, bool)>>) {
            task = std::make_shared<Task>(path, [&](std::unique_ptr<T> data, bool fresh) {
                called = true;
                result = std::move(data);
                if (isNew) *isNew = fresh;
            });
        } else {
            task = std::make_shared<Task>(path, [&](std::unique_ptr<T> data) {
                called = true;
                result = std::move(data);
            });
        }
        TaskManager::Instance().AddThreadTask(task);
        // The lambdas write into locals of this function, so the callback has to run before it
        // returns.
        EXPECT_TRUE(PumpUntil([&] { return called; }));
        return result;
    }

    // Gives the bytes the codec makes of a record. Tests use them both to put a valid file in
    // place and as the expected contents of a saved one.
    static std::vector<uint8_t> Bytes(const auto& record) {
        auto bytes = nrbf::Write(record);
        EXPECT_TRUE(bytes.ok());
        return *bytes;
    }
};

// Describes the main file and its backup together. "Damaged" stands for bytes that are no record,
// "OtherType" for a sound record of the wrong type; BothDamaged uses one of each, garbage in the
// main file and the wrong type in the backup.
enum class FileState {
    Missing,
    Damaged,
    OtherType,
    Valid,
    BackupOnly,
    DamagedWithBackup,
    OtherTypeWithBackup,
    BothDamaged,
    DamagedBackupOnly,
};

struct LoadCase {
    const char* name;
    FileState state;
    bool loads;  // the stored record comes back (else the fallback)
};

// A stored record comes back whenever the main file or its backup is usable, so four of the nine
// cases load. The others end in the fallback, which each test defines for its own record kind.
const LoadCase kLoadCases[] = {
    {"missing", FileState::Missing, false},
    {"damaged", FileState::Damaged, false},
    {"another record type", FileState::OtherType, false},
    {"valid", FileState::Valid, true},
    {"backup only", FileState::BackupOnly, true},
    {"damaged with a good backup", FileState::DamagedWithBackup, true},
    {"another record type with a good backup", FileState::OtherTypeWithBackup, true},
    {"damaged with a backup of another record type", FileState::BothDamaged, false},
    {"a damaged backup only", FileState::DamagedBackupOnly, false},
};

const std::vector<uint8_t> kGarbage = {0x00, 0x01, 0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 0xff, 0x42};

// A sound record file, of a type none of the load tasks reads.
std::vector<uint8_t> OtherRecordType() {
    // Unlike kGarbage this is well formed, so a load has to refuse it for its type and not for its
    // format.
    return *nrbf::Write(HeadFrameSaveData{1001, -1});
}

// Clears the main file, its backup and up to four damaged copies of each, and does not mind files
// that are absent. It has to run between cases: a copy left over from one case would make the next
// one use a numbered name, where the checks look for the plain ".damaged".
void RemoveRecordFiles(const std::string& path) {
    for (const std::string& p : {path, engine::File::BackupPath(path)}) {
        std::filesystem::remove(p);
        for (int i = 0; i < 4; ++i) std::filesystem::remove(records::DamagedPath(p, i));
    }
}

// Prepares the files, runs the load and checks what every record kind shares: each unusable file
// (main or backup) kept aside, errors logged for a fallback from an unusable file and none for a
// missing one.
template <class Check>
void RunLoadCases(const std::string& path, const std::vector<uint8_t>& valid, Check check) {
    const std::string backup = engine::File::BackupPath(path);
    const std::vector<uint8_t> other = OtherRecordType();
    for (const LoadCase& c : kLoadCases) {
        SCOPED_TRACE(c.name);
        RemoveRecordFiles(path);
        // Set to the same bytes as the unusable file written below; empty means that no damaged
        // copy may appear.
        std::vector<uint8_t> mainAside, backupAside;  // what must be kept aside
        switch (c.state) {
            case FileState::Missing: break;
            case FileState::Damaged:
                WriteFile(path, mainAside = kGarbage);
                break;
            case FileState::OtherType:
                WriteFile(path, mainAside = other);
                break;
            case FileState::Valid: WriteFile(path, valid); break;
            case FileState::BackupOnly:
                WriteFile(backup, valid);
                break;
            case FileState::DamagedWithBackup:
                WriteFile(path, mainAside = kGarbage);
                WriteFile(backup, valid);
                break;
            case FileState::OtherTypeWithBackup:
                WriteFile(path, mainAside = other);
                WriteFile(backup, valid);
                break;
            case FileState::BothDamaged:
                WriteFile(path, mainAside = kGarbage);
                WriteFile(backup, backupAside = other);
                break;
            case FileState::DamagedBackupOnly:
                WriteFile(backup, backupAside = kGarbage);
                break;
        }
        // Created after the files are in place and just before the load, so the errors it holds
        // are those of this case.
        testing::LogCapture log;
        // Runs the load and the checks for the record kind. An ASSERT that fails inside leaves
        // just the callback, and the shared checks below still run.
        check(c);
        EXPECT_EQ(engine::File::Exists(records::DamagedPath(path)), !mainAside.empty());
        EXPECT_EQ(engine::File::Exists(records::DamagedPath(backup)), !backupAside.empty());
        if (!mainAside.empty()) {
            EXPECT_EQ(ReadFile(records::DamagedPath(path)), mainAside);
        }
        if (!backupAside.empty()) {
            EXPECT_EQ(ReadFile(records::DamagedPath(backup)), backupAside);
            EXPECT_FALSE(engine::File::Exists(backup)) << "a damaged backup is moved, not copied";
        }
        // The log depends on unusable files, not on where the record came from. With a backup
        // only, the record loads and nothing is logged. With garbage in the main file and a good
        // backup, the log names the kept copy and says the backup was loaded; with both unusable,
        // it says a new record was started.
        if (!mainAside.empty() || !backupAside.empty()) {
            EXPECT_TRUE(log.HasError("kept as"));
            EXPECT_TRUE(log.HasError(c.loads ? "loaded its backup" : "starting from a new record"));
        } else {
            EXPECT_TRUE(log.errors().empty());
        }
        if (c.state == FileState::Valid) {
            EXPECT_EQ(ReadFile(path), valid) << "a load leaves the file alone";
        }
    }
    RemoveRecordFiles(path);
}

TEST_F(RecordTasksTest, UserDataLoadCases) {
    UserData stored;
    // A new player record has this flag set and no items, so false and 77 tell the stored record
    // from the fallback. Key 0 of the item map is the one GetItemCount reads for Gold.
    stored.NewPlayer = false;
    stored.UserName = "Ann";
    stored.ItemMap.emplace();
    (*stored.ItemMap)[0] = 77;
    const std::string path = FileConfig::GetUserDataFilePersistentPath(true);
    RunLoadCases(path, Bytes(stored), [&](const LoadCase& c) {
        auto data = Load<LoadUserDataTask, UserData>(path);
        ASSERT_TRUE(data) << "a load never gives null for the player record";
        EXPECT_EQ(data->NewPlayer, !c.loads);
        EXPECT_EQ(data->GetItemCount(ItemType::Gold), c.loads ? 77 : 0);
    });
}

TEST_F(RecordTasksTest, FragmentDataLoadCasesFlagNewRecords) {
    FragmentData stored;
    // False in a new record, so it shows whether the stored one arrived.
    stored.HaveEnterDaily = true;
    const std::string path = FileConfig::GetFragmentDataFilePersistentPath(true);
    RunLoadCases(path, Bytes(stored), [&](const LoadCase& c) {
        bool isNew = !c.loads;
        auto data = Load<LoadFragmentDataTask, FragmentData>(path, &isNew);
        ASSERT_TRUE(data);
        EXPECT_EQ(isNew, !c.loads);
        EXPECT_EQ(data->HaveEnterDaily, c.loads);
    });
}

// A board has no useful default, so the callback gets null when neither file is usable, where the
// player and fragment loads make a new record.
TEST_F(RecordTasksTest, BoardSaveLoadCasesGiveNullWithoutARecord) {
    LevelGameSaveDataForSerializable stored;
    stored.LevelState = 3;
    const std::string path = FileConfig::GetLevelDataFilePersistentPath(12, true);
    RunLoadCases(path, Bytes(stored), [&](const LoadCase& c) {
        auto data = Load<LoadLevelSaveDataTask, LevelGameSaveDataForSerializable>(path);
        EXPECT_EQ(static_cast<bool>(data), c.loads);
        if (data) {
            EXPECT_EQ(data->LevelState, 3);
        }
    });
}

// The fallback for a list or a map is an empty container and never null, so these tests
// dereference the result in the fallback cases too.
TEST_F(RecordTasksTest, CollectionLoadCasesGiveEmptyCollections) {
    std::vector<LevelGameSimpleData> levels = {{5, 1, 2, true, 60, 1000, 0}, {6, 0, -1, false, 0, 0, 1}};
    const std::string listPath = FileConfig::GetCompleteLevelListFilePersistentPath(true);
    RunLoadCases(listPath, Bytes(levels), [&](const LoadCase& c) {
        auto data = Load<LoadCompleteLevelListTask, std::vector<LevelGameSimpleData>>(listPath);
        ASSERT_TRUE(data);
        EXPECT_EQ(*data, c.loads ? levels : std::vector<LevelGameSimpleData>{});
    });

    IntListIntMap difficulties = {{5, {0, 2}}, {9, {1}}};
    const std::string mapPath = FileConfig::GetLevelCompleteDifficultyDataFilePersistentPath(true);
    RunLoadCases(mapPath, Bytes(difficulties), [&](const LoadCase& c) {
        auto data = Load<LoadLevelCompleteDifficultyDataTask, IntListIntMap>(mapPath);
        ASSERT_TRUE(data);
        EXPECT_EQ(*data, c.loads ? difficulties : IntListIntMap{});
    });
}

// Developer switches in a stored file take effect only in debug mode, while an ordinary setting
// such as the music volume comes through in both modes. The file is written once and the release
// load comes first; that the debug load then still finds the switches set shows they are dropped
// from the loaded record and not from the file.
TEST_F(RecordTasksTest, SettingsLoadDropsDeveloperSwitchesOutsideDebug) {
    BaseData stored;
    stored.RvJumpOver = true;
    stored.UseTestTime = true;
    stored.Debug_Russia_UseBigo = true;
    stored.MusicVolume = 0.25f;
    const std::string path = FileConfig::GetCommonDataFilePersistentPath(true);
    WriteFile(path, Bytes(stored));
    for (bool debug : {false, true}) {
        SCOPED_TRACE(debug ? "debug" : "release");
        AppConst::DebugMode = debug;
        auto data = Load<LoadCommonDataTask, BaseData>(path);
        ASSERT_TRUE(data);
        EXPECT_EQ(data->RvJumpOver, debug);
        EXPECT_EQ(data->UseTestTime, debug);
        EXPECT_EQ(data->Debug_Russia_UseBigo, debug);
        EXPECT_FLOAT_EQ(data->MusicVolume, 0.25f);
    }
}

TEST_F(RecordTasksTest, RootConfigurationLoadsOrGivesNull) {
    // The stored record and the configuration handed to the callback are different types, so the
    // load also converts. The platform parts are optional in the stored record but already present
    // in a default one, which is why they can be filled straight away.
    ConfigDataRecord stored;
    stored.Android->Version = "1.2.0";
    stored.Ios->DownloadLink = "https://store.example/app";
    stored.Ios->Audit = true;
    const std::string path = FileConfig::GetConfigFilePersistentPath(true);
    RunLoadCases(path, Bytes(stored), [&](const LoadCase& c) {
        bool called = false;
        std::unique_ptr<ConfigData> config;
        TaskManager::Instance().AddThreadTask(std::make_shared<LoadConfigDataTask>(path, [&](std::unique_ptr<ConfigData> data) {
            called = true;
            config = std::move(data);
        }));
        ASSERT_TRUE(PumpUntil([&] { return called; }));
        ASSERT_EQ(static_cast<bool>(config), c.loads);
        // In the fallback cases there is no configuration to look at; the return leaves just this
        // callback.
        if (!config) return;
        EXPECT_EQ(config->Android.Version, "1.2.0");
        EXPECT_EQ(config->Ios.DownloadLink, "https://store.example/app");
        EXPECT_TRUE(config->Ios.Audit);
    });
}

// No file is written first, so the load makes a new record. Ads are on in it, and the second
// callback argument, which starts as false here, has to arrive as true.
TEST_F(RecordTasksTest, ChargeRecordMadeWithAdsShown) {
    bool needSendLog = false;
    auto data = Load<LoadChargeSaveDataTask, ChargeSaveData>(folder_ / "Charge.bin", &needSendLog);
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->ShowAd);
    EXPECT_TRUE(needSendLog);
}

// A null callback is allowed: the load still finishes, the record is dropped, and the file stays
// where it was.
TEST_F(RecordTasksTest, LoadWithoutCallbackDropsTheRecord) {
    const std::string path = FileConfig::GetUserDataFilePersistentPath(true);
    WriteFile(path, Bytes(UserData{}));
    TaskManager::Instance().AddThreadTask(std::make_shared<LoadUserDataTask>(path, nullptr));
    EXPECT_TRUE(Drain());
    EXPECT_TRUE(engine::File::Exists(path));
}

TEST_F(RecordTasksTest, UserDataRoundTripReturnsEveryPartToItsPool) {
    for (bool debug : {false, true}) {
        SCOPED_TRACE(debug ? "debug" : "release");
        AppConst::DebugMode = debug;
        // The counts below are exact, so the pools have to be empty at the start of each round, or
        // parts from the round before would be counted too.
        ListCache::Clear();
        DictionaryCache::Clear();
        SaveDataCache::Clear();
        auto copy = SaveDataCache::GetFreeData<UserData>();
        copy->UserName = "Bo";
        // The nested containers are taken from the pools as well, because the test is about the
        // save task giving each of them back, not just the outer record.
        records::TakeMap(copy->ItemMap, 16);
        (*copy->ItemMap)[static_cast<int>(ItemType::Hint)] = 4;
        copy->EvaluationData.emplace();
        records::TakeList(copy->EvaluationData->HaveShowDifficultyList, 8);
        copy->EvaluationData->HaveShowDifficultyList->push_back(3);
        records::TakeList(copy->HeadFrameOwnList, 8);
        copy->HeadFrameOwnList->push_back({1001, -1});
        records::TakeList(copy->HeadOwnList, 8);
        copy->HeadOwnList->push_back({7, 123});
        // Has to be taken now, since the record is moved into the task below and its parts are
        // returned to the pools.
        const std::vector<uint8_t> expected = Bytes(*copy);

        TaskManager::Instance().AddThreadTask(std::make_shared<SaveUserDataTask>(std::move(copy)));
        ASSERT_TRUE(Drain());
        EXPECT_EQ((DictionaryCache::PooledCount<int, int>()), 1u);
        EXPECT_EQ(ListCache::PooledCount<int>(), 1u);
        // Two, because the owned frames and the owned heads are lists of the same type and share a
        // pool. The one list of int is the difficulty list inside the evaluation data, so nested
        // parts have to be returned too.
        EXPECT_EQ(ListCache::PooledCount<HeadFrameSaveData>(), 2u);
        EXPECT_EQ(SaveDataCache::PooledCount<UserData>(), 1u);

        const std::string bin = FileConfig::GetUserDataFilePersistentPath(true);
        const std::string json = FileConfig::GetUserDataFilePersistentPath(false);
        EXPECT_EQ(ReadFile(bin), expected);
        // The JSON copy is written beside the binary file in debug mode only.
        EXPECT_EQ(engine::File::Exists(json), debug);
        if (debug) {
            auto fromJson = FileUtility::DeSerializeJsonFromFileInMain<UserData>(json);
            ASSERT_TRUE(fromJson);
            EXPECT_EQ(Bytes(*fromJson), expected) << "the JSON copy holds the same record";
        }
        auto loaded = Load<LoadUserDataTask, UserData>(bin);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(*loaded->UserName, "Bo");
        EXPECT_EQ(loaded->GetItemCount(ItemType::Hint), 4);
        EXPECT_EQ(*loaded->HeadOwnList, (std::vector<HeadFrameSaveData>{{7, 123}}));
        // Does nothing in the release round, where the file does not exist.
        std::filesystem::remove(json);
    }
}

TEST_F(RecordTasksTest, CollectionRoundTripsOnTheWorker) {
    // Each container is handed over to its save task by a move, so the expected values are spelled
    // out again in the checks. The three saves are queued together and a single Drain waits for
    // them all.
    auto combos = DictionaryCache::GetFreeDictionary<int, std::optional<std::string>>(8);
    (*combos)[3] = "4/9";
    TaskManager::Instance().AddThreadTask(std::make_shared<SaveComplateLevelComboDataTask>(std::move(combos)));
    auto unlocked = ListCache::GetFreeIntList(8);
    *unlocked = {4, 1, 8};
    TaskManager::Instance().AddThreadTask(std::make_shared<SaveUnLockLevelListTask>(std::move(unlocked)));
    auto photos = ListCache::GetFreeList<LevelInfoBaseData>(4);
    photos->push_back({410000000, 5, 0, 0, 1});
    TaskManager::Instance().AddThreadTask(std::make_shared<SaveMyPhotoCreateTask>(std::move(photos)));
    ASSERT_TRUE(Drain());

    auto loadedCombos =
        Load<LoadCompleteLevelComboDataTask, IntStringMap>(FileConfig::GetCompleteLevelComboDataFilePersistentPath(true));
    EXPECT_EQ(*loadedCombos, (IntStringMap{{3, "4/9"}}));
    auto loadedUnlocked = Load<LoadUnLockLevelListTask, std::vector<int>>(FileConfig::GetUnlockLevelListFilePersistentPath(true));
    // The list keeps the order in which it was saved and is not sorted.
    EXPECT_EQ(*loadedUnlocked, (std::vector<int>{4, 1, 8}));
    auto loadedPhotos = Load<LoadMyPhotoCreateListTask, std::vector<LevelInfoBaseData>>(
        FileConfig::GetMyPhotoCreateLevelsFilePersistentPath(true));
    EXPECT_EQ(*loadedPhotos, (std::vector<LevelInfoBaseData>{{410000000, 5, 0, 0, 1}}));
    // loadedCombos still holds its own map here, so the pooled one comes from the save.
    EXPECT_EQ((DictionaryCache::PooledCount<int, std::optional<std::string>>()), 1u);
}

// The player's progress in a file the load could not use survives the saves that follow.
TEST_F(RecordTasksTest, SavesAfterAnUnusableMainFileKeepItAside) {
    const std::string path = FileConfig::GetUserDataFilePersistentPath(true);
    UserData older;
    older.NewPlayer = false;
    older.UserName = "Kept";
    // The main file is a sound record of the wrong type and the backup a valid player record, so
    // the load should give the backup's data and put the main file aside.
    WriteFile(path, OtherRecordType());
    WriteFile(engine::File::BackupPath(path), Bytes(older));
    testing::LogCapture log;
    auto loaded = Load<LoadUserDataTask, UserData>(path);
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(loaded->NewPlayer) << "the backup's record";
    EXPECT_EQ(*loaded->UserName, "Kept");
    EXPECT_TRUE(log.HasError(path + " is damaged (other record type"));

    // Two saves in a row, so that the kept copy has to survive more than the first replacement of
    // the main file. Each saves a copy of the loaded record, which leaves `loaded` intact for the
    // next round, and the reload at the end must give the name from the last save, "Bea".
    for (const char* name : {"Ann", "Bea"}) {
        auto copy = std::make_unique<UserData>(*loaded);
        copy->UserName = name;
        TaskManager::Instance().AddThreadTask(std::make_shared<SaveUserDataTask>(std::move(copy)));
        ASSERT_TRUE(Drain());
    }
    EXPECT_EQ(ReadFile(records::DamagedPath(path)), OtherRecordType());
    auto reloaded = Load<LoadUserDataTask, UserData>(path);
    ASSERT_TRUE(reloaded);
    EXPECT_EQ(*reloaded->UserName, "Bea");
}

// Damages the same record three times and expects a separate copy for each round, so that a later
// failure cannot overwrite what an earlier one kept.
TEST_F(RecordTasksTest, RepeatedDamageKeepsEveryDamagedCopy) {
    const std::string path = FileConfig::GetFragmentDataFilePersistentPath(true);
    const std::string backup = engine::File::BackupPath(path);
    std::vector<std::vector<uint8_t>> damaged;
    for (uint8_t round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // The round number in the last byte makes each damaged file different, so an overwritten
        // or misnumbered copy shows up in the comparison.
        damaged.push_back({0x00, 0x01, 0x02, round});
        WriteFile(path, damaged.back());
        // Has to be written again each round, because the load moves an unusable backup aside.
        WriteFile(backup, OtherRecordType());
        testing::LogCapture log;
        auto loaded = Load<LoadFragmentDataTask, FragmentData>(path);
        ASSERT_TRUE(loaded);
        EXPECT_TRUE(log.HasError("kept as " + records::DamagedPath(path, round)));
        // Checks the copies of the earlier rounds again as well as the new one. In round 2 that
        // means indexes 0, 1 and 2, for the main file and for the backup.
        for (std::size_t i = 0; i < damaged.size(); ++i) {
            EXPECT_EQ(ReadFile(records::DamagedPath(path, static_cast<int>(i))), damaged[i]);
            EXPECT_EQ(ReadFile(records::DamagedPath(backup, static_cast<int>(i))), OtherRecordType());
        }
    }
    // Index 0 is the default and has no number in its name; later copies carry theirs. Three
    // rounds use indexes 0 to 2, so there must be no copy with index 3.
    EXPECT_EQ(records::DamagedPath(path), path + ".damaged");
    EXPECT_EQ(records::DamagedPath(path, 2), path + ".damaged.2");
    EXPECT_FALSE(engine::File::Exists(records::DamagedPath(path, 3)));
}

// With no backup to fall back on, the load gives a new record, which is then saved to the same
// path. The damaged bytes must still be found in the kept copy afterwards, and the main file must
// be readable again.
TEST_F(RecordTasksTest, NextSaveAfterADamagedLoadKeepsTheDamagedFileAside) {
    const std::string path = FileConfig::GetFragmentDataFilePersistentPath(true);
    WriteFile(path, kGarbage);
    testing::LogCapture log;
    auto loaded = Load<LoadFragmentDataTask, FragmentData>(path);
    ASSERT_TRUE(loaded);
    // Moves the record into the task, so the check at the end needs a fresh load.
    TaskManager::Instance().AddThreadTask(std::make_shared<SaveFragmentDataTask>(std::move(loaded)));
    ASSERT_TRUE(Drain());
    EXPECT_EQ(ReadFile(records::DamagedPath(path)), kGarbage);
    EXPECT_TRUE(engine::File::Exists(path));
    auto reloaded = Load<LoadFragmentDataTask, FragmentData>(path);
    EXPECT_TRUE(reloaded);
}

}  // namespace
}  // namespace tessavel
