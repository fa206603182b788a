/*
 * Maps each kind of save, download and table to its name, mostly through two private helpers.
 * Inline getters hand a fixed name to AccountFile, which adds the account folder and the record
 * suffix, or to ConfigAsset, which adds the asset folder and ".txt". Getters that need an id, a
 * link or a shared setting are mostly defined in FileConfig.cpp. The result is a new string each
 * time, so callers may keep or change it freely.
 */
#pragma once
// Every save path, cache folder and content-server link of the game, and the keyed-asset names of
// the configuration tables. Nothing here touches the disk. Paths join their parts with one "/".
//
// `encryption` only picks a file name: true the binary record (".bin"), false its debug JSON copy
// (".json"; ".txt" for the root configuration). Nothing is enciphered.
//
// Ids enter paths as decimal integers and names must be plain file names, so nothing a caller
// passes (or a download names) can reach outside its folder: a name that is not a plain file name
// gives an empty path, which every file operation refuses.
//
// The roots under the engine's persistent data folder are computed on first use and kept; the
// content server's base address and the app version are settings. Safe from any thread.
#include <string>
#include <string_view>

#include "persistence/SystemLanguage.h"

namespace tessavel {

// Every member is static, so no object is needed; the shared settings and cached roots live in
// FileConfig.cpp behind one mutex.
class FileConfig {
public:
    // Must have no trailing "/": it is stored as it stands, without the trimming SetContentServer
    // does, and the link functions add their own.
    static constexpr std::string_view DefaultContentServer = "https://cdn.example.com";
    // Becomes a folder of the root configuration link until SetAppVersion replaces it.
    static constexpr std::string_view DefaultAppVersion = "0.1.0";

    // Used for every keyed asset, and for the root configuration's file when encryption is false.
    static constexpr std::string_view ResourcesSaveFileCommonSuffixName = ".txt";
    static constexpr std::string_view SaveFileCommonSuffixName = ".json";
    // Shared by the records and the root configuration, so both end in ".bin" when encryption is
    // true.
    static constexpr std::string_view SaveFileCommonEncryptionSuffixName = ".bin";
    // Added to a collection type to form its picture id; see GetCollectionFaceImageId.
    static constexpr int CollectionFaceImageStartId = 400001000;
    // Lies 9999000 above CollectionFaceImageStartId, so picture ids of smaller collection types
    // stay below this range.
    static constexpr int MyPhotoLevelStartId = 410000000;
    // Little pictures are ImageSizeType 0; any other value is the normal size.
    static constexpr int LittleImageSizeType = 0;

    // ---- Settings ----------------------------------------------------------------------------------

    // Scheme and host of the content server, without a trailing "/".
    static void SetContentServer(std::string baseAddress);
    // Gives a copy taken under the lock, not a view into the setting.
    static std::string ContentServer();
    // Only the root configuration link uses the version; activity and image links do not change
    // with it.
    static void SetAppVersion(std::string version);
    static std::string AppVersion();

    // Base links: the content server followed by "/Tessavel/Config" and "/Tessavel/Image".
    static std::string ConfigLinkPath();
    // The image getters append a path that starts with "DownLoad/", so a full link holds
    // "/Tessavel/Image/DownLoad/".
    static std::string ImageLinkPath();

    // True for a name that stays in its folder: not empty, not "." or "..", no "/", "\\" or NUL.
    static bool IsPlainFileName(std::string_view name);

    // ---- Roots ---------------------------------------------------------------------------------------

    static std::string GetUserDataRootPersistentPath();
    // Parent of the base data, the root configuration and the "DownLoad" folder.
    static std::string GetCommonDataRootPersistentPath();
    // Already ends in "DownLoad", so do not join it with GetLevelImageFilePath, whose result
    // starts with that folder too.
    static std::string GetCommonDownloadRootPersistentPath();
    // The folder above the user data root; it is built anew on each call and is not one of the
    // cached roots.
    static std::string GetAccountRootFolderPath();
    static std::string GetCommonRootFolderPath();

