// Paths, folders and links: every name in its place, and nothing a caller passes leaves its folder.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "persistence/FileConfig.h"

namespace {

using tessavel::FileConfig;
using tessavel::SystemLanguage;

// Gives each test the same persistent folder and freshly reset path settings. Both are
// process-wide, so a test that changes the folder, the content server or the version relies on
// this fixture to keep the change from the next one.
class FileConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Read before the folder is replaced, since TearDown has no other way to learn the old
        // value.
        previous = engine::Application::Instance().persistentDataPath();
        engine::Application::Instance().SetPersistentDataPath("/data/app");
        // The reset follows the new folder, because FileConfig keeps roots it has already built
        // and could otherwise answer with ones from an earlier folder.
        FileConfig::ResetForTests();
    }
    void TearDown() override {
        engine::Application::Instance().SetPersistentDataPath(previous);
        // Roots built under "/data/app" must not outlive the test, so they are dropped once the
        // old folder is back.
        FileConfig::ResetForTests();
    }
    std::string previous;
};

// One row of a path table. Both strings are worked out while the table is being built, so the
// folder, server and version a row depends on must be set before the table, not before the loop
// that compares it.
struct PathCase {
    std::string actual;
    std::string expected;
};

TEST_F(FileConfigTest, PersistentPaths) {
    // The per-player saves share this folder, while the common data, configuration and downloads
    // in the later rows lie under "/data/app/Common".
    const std::string account = "/data/app/Account/Tourist/0/";
    // The flag picks the binary or the text form of a file. The text form is mostly .json, but the
    // configuration's is Config.txt. In the image rows type 0 means the little picture, and both 1
    // and 5 give the normal one, so an unfamiliar type does not fail. The expected names are what
    // lies on a device: a renamed file would no longer be found where an earlier save put it.
    const std::vector<PathCase> cases = {
        {FileConfig::GetUserDataFilePersistentPath(true), account + "UserData.bin"},
        {FileConfig::GetUserDataFilePersistentPath(false), account + "UserData.json"},
        {FileConfig::GetFragmentDataFilePersistentPath(true), account + "FragmentData.bin"},
        {FileConfig::GetLevelDataFilePersistentPath(7, true), account + "Levels7.bin"},
        {FileConfig::GetLevelDataFilePersistentPath(7, false), account + "Levels7.json"},
        {FileConfig::GetCompleteLevelListFilePersistentPath(true), account + "CompleteLevelList.bin"},
        {FileConfig::GetCompleteLevelComboDataFilePersistentPath(true),
         account + "CompleteLevelComboData.bin"},
        {FileConfig::GetInProgressLevelListFilePersistentPath(true), account + "InProgressLevelList.bin"},
        {FileConfig::GetUnlockLevelListFilePersistentPath(true), account + "UnlockLevelList.bin"},
        {FileConfig::GetLevelCompleteDifficultyDataFilePersistentPath(true),
         account + "LevelCompleteDifficulties.bin"},
        {FileConfig::GetGalleryLevelListFilePersistentPath(true), account + "GalleryLevelList.bin"},
        {FileConfig::GetMyPhotoCreateLevelsFilePersistentPath(true), account + "MyPhotoCreateLevels.bin"},
        {FileConfig::GetAllCompleteLevelListFilePersistentPath(true), account + "AllCompleteLevelList.bin"},
        {FileConfig::GetActivityDataFilePersistentPath(true), account + "ActivitySaveData.bin"},
        {FileConfig::GetLoopActivityDataFilePersistentPath(true), account + "LoopActivityNewSaveData.bin"},
        {FileConfig::GetHelpGameSaveDataFilePersistentPath(true), account + "HelpGameSaveData.bin"},
        {FileConfig::GetTaskSaveDataPath(true), account + "TaskSaveData.bin"},
        {FileConfig::GetRankSaveDataPath(true), account + "RankSaveData.bin"},
        {FileConfig::GetWaBaoSaveDataPath(true), account + "WaBaoSaveData.bin"},
        {FileConfig::GetNewMergeSaveDataPath(true), account + "NewMergeSaveData.bin"},
        {FileConfig::GetChristmasSaveDataPath(true), account + "ChristmasSaveData.bin"},
        {FileConfig::GetLevelPromotionSaveDataPath(true), account + "LevelPromotionSaveData.bin"},
        {FileConfig::GetCompAllLevelGamePlaySaveDataPath(true),
         account + "CompleteAllLevelGamePlaySaveData.bin"},
        {FileConfig::GetFavoriteLevelListFilePersistentPath(true), account + "FavoriteLevelList.bin"},
        {FileConfig::GetDiscoverLevelListDataFilePersistentPath(true), account + "DisvoverLevelListData.bin"},
        {FileConfig::GetPointEventDataFilePersistentPath(true), account + "PointEventData.bin"},
        {FileConfig::GetChargeDataFilePersistentPath(true), account + "ChargeData.bin"},
        {FileConfig::GetMergeSaveDataFilePersistentPath(true), account + "MergeNewSaveData.bin"},
        {FileConfig::GetMonopolySaveDataFilePersistentPath(true), account + "MonopolyNewSaveData.bin"},
        {FileConfig::GetUnlimitPropDataFilePersistentPath(true), account + "UnLimitPropData.bin"},
        {FileConfig::GetAchievementSaveDataPath(false), account + "AchievementSaveData.json"},
        {FileConfig::GetCommonDataFilePersistentPath(true), "/data/app/Common/BaseData.bin"},
        {FileConfig::GetCommonDataFilePersistentPath(false), "/data/app/Common/BaseData.json"},
        {FileConfig::GetConfigFilePersistentPath(true), "/data/app/Common/Config.bin"},
        {FileConfig::GetConfigFilePersistentPath(false), "/data/app/Common/Config.txt"},
        {FileConfig::GetLevelImageFilePath(12, 0), "DownLoad/LittleImage/12.jpg"},
        {FileConfig::GetLevelImageFilePath(12, 1), "DownLoad/NormalImage/12.jpg"},
        {FileConfig::GetLevelImageFilePath(12, 5), "DownLoad/NormalImage/12.jpg"},
        {FileConfig::GetLevelImagePersistentPath(12, true), "/data/app/Common/DownLoad/LittleImage/12.jpg"},
        {FileConfig::GetLevelImagePersistentPath(12, false), "/data/app/Common/DownLoad/NormalImage/12.jpg"},
        {FileConfig::GetLevelImagePersistentRawDataFilePath(12, true),
         "/data/app/Common/DownLoad/LittleImage/12.qv"},
        {FileConfig::GetLevelImagePersistentRawDataFilePath(12, false),
         "/data/app/Common/DownLoad/NormalImage/12.qv"},
        {FileConfig::GetActivityLevelConfigPersistentPath(30),
         "/data/app/Common/DownLoad/Activities/Level_30.txt"},
        {FileConfig::GetCommonDownloadImageFolderPath(0), "/data/app/Common/DownLoad/LittleImage"},
        {FileConfig::GetCommonDownloadImageFolderPath(2), "/data/app/Common/DownLoad/NormalImage"},
        {FileConfig::GetUserDataRootPersistentPath(), "/data/app/Account/Tourist/0"},
        {FileConfig::GetCommonDataRootPersistentPath(), "/data/app/Common"},
        {FileConfig::GetCommonDownloadRootPersistentPath(), "/data/app/Common/DownLoad"},
        {FileConfig::GetAccountRootFolderPath(), "/data/app/Account"},
        {FileConfig::GetCommonRootFolderPath(), "/data/app/Common"},
    };
    // The comparison goes on after a mismatch, so one run reports every wrong row. The number
    // counts from 0: "case 3" is the binary file of level 7.
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(cases[i].actual, cases[i].expected) << "case " << i;
}

