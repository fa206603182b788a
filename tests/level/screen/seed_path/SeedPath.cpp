// Seeds a data folder with a player's place on the main level path, as the game saves it:
//   tessavel_seed_path DATA_DIR INDEX [HINTS] [--gold N] [--seen TYPES] [--now yyyy-MM-ddTHH:mm:ss]
//                      [--limit-remove-ad-end yyyy-MM-ddTHH:mm:ss]
// writes the path record (levels won: INDEX) into the folder's account, so that the next start of
// the game finds the features of the path's first INDEX levels unlocked, the feature record of a
// player who has seen the hint's and the preview's unlock on the way there (and with --seen, the
// unlock animation and guide of each listed FunctionType, "2,9,12"), the player record of a player
// already welcomed who holds what a new player is given (and HINTS hints, N gold), and the
// decoration save of a player past the story's entrance guide. A player past the calendar's unlock
// has seen the new month's announcement of the month the game starts in (--now, the game's own
// option, else the device's month). With --limit-remove-ad-end the player's limited-time ad-free
// offer runs until that moment. With --gallery IDS the player owns those gallery pictures (newest
// first), as a month's reward or an event's leaves them in My Puzzles' Gallery.
//
// With --merge THEME (and --now) the merge event of that theme runs: the schedule's record holds the
// shipped date table's row of the theme whose window holds --now, and the merge record is a new
// event's, with --merge-boxes N boxes (--merge-shown N of them already flown home, else all), --merge-guide N as its guide step, --merge-cells IDS and
// --merge-stash IDS (item ids, comma-separated) on the board's first cells and in the stash,
// --merge-covers COUNTS (0, 1 or 2, comma-separated) the covers of the board's first cells,
// --merge-areas AREAS (1 or more, comma-separated) their areas (a cell beyond area 1 still closed),
// --merge-bubbles CELLS those of the --merge-cells with a bubble ten minutes from --now,
// --merge-unlocked IDS the book's items obtained (none claimed), --merge-level N the chain level reached,
// --merge-on DATE the day whose window the row is taken from (else --now; a --now past that window then
// finds the event over), --merge-entered 1 the event opened once, and --merge-downloaded 1 the theme's bundle in the data
// folder's bundle cache with the record listing it as downloaded. Without --merge, a --now inside any
// merge window seeds that event as already under way, its notice and the day's opening seen.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fstream>
#include <optional>

#include <nlohmann/json.hpp>

#include "base/data/ConstData.h"
#include "framework/DateTime.h"
#include "framework/TimeUtility.h"
#include "support/seed/SeedSaves.h"

namespace {

constexpr const char* kUsage =
    "usage: tessavel_seed_path DATA_DIR INDEX [HINTS] [--gold N] [--seen TYPES] [--photo-tickets N]"
    " [--gallery IDS]"
    " [--now yyyy-MM-ddTHH:mm:ss] [--limit-remove-ad-end yyyy-MM-ddTHH:mm:ss]"
    " [--merge THEME [--merge-boxes N] [--merge-shown N] [--merge-guide N] [--merge-cells IDS]"
    " [--merge-covers COUNTS] [--merge-areas AREAS] [--merge-stash IDS] [--merge-bubbles CELLS] [--merge-unlocked IDS] [--merge-level N] [--merge-on DATE] [--merge-entered 0|1]"
    " [--merge-downloaded 0|1]]\n";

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

// "1,4,-1": item ids, comma-separated.
bool Ids(std::string_view text, std::vector<int>& out) {
    while (!text.empty()) {
        const size_t comma = text.find(',');
        const std::string part(text.substr(0, comma));
        long id = 0;
        if (!Number(part.c_str(), -1, 100000, id)) return false;
        out.push_back(int(id));
        if (comma == std::string_view::npos) return true;
        text.remove_prefix(comma + 1);
    }
    return false;
}

// Local milliseconds of "yyyy-MM-ddTHH:mm:ss".
std::optional<std::int64_t> LocalMs(const std::string& text) {
    long y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':' || !Number(text.substr(0, 4).c_str(), 1970, 9999, y) ||
        !Number(text.substr(5, 2).c_str(), 1, 12, mo) || !Number(text.substr(8, 2).c_str(), 1, 31, d) ||
        !Number(text.substr(11, 2).c_str(), 0, 23, h) || !Number(text.substr(14, 2).c_str(), 0, 59, mi) ||
        !Number(text.substr(17, 2).c_str(), 0, 59, sec))
        return std::nullopt;
    return tessavel::TimeUtility::GetTargetDataTimestamp(
        tessavel::DateTime(int(y), int(mo), int(d), int(h), int(mi), int(sec)));
}