    // ---- Record files in the account folder -----------------------------------------------------------
    static std::string GetUserDataFilePersistentPath(bool encryption) {
        // The literal is the file's name on disk. Changing it here, or in the getters that follow,
        // makes the game look for another file and leaves an existing save unread.
        return AccountFile("UserData", encryption);
    }
    static std::string GetFragmentDataFilePersistentPath(bool encryption) {
        return AccountFile("FragmentData", encryption);
    }
    static std::string GetCompleteLevelListFilePersistentPath(bool encryption) {
        // A different file from "AllCompleteLevelList" further down; the two names differ only in
        // the prefix.
        return AccountFile("CompleteLevelList", encryption);
    }
    static std::string GetCompleteLevelComboDataFilePersistentPath(bool encryption) {
        return AccountFile("CompleteLevelComboData", encryption);
    }
    static std::string GetInProgressLevelListFilePersistentPath(bool encryption) {
        return AccountFile("InProgressLevelList", encryption);
    }
    static std::string GetUnlockLevelListFilePersistentPath(bool encryption) {
        return AccountFile("UnlockLevelList", encryption);
    }
    static std::string GetLevelCompleteDifficultyDataFilePersistentPath(bool encryption) {
        return AccountFile("LevelCompleteDifficulties", encryption);
    }
    static std::string GetGalleryLevelListFilePersistentPath(bool encryption) {
        return AccountFile("GalleryLevelList", encryption);
    }
    static std::string GetMyPhotoCreateLevelsFilePersistentPath(bool encryption) {
        return AccountFile("MyPhotoCreateLevels", encryption);
    }
    static std::string GetAllCompleteLevelListFilePersistentPath(bool encryption) {
        return AccountFile("AllCompleteLevelList", encryption);
    }
    static std::string GetActivityDataFilePersistentPath(bool encryption) {
        return AccountFile("ActivitySaveData", encryption);
    }
    static std::string GetLoopActivityDataFilePersistentPath(bool encryption) {
        // The file name has "New" in it although the method's name does not, so search for the
        // literal when tracing a file back to its getter.
        return AccountFile("LoopActivityNewSaveData", encryption);
    }
    static std::string GetHelpGameSaveDataFilePersistentPath(bool encryption) {
        return AccountFile("HelpGameSaveData", encryption);
    }
    static std::string GetTaskSaveDataPath(bool encryption) {
        return AccountFile("TaskSaveData", encryption);
    }
    static std::string GetRankSaveDataPath(bool encryption) {
        return AccountFile("RankSaveData", encryption);
    }
    static std::string GetWaBaoSaveDataPath(bool encryption) {
        return AccountFile("WaBaoSaveData", encryption);
    }
    static std::string GetNewMergeSaveDataPath(bool encryption) {
        // Not to be confused with "MergeNewSaveData" from GetMergeSaveDataFilePersistentPath: same
        // words in another order, but a separate file.
        return AccountFile("NewMergeSaveData", encryption);
    }
    static std::string GetChristmasSaveDataPath(bool encryption) {
        return AccountFile("ChristmasSaveData", encryption);
    }
    static std::string GetLevelPromotionSaveDataPath(bool encryption) {
        return AccountFile("LevelPromotionSaveData", encryption);
    }
    static std::string GetCompAllLevelGamePlaySaveDataPath(bool encryption) {
        // The file name spells out "CompleteAllLevel" where the method shortens it.
        return AccountFile("CompleteAllLevelGamePlaySaveData", encryption);
    }
    static std::string GetFavoriteLevelListFilePersistentPath(bool encryption) {
        return AccountFile("FavoriteLevelList", encryption);
    }
    static std::string GetDiscoverLevelListDataFilePersistentPath(bool encryption) {
        // The spelling "Disvover" is part of the file's name; a different spelling would point to
        // a different file.
        return AccountFile("DisvoverLevelListData", encryption);
    }
    static std::string GetPointEventDataFilePersistentPath(bool encryption) {
        return AccountFile("PointEventData", encryption);
    }
    static std::string GetChargeDataFilePersistentPath(bool encryption) {
        return AccountFile("ChargeData", encryption);
    }
    static std::string GetMergeSaveDataFilePersistentPath(bool encryption) {
        // Word order sets this apart from "NewMergeSaveData", which belongs to
        // GetNewMergeSaveDataPath.
        return AccountFile("MergeNewSaveData", encryption);
    }
    static std::string GetMonopolySaveDataFilePersistentPath(bool encryption) {
        return AccountFile("MonopolyNewSaveData", encryption);
    }
    static std::string GetUnlimitPropDataFilePersistentPath(bool encryption) {
        // The capital L in "UnLimit" matters on file systems that tell upper from lower case.
        return AccountFile("UnLimitPropData", encryption);
    }
    static std::string GetAchievementSaveDataPath(bool encryption) {
        return AccountFile("AchievementSaveData", encryption);
    }
    // The only account record chosen by an id as well as the flag, giving one file per level.
    static std::string GetLevelDataFilePersistentPath(int levelId, bool encryption);

