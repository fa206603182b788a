#pragma once
// Writes the records of a returning player into a data folder, with the game's own writers, so
// that a run of the game starts from a known place instead of a new player's first visit (whose
// entrance guide to the decoration story covers the home screen).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/data/ItemType.h"
#include "events/loop_merge/LoopActivityData.h"
#include "events/loop_merge/NewMergeData.h"

namespace tessavel::testseed {

// A merge event under way: the schedule's record of its row and the event's own record.
struct MergeEvent {
    LoopActivityData row;                // the date table's row of the event (ID, window, theme)
    int boxes = 3;
    int shownBoxes = -1;                 // the boxes already flown home; -1 all of them
    int guideStep = 0;
    bool entered = false;                // the player opened the event (the flags record)
    std::vector<NewMergeCellData> cells; // the board; empty: the theme's starting board, copied by the game
    std::vector<NewMergeCellData> stash;
    int levelIndex = 0;                  // the chain level reached
    std::vector<int> unlocked;           // item ids obtained (the book's entries), none claimed
    // The theme's bundle ("newmerge_<theme>") copied from `bundleFolder` into the folder's bundle
    // cache and the record listing the theme as downloaded, as a finished download leaves them.
    bool downloaded = false;
    // The event's notice and today's opening pop-up already seen (`today`: the day's start, ms).
    bool popUpsSeen = false;
    std::int64_t today = 0;
};

// The date table's (a JSON array at `tablePath`) first merge row of `theme` (0: any theme) whose window,
// from a day before its start, holds `nowMs`; empty with `error` set otherwise.
std::optional<LoopActivityData> FindMergeRow(const std::string& tablePath, int theme, std::int64_t nowMs,
                                             std::string& error);
// A player coming home inside a merge window had that event at the last start already, with its notice
// and the day's opening seen: the merge event under way at `nowMs`, or none outside every window.
std::optional<MergeEvent> UnderwayMergeEvent(const std::string& tablePath, std::int64_t nowMs);

struct ReturningPlayer {
    int pathIndex = 1;                 // main-path levels won
    std::map<ItemType, int> items;     // the player's items; empty: what a new player is given
    std::optional<int> stars;          // decoration stars; empty: what a new decoration save holds
    bool propUnlocksSeen = true;       // the hint's and the preview's unlock shown
    std::vector<int> seen;             // FunctionType values whose unlock animation and guide were seen
                                       // (besides those of the daily features the path passed, below)
                                       // (12 also unlocks the task board, its guide done)
    std::optional<int> gold;           // the gold held; empty: what `items` (or a new player) holds
    std::optional<int> photoTickets;   // the photo tickets held; empty: what `items` (or a new player) holds
    std::vector<int> gallery;          // the gallery pictures owned, newest first, as My Puzzles lists them
    std::vector<int> decorated;        // decorations of the current chapter bought (and its opening
                                       // dialogue seen when there are any)
    int chapter = 1;                   // the current chapter; the ones before it finished and rewarded
    bool chapterRewarded = false;      // the current chapter finished and its reward granted, as the
                                       // chapter end leaves it once the rewards are paid (give every
                                       // decoration of the chapter in `decorated`)
    std::vector<int> scenesOnDevice;   // chapters past the two shipped ones whose scene was downloaded:
                                       // marked so, with their bundles ("helpscene_<id>", the scene id
                                       // being the chapter id) copied from `bundleFolder` into the
                                       // folder's bundle cache, as a download leaves them
    std::string bundleFolder;          // the content server's bundle folder
    // The month (year, 1-12) the game starts in; empty: the device's. A player past the calendar's
    // unlock has seen that month's new-month announcement.
    std::optional<std::pair<int, int>> month;
    std::optional<MergeEvent> merge;     // the merge event running, written with its records
    // The end (local milliseconds) of the limited-time ad-free offer the player was given; empty: the
    // offer never started.
    std::optional<std::int64_t> limitRemoveAdEnd;
};

// Prepares `dataDir` as the game's save folder and writes the path record, the feature record (the
// home's avatar and gallery guides seen),
// the player record (welcomed, holding `items`) and the decoration save (the story's entrance
// guide done, `chapter` current with the `decorated` ids bought, the scenes on the device). False, with the reason in `error`, when a folder or file cannot be written.
bool WriteReturningPlayer(const std::string& dataDir, const ReturningPlayer& player, std::string* error);

// The records of a merge event under way (within WriteReturningPlayer when the player has one).
bool WriteMergeEvent(const std::string& dataDir, const MergeEvent& event, const std::string& bundleFolder,
                     std::string* error);

// The unlocks the player saw: `seen`, and those of the daily features the path passed (an index
// above their unlock level).
std::vector<int> SeenOnTheWay(const ReturningPlayer& player);

// Whether `type` is a FunctionType value the seed knows; a type without unlock flags counts.
bool IsSeedableFunctionType(int type);

}  // namespace tessavel::testseed
