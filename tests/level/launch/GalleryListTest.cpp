// The shipped gallery table on the composed game: a free row for every generated level picture
// but the main path's, the stage mode's and the calendar's, which their own lists hold.
#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "level/launch/LaunchFixture.h"
#include "gamedata/game/GameDataServices.h"

namespace tessavel::testing {
namespace {

using GalleryListTest = LaunchTest;

// The expected gallery is found by elimination: start from the number of each generated picture,
// strike out what the other four lists hold, and what remains must be exactly the table's ids. The
// count after each list proves that the list really removed something, so a list that matched
// nothing can't go unnoticed.
TEST_F(GalleryListTest, LevelList4ListsEveryGeneratedPictureAsAFreeRow) {
    std::set<int> pictures;
    const std::filesystem::path folder = TESSAVEL_BINARY_DIR "/content/Tessavel/Image/DownLoad/NormalImage";
    // The level id is the file name without its extension, so 1234.jpg gives 1234.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".jpg") pictures.insert(std::stoi(entry.path().stem().string()));
    const IMainLevelPath& path = GameDataServices::Instance().mainLevelPath();
    int pathPictures = 0;
    // The path has no size to ask for, so the walk goes on until GetLevelInfo returns null.
    // Erasing from a set returns 1 or 0, so the sum counts only ids that had a picture still in
    // the set.
    for (int index = 0; const LevelInfoBaseData* row = path.GetLevelInfo(index); ++index)
        pathPictures += int(pictures.erase(row->ID));
    EXPECT_GT(pathPictures, 0) << "the path's pictures sit beside the gallery's";
    std::ifstream stageList(TESSAVEL_BINARY_DIR "/content/Config/Levels/LevelList_7.txt");
    int stagePictures = 0;
    for (const auto& row : nlohmann::json::parse(stageList, nullptr, false))
        stagePictures += int(pictures.erase(int(row["ID"])));
    EXPECT_GT(stagePictures, 0) << "and the stage levels' too";
    std::ifstream dailyList(TESSAVEL_BINARY_DIR "/content/Config/Levels/LevelList_2.txt");
    int dailyPictures = 0;
    for (const auto& month : nlohmann::json::parse(dailyList, nullptr, false))
        for (const auto& row : month["levelList"]) dailyPictures += int(pictures.erase(int(row["ID"])));
    EXPECT_GT(dailyPictures, 0) << "and the calendar's days'";
    std::ifstream collectionList(TESSAVEL_BINARY_DIR "/content/Config/Levels/LevelList_3.txt");
    int collectionPictures = 0;
    for (const auto& group : nlohmann::json::parse(collectionList, nullptr, false)) {
        // A collection's cover has no row of its own; its picture number is derived from the type,
        // so CollectionType 3 strikes out 400001003.
        collectionPictures += int(pictures.erase(400001000 + int(group["CollectionType"])));
        for (const auto& row : group["LevelList"]) collectionPictures += int(pictures.erase(int(row["ID"])));
    }
    EXPECT_GT(collectionPictures, 0) << "and the collections' levels and covers'";
    // Without this, an empty table would match an empty remainder.
    ASSERT_FALSE(pictures.empty());
    const OtherLevelDataMgr* gallery = gdm().otherLevelDataMgr();
    ASSERT_NE(gallery, nullptr);
    const std::vector<int> ids = gallery->TableLevelIds();
    // Comparing sets ignores the table's order and fails both ways: on a picture without a row and
    // on a row without a picture.
    EXPECT_EQ(std::set<int>(ids.begin(), ids.end()), pictures);
    for (int id : ids) {
        SCOPED_TRACE(id);
        const LevelInfoBaseData* row = gdm().GetLevelInfoData(LevelType::Others, id);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->Charge, 0);
        EXPECT_EQ(row->LevelType, int(LevelType::Others));
        // NormalImage and LittleImage are sibling folders, and each gallery level needs a jpg of
        // the same number in both.
        EXPECT_TRUE(std::filesystem::exists(folder.parent_path() / "LittleImage" / (std::to_string(id) + ".jpg")));
    }
}

}  // namespace
}  // namespace tessavel::testing
