#pragma once
// What the tools that read a data folder back share: `TOOL DATA_DIR LEVEL_ID` from the command
// line, the folder opened as the next start of the game would open it, and the player's saved gold.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Application.h"
#include "gamedata/records/UserData.h"
#include "persistence/FileConfig.h"
#include "persistence/FileUtility.h"
#include "persistence/SaveFolder.h"

namespace tessavel::testing {

// 0 with the level id once the folder is ready, else the exit code to stop with (2: usage or a bad
// id, 1: a folder that cannot be prepared), said on stderr.
inline int OpenDataFolder(int argc, char** argv, const char* tool, int& id) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DATA_DIR LEVEL_ID\n", tool);
        return 2;
    }
    char* end = nullptr;
    const long parsed = std::strtol(argv[2], &end, 10);
    if (!end || *end != '\0' || parsed <= 0 || parsed > 0x7fffffffL) {
        std::fprintf(stderr, "%s: bad level id '%s'\n", tool, argv[2]);
        return 2;
    }
    std::string error;
    if (!SaveFolder::Prepare(argv[1], &error)) {
        std::fprintf(stderr, "%s: %s\n", tool, error.c_str());
        return 1;
    }
    engine::Application::Instance().SetPersistentDataPath(argv[1]);
    id = int(parsed);
    return 0;
}

// The gold of the saved player record; 0 without one.
inline int SavedGold() {
    auto player = FileUtility::DeSerializeBinaryFromFile<UserData>(FileConfig::GetUserDataFilePersistentPath(true));
    if (!player || !player->ItemMap) return 0;
    auto it = player->ItemMap->find(static_cast<int>(ItemType::Gold));
    return it != player->ItemMap->end() ? it->second : 0;
}

}  // namespace tessavel::testing