    // ---- Files in the common folder ---------------------------------------------------------------------

    static std::string GetCommonDataFilePersistentPath(bool encryption);
    // With encryption false this ends in ".txt", while the base data file next to it ends in
    // ".json".
    static std::string GetConfigFilePersistentPath(bool encryption);

    // ---- Downloads ----------------------------------------------------------------------------------

    static std::string GetLevelImageFilePath(int levelId, int imageSizeType);
    // Takes a flag, where GetLevelImageFilePath takes a size type. Do not pass the flag on as the
    // type: true converts to 1, which selects the normal size, while little pictures are 0.
    static std::string GetLevelImagePersistentPath(int levelId, bool little);
    // Relative, starting at "DownLoad/"; the persistent variant puts the common root in front.
    static std::string GetLevelImageRawDataFilePath(int levelId, int imageSizeType);
    static std::string GetLevelImagePersistentRawDataFilePath(int levelId, bool little);
    static std::string GetActivityLevelConfigPersistentPath(int levelId);
    // Gives the folder without a trailing "/", the same one GetLevelImagePersistentPath places its
    // pictures in.
    static std::string GetCommonDownloadImageFolderPath(int imageSizeType);

    // ---- Content-server links -------------------------------------------------------------------------

    static std::string GetRootConfigDownloadLink(bool encryption);
    // Ends in the same relative path as the local copy, so a picture keeps its folder and name
    // once downloaded.
    static std::string GetLevelImageDownloadLink(int levelId, bool little);
    // The link must come without a trailing "/", since one is added and nothing is trimmed.
    static std::string GetTempLevelImageDownloadLink(std::string_view link, int levelId);
    // Its file name, "Level_" with the id and ".txt", matches the one in
    // GetActivityLevelConfigPersistentPath.
    static std::string GetActivitiesConfigDownloadLink(int levelId);

    // ---- Ids
    // ------------------------------------------------------------------------------------------------

    static int GetCollectionFaceImageId(int collectionType) {
        // Collection type 5 gives 400001005.
        return collectionType + CollectionFaceImageStartId;
    }
    static int GetMyPhotoLevelStartId() { return MyPhotoLevelStartId; }

    // ---- Keyed-asset names of configuration tables
    // ------------------------------------------------------------

