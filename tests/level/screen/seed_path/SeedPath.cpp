// Seeds a data folder with a player's place on the main level path, as the game saves it:
//   tessavel_seed_path DATA_DIR INDEX [HINTS] [--gold N] [--seen TYPES] [--now yyyy-MM-ddTHH:mm:ss]
// writes the path record (levels won: INDEX) into the folder's account, so that the next start of
// the game finds the features of the path's first INDEX levels unlocked, the feature record of a
// player who has seen the hint's and the preview's unlock on the way there (and with --seen, the
// unlock animation and guide of each listed FunctionType, "2,9,12"), the player record of a player
// already welcomed who holds what a new player is given (and HINTS hints, N gold), and the
// decoration save of a player past the story's entrance guide. A player past the calendar's unlock
// has seen the new month's announcement of the month the game starts in (--now, the game's own
// option, else the device's month).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/data/ConstData.h"
#include "support/seed/SeedSaves.h"

namespace {

constexpr const char* kUsage =
    "usage: tessavel_seed_path DATA_DIR INDEX [HINTS] [--gold N] [--seen TYPES] [--photo-tickets N]"
    " [--now yyyy-MM-ddTHH:mm:ss]\n";

// A whole number from min to max, nothing else.
bool Number(const char* text, long min, long max, long& out) {
    char* end = nullptr;
    out = std::strtol(text, &end, 10);
    return end && end != text && *end == '\0' && out >= min && out <= max;
}

// "2,9,12": FunctionType values, comma-separated.
bool Types(std::string_view text, std::vector<int>& out) {
    while (!text.empty()) {
        const size_t comma = text.find(',');
        const std::string part(text.substr(0, comma));
        long type = 0;
        if (!Number(part.c_str(), 0, 100000, type) || !tessavel::testseed::IsSeedableFunctionType(int(type)))
            return false;
        out.push_back(int(type));
        if (comma == std::string_view::npos) return true;
        text.remove_prefix(comma + 1);
        if (text.empty()) return false;
    }
    return !out.empty();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    long index = 0;
    if (!Number(argv[2], 0, 100000, index)) {
        std::fprintf(stderr, "tessavel_seed_path: bad index '%s'\n", argv[2]);
        return 2;
    }
    tessavel::testseed::ReturningPlayer player;
    player.pathIndex = int(index);
    int next = 3;
    if (next < argc && std::string_view(argv[next]).substr(0, 2) != "--") {
        long hints = 0;
        if (!Number(argv[next], 0, 1000, hints)) {
            std::fprintf(stderr, "tessavel_seed_path: bad hint count '%s'\n", argv[next]);
            return 2;
        }
        player.items = tessavel::ConstData::ItemBaseCountMap;
        player.items[tessavel::ItemType::Hint] = int(hints);
        ++next;
    }
    for (; next < argc; ++next) {
        const std::string_view option = argv[next];
        if (next + 1 >= argc) {
            std::fprintf(stderr, "tessavel_seed_path: %s needs a value\n%s", argv[next], kUsage);
            return 2;
        }
        const char* value = argv[++next];
        if (option == "--gold") {
            long gold = 0;
            if (!Number(value, 0, 100000000, gold)) {
                std::fprintf(stderr, "tessavel_seed_path: bad gold '%s'\n", value);
                return 2;
            }
            player.gold = int(gold);
        } else if (option == "--seen") {
            if (!Types(value, player.seen)) {
                std::fprintf(stderr, "tessavel_seed_path: --seen needs feature types like 2,9,12, not '%s'\n", value);
                return 2;
            }
        } else if (option == "--now") {
            long year = 0, month = 0;
            const std::string text(value);
            if (text.size() < 7 || text[4] != '-' || !Number(text.substr(0, 4).c_str(), 1970, 9999, year) ||
                !Number(text.substr(5, 2).c_str(), 1, 12, month)) {
                std::fprintf(stderr, "tessavel_seed_path: bad --now '%s'\n", value);
                return 2;
            }
            player.month = std::make_pair(int(year), int(month));
        } else if (option == "--photo-tickets") {
            long tickets = 0;
            if (!Number(value, 0, 1000, tickets)) {
                std::fprintf(stderr, "tessavel_seed_path: bad photo ticket count '%s'\n", value);
                return 2;
            }
            player.photoTickets = int(tickets);
        } else {
            std::fprintf(stderr, "tessavel_seed_path: unknown option '%s'\n%s", argv[next - 1], kUsage);
            return 2;
        }
    }
    std::string error;
    if (!tessavel::testseed::WriteReturningPlayer(argv[1], player, &error)) {
        std::fprintf(stderr, "tessavel_seed_path: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