TEST_F(FileConfigTest, RootsAreKeptButTheClearingFoldersFollowThePersistentFolder) {
    // Asked for once before the folder changes, so that the same answer afterwards shows the root
    // was kept and not built again.
    EXPECT_EQ(FileConfig::GetUserDataRootPersistentPath(), "/data/app/Account/Tourist/0");
    // Changed without a reset, as a reset would drop the very root whose keeping is tested.
    engine::Application::Instance().SetPersistentDataPath("/other");
    EXPECT_EQ(FileConfig::GetUserDataRootPersistentPath(), "/data/app/Account/Tourist/0");
    // This folder is built from the current persistent folder at each call, so after the change it
    // no longer contains the kept user data root. Code that uses both has to allow for that.
    EXPECT_EQ(FileConfig::GetAccountRootFolderPath(), "/other/Account");
}

TEST_F(FileConfigTest, LinksUseTheContentServerSetting) {
    // Checked before any server is set, so this row covers the default; the rows below cover a
    // server that was given.
    EXPECT_EQ(FileConfig::ConfigLinkPath(),
              std::string(FileConfig::DefaultContentServer) + "/Tessavel/Config");
    // The trailing slash is deliberate: the expected links have a single slash before "Tessavel",
    // so joining must not double it.
    FileConfig::SetContentServer("https://cdn.test/");
    // Of the links below, only the root configuration's contain the version. The picture and
    // activity links stay the same from one version to the next.
    FileConfig::SetAppVersion("1.2.3");
    // The temporary picture link takes the server passed to it instead of the one set above, and
    // goes straight on to "DownLoad" without the "Tessavel/Image" part. For the root
    // configuration, the text form is .json here although the local file is .txt.
    const std::vector<PathCase> cases = {
        {FileConfig::ConfigLinkPath(), "https://cdn.test/Tessavel/Config"},
        {FileConfig::ImageLinkPath(), "https://cdn.test/Tessavel/Image"},
        {FileConfig::GetRootConfigDownloadLink(true), "https://cdn.test/Tessavel/Config/1.2.3/Config.bin"},
        {FileConfig::GetRootConfigDownloadLink(false), "https://cdn.test/Tessavel/Config/1.2.3/Config.json"},
        {FileConfig::GetLevelImageDownloadLink(5, true),
         "https://cdn.test/Tessavel/Image/DownLoad/LittleImage/5.jpg"},
        {FileConfig::GetLevelImageDownloadLink(5, false),
         "https://cdn.test/Tessavel/Image/DownLoad/NormalImage/5.jpg"},
        {FileConfig::GetTempLevelImageDownloadLink("http://dev:8080", 5),
         "http://dev:8080/DownLoad/NormalImage/5.jpg"},
        {FileConfig::GetActivitiesConfigDownloadLink(30),
         "https://cdn.test/Tessavel/Config/Activities/Level_30.txt"},
    };
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(cases[i].actual, cases[i].expected) << "case " << i;
}