    static std::string GetAssetBundleLevelConfigPath() { return ConfigAsset("Activities/ActivityLevels"); }
    // This table lies directly in the configuration folder, with no subfolder in its name.
    static std::string GetAssetBundleCopyFileListConfigPath() { return ConfigAsset("CopyFileList"); }
    static std::string GetAssetBundleLevelDifficultyConfigPath() {
        // Expands to "Assets/AssetBundles/Config/Levels/LevelDifficulty.txt"; the other fixed
        // names expand the same way.
        return ConfigAsset("Levels/LevelDifficulty");
    }
    static std::string GetAssetBundleLevelDifficultyForRoundConfigPath() {
        // A table of its own beside "LevelDifficulty", not a section of it.
        return ConfigAsset("Levels/LevelDifficultyForRound");
    }
    static std::string GetAssetBundleTukuaiDifficultyConfigPath() {
        return ConfigAsset("Levels/TukuaiDifficulty");
    }
    static std::string GetAssetBundleRingDifficultyConfigPath() {
        return ConfigAsset("Levels/RingDifficulty");
    }
    static std::string GetAssetBundleDecorationChapterConfigPath() {
        return ConfigAsset("Decoration/DecorationChapter");
    }
    static std::string GetAssetBundleDecorationLevelConfigPath() {
        return ConfigAsset("Decoration/DecorationLevel");
    }
    static std::string GetAssetBundleDecorationTaskConfigPath() {
        return ConfigAsset("Decoration/DecorationTask");
    }
    static std::string GetAssetBundleCompAllLevelGamePlayRewardsConfigPath() {
        // The subfolder keeps the short form "CompAllLevelGamePlay", unlike the save file, which
        // spells out "Complete".
        return ConfigAsset("CompAllLevelGamePlay/RewardMap");
    }
    static std::string GetAssetBundleCompAllLevelGamePlayLoopLevelConfigPath() {
        return ConfigAsset("CompAllLevelGamePlay/LoopConfig");
    }
    static std::string GetAssetBundleMonopolyMapConfigPath() { return ConfigAsset("Monopoly/Map"); }
    static std::string GetAssetBundleMonopolyPassConfigPath() { return ConfigAsset("Monopoly/Pass"); }
    static std::string GetAssetBundleMonopolyThemesConfigPath() {
        // The theme table repeats the folder's name, while "Map" and "Pass" beside it do not.
        return ConfigAsset("Monopoly/MonopolyThemes");
    }
    static std::string GetAssetBundleChristmasMapConfigPath() {
        return ConfigAsset("Christmas/ChristmasMap");
    }
    static std::string GetAssetBundleChristmasPassConfigPath() {
        return ConfigAsset("Christmas/ChristmasPass");
    }
    static std::string GetAssetBundleMergeItemConfigPath() { return ConfigAsset("Merge/MergeItem"); }
    static std::string GetAssetBundleMergeThemesConfigPath() { return ConfigAsset("Merge/MergeThemes"); }
    static std::string GetAssetBundleLoopActivityConfigPath() {
        // The folder and the table share one name, so the repetition is intended by the path and
        // both parts are needed.
        return ConfigAsset("LoopActivity/LoopActivity");
    }
    static std::string GetAssetBundleLevelPromotionConfigPath() {
        return ConfigAsset("LevelPromotion/LevelPromotion");
    }
    static std::string GetAssetBundleAchievementListConfigPath() {
        return ConfigAsset("Achievement/AchievementList");
    }
    static std::string GetAssetBundleFunctionUnlockConfigPath() { return ConfigAsset("FunctionUnlock"); }
    static std::string GetAssetBundleDailyTaskListConfigPath() {
        return ConfigAsset("DailyTask/DailyTaskList");
    }
    static std::string GetAssetBundleLocalizationListConfigPath() {
        // The same string as GetAssetBundleLocalizationConfigPath gives for "LocalizationList",
        // but fixed, so it needs no name check.
        return ConfigAsset("Localization/LocalizationList");
    }
    // The level type's number, for example LevelList_1.
    static std::string GetAssetBundleLevelConfigPath(int levelType);
    // The file name is the bare number: difficulty 3 is "Mask/3.txt".
    static std::string GetAssetBundleMaskConfigPath(int levelDifficultyId);
    // Uses the same numbering in a folder of its own, so difficulty 3 is "RoundMask/3.txt".
    static std::string GetAssetBundleRoundMaskConfigPath(int levelDifficultyId);
    static std::string GetAssetBundleNewMergeItemConfigPath(int themeId) {
        // Theme 2 gives "NewMerge/NewMergeItem_2.txt". The getters below take the theme the same
        // way, so pass one id to all of them to stay within one theme's tables.
        return ConfigAsset("NewMerge/NewMergeItem_", themeId);
    }
    static std::string GetAssetBundleNewMergeCellListPath(int themeId) {
        return ConfigAsset("NewMerge/NewMergeCellList_", themeId);
    }
    static std::string GetAssetBundleNewMergeAreaUnlockDataPath(int themeId) {
        return ConfigAsset("NewMerge/NewMergeAreaUnlockData_", themeId);
    }
    static std::string GetAssetBundleNewMergeRewardListPath(int themeId) {
        return ConfigAsset("NewMerge/NewMergeRewardList_", themeId);
    }
    static std::string GetAssetBundleNewMergeBookTypeDataPath(int themeId) {
        return ConfigAsset("NewMerge/NewMergeBookTypeData_", themeId);
    }
    static std::string GetAssetBundleNewMergeProgressGiftDataPath(int themeId) {
        return ConfigAsset("NewMerge/NewMergeProgressGiftData_", themeId);
    }
    static std::string GetAssetBundleWaBaoItemListConfigPath(int themeId) {
        return ConfigAsset("WaBao/WaBaoItemList_", themeId);
    }
    static std::string GetAssetBundleWaBaoLevelConfigPath(int themeId) {
        // The table is called "WaBaoLevelList_", although the method says level config.
        return ConfigAsset("WaBao/WaBaoLevelList_", themeId);
    }
    static std::string GetAssetBundleWaBaoLibraryConfigPath(int themeId) {
        return ConfigAsset("WaBao/WaBaoLibrary_", themeId);
    }
    // Empty for a name that is not a plain file name.
    static std::string GetAssetBundleLocalizationConfigPath(std::string_view fileName);

