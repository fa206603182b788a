// Record files: written whole as one MS-NRBF stream, replaced by rename with the previous file kept
// as a backup, read strictly, with the backup used when the main file is missing or damaged.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/const/AppConst.h"
#include "persistence/FileTestSupport.h"
#include "persistence/FileUtility.h"
#include "base/nrbf/FixtureRecords.h"

namespace {

using tessavel::FileUtility;
using tessavel::testing::LogCapture;
using tessavel::testing::ReadFile;
using tessavel::testing::TempFolder;
using tessavel::testing::WriteFile;
using namespace tessavel::fixtures;
namespace nrbf = tessavel::nrbf;

// Players made here differ only in name and in the amount under key 0, which replaces the whole
// item map. That is enough to tell which save a load came from.
FxPlayer Player(const std::string& name, int coins) {
    FxPlayer p = MakePlayer();
    p.UserName = name;
    p.ItemMap = std::map<std::int32_t, std::int32_t>{{0, coins}};
    return p;
}

// The result of Write is dereferenced unchecked, so the player must be one the codec can encode.
std::vector<uint8_t> Bytes(const FxPlayer& p) {
    return *nrbf::Write(p);
}

// Replaces one occurrence of `from` by `to` (same length) in the bytes.
std::vector<uint8_t> Patched(std::vector<uint8_t> bytes, std::string_view from, std::string_view to) {
    // A missing pattern fails the test, as an unpatched file would otherwise pass for a damaged
    // one. The copy overwrites in place, so to must not be longer than from.
    auto it = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
    EXPECT_NE(it, bytes.end());
    if (it != bytes.end()) std::copy(to.begin(), to.end(), it);
    return bytes;
}

// path is built from dir, so dir has to stay declared first. The folders between them do not exist
// at the start, and the first save has to make them.
class RecordFileTest : public ::testing::Test {
protected:
    TempFolder dir;
    LogCapture log;
    std::string path = dir / "Account/Tourist/0/UserData.bin";
};

TEST_F(RecordFileTest, WritesOneStreamCreatingFoldersAndReadsItBack) {
    FxPlayer first = Player("first", 10);
    ASSERT_TRUE(FileUtility::SerializeBinaryToFile(first, path, false));
    // Pure MS-NRBF: exactly the codec's bytes, nothing of our own around them.
    EXPECT_EQ(ReadFile(path), Bytes(first));
    EXPECT_FALSE(std::filesystem::exists(path + ".bak"));

    FxPlayer second = Player("second", 20);
    ASSERT_TRUE(FileUtility::SerializeBinaryToFile(second, path, false));
    // The second save takes the place of the first, whose bytes move unchanged to the .bak file.
    // The first save had nothing to keep, hence no backup above.
    EXPECT_EQ(ReadFile(path), Bytes(second));
    EXPECT_EQ(ReadFile(path + ".bak"), Bytes(first));

    auto loaded = FileUtility::DeSerializeBinaryFromFile<FxPlayer>(path, false, false);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, second);
    EXPECT_TRUE(log.errors().empty());
    // No temporary file is left beside the record.
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path())) {
        (void)entry;
        ++files;
    }
    // The two files are the record and its backup.
    EXPECT_EQ(files, 2u);
}

// apply damages the main file at the given path after both saves are on disk. errorLogged says
// whether the reader must log an error for that file: a missing or empty one is passed over
// without an error, one that cannot be decoded is not.
struct Damage {
    const char* name;
    std::function<void(const std::string& path)> apply;
    bool errorLogged;
};

