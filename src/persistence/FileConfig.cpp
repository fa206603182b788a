/*
 * Builds save paths, download links and asset names from fixed folder names, ids and a few shared
 * settings. The getters build on each other: a root comes from the cache, a relative name is
 * added, and the suffix follows from the encryption flag. Links read the server and version on
 * every call, so a changed setting shows in the next link, while a cached root stays until
 * ResetForTests. One mutex guards settings and roots; it is not recursive, so no function here may
 * call another that locks while holding it.
 */
#include "persistence/FileConfig.h"

#include <mutex>

#include "engine/core/Application.h"
#include "framework/LogUtility.h"

namespace tessavel {

namespace {

// The server and version start at their defaults, while the three roots start empty, which Root
// takes to mean "not computed yet". Read or write any field only with the lock held.
struct Settings {
    std::mutex lock;
    std::string contentServer{FileConfig::DefaultContentServer};
    std::string appVersion{FileConfig::DefaultAppVersion};
    std::string userDataRoot;
    std::string commonDataRoot;
    std::string commonDownloadRoot;
};

// A function-local static is built on the first call, and C++ makes that safe when several threads
// arrive together.
Settings& State() {
    static Settings settings;
    return settings;
}

std::string Persistent() {
    return engine::Application::Instance().persistentDataPath();
}

// Neither part is trimmed, so the parts must not bring their own "/" at the joint: "a" and "b"
// give "a/b", but "a/" and "b" give "a//b".
std::string Join(std::string_view a, std::string_view b) {
    std::string out;
    out.reserve(a.size() + 1 + b.size());
    out.append(a).append("/").append(b);
    return out;
}

// A cached root, computed while empty.
std::string Root(std::string Settings::*slot, std::string_view relative) {
    // The member pointer picks which root to fill, so all three share this code. The lock covers
    // check, fill and copy, so no thread reads a half-written string.
    Settings& s = State();
    std::lock_guard guard(s.lock);
    if ((s.*slot).empty()) s.*slot = Join(Persistent(), relative);
    return s.*slot;
}

std::string_view RecordSuffix(bool encryption) {
    return encryption ? FileConfig::SaveFileCommonEncryptionSuffixName : FileConfig::SaveFileCommonSuffixName;
}

// Differs from RecordSuffix only when the flag is false: the root configuration is then
// "Config.txt", while a record is for example "UserData.json".
std::string_view ConfigSuffix(bool encryption) {
    return encryption ? FileConfig::SaveFileCommonEncryptionSuffixName
                      : FileConfig::ResourcesSaveFileCommonSuffixName;
}

std::string_view SizeFolder(int imageSizeType) {
    return imageSizeType == FileConfig::LittleImageSizeType ? "LittleImage" : "NormalImage";
}

// Turns the flag into the number SizeFolder expects: true gives 0 and "LittleImage", false gives 1
// and "NormalImage".
int SizeType(bool little) {
    return little ? FileConfig::LittleImageSizeType : 1;
}

// Ends in "/" because ConfigAsset appends the name directly, without Join.
constexpr std::string_view kConfigAssets = "Assets/AssetBundles/Config/";

}  // namespace

// ---- Settings ---------------------------------------------------------------------------------------

void FileConfig::SetContentServer(std::string baseAddress) {
    while (!baseAddress.empty() && baseAddress.back() == '/') baseAddress.pop_back();
    // The address was trimmed above, before locking: "host//" is stored as "host", so the link
    // functions can add their own "/".
    Settings& s = State();
    std::lock_guard guard(s.lock);
    s.contentServer = std::move(baseAddress);
}

std::string FileConfig::ContentServer() {
    Settings& s = State();
    std::lock_guard guard(s.lock);
    // The copy is made before the guard releases the lock, so a later SetContentServer cannot
    // change what the caller holds.
    return s.contentServer;
}

void FileConfig::SetAppVersion(std::string version) {
    Settings& s = State();
    std::lock_guard guard(s.lock);
    s.appVersion = std::move(version);
}

std::string FileConfig::AppVersion() {
    Settings& s = State();
    std::lock_guard guard(s.lock);
    return s.appVersion;
}

std::string FileConfig::ConfigLinkPath() {
    return ContentServer() + "/Tessavel/Config";
}

std::string FileConfig::ImageLinkPath() {
    return ContentServer() + "/Tessavel/Image";
}

bool FileConfig::IsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The explicit length 3 keeps the NUL in the set; built from the literal alone, the view would
    // end before it.
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

void FileConfig::ResetForTests() {
    Settings& s = State();
    std::lock_guard guard(s.lock);
    s.contentServer = std::string(DefaultContentServer);
    s.appVersion = std::string(DefaultAppVersion);
    // Emptied roots are computed again on next use, so a test that moves the persistent folder
    // must call this to see the new one.
    s.userDataRoot.clear();
    s.commonDataRoot.clear();
    s.commonDownloadRoot.clear();
}

// ---- Roots ------------------------------------------------------------------------------------------

std::string FileConfig::GetUserDataRootPersistentPath() {
    return Root(&Settings::userDataRoot, "Account/Tourist/0");
}

std::string FileConfig::GetCommonDataRootPersistentPath() {
    return Root(&Settings::commonDataRoot, "Common");
}

std::string FileConfig::GetCommonDownloadRootPersistentPath() {
    return Root(&Settings::commonDownloadRoot, "Common/DownLoad");
}

std::string FileConfig::GetAccountRootFolderPath() {
    // Not cached, unlike the roots above. The user data root "Account/Tourist/0" lies below this
    // folder.
    return Join(Persistent(), "Account");
}

std::string FileConfig::GetCommonRootFolderPath() {
    return Join(Persistent(), "Common");
}

// ---- Record and common files ------------------------------------------------------------------------

std::string FileConfig::AccountFile(std::string_view name, bool encryption) {
    // For "UserData" and true this gives "Account/Tourist/0/UserData.bin" under the persistent
    // folder.
    return Join(GetUserDataRootPersistentPath(), std::string(name).append(RecordSuffix(encryption)));
}

std::string FileConfig::GetLevelDataFilePersistentPath(int levelId, bool encryption) {
    // Each level has its own file: level 12 without encryption is "Levels12.json".
    return AccountFile("Levels" + std::to_string(levelId), encryption);
}

std::string FileConfig::GetCommonDataFilePersistentPath(bool encryption) {
    return Join(GetCommonDataRootPersistentPath(), std::string("BaseData").append(RecordSuffix(encryption)));
}

std::string FileConfig::GetConfigFilePersistentPath(bool encryption) {
    return Join(GetCommonDataRootPersistentPath(), std::string("Config").append(ConfigSuffix(encryption)));
}

// ---- Downloads --------------------------------------------------------------------------------------

std::string FileConfig::GetLevelImageFilePath(int levelId, int imageSizeType) {
    // The path is relative so that it serves both the local folder and the image link: level 12
    // with size type 0 is "DownLoad/LittleImage/12.jpg".
    return std::string("DownLoad/").append(SizeFolder(imageSizeType)).append("/") + std::to_string(levelId) +
           ".jpg";
}

std::string FileConfig::GetLevelImagePersistentPath(int levelId, bool little) {
    // Joined to the common root rather than the download root, because the relative path already
    // begins with "DownLoad/" and would otherwise carry it twice.
    return Join(GetCommonDataRootPersistentPath(), GetLevelImageFilePath(levelId, SizeType(little)));
}

std::string FileConfig::GetLevelImageRawDataFilePath(int levelId, int imageSizeType) {
    // Same folder and number as the ".jpg", so both forms of a picture lie side by side.
    return std::string("DownLoad/").append(SizeFolder(imageSizeType)).append("/") + std::to_string(levelId) +
           ".qv";
}

std::string FileConfig::GetLevelImagePersistentRawDataFilePath(int levelId, bool little) {
    return Join(GetCommonDataRootPersistentPath(), GetLevelImageRawDataFilePath(levelId, SizeType(little)));
}

std::string FileConfig::GetActivityLevelConfigPersistentPath(int levelId) {
    // Here the download root does fit, as the relative part has no "DownLoad/" of its own: level 7
    // ends in "Common/DownLoad/Activities/Level_7.txt".
    return Join(GetCommonDownloadRootPersistentPath(),
                "Activities/Level_" + std::to_string(levelId) + ".txt");
}

std::string FileConfig::GetCommonDownloadImageFolderPath(int imageSizeType) {
    return Join(GetCommonDownloadRootPersistentPath(), SizeFolder(imageSizeType));
}

// ---- Links ------------------------------------------------------------------------------------------

std::string FileConfig::GetRootConfigDownloadLink(bool encryption) {
    // The version is a folder in the link, as in "/Tessavel/Config/0.1.0/Config.bin". Without
    // encryption the server's file is ".json", although the local copy from
    // GetConfigFilePersistentPath is ".txt".
    return ConfigLinkPath() + "/" + AppVersion() + "/Config" + (encryption ? ".bin" : ".json");
}

std::string FileConfig::GetLevelImageDownloadLink(int levelId, bool little) {
    return Join(ImageLinkPath(), GetLevelImageFilePath(levelId, SizeType(little)));
}

std::string FileConfig::GetTempLevelImageDownloadLink(std::string_view link, int levelId) {
    // The given link takes the place of the whole ImageLinkPath, so "/Tessavel/Image" is not
    // added, and the size is fixed to normal.
    return Join(link, GetLevelImageFilePath(levelId, 1));
}

std::string FileConfig::GetActivitiesConfigDownloadLink(int levelId) {
    // Activity files are not kept per app version, unlike the root configuration.
    return ConfigLinkPath() + "/Activities/Level_" + std::to_string(levelId) + ".txt";
}

// ---- Configuration tables ---------------------------------------------------------------------------

std::string FileConfig::ConfigAsset(std::string_view name) {
    return std::string(kConfigAssets).append(name).append(ResourcesSaveFileCommonSuffixName);
}

// The number follows the prefix directly, so any separator belongs to the prefix: "Mask/" with 3
// ends in "Mask/3.txt", "Levels/LevelList_" with 1 in "Levels/LevelList_1.txt".
std::string FileConfig::ConfigAsset(std::string_view prefix, int id) {
    return std::string(kConfigAssets)
        .append(prefix)
        .append(std::to_string(id))
        .append(ResourcesSaveFileCommonSuffixName);
}

std::string FileConfig::GetAssetBundleLevelConfigPath(int levelType) {
    // The overload without a level type names another table, "Activities/ActivityLevels".
    return ConfigAsset("Levels/LevelList_", levelType);
}

std::string FileConfig::GetAssetBundleMaskConfigPath(int levelDifficultyId) {
    return ConfigAsset("Mask/", levelDifficultyId);
}

std::string FileConfig::GetAssetBundleRoundMaskConfigPath(int levelDifficultyId) {
    return ConfigAsset("RoundMask/", levelDifficultyId);
}

std::string FileConfig::GetAssetBundleLocalizationConfigPath(std::string_view fileName) {
    // The name comes from the caller, so it is checked before it enters the path: "../x" fails
    // because of its "/".
    if (!IsPlainFileName(fileName)) {
        // Only the first 80 bytes are logged, so a very long name cannot flood the log.
        LogUtility::LogError("GetAssetBundleLocalizationConfigPath: '" + std::string(fileName.substr(0, 80)) +
                             "' is not a plain file name");
        return {};
    }
    return ConfigAsset(std::string("Localization/").append(fileName));
}

// ---- Project-side paths -----------------------------------------------------------------------------

std::string FileConfig::GetDataRootTransferPath() {
    // This path and those below are relative and do not use the persistent folder or the shared
    // settings.
    return "Data/TransferFiles";
}

std::string FileConfig::GetDataParsePath() {
    // The spelling "PaseData" is the folder's name as used by each path built on this one.
    return "Data/PaseData";
}

std::string FileConfig::GetConfigFileProjectPath(bool encryption) {
    return Join("Data", std::string("Config").append(ConfigSuffix(encryption)));
}

std::string FileConfig::GetConfigFileProjectDataParsePath(bool encryption) {
    return Join(GetDataParsePath(), std::string("Config").append(ConfigSuffix(encryption)));
}

std::string FileConfig::GetUserDataFileProjectDataParsePath(bool encryption) {
    return Join(GetDataParsePath(), std::string("UserData").append(RecordSuffix(encryption)));
}

std::string FileConfig::GetLevelImageProjectPath(int levelId, int imageSizeType) {
    return Join("Data", GetLevelImageFilePath(levelId, imageSizeType));
}

std::string FileConfig::GetLevelImageTransferPath(int levelId, int imageSizeType) {
    return Join(GetDataRootTransferPath(), GetLevelImageFilePath(levelId, imageSizeType));
}

// The size type comes first here, while the other image getters take the level id first. Both are
// int, so swapped arguments still compile.
std::string FileConfig::GetLevelModifyImagePath(int imageSizeType, int levelId) {
    return Join("Data", std::string("ModifyImages/").append(SizeFolder(imageSizeType)).append("/") +
                            std::to_string(levelId) + ".jpg");
}

std::string FileConfig::GetLevelConfigCacheProjectPath(int levelType) {
    return Join("Data", "ModifyImages/" + std::to_string(levelType) + ".json");
}

std::string FileConfig::GetMaskImageFilePath(int levelDifficultyId, bool withExtern) {
    return "AssetBundles/Mask/" + std::to_string(levelDifficultyId) + (withExtern ? ".png" : "");
}

std::string FileConfig::GetAreaImageFilePath(int levelDifficultyId, int index, bool withExtern) {
    // Difficulty 3 with index 0 gives "3_0.png", or "3_0" without the extension.
    return "AssetBundles/Area/" + std::to_string(levelDifficultyId) + "_" + std::to_string(index) +
           (withExtern ? ".png" : "");
}

std::string FileConfig::GetDefaultLanguageCharactersFolderProjectPath() {
    return "Assets/Config/Localization/DefaultLanguageCharacters.txt";
}

std::string FileConfig::GetBaseCharactersFolderProjectPath() {
    return "Assets/Config/Localization/公用字符.txt";
}

std::string FileConfig::GetRobotNickNamesProjectPath() {
    return "Assets/Config/NickNames.txt";
}

std::string FileConfig::LanguageFontFileName(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::Arabic:
            return "SourceHanSansCN-Bold-Arabic";
        case SystemLanguage::English:
            return "SourceHanSansCN-Bold-English";
        case SystemLanguage::French:
            return "SourceHanSansCN-Bold-French";
        case SystemLanguage::German:
            return "SourceHanSansCN-Bold-German";
        case SystemLanguage::Italian:
            return "SourceHanSansCN-Bold-Italian";
        case SystemLanguage::Japanese:
            return "SourceHanSansJP-Bold-Japanese";
        case SystemLanguage::Korean:
            return "SourceHanSansKR-Bold-Korean";
        case SystemLanguage::Portuguese:
            return "SourceHanSansCN-Bold-Portuguese";
        case SystemLanguage::Russian:
            return "SourceHanSansCN-Bold-Russian";
        case SystemLanguage::Spanish:
            return "SourceHanSansCN-Bold-Spanish";
        // This name contains a space, which also ends up in the character list's path.
        case SystemLanguage::Turkish:
            return "Noto Sans-Turkish";
        case SystemLanguage::ChineseSimplified:
            return "SourceHanSansCN-Bold-ChineseSimplified";
        case SystemLanguage::ChineseTraditional:
            return "SourceHanSansCN-Bold-ChineseTraditional";
        // A language without a case of its own gets a placeholder holding its name, so an empty
        // result is not a sign of an unknown language.
        default:
            return "未知语言 - ? " + std::string(SystemLanguageName(language));
    }
}

std::string FileConfig::GetLanguageCharactersFolderProjectPath(SystemLanguage language) {
    // Korean, for example, gives "SourceHanSansKR-Bold-Korean.txt" in the localization folder.
    return "Assets/Config/Localization/" + LanguageFontFileName(language) + ".txt";
}

}  // namespace tessavel
