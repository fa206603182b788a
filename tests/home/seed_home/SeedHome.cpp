// Seeds a data folder with a returning player, as the game saves one:
//   tessavel_seed_home DATA_DIR INDEX GOLD STARS
// the path record (levels won: INDEX), the player record of a player already welcomed who holds
// GOLD coins, the feature record of a player who has seen the hint's and the preview's unlock, and
// the decoration save with the story's guide done and STARS pieces, all shown. Or
//   tessavel_seed_home DATA_DIR story-guide-done
// only the decoration save of a new player who has been through the story's entrance guide, so the
// home shows no guide over it; every other record starts fresh.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Application.h"
#include "home/data/HelpGameSaveData.h"
#include "persistence/FileConfig.h"
#include "persistence/FileUtility.h"
#include "persistence/SaveFolder.h"
#include "persistence/records/FragmentData.h"
#include "persistence/records/UserData.h"
#include "progression/ActivitySaveData.h"

namespace {

bool Number(const char* text, long lo, long hi, long& out) {
    char* end = nullptr;
    out = std::strtol(text, &end, 10);
    return end && *end == '\0' && out >= lo && out <= hi;
}

template <class Record>
bool Write(const Record& record, const std::string& path) {
    if (tessavel::FileUtility::SerializeBinaryToFile(record, path)) return true;
    std::fprintf(stderr, "tessavel_seed_home: cannot write %s\n", path.c_str());
    return false;
}

}  // namespace

// The decoration save of a new player past the entrance guide, with the pieces a new save holds.
bool WriteStoryGuideDone() {
    tessavel::HelpGameSaveData story;
    story.CheckData();
    story.HelpGameData->mGuideStep = tessavel::HelpGameGuideStep::HelpGameGuideStep_6;
    story.ShowStarCount = story.StarCount;
    story.HaveShowEntranceGuide = true;
    return Write(story, tessavel::FileConfig::GetHelpGameSaveDataFilePersistentPath(true));
}

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[2]) == "story-guide-done") {
        std::string error;
        if (!tessavel::SaveFolder::Prepare(argv[1], &error)) {
            std::fprintf(stderr, "tessavel_seed_home: %s\n", error.c_str());
            return 1;
        }
        engine::Application::Instance().SetPersistentDataPath(argv[1]);
        return WriteStoryGuideDone() ? 0 : 1;
    }
    long index = 0, gold = 0, stars = 0;
    if (argc != 5 || !Number(argv[2], 0, 100000, index) || !Number(argv[3], 0, 1000000, gold) ||
        !Number(argv[4], 0, 100000, stars)) {
        std::fprintf(stderr, "usage: tessavel_seed_home DATA_DIR INDEX GOLD STARS | DATA_DIR story-guide-done\n");
        return 2;
    }
    std::string error;
    if (!tessavel::SaveFolder::Prepare(argv[1], &error)) {
        std::fprintf(stderr, "tessavel_seed_home: %s\n", error.c_str());
        return 1;
    }
    engine::Application::Instance().SetPersistentDataPath(argv[1]);
    using tessavel::FileConfig;

    tessavel::ActivitySaveData path;
    path.CurrIndex = int(index);
    if (!Write(path, FileConfig::GetActivityDataFilePersistentPath(true))) return 1;

    tessavel::FragmentData features;
    features.HaveShowPropHintUnlockAnim = true;
    features.HaveShowPropPreviewUnlockAnim = true;
    if (!Write(features, FileConfig::GetFragmentDataFilePersistentPath(true))) return 1;

    tessavel::UserData player;
    player.NewPlayer = false;
    player.ItemMap.emplace();
    (*player.ItemMap)[static_cast<int>(tessavel::ItemType::Gold)] = int(gold);
    if (!Write(player, FileConfig::GetUserDataFilePersistentPath(true))) return 1;

    tessavel::HelpGameSaveData story;
    story.CheckData();
    story.HelpGameData->mGuideStep = tessavel::HelpGameGuideStep::HelpGameGuideStep_6;
    story.StarCount = int(stars);
    story.ShowStarCount = int(stars);
    story.HaveShowEntranceGuide = true;
    if (!Write(story, FileConfig::GetHelpGameSaveDataFilePersistentPath(true))) return 1;
    return 0;
}
