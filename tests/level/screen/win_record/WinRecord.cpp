// Reads back what a data folder holds of one level's win, as the next start of the game would:
//   tessavel_win_record DATA_DIR LEVEL_ID
// prints "gold=G complete=C board=B": the player's gold, whether the level is in the completed
// list (0 or 1) and whether its board save is still there (0 or 1). A missing record reads as
// none (gold 0, not complete).
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "persistence/FileConfig.h"
#include "persistence/FileUtility.h"
#include "persistence/SaveFolder.h"
#include "gamedata/records/LevelBoardSave.h"
#include "gamedata/records/LevelRecords.h"
#include "gamedata/records/UserData.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: tessavel_win_record DATA_DIR LEVEL_ID\n");
        return 2;
    }
    char* end = nullptr;
    const long id = std::strtol(argv[2], &end, 10);
    if (!end || *end != '\0' || id <= 0) {
        std::fprintf(stderr, "tessavel_win_record: bad level id '%s'\n", argv[2]);
        return 2;
    }
    std::string error;
    if (!tessavel::SaveFolder::Prepare(argv[1], &error)) {
        std::fprintf(stderr, "tessavel_win_record: %s\n", error.c_str());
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
    bool complete = false;
    if (auto list = FileUtility::DeSerializeBinaryFromFile<std::vector<tessavel::LevelGameSimpleData>>(
            FileConfig::GetCompleteLevelListFilePersistentPath(true)))
        for (const auto& level : *list) complete = complete || level.LevelId == int(id);
    const bool board = tessavel::LevelBoardSave::CheckHaveLevelSaveData(int(id));
    std::printf("gold=%d complete=%d board=%d\n", gold, complete ? 1 : 0, board ? 1 : 0);
    return 0;
}
