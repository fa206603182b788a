// Reads back what a data folder holds of one level's win, as the next start of the game would:
//   tessavel_win_record DATA_DIR LEVEL_ID
// prints "gold=G complete=C board=B": the player's gold, whether the level is in the completed
// list (0 or 1) and whether its board save is still there (0 or 1). A missing record reads as
// none (gold 0, not complete).
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "persistence/FileConfig.h"
#include "persistence/FileUtility.h"
#include "gamedata/records/LevelBoardSave.h"
#include "gamedata/records/LevelRecords.h"
#include "support/RecordReadback.h"

int main(int argc, char** argv) {
    int id = 0;
    if (const int rc = tessavel::testing::OpenDataFolder(argc, argv, "tessavel_win_record", id)) return rc;
    using tessavel::FileConfig;
    using tessavel::FileUtility;
    const int gold = tessavel::testing::SavedGold();
    bool complete = false;
    if (auto list = FileUtility::DeSerializeBinaryFromFile<std::vector<tessavel::LevelGameSimpleData>>(
            FileConfig::GetCompleteLevelListFilePersistentPath(true)))
        for (const auto& level : *list) complete = complete || level.LevelId == id;
    const bool board = tessavel::LevelBoardSave::CheckHaveLevelSaveData(id);
    std::printf("gold=%d complete=%d board=%d\n", gold, complete ? 1 : 0, board ? 1 : 0);
    return 0;
}
