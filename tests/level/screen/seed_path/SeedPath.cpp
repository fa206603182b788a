// Seeds a data folder with a player's place on the main level path, as the game saves it:
//   tessavel_seed_path DATA_DIR INDEX [HINTS]
// writes the path record (levels won: INDEX) into the folder's account, so that the next start of
// the game finds the features of the path's first INDEX levels unlocked, and the feature record
// of a player who has seen the hint's and the preview's unlock on the way there. With HINTS, the
// player record of a player already welcomed who holds that many hints (a new player's items are
// cleared when the record loads).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Application.h"
#include "persistence/FileConfig.h"
#include "persistence/FileUtility.h"
#include "persistence/SaveFolder.h"
#include "persistence/records/FragmentData.h"
#include "persistence/records/UserData.h"
#include "progression/ActivitySaveData.h"

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: tessavel_seed_path DATA_DIR INDEX [HINTS]\n");
        return 2;
    }
    char* end = nullptr;
    const long index = std::strtol(argv[2], &end, 10);
    if (!end || *end != '\0' || index < 0 || index > 100000) {
        std::fprintf(stderr, "tessavel_seed_path: bad index '%s'\n", argv[2]);
        return 2;
    }
    std::string error;
    if (!tessavel::SaveFolder::Prepare(argv[1], &error)) {
        std::fprintf(stderr, "tessavel_seed_path: %s\n", error.c_str());
        return 1;
    }
    engine::Application::Instance().SetPersistentDataPath(argv[1]);
    tessavel::ActivitySaveData record;
    record.CurrIndex = int(index);
    const std::string path = tessavel::FileConfig::GetActivityDataFilePersistentPath(true);
    if (!tessavel::FileUtility::SerializeBinaryToFile(record, path)) {
        std::fprintf(stderr, "tessavel_seed_path: cannot write %s\n", path.c_str());
        return 1;
    }
    tessavel::FragmentData features;
    features.HaveShowPropHintUnlockAnim = true;
    features.HaveShowPropPreviewUnlockAnim = true;
    const std::string featuresPath = tessavel::FileConfig::GetFragmentDataFilePersistentPath(true);
    if (!tessavel::FileUtility::SerializeBinaryToFile(features, featuresPath)) {
        std::fprintf(stderr, "tessavel_seed_path: cannot write %s\n", featuresPath.c_str());
        return 1;
    }
    if (argc == 4) {
        const long hints = std::strtol(argv[3], &end, 10);
        if (!end || *end != '\0' || hints < 0 || hints > 1000) {
            std::fprintf(stderr, "tessavel_seed_path: bad hint count '%s'\n", argv[3]);
            return 2;
        }
        tessavel::UserData player;
        player.NewPlayer = false;
        player.ItemMap.emplace();
        (*player.ItemMap)[static_cast<int>(tessavel::ItemType::Hint)] = int(hints);
        const std::string playerPath = tessavel::FileConfig::GetUserDataFilePersistentPath(true);
        if (!tessavel::FileUtility::SerializeBinaryToFile(player, playerPath)) {
            std::fprintf(stderr, "tessavel_seed_path: cannot write %s\n", playerPath.c_str());
            return 1;
        }
    }
    return 0;
}
