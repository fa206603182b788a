// Reads back what a data folder holds of a missed day's unlock, as the next start of the game would:
//   tessavel_daily_unlock_record DATA_DIR LEVEL_ID
// prints "gold=G unlocked=U": the player's gold and whether the level is in the flags record's
// unlock list (0 or 1). A missing record reads as none.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Application.h"
#include "gamedata/records/FragmentData.h"
#include "gamedata/records/UserData.h"
#include "persistence/FileConfig.h"
#include "persistence/FileUtility.h"
#include "persistence/SaveFolder.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: tessavel_daily_unlock_record DATA_DIR LEVEL_ID\n");
        return 2;
    }
    char* end = nullptr;
    const long id = std::strtol(argv[2], &end, 10);
    if (!end || *end != '\0' || id <= 0) {
        std::fprintf(stderr, "tessavel_daily_unlock_record: bad level id '%s'\n", argv[2]);
        return 2;
    }
    std::string error;
    if (!tessavel::SaveFolder::Prepare(argv[1], &error)) {
        std::fprintf(stderr, "tessavel_daily_unlock_record: %s\n", error.c_str());
        return 1;
    }
    engine::Application::Instance().SetPersistentDataPath(argv[1]);
    using tessavel::FileConfig;
    using tessavel::FileUtility;
    int gold = 0;
    if (auto player = FileUtility::DeSerializeBinaryFromFile<tessavel::UserData>(
            FileConfig::GetUserDataFilePersistentPath(true))) {
        if (player->ItemMap) {
            auto it = player->ItemMap->find(static_cast<int>(tessavel::ItemType::Gold));
            if (it != player->ItemMap->end()) gold = it->second;
        }
    }
    bool unlocked = false;
    if (auto flags = FileUtility::DeSerializeBinaryFromFile<tessavel::FragmentData>(
            FileConfig::GetFragmentDataFilePersistentPath(true)))
        if (flags->DailyLevelVideoUnlockList)
            unlocked = std::find(flags->DailyLevelVideoUnlockList->begin(), flags->DailyLevelVideoUnlockList->end(),
                                 int(id)) != flags->DailyLevelVideoUnlockList->end();
    std::printf("gold=%d unlocked=%d\n", gold, unlocked ? 1 : 0);
    return 0;
}