TEST_F(RecordFileTest, DamagedOrMissingMainFileFallsBackToTheBackup) {
    const FxPlayer older = Player("older", 1);
    const FxPlayer newer = Player("newer", 2);
    const std::vector<Damage> cases = {
        {"missing", [](const std::string& p) { std::filesystem::remove(p); }, false},
        {"empty", [](const std::string& p) { WriteFile(p, {}); }, false},
        {"truncated",
         [&](const std::string& p) {
             auto b = Bytes(newer);
             // Half a stream starts correctly and then breaks off, so the reader has to notice the
             // early end and give up the values it has read so far.
             b.resize(b.size() / 2);
             WriteFile(p, b);
         },
         true},
        {"garbage", [](const std::string& p) { WriteFile(p, std::vector<uint8_t>(64, 0xAB)); }, true},
        {"foreign library",
         [&](const std::string& p) {
             // Both names are 15 characters long, so the length stored before the string still
             // fits and the stream stays well formed. Only the library name itself can get it
             // refused.
             WriteFile(p, Patched(Bytes(newer), "Assembly-CSharp", "Assembly-Evilly"));
         },
         true},
        {"trailing data",
         [&](const std::string& p) {
             auto b = Bytes(newer);
             // One zero byte after a complete record is enough for refusal: the stream must end
             // exactly where the file does.
             b.push_back(0);
             WriteFile(p, b);
         },
         true},
    };
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder local;
        const std::string p = local / "Levels7.bin";
        // Two saves put newer in the main file and older in the backup. Loading older afterwards
        // therefore proves that the backup was read.
        ASSERT_TRUE(FileUtility::SerializeBinaryToFile(older, p));
        ASSERT_TRUE(FileUtility::SerializeBinaryToFile(newer, p));
        c.apply(p);
        log.Clear();

        auto loaded = FileUtility::DeSerializeBinaryFromFile<FxPlayer>(p, false, false);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(*loaded, older);
        // The space after the path matters: an error about the backup would have .bak at that
        // place and would not match.
        EXPECT_EQ(log.HasError(p + " "), c.errorLogged);
        EXPECT_TRUE(log.HasWarning("backup"));
        // The damaged file stays for the next save to replace; the backup is never touched.
        EXPECT_EQ(std::filesystem::exists(p), std::string(c.name) != "missing");
        EXPECT_EQ(ReadFile(p + ".bak"), Bytes(older));
    }
}

TEST_F(RecordFileTest, BackupOnly) {
    const FxPlayer saved = Player("saved", 5);
    // No main file is ever written here, so a backup on its own is enough to load a record.
    WriteFile(path + ".bak", Bytes(saved));
    auto loaded = FileUtility::DeSerializeBinaryFromFile<FxPlayer>(path, false, false);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, saved);
}

TEST_F(RecordFileTest, CanRemoveDeletesOnlyTheDamagedMainFile) {
    const FxPlayer older = Player("older", 1);
    ASSERT_TRUE(FileUtility::SerializeBinaryToFile(older, path));
    ASSERT_TRUE(FileUtility::SerializeBinaryToFile(Player("newer", 2), path));
    // The main file now holds three bytes that are no record, while the backup still holds older.
    WriteFile(path, {0x00, 0x01, 0x02});
    // The second argument true lets the reader delete a main file it cannot decode. The backup
    // stays, as it is now the sole copy of the record.
    auto loaded = FileUtility::DeSerializeBinaryFromFile<FxPlayer>(path, true, false);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, older);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(std::filesystem::exists(path + ".bak"));
}

TEST_F(RecordFileTest, NothingReadableGivesNullWithTheGameMessages) {
    auto none = FileUtility::DeSerializeBinaryFromFile<FxPlayer>(path, false, false);
    EXPECT_FALSE(none);
    EXPECT_TRUE(log.HasWarning(path + " 文件不存在，读取文件失败"));
    EXPECT_TRUE(log.errors().empty());

    log.Clear();
    // An empty file gets its own warning and, with removal off, stays on disk. There is no backup
    // yet to fall back on.
    WriteFile(path, {});
    EXPECT_FALSE(FileUtility::DeSerializeBinaryFromFile<FxPlayer>(path, false, false));
    EXPECT_TRUE(log.HasWarning(path + " 文件内容为空"));
    EXPECT_TRUE(std::filesystem::exists(path));

    log.Clear();
    // Both files are now unreadable, so an error is expected for each. The closing warning is the
    // one for a missing file, even though both exist.
    WriteFile(path, {1, 2, 3});
    WriteFile(path + ".bak", {4, 5, 6});
    EXPECT_FALSE(FileUtility::DeSerializeBinaryFromFile<FxPlayer>(path, false, false));
    EXPECT_TRUE(log.HasError(path + " "));
    EXPECT_TRUE(log.HasError(path + ".bak "));
    EXPECT_TRUE(log.HasWarning(path + " 文件不存在，读取文件失败"));

    log.Clear();
    EXPECT_FALSE(FileUtility::DeSerializeBinaryFromFile<FxPlayer>("", false, false));
    EXPECT_TRUE(log.HasWarning("文件不存在，读取文件失败"));
}

