// Folders closed after their saves were wiped: no record, text, byte file or folder is written in
// them (or moved or copied into them) again, whatever form the path takes; other folders, a
// sibling whose name merely starts the same included, are written as before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/File.h"
#include "persistence/ClosedFolders.h"
#include "persistence/FileTestSupport.h"
#include "persistence/FileUtility.h"
#include "base/nrbf/FixtureRecords.h"

namespace {

using tessavel::FileUtility;
using tessavel::testing::LogCapture;
using tessavel::testing::TempFolder;
namespace ClosedFolders = tessavel::ClosedFolders;

class ClosedFoldersTest : public ::testing::Test {
protected:
    void SetUp() override { ClosedFolders::Close({dir / "Account", dir / "Common/"}); }
    void TearDown() override { ClosedFolders::ReopenForTests(); }
    TempFolder dir;
    LogCapture log;
};

TEST_F(ClosedFoldersTest, NothingIsWrittenUnderAClosedFolder) {
    const std::vector<uint8_t> bytes{1, 2, 3};
    const std::string outside = dir / "outside.txt";
    ASSERT_TRUE(FileUtility::WriteStringToFile("kept", outside));
    struct Case {
        std::string path;
        bool refused;
    };
    const Case cases[] = {
        {dir / "Account/Tourist/0/UserData.bin", true},
        {dir / "Common/BaseData.bin", true},
        {dir / "Common/./DownLoad/../Config.txt", true},
        {dir / "Elsewhere/../Account/x.txt", true},
        {dir / "Account2/x.txt", false},
        {dir / "CommonPictures/x.txt", false},
        {dir / "Logs/today.txt", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ClosedFolders::Refuses(c.path), c.refused);
        EXPECT_EQ(FileUtility::WriteStringToFile("x", c.path + ".s"), !c.refused);
        EXPECT_EQ(FileUtility::WriteBytesToFile(bytes, c.path + ".b"), !c.refused);
        EXPECT_EQ(FileUtility::SerializeBinaryToFile(tessavel::fixtures::MakePlayer(), c.path + ".r"), !c.refused);
        EXPECT_EQ(FileUtility::CopyFileTo(outside, c.path + ".c"), !c.refused);
        EXPECT_EQ(FileUtility::CreateFolder(c.path + ".d"), !c.refused);
    }
    EXPECT_FALSE(FileUtility::CreateFolder(dir / "Account"));
    EXPECT_TRUE(ClosedFolders::Refuses(dir / "Common"));
    EXPECT_FALSE(engine::File::DirectoryExists(dir / "Account"));
    EXPECT_FALSE(engine::File::DirectoryExists(dir / "Common"));
    EXPECT_TRUE(log.HasWarning("is not written again"));
    EXPECT_TRUE(log.errors().empty()) << "a refusal is no error";
}

}  // namespace
