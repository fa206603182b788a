// Seeds a data folder with a returning player, as the game saves one:
//   tessavel_seed_home DATA_DIR INDEX GOLD STARS [DECORATED,...]
// the path record (levels won: INDEX), the player record of a player already welcomed who holds
// GOLD coins, the feature record of a player who has seen the hint's and the preview's unlock, and
// the decoration save with the story's guide done and STARS pieces, all shown, and the decorations
// DECORATED (ids, of the current chapter, which they name) bought.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "support/seed/SeedSaves.h"

namespace {

bool Number(const char* text, long lo, long hi, long& out) {
    char* end = nullptr;
    out = std::strtol(text, &end, 10);
    return end && *end == '\0' && out >= lo && out <= hi;
}

}  // namespace

int main(int argc, char** argv) {
    long index = 0, gold = 0, stars = 0;
    if ((argc != 5 && argc != 6) || !Number(argv[2], 0, 100000, index) || !Number(argv[3], 0, 1000000, gold) ||
        !Number(argv[4], 0, 100000, stars)) {
        std::fprintf(stderr, "usage: tessavel_seed_home DATA_DIR INDEX GOLD STARS [DECORATED,...]\n");
        return 2;
    }
    tessavel::testseed::ReturningPlayer player;
    // The decorations of the current chapter already bought, as a comma-separated list of ids.
    for (const char* at = argc == 6 ? argv[5] : ""; *at;) {
        const char* comma = std::strchr(at, ',');
        const std::string item = comma ? std::string(at, comma) : std::string(at);
        long id = 0;
        if (!Number(item.c_str(), 1, 1000000, id)) {
            std::fprintf(stderr, "tessavel_seed_home: not a decoration id: '%s'\n", item.c_str());
            return 2;
        }
        player.decorated.push_back(int(id));
        // Decoration ids count a thousand a chapter: the list names the current chapter.
        player.chapter = int(id / 1000);
        at = comma ? comma + 1 : at + item.size();
    }
    player.pathIndex = int(index);
    player.items = {{tessavel::ItemType::Gold, int(gold)}};
    player.stars = int(stars);
    std::string error;
    if (!tessavel::testseed::WriteReturningPlayer(argv[1], player, &error)) {
        std::fprintf(stderr, "tessavel_seed_home: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