TEST_F(FileConfigTest, AssetNamesAndProjectPaths) {
    const std::string cfg = "Assets/AssetBundles/Config/";
    // Without a number the level list is the activities' one; with 1 it is LevelList_1. The two
    // picture helpers take their integers in opposite orders: (4, 0) and (0, 4) both mean the
    // little picture of level 4, so swapped arguments compile and quietly name another file. The
    // area path with false has no extension, while the mask path with true ends in .png. Dutch
    // yields a text that is no file name, so a caller cannot take each result for a font file.
    const std::vector<PathCase> cases = {
        {FileConfig::GetAssetBundleLevelConfigPath(), cfg + "Activities/ActivityLevels.txt"},
        {FileConfig::GetAssetBundleLevelConfigPath(1), cfg + "Levels/LevelList_1.txt"},
        {FileConfig::GetAssetBundleRoundMaskConfigPath(203), cfg + "RoundMask/203.txt"},
        {FileConfig::GetAssetBundleMaskConfigPath(203), cfg + "Mask/203.txt"},
        {FileConfig::GetAssetBundleNewMergeCellListPath(2), cfg + "NewMerge/NewMergeCellList_2.txt"},
        {FileConfig::GetAssetBundleWaBaoLibraryConfigPath(3), cfg + "WaBao/WaBaoLibrary_3.txt"},
        {FileConfig::GetAssetBundleFunctionUnlockConfigPath(), cfg + "FunctionUnlock.txt"},
        {FileConfig::GetAssetBundleLocalizationConfigPath("English"), cfg + "Localization/English.txt"},
        {FileConfig::GetAssetBundleLocalizationListConfigPath(), cfg + "Localization/LocalizationList.txt"},
        {FileConfig::GetConfigFileProjectPath(true), "Data/Config.bin"},
        {FileConfig::GetConfigFileProjectDataParsePath(false), "Data/PaseData/Config.txt"},
        {FileConfig::GetUserDataFileProjectDataParsePath(false), "Data/PaseData/UserData.json"},
        {FileConfig::GetLevelImageTransferPath(4, 0), "Data/TransferFiles/DownLoad/LittleImage/4.jpg"},
        {FileConfig::GetLevelModifyImagePath(0, 4), "Data/ModifyImages/LittleImage/4.jpg"},
        {FileConfig::GetLevelConfigCacheProjectPath(2), "Data/ModifyImages/2.json"},
        {FileConfig::GetMaskImageFilePath(9, true), "AssetBundles/Mask/9.png"},
        {FileConfig::GetAreaImageFilePath(9, 2, false), "AssetBundles/Area/9_2"},
        {FileConfig::GetBaseCharactersFolderProjectPath(), "Assets/Config/Localization/公用字符.txt"},
        {FileConfig::GetLanguageCharactersFolderProjectPath(SystemLanguage::Japanese),
         "Assets/Config/Localization/SourceHanSansJP-Bold-Japanese.txt"},
        {FileConfig::GetLanguageCharactersFolderProjectPath(SystemLanguage::Turkish),
         "Assets/Config/Localization/Noto Sans-Turkish.txt"},
        {FileConfig::LanguageFontFileName(SystemLanguage::Dutch), "未知语言 - ? Dutch"},
    };
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(cases[i].actual, cases[i].expected) << "case " << i;
    // The picture id 400001003 lies below 410000000, where the ids of the player's own photo
    // levels start, so the two do not meet here.
    EXPECT_EQ(FileConfig::GetCollectionFaceImageId(3), 400001003);
    EXPECT_EQ(FileConfig::GetMyPhotoLevelStartId(), 410000000);
}