// A sound record of another type is not damage: the load gives null, logs nothing and, even with
// removal allowed, keeps the file. Treating it as damaged would delete a good record because of a
// wrong type at the call.
TEST_F(RecordFileTest, AnotherRecordTypeIsNullWithoutAMessage) {
    ASSERT_TRUE(FileUtility::SerializeBinaryToFile(MakeConfig(), path));
    log.Clear();
    EXPECT_FALSE(FileUtility::DeSerializeBinaryFromFile<FxPlayer>(path, true, false));
    EXPECT_TRUE(log.errors().empty());
    EXPECT_TRUE(log.warnings().empty());
    EXPECT_TRUE(std::filesystem::exists(path));
    // The same file as its own type, including a root configuration downloaded as a record file.
    auto config = FileUtility::DeSerializeBinaryFromFile<FxConfig>(path, false, false);
    ASSERT_TRUE(config);
    EXPECT_EQ(*config, MakeConfig());
}

TEST_F(RecordFileTest, FailedWritesAreReportedAndLeaveTheOldFile) {
    const FxPlayer saved = Player("saved", 3);
    ASSERT_TRUE(FileUtility::SerializeBinaryToFile(saved, path));
    // A folder where the file should be: the rename cannot replace it.
    const std::string blocked = dir / "blocked.bin";
    std::filesystem::create_directories(blocked);
    // A file where a folder should be: nothing below it can be made.
    WriteFile(dir / "plain", {1});
    const std::string underFile = dir / "plain/UserData.bin";

    // All three writers must report the failure by returning false, whether the target itself is
    // in the way or its parent folder cannot be made.
    for (const std::string& target : {blocked, underFile}) {
        SCOPED_TRACE(target);
        log.Clear();
        EXPECT_FALSE(FileUtility::SerializeBinaryToFile(saved, target));
        EXPECT_TRUE(log.HasError(target + " SerializeBinaryToFile "));
        EXPECT_FALSE(FileUtility::WriteStringToFile("text", target));
        EXPECT_FALSE(FileUtility::WriteBytesToFile(std::vector<uint8_t>{1, 2}, target));
    }
    EXPECT_FALSE(FileUtility::SerializeBinaryToFile(saved, ""));
    EXPECT_TRUE(log.HasError("文件路径错误，写入失败"));
    // The type is spelled out because a bare nullptr gives the template nothing to deduce it from.
    // The path is the good one, so the load below also shows that a refused null leaves the saved
    // record alone.
    EXPECT_FALSE(FileUtility::SerializeBinaryToFile<FxPlayer>(nullptr, path));
    EXPECT_TRUE(log.HasError("文件的内容为空，写入失败"));
    auto still = FileUtility::DeSerializeBinaryFromFile<FxPlayer>(path, false, false);
    ASSERT_TRUE(still);
    EXPECT_EQ(*still, saved);
}

