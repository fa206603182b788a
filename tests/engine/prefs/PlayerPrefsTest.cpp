#include "engine/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Application.h"
#include "engine/io/File.h"
#include "support/TempDir.h"

namespace engine {
namespace {

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = Application::Instance().persistentDataPath();
        Application::Instance().SetPersistentDataPath(dir_.path());
        PlayerPrefs::ResetForTests();
    }
    void TearDown() override {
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
    Application::Instance().SetPaused(true);
    Application::Instance().SetPaused(false);
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2) << "pausing saves";
}

TEST_F(PlayerPrefsTest, OneTypePerKeyAndDeletes) {
    PlayerPrefs::SetInt("k", 5);
    EXPECT_EQ(PlayerPrefs::GetString("k", "dflt"), "dflt");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("k", 1.5f), 1.5f);
    PlayerPrefs::SetString("k", "now text");
    EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("k"), "now text");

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
        File::Remove(File::BackupPath(PlayerPrefs::FilePath()));
        ASSERT_TRUE(File::WriteAtomic(PlayerPrefs::FilePath(), std::string_view(c.content)));
        Restart();
        EXPECT_FALSE(PlayerPrefs::HasKey("a"));
        EXPECT_EQ(PlayerPrefs::GetInt("a", 3), 3);
    }

    // With a good previous file beside the damaged one, the previous values come back.
    Restart();
    PlayerPrefs::SetInt("a", 10);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("a", 11);
    ASSERT_TRUE(PlayerPrefs::Save());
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

TEST_F(PlayerPrefsTest, SaveFailureIsReported) {
    ASSERT_TRUE(File::CreateDirectories(PlayerPrefs::FilePath()));  // a folder where the file goes
    PlayerPrefs::SetInt("a", 1);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1) << "the value stays in memory";
    ASSERT_TRUE(File::RemoveDirectory(PlayerPrefs::FilePath()));
    EXPECT_TRUE(PlayerPrefs::Save()) << "still dirty, so the next save writes it";
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
}

}  // namespace
}  // namespace engine