    // ---- Project-side paths
    // --------------------------------------------------------------------------------

    static std::string GetDataRootTransferPath();
    static std::string GetDataParsePath();
    static std::string GetConfigFileProjectPath(bool encryption);
    // Differs from GetConfigFileProjectPath only in the folder: "Data/PaseData" instead of "Data".
    static std::string GetConfigFileProjectDataParsePath(bool encryption);
    // Follows the record suffixes, so false gives ".json" here but ".txt" for the configuration
    // beside it.
    static std::string GetUserDataFileProjectDataParsePath(bool encryption);
    static std::string GetLevelImageProjectPath(int levelId, int imageSizeType);
    static std::string GetLevelImageTransferPath(int levelId, int imageSizeType);
    // Mind the order: size type first, then level id, the reverse of GetLevelImageProjectPath.
    static std::string GetLevelModifyImagePath(int imageSizeType, int levelId);
    // The number in this file name is a level type, not a level id.
    static std::string GetLevelConfigCacheProjectPath(int levelType);
    static std::string GetMaskImageFilePath(int levelDifficultyId, bool withExtern);
    // The index follows the difficulty after a "_", so several pictures can belong to one
    // difficulty.
    static std::string GetAreaImageFilePath(int levelDifficultyId, int index, bool withExtern);
    static std::string GetDefaultLanguageCharactersFolderProjectPath();
    static std::string GetBaseCharactersFolderProjectPath();
    static std::string GetRobotNickNamesProjectPath();
    // Built from LanguageFontFileName, so renaming a font there also moves the character list.
    static std::string GetLanguageCharactersFolderProjectPath(SystemLanguage language);
    // The font file name of a language's character list.
    static std::string LanguageFontFileName(SystemLanguage language);

    // Test support: forgets the cached roots and restores the default settings.
    static void ResetForTests();

private:
    // Does not check the name. The callers pass literals, or "Levels" with a number; a name from
    // elsewhere should go through IsPlainFileName first.
    static std::string AccountFile(std::string_view name, bool encryption);
    // The name may contain "/" to choose a subfolder, so it is not checked here; the localization
    // getter checks its file name before calling.
    static std::string ConfigAsset(std::string_view name);
    // Puts the number straight after the prefix, so the prefix must end in its own "_" or "/".
    static std::string ConfigAsset(std::string_view prefix, int id);
};

}  // namespace tessavel
