// Reads back what a data folder holds of a missed day's unlock, as the next start of the game would:
//   tessavel_daily_unlock_record DATA_DIR LEVEL_ID
// prints "gold=G unlocked=U": the player's gold and whether the level is in the flags record's
// unlock list (0 or 1). A missing record reads as none.
#include <algorithm>
#include <cstdio>
#include <string>

#include "gamedata/records/FragmentData.h"
#include "persistence/FileConfig.h"
#include "persistence/FileUtility.h"
#include "support/RecordReadback.h"

int main(int argc, char** argv) {
    int id = 0;
    if (const int rc = tessavel::testing::OpenDataFolder(argc, argv, "tessavel_daily_unlock_record", id)) return rc;
    using tessavel::FileConfig;
    using tessavel::FileUtility;
    const int gold = tessavel::testing::SavedGold();
    bool unlocked = false;
    if (auto flags = FileUtility::DeSerializeBinaryFromFile<tessavel::FragmentData>(
            FileConfig::GetFragmentDataFilePersistentPath(true)))
        if (flags->DailyLevelVideoUnlockList)
            unlocked = std::find(flags->DailyLevelVideoUnlockList->begin(), flags->DailyLevelVideoUnlockList->end(),
                                 id) != flags->DailyLevelVideoUnlockList->end();
    std::printf("gold=%d unlocked=%d\n", gold, unlocked ? 1 : 0);
    return 0;
}
