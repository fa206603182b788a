/*
 * Checks that stored preferences reach a file on disk and come back from it, including after
 * damage, out-of-range numbers and a failed save. The store is static and shared by the whole
 * process, so a fixture points the application's data path at a temporary folder and clears the
 * in-memory state around each test. Tests set values, save, call Restart to drop what is in
 * memory, and then read again, so what they see after that comes from the file. Some write the
 * file by hand instead, to feed the loader content that a save would not produce.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Application.h"
#include "engine/io/File.h"
#include "support/TempDir.h"

namespace engine {
namespace {

// Keeps the real data path in saved_ and puts it back afterwards, since Application is one shared
// instance that later tests use too.
class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = Application::Instance().persistentDataPath();
        Application::Instance().SetPersistentDataPath(dir_.path());
        // Reset after the path has changed, so that the first read in the test loads from the
        // temporary folder and not from values already in memory.
        PlayerPrefs::ResetForTests();
    }
    void TearDown() override {
        // The in-memory values go first, while the path still points at the temporary folder, so
        // none are left once the old path is back.
        PlayerPrefs::ResetForTests();
        Application::Instance().SetPersistentDataPath(saved_);
    }
    // What the next run of the game sees.
    void Restart() { PlayerPrefs::ResetForTests(); }

    testing::TempDir dir_;
    std::string saved_;
};

TEST_F(PlayerPrefsTest, ValuesSurviveARestartAfterSave) {
    PlayerPrefs::SetInt("NotificationStartTime", 1700000000);
    PlayerPrefs::SetFloat("MusicVolume", 0.25f);
    PlayerPrefs::SetString("Language", "ar");
    // An empty string is still a stored value: HasKey has to tell it from a key that was never
    // set.
    PlayerPrefs::SetString("Empty", "");
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(File::ParentPath(PlayerPrefs::FilePath()), dir_.path());

    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("NotificationStartTime"), 1700000000);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("MusicVolume"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("Language"), "ar");
    EXPECT_TRUE(PlayerPrefs::HasKey("Empty"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Missing"));
    EXPECT_EQ(PlayerPrefs::GetInt("Missing", 7), 7);
}

TEST_F(PlayerPrefsTest, UnsavedValuesAreLostButQuitSaves) {
    PlayerPrefs::SetInt("a", 1);
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));

    PlayerPrefs::SetInt("b", 2);
    // No Save call here: pausing alone has to write the file. Unpausing restores the shared
    // Application for later tests.
    Application::Instance().SetPaused(true);
    Application::Instance().SetPaused(false);
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2) << "pausing saves";
}

TEST_F(PlayerPrefsTest, OneTypePerKeyAndDeletes) {
    PlayerPrefs::SetInt("k", 5);
    // A read of the wrong type gives the caller's default; the 5 is not converted to "5" or 5.0.
    EXPECT_EQ(PlayerPrefs::GetString("k", "dflt"), "dflt");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("k", 1.5f), 1.5f);
    PlayerPrefs::SetString("k", "now text");
    EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("k"), "now text");

    // NaN is refused when it is set, so the key never appears.
    PlayerPrefs::SetFloat("nan", std::nanf(""));
    EXPECT_FALSE(PlayerPrefs::HasKey("nan"));

    PlayerPrefs::SetInt("x", 1);
    PlayerPrefs::DeleteKey("x");
    EXPECT_FALSE(PlayerPrefs::HasKey("x"));
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("x"));
    EXPECT_TRUE(PlayerPrefs::HasKey("k"));
    PlayerPrefs::DeleteAll();
    // Key k is in the file from the save above, so the deletion has to be saved as well or the
    // restart would bring k back.
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
}

TEST_F(PlayerPrefsTest, DamagedFileGivesDefaultsOrTheBackup) {
    struct Case {
        const char* name;
        std::string content;
    } cases[] = {
        {"not json", "{\"version\":1,\"int\":{\"a\":"},
        {"empty", ""},
        {"wrong shape", "[1,2,3]"},
        {"unknown version", "{\"version\":99,\"int\":{\"a\":1}}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A backup beside the file could supply values and hide how the damaged file itself is
        // treated.
        File::Remove(File::BackupPath(PlayerPrefs::FilePath()));
        ASSERT_TRUE(File::WriteAtomic(PlayerPrefs::FilePath(), std::string_view(c.content)));
        Restart();
        // The last case does hold a = 1, so a loader that ignored the version number would fail
        // here.
        EXPECT_FALSE(PlayerPrefs::HasKey("a"));
        EXPECT_EQ(PlayerPrefs::GetInt("a", 3), 3);
    }

    // With a good previous file beside the damaged one, the previous values come back.
    Restart();
    PlayerPrefs::SetInt("a", 10);
    ASSERT_TRUE(PlayerPrefs::Save());
    // The second save writes 11 and leaves the file holding 10 as the backup.
    PlayerPrefs::SetInt("a", 11);
    ASSERT_TRUE(PlayerPrefs::Save());
    // Keeping no backup matters here: otherwise the file with 11 would replace the backup with 10
    // that the test expects to get back.
    ASSERT_TRUE(File::WriteAtomic(PlayerPrefs::FilePath(), std::string_view("garbage"), nullptr,
                                  {.keepBackup = false}));
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 10);

    // Wrongly typed entries are skipped, the rest kept.
    ASSERT_TRUE(
        File::WriteAtomic(PlayerPrefs::FilePath(),
                          std::string_view(R"({"version":1,"int":{"a":"x","b":2},"string":{"s":5}})")));
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);
    EXPECT_FALSE(PlayerPrefs::HasKey("s"));
}

// A value the key's type cannot hold is dropped, not wrapped or turned infinite: an infinite float
// would be saved as null and the key lost on the next start.
TEST_F(PlayerPrefsTest, OutOfRangeNumbersAreSkipped) {
    // 4294967301 is 2^32 + 5 and would wrap to 5; low is one below the smallest int. 1e300 and
    // -1e39 lie beyond the float range of about 3.4028e38, while 3.4e38 just fits. The whole
    // number 7 must be accepted as a float.
    ASSERT_TRUE(File::WriteAtomic(PlayerPrefs::FilePath(), std::string_view(R"({"version":1,
        "int":{"wide":4294967301,"low":-2147483649,"max":2147483647,"min":-2147483648},
        "float":{"huge":1e300,"tiny":-1e39,"big":3.4e38,"whole":7}})")));
    Restart();
    struct Case {
        const char* key;
        bool kept;
    } cases[] = {{"wide", false}, {"low", false}, {"max", true},  {"min", true},
                 {"huge", false}, {"tiny", false}, {"big", true}, {"whole", true}};
    for (const auto& c : cases) EXPECT_EQ(PlayerPrefs::HasKey(c.key), c.kept) << c.key;
    EXPECT_EQ(PlayerPrefs::GetInt("max"), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int before the minus sign is
    // applied.
    EXPECT_EQ(PlayerPrefs::GetInt("min"), -2147483647 - 1);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("big"), 3.4e38f);

    // A fresh change gives the save something to write, so the second check reads a file made by
    // the store itself.
    PlayerPrefs::SetInt("touch", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    for (const auto& c : cases) EXPECT_EQ(PlayerPrefs::HasKey(c.key), c.kept) << c.key << " after a save";
}

TEST_F(PlayerPrefsTest, SaveFailureIsReported) {
    ASSERT_TRUE(File::CreateDirectories(PlayerPrefs::FilePath()));  // a folder where the file goes
    PlayerPrefs::SetInt("a", 1);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1) << "the value stays in memory";
    ASSERT_TRUE(File::RemoveDirectory(PlayerPrefs::FilePath()));
    // Nothing is set between the two saves, so this passes only if the failed one left the change
    // pending.
    EXPECT_TRUE(PlayerPrefs::Save()) << "still dirty, so the next save writes it";
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
}

}  // namespace
}  // namespace engine
