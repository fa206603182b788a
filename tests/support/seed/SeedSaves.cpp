#include "support/seed/SeedSaves.h"

#include "engine/core/Application.h"
#include "home/data/HelpGameSaveData.h"
#include "persistence/FileConfig.h"
#include "persistence/FileUtility.h"
#include "persistence/SaveFolder.h"
#include "persistence/base/ConstData.h"
#include "persistence/records/FragmentData.h"
#include "persistence/records/UserData.h"
#include "progression/ActivitySaveData.h"

namespace tessavel::testseed {

namespace {

template <class Record>
bool Write(const Record& record, const std::string& path, std::string* error) {
    if (FileUtility::SerializeBinaryToFile(record, path)) return true;
    if (error) *error = "cannot write " + path;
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
    story.HelpGameData->mCurrentHelpSceneId = player.chapter;
    story.HelpGameData->mMaxFinishHelpSceneId = player.chapter - 1;
    story.HelpGameData->mHadGetFinishBoxSceneId = player.chapter - 1;
    if (!player.decorated.empty()) story.HelpGameData->mHadDecoratedIdList = player.decorated;
    if (!player.decorated.empty()) story.HadShowHelpSceneTalk = story.HelpGameData->mCurrentHelpSceneId;
    return Write(story, FileConfig::GetHelpGameSaveDataFilePersistentPath(true), error);
}

}  // namespace tessavel::testseed
