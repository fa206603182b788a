// Seeds a data folder with a player's place on the main level path, as the game saves it:
//   tessavel_seed_path DATA_DIR INDEX [HINTS]
// writes the path record (levels won: INDEX) into the folder's account, so that the next start of
// the game finds the features of the path's first INDEX levels unlocked, the feature record of a
// player who has seen the hint's and the preview's unlock on the way there, the player record of a
// player already welcomed who holds what a new player is given (and HINTS hints), and the
// decoration save of a player past the story's entrance guide.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/data/ConstData.h"
#include "support/seed/SeedSaves.h"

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
    tessavel::testseed::ReturningPlayer player;
    player.pathIndex = int(index);
    if (argc == 4) {
        const long hints = std::strtol(argv[3], &end, 10);
        if (!end || *end != '\0' || hints < 0 || hints > 1000) {
            std::fprintf(stderr, "tessavel_seed_path: bad hint count '%s'\n", argv[3]);
            return 2;
        }
        player.items = tessavel::ConstData::ItemBaseCountMap;
        player.items[tessavel::ItemType::Hint] = int(hints);
    }
    std::string error;
    if (!tessavel::testseed::WriteReturningPlayer(argv[1], player, &error)) {
        std::fprintf(stderr, "tessavel_seed_path: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