// The folder a built path lies in once "." and ".." are resolved.
std::string FolderOf(const std::string& path) {
    // Works on the text alone, so the folders need not exist and links on disk are not followed.
    // "/a/b/../c.txt" becomes "/a/c.txt" and gives "/a"; a name that climbs out therefore shows up
    // as a different folder.
    return std::filesystem::path(path).lexically_normal().parent_path().string();
}

TEST_F(FileConfigTest, HostileIdsAndNamesStayInTheirFolder) {
    // The extremes of int, with the minus sign and the full ten digits, must end up inside the
    // file name and not change the folder around it.
    for (int id : {INT_MIN, -1, 0, INT_MAX}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(FolderOf(FileConfig::GetLevelDataFilePersistentPath(id, true)),
                  "/data/app/Account/Tourist/0");
        EXPECT_EQ(FolderOf(FileConfig::GetLevelImagePersistentPath(id, true)),
                  "/data/app/Common/DownLoad/LittleImage");
        EXPECT_EQ(FolderOf(FileConfig::GetLevelImagePersistentRawDataFilePath(id, false)),
                  "/data/app/Common/DownLoad/NormalImage");
        EXPECT_EQ(FolderOf(FileConfig::GetActivityLevelConfigPersistentPath(id)),
                  "/data/app/Common/DownLoad/Activities");
    }
    // The last entry is built with its length of 8, because a plain literal would end at the zero
    // character and leave just "en", a perfectly good name. Backslashes are refused too, even
    // where the system treats them as ordinary characters.
    const std::vector<std::string> hostile = {
        "",
        ".",
        "..",
        "../UserData",
        "../../../etc/passwd",
        "/etc/passwd",
        "a/b",
        "a\\b",
        "..\\x",
        std::string("en\0/../x", 8),
    };
    for (const std::string& name : hostile) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(FileConfig::IsPlainFileName(name));
        // A refused name gives an empty path and not a repaired one, so callers have to check for
        // that before they use the result.
        EXPECT_EQ(FileConfig::GetAssetBundleLocalizationConfigPath(name), "");
    }
    // Dots alone are no reason to refuse: only a name that is "." or ".." as a whole points at a
    // folder. A check that merely searched for ".." would wrongly reject "..hidden" and "x..y".
    for (std::string name : {"English", "zh-CN", "..hidden", "a.b", "x..y"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(FileConfig::IsPlainFileName(name));
        EXPECT_EQ(FolderOf(FileConfig::GetAssetBundleLocalizationConfigPath(name)),
                  "Assets/AssetBundles/Config/Localization");
    }
}

}  // namespace