const std::string kScheduleTable = std::string(TESSAVEL_CONTENT_DIR) + "/Config/LoopActivity/LoopActivity.json";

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
    long mergeTheme = 0;
    std::optional<std::int64_t> now;
    std::optional<std::int64_t> mergeOn;
    std::vector<int> covers;
    std::vector<int> areas;
    tessavel::testseed::MergeEvent merge;
    std::vector<int> bubbleCells;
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
            now = LocalMs(text);
        } else if (option == "--limit-remove-ad-end") {
            player.limitRemoveAdEnd = LocalMs(value);
            if (!player.limitRemoveAdEnd) {
                std::fprintf(stderr, "tessavel_seed_path: bad --limit-remove-ad-end '%s'\n", value);
                return 2;
            }
        } else if (option == "--photo-tickets") {
            long tickets = 0;
            if (!Number(value, 0, 1000, tickets)) {
                std::fprintf(stderr, "tessavel_seed_path: bad photo ticket count '%s'\n", value);
                return 2;
            }
            player.photoTickets = int(tickets);
        } else if (option == "--gallery") {
            std::vector<int> ids;
            if (!Ids(value, ids) || std::any_of(ids.begin(), ids.end(), [](int id) { return id < 1; })) {
                std::fprintf(stderr, "tessavel_seed_path: --gallery needs picture ids like 1,3, not '%s'\n", value);
                return 2;
            }
            player.gallery = std::move(ids);
        } else if (option == "--merge") {
            if (!Number(value, 20000, 20006, mergeTheme)) {
                std::fprintf(stderr, "tessavel_seed_path: bad merge theme '%s'\n", value);
                return 2;
            }
        } else if (option == "--merge-boxes" || option == "--merge-shown" || option == "--merge-guide" ||
                   option == "--merge-entered" || option == "--merge-downloaded") {
            long n = 0;
            const bool flag = option == "--merge-entered" || option == "--merge-downloaded";
            if (!Number(value, 0, flag ? 1 : 100000, n)) {
                std::fprintf(stderr, "tessavel_seed_path: bad %s '%s'\n", argv[next - 1], value);
                return 2;
            }
            if (option == "--merge-boxes") merge.boxes = int(n);
            if (option == "--merge-shown") merge.shownBoxes = int(n);
            if (option == "--merge-guide") merge.guideStep = int(n);
            if (option == "--merge-entered") merge.entered = n == 1;
            if (option == "--merge-downloaded") merge.downloaded = n == 1;
        } else if (option == "--merge-level") {
            long n = 0;
            if (!Number(value, 0, 100, n)) {
                std::fprintf(stderr, "tessavel_seed_path: bad --merge-level '%s'\n", value);
                return 2;
            }
            merge.levelIndex = int(n);
        } else if (option == "--merge-on") {
            mergeOn = LocalMs(value);
            if (!mergeOn) {
                std::fprintf(stderr, "tessavel_seed_path: bad --merge-on '%s'\n", value);
                return 2;
            }
        } else if (option == "--merge-covers") {
            std::vector<int> counts;
            if (!Ids(value, counts) || std::any_of(counts.begin(), counts.end(), [](int c) { return c < 0 || c > 2; })) {
                std::fprintf(stderr, "tessavel_seed_path: --merge-covers needs counts 0 to 2 like 0,2,1, not '%s'\n", value);
                return 2;
            }
            covers = counts;
        } else if (option == "--merge-areas") {
            std::vector<int> ids;
            if (!Ids(value, ids) || std::any_of(ids.begin(), ids.end(), [](int a) { return a < 1 || a > 20; })) {
                std::fprintf(stderr, "tessavel_seed_path: --merge-areas needs areas 1 to 20 like 1,1,2, not '%s'\n", value);
                return 2;
            }
            areas = ids;
        } else if (option == "--merge-bubbles") {
            if (!Ids(value, bubbleCells)) {
                std::fprintf(stderr, "tessavel_seed_path: --merge-bubbles needs cell indices like 3,7, not '%s'\n", value);
                return 2;
            }
        } else if (option == "--merge-cells" || option == "--merge-stash" || option == "--merge-unlocked") {
            std::vector<int> ids;
            if (!Ids(value, ids)) {
                std::fprintf(stderr, "tessavel_seed_path: %s needs item ids like 1,2,-1, not '%s'\n", argv[next - 1], value);
                return 2;
            }
            if (option == "--merge-unlocked") {
                merge.unlocked.insert(merge.unlocked.end(), ids.begin(), ids.end());
                continue;
            }
            auto& cells = option == "--merge-cells" ? merge.cells : merge.stash;
            for (int id : ids) cells.push_back({1, 0, id, true, 0, 0, 0, false});
        } else {
            std::fprintf(stderr, "tessavel_seed_path: unknown option '%s'\n%s", argv[next - 1], kUsage);
            return 2;
        }
    }
    std::string error;
    if (mergeTheme != 0) {
        if (!now) {
            std::fprintf(stderr, "tessavel_seed_path: --merge needs --now\n");
            return 2;
        }
        std::optional<tessavel::LoopActivityData> row =
            tessavel::testseed::FindMergeRow(kScheduleTable, int(mergeTheme), mergeOn ? *mergeOn : *now, error);
        if (!row) {
            std::fprintf(stderr, "tessavel_seed_path: %s\n", error.c_str());
            return 1;
        }
        merge.row = *row;
        if (covers.size() > merge.cells.size()) {
            std::fprintf(stderr, "tessavel_seed_path: --merge-covers names more cells than --merge-cells\n");
            return 2;
        }
        for (size_t i = 0; i < covers.size(); ++i) merge.cells[i].CoverCount = covers[i];
        if (areas.size() > merge.cells.size()) {
            std::fprintf(stderr, "tessavel_seed_path: --merge-areas names more cells than --merge-cells\n");
            return 2;
        }
        for (size_t i = 0; i < areas.size(); ++i) {
            merge.cells[i].AreaId = areas[i];
            merge.cells[i].Unlock = areas[i] <= 1;
        }
        // Bubbles with their ten minutes still to run.
        for (int cell : bubbleCells)
            if (cell >= 0 && size_t(cell) < merge.cells.size()) merge.cells[size_t(cell)].Time = *now + 600'000;
        player.merge = merge;
        player.bundleFolder = std::string(TESSAVEL_CONTENT_DIR) + "/Tessavel/AssetBundle/Release/1";
    } else if (std::optional<tessavel::testseed::MergeEvent> underway = tessavel::testseed::UnderwayMergeEvent(
                   kScheduleTable, now ? *now : tessavel::TimeUtility::GetTimestamp())) {
        // A player coming home inside a merge window (the set day, else the device's) had the event
        // already: the scripts of other features meet no merge pop-up.
        player.merge = *underway;
        player.bundleFolder = std::string(TESSAVEL_CONTENT_DIR) + "/Tessavel/AssetBundle/Release/1";
    }
    if (!tessavel::testseed::WriteReturningPlayer(argv[1], player, &error)) {
        std::fprintf(stderr, "tessavel_seed_path: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
