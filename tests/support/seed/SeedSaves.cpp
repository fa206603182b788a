#include "support/seed/SeedSaves.h"

#include <filesystem>

#include "engine/core/Application.h"
#include "gamedata/home/HelpGameSaveData.h"
#include "persistence/FileConfig.h"
#include "persistence/FileUtility.h"
#include "persistence/SaveFolder.h"
#include "base/data/ConstData.h"
#include "gamedata/records/FragmentData.h"
#include "gamedata/records/UserData.h"
#include "progression/ActivitySaveData.h"

namespace tessavel::testseed {

namespace {

template <class Record>
bool Write(const Record& record, const std::string& path, std::string* error) {
    if (FileUtility::SerializeBinaryToFile(record, path)) return true;
    if (error) *error = "cannot write " + path;
    return false;
}

// The bundle as the game's downloader caches it: "<data folder>/Bundles/<name>.bundle".
bool CopyBundle(const std::string& from, const std::string& name, const std::string& dataDir, std::string* error) {
    namespace fs = std::filesystem;
    const fs::path source = fs::path(from) / (name + ".bundle");
    const fs::path cache = fs::path(dataDir) / "Bundles";
    std::error_code ec;
    fs::create_directories(cache, ec);
    if (!ec) fs::copy_file(source, cache / source.filename(), fs::copy_options::overwrite_existing, ec);
    if (!ec) return true;
    if (error) *error = "cannot copy " + source.string() + " into " + cache.string() + ": " + ec.message();
    return false;
}

}  // namespace

bool WriteReturningPlayer(const std::string& dataDir, const ReturningPlayer& player, std::string* error) {
    if (!SaveFolder::Prepare(dataDir, error)) return false;
    engine::Application::Instance().SetPersistentDataPath(dataDir);

    ActivitySaveData path;
    path.CurrIndex = player.pathIndex;
    if (!Write(path, FileConfig::GetActivityDataFilePersistentPath(true), error)) return false;

    FragmentData features;
    features.HaveShowPropHintUnlockAnim = player.propUnlocksSeen;
    features.HaveShowPropPreviewUnlockAnim = player.propUnlocksSeen;
    // The settings' cloud-save guide was seen on the way.
    features.HaveGuideSyncData = true;
    if (!Write(features, FileConfig::GetFragmentDataFilePersistentPath(true), error)) return false;

    UserData user;
    user.NewPlayer = false;
    user.ItemMap.emplace();
    for (const auto& [item, count] : player.items.empty() ? ConstData::ItemBaseCountMap : player.items)
        (*user.ItemMap)[static_cast<int>(item)] = count;
    if (!Write(user, FileConfig::GetUserDataFilePersistentPath(true), error)) return false;

    HelpGameSaveData story;
    story.CheckData();
    story.HelpGameData->mGuideStep = HelpGameGuideStep::HelpGameGuideStep_6;
    if (player.stars) story.StarCount = *player.stars;
    story.ShowStarCount = story.StarCount;
    story.HaveShowEntranceGuide = true;
    HelpGameData& progress = *story.HelpGameData;
    progress.mCurrentHelpSceneId = player.chapter;
    progress.mMaxFinishHelpSceneId = player.chapterRewarded ? player.chapter : player.chapter - 1;
    progress.mHadGetFinishBoxSceneId = progress.mMaxFinishHelpSceneId;
    if (!player.decorated.empty()) story.HelpGameData->mHadDecoratedIdList = player.decorated;
    if (!player.decorated.empty()) story.HadShowHelpSceneTalk = story.HelpGameData->mCurrentHelpSceneId;
    for (int chapter : player.scenesOnDevice) {
        if (!CopyBundle(player.bundleFolder, "helpscene_" + std::to_string(chapter), dataDir, error)) return false;
        story.SetDownloadScene(chapter, false);
    }
    return Write(story, FileConfig::GetHelpGameSaveDataFilePersistentPath(true), error);
}

}  // namespace tessavel::testseed
