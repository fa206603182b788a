// Seeds a data folder with a returning player, as the game saves one:
//   tessavel_seed_home DATA_DIR INDEX GOLD STARS [DECORATED,...] [--chapter=N] [--rewarded]
// the path record (levels won: INDEX), the player record of a player already welcomed who holds
// GOLD coins, the feature record of a player who has seen the hint's and the preview's unlock (and
// the collections' from level 10 on, the leaderboard's from level 9 on), and
// the decoration save with the story's guide done and STARS pieces, all shown, chapter N current
// (1 by default) and the decorations DECORATED (ids) bought; with --rewarded the chapter is
// finished and its reward granted; --scenes lists the chapters whose scene is on the device, their
// bundles copied from the content server's bundle folder DIR; --now=YYYY-MM (the month of the
// game's --now) is the month whose announcement the player has seen, else the device's month.
#include <optional>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/TimeUtility.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/home/HelpGameSaveData.h"
#include "support/seed/SeedSaves.h"

namespace {

bool Number(const char* text, long lo, long hi, long& out) {
    char* end = nullptr;
    out = std::strtol(text, &end, 10);
    return end && *end == '\0' && out >= lo && out <= hi;
}

// A comma-separated list of numbers from lo to hi; false (with the bad item named) when one is not.
bool Numbers(const char* text, long lo, long hi, const char* what, std::vector<int>& out) {
    for (const char* at = text; *at;) {
        const char* comma = std::strchr(at, ',');
        const std::string item = comma ? std::string(at, comma) : std::string(at);
        long id = 0;
        if (!Number(item.c_str(), lo, hi, id)) {
            std::fprintf(stderr, "tessavel_seed_home: not %s: '%s'\n", what, item.c_str());
            return false;
        }
        out.push_back(int(id));
        at = comma ? comma + 1 : at + item.size();
    }
    return true;
}

// The text after `prefix` when `arg` starts with it, else null.
const char* After(const char* arg, std::string_view prefix) {
    return std::strncmp(arg, prefix.data(), prefix.size()) == 0 ? arg + prefix.size() : nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    constexpr const char* kUsage =
        "usage: tessavel_seed_home DATA_DIR INDEX GOLD STARS [DECORATED,...] [--chapter=N] [--rewarded]\n"
        "                          [--scenes=ID,... --bundles=DIR] [--now=YYYY-MM...]\n";
    long index = 0, gold = 0, stars = 0;
    if (argc < 5 || !Number(argv[2], 0, 100000, index) || !Number(argv[3], 0, 1000000, gold) ||
        !Number(argv[4], 0, 100000, stars)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    tessavel::testseed::ReturningPlayer player;
    constexpr long kChapters = tessavel::HelpGameData::SceneCount;
    bool listed = false;
    for (int i = 5; i < argc; ++i) {
        const char* arg = argv[i];
        long chapter = 0;
        bool ok = true;
        if (const char* value = After(arg, "--chapter=")) {
            ok = Number(value, 1, kChapters, chapter);
            player.chapter = int(chapter);
        } else if (std::strcmp(arg, "--rewarded") == 0) {
            player.chapterRewarded = true;
        } else if (const char* scenes = After(arg, "--scenes=")) {
            // The two shipped chapters are on the device already.
            ok = Numbers(scenes, 3, kChapters, "a downloaded chapter", player.scenesOnDevice);
        } else if (const char* folder = After(arg, "--bundles=")) {
            player.bundleFolder = folder;
        } else if (const char* now = After(arg, "--now=")) {
            long year = 0, month = 0;
            const std::string text(now);
            ok = text.size() >= 7 && text[4] == '-' && Number(text.substr(0, 4).c_str(), 1970, 9999, year) &&
                 Number(text.substr(5, 2).c_str(), 1, 12, month);
            player.month = std::make_pair(int(year), int(month));
        } else if (!listed && arg[0] != '-') {
            // The decorations of the current chapter already bought.
            if (!Numbers(arg, 1, 1000000, "a decoration id", player.decorated)) return 2;
            listed = true;
        } else {
            ok = false;
        }
        if (!ok) {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    if (!player.scenesOnDevice.empty() && player.bundleFolder.empty()) {
        std::fputs("tessavel_seed_home: --scenes needs --bundles\n", stderr);
        return 2;
    }
    player.pathIndex = int(index);
    player.items = {{tessavel::ItemType::Gold, int(gold)}};
    player.stars = int(stars);
    // A path at the collections' unlock level: their guide was seen, so it does not cover the scene.
    if (index >= 10) player.seen.push_back(static_cast<int>(tessavel::FunctionType::Collections));
    // Past My Puzzles' unlock (11) and its photo puzzles' (12): their guides were seen too.
    if (index >= 11) player.seen.push_back(static_cast<int>(tessavel::FunctionType::MyPuzzle));
    if (index >= 12) player.seen.push_back(static_cast<int>(tessavel::FunctionType::CustomLevel));
    // Past the leaderboard's unlock (9): its unlock pop-up and entrance guide were seen.
    if (index >= 9) player.seen.push_back(static_cast<int>(tessavel::FunctionType::Rank));
    // A player coming home on a day inside a merge window had the event already, its pop-ups seen.
    if (std::optional<tessavel::testseed::MergeEvent> underway = tessavel::testseed::UnderwayMergeEvent(
            std::string(TESSAVEL_CONTENT_DIR) + "/Config/LoopActivity/LoopActivity.json",
            tessavel::TimeUtility::GetTimestamp()))
        player.merge = *underway;
    std::string error;
    if (!tessavel::testseed::WriteReturningPlayer(argv[1], player, &error)) {
        std::fprintf(stderr, "tessavel_seed_home: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
