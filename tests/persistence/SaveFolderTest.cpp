// The save folder at start-up: made when missing and cleared of what interrupted writes left.
#include "persistence/SaveFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "persistence/FileTestSupport.h"

namespace {

using tessavel::SaveFolder;
using tessavel::testing::LogCapture;
using tessavel::testing::ReadFile;
using tessavel::testing::TempFolder;
using tessavel::testing::WriteFile;

// Each planted file gets these same bytes, so one comparison shows that a kept file was neither
// removed, emptied nor rewritten.
const std::vector<uint8_t> kBytes{1, 2, 3};

TEST(SaveFolderTest, MakesAMissingFolder) {
    TempFolder dir;
    LogCapture log;
    std::string error;
    // Only the temporary folder itself exists here, so Prepare has to create "a" and "b" on the
    // way to "save".
    EXPECT_TRUE(SaveFolder::Prepare(dir / "a/b/save", &error)) << error;
    EXPECT_TRUE(std::filesystem::is_directory(dir / "a/b/save"));
    EXPECT_TRUE(log.warnings().empty());
}

TEST(SaveFolderTest, RemovesTheTemporariesOfInterruptedWritesAndKeepsTheSaves) {
    TempFolder dir;
    LogCapture log;
    // The endings differ in letters and digits but share the form ".tmp" plus six characters. The
    // paths run from the root to three folders down, so the sweep has to be recursive.
    const std::vector<std::string> leftovers = {
        "Account/Tourist/0/UserData.bin.tmpAb12Cd",      // a record's new content
        "Account/Tourist/0/UserData.bin.bak.tmpAb12Cd",  // and the second name of its previous one
        "Account/Tourist/0/Levels12.bin.tmpzz99ZZ",      // a board whose level was never saved again
        "Common/BaseData.bin.tmpQwErTy",
        "PlayerPrefs.json.tmp000000",
    };
    // A backup, a damaged copy and a picture that is no record must all stay, so the sweep has to
    // pick by the temporary ending and not remove whatever it fails to recognise.
    const std::vector<std::string> kept = {
        "Account/Tourist/0/UserData.bin",         "Account/Tourist/0/UserData.bin.bak",
        "Account/Tourist/0/UserData.bin.damaged", "Common/BaseData.bin",
        "Common/DownLoad/NormalImage/7.jpg",      "PlayerPrefs.json",
    };
    for (const auto& name : leftovers) WriteFile(dir / name, kBytes);
    for (const auto& name : kept) WriteFile(dir / name, kBytes);

    std::string error;
    ASSERT_TRUE(SaveFolder::Prepare(dir.path(), &error)) << error;
    for (const auto& name : leftovers) EXPECT_FALSE(std::filesystem::exists(dir / name)) << name;
    for (const auto& name : kept) EXPECT_EQ(ReadFile(dir / name), kBytes) << name;
    // The 5 is the length of the leftovers list, so a name added there changes this text as well.
    EXPECT_TRUE(log.HasWarning("removed 5 temporary file(s)")) << "the sweep is logged";

    // Without the clear, the first sweep's warning would still be in the log and fail the check
    // below.
    log.Clear();
    ASSERT_TRUE(SaveFolder::Prepare(dir.path(), &error));
    EXPECT_TRUE(log.warnings().empty()) << "nothing left to remove, nothing logged";
}

TEST(SaveFolderTest, RefusesAPathThatIsAFile) {
    TempFolder dir;
    WriteFile(dir / "file", kBytes);
    std::string error;
    EXPECT_FALSE(SaveFolder::Prepare(dir / "file", &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