TEST_F(RecordFileTest, RemovedRecordDoesNotComeBackFromItsBackup) {
    ASSERT_TRUE(FileUtility::SerializeBinaryToFile(Player("a", 1), path));
    ASSERT_TRUE(FileUtility::SerializeBinaryToFile(Player("b", 2), path));
    ASSERT_TRUE(std::filesystem::exists(path + ".bak"));
    // RemoveFile has to take the backup along. If it stayed, the next load would find no main
    // file, fall back to .bak and bring player a back.
    EXPECT_TRUE(FileUtility::RemoveFile(path));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(std::filesystem::exists(path + ".bak"));
    EXPECT_FALSE(FileUtility::DeSerializeBinaryFromFile<FxPlayer>(path, false, false));
}

TEST_F(RecordFileTest, DebugModeAddsTheJsonCopy) {
    // DebugMode is shared by the whole program, so its value is kept here and put back once the
    // second save is done.
    const bool previous = tessavel::AppConst::DebugMode;
    const std::string json = dir / "Account/Tourist/0/UserData.json";
    const FxPlayer player = Player("debug", 9);

    tessavel::AppConst::DebugMode = false;
    ASSERT_TRUE(FileUtility::SerializeRecordToFiles(player, path, json));
    // With the mode off the JSON path is ignored, while the record itself is still written.
    EXPECT_FALSE(std::filesystem::exists(json));

    tessavel::AppConst::DebugMode = true;
    ASSERT_TRUE(FileUtility::SerializeRecordToFiles(player, path, json));
    tessavel::AppConst::DebugMode = previous;
    EXPECT_EQ(ReadFile(path), Bytes(player));
    auto copy = FileUtility::DeSerializeJsonFromFileInMain<FxPlayer>(json);
    ASSERT_TRUE(copy);
    EXPECT_EQ(*copy, player);
    // The JSON text on disk must match the converter's output exactly, not just parse to the same
    // player.
    EXPECT_EQ(FileUtility::ReadStringFromFile(json),
              tessavel::FormatDataUtility::ConvertDataToJsonInSub(player));
}

TEST_F(RecordFileTest, PlainFileOperations) {
    const std::string text = dir / "a/b/c.txt";
    ASSERT_TRUE(FileUtility::WriteStringToFile("abc", text));
    EXPECT_EQ(FileUtility::ReadStringFromFile(text), "abc");
    // This is the well-known MD5 of abc, here expected in capital hex digits.
    EXPECT_EQ(FileUtility::GetFileMD5(text), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_FALSE(std::filesystem::exists(text + ".bak"));

    const std::string copy = dir / "copy/c.txt";
    // Neither the copy folder nor the moved folder exists beforehand, so both operations have to
    // make the target's parent.
    EXPECT_TRUE(FileUtility::CopyFileTo(text, copy));
    const std::string moved = dir / "moved/c.txt";
    EXPECT_TRUE(FileUtility::MoveFileTo(copy, moved));
    EXPECT_FALSE(std::filesystem::exists(copy));
    EXPECT_EQ(FileUtility::ReadBytesFromFile(moved), (std::vector<uint8_t>{'a', 'b', 'c'}));

    log.Clear();
    // A missing file reads as an empty string, the same as an empty file would, so the warning is
    // what tells them apart.
    EXPECT_EQ(FileUtility::ReadStringFromFile(dir / "none.txt"), "");
    EXPECT_TRUE(log.HasWarning("none.txt 文件不存在，读取文件失败"));
    EXPECT_FALSE(FileUtility::MoveFileTo(dir / "none.txt", moved));
    EXPECT_TRUE(log.HasWarning("none.txt 文件不存在"));
    EXPECT_EQ(FileUtility::GetFileMD5(""), "");
    EXPECT_TRUE(log.HasError("文件路径不正确"));

    // The folder still holds b/c.txt, so removal has to take the contents with it.
    EXPECT_TRUE(FileUtility::RemoveFolder(dir / "a"));
    EXPECT_FALSE(std::filesystem::exists(dir / "a"));
    EXPECT_FALSE(FileUtility::CreateFolder(""));
    EXPECT_TRUE(log.HasError("文件夹路径为空，创建失败"));
}

}  // namespace
