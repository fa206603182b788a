#pragma once
// The rules of a level's win, apart from the screen that runs them: whether a board is complete
// (and the progress count stored on one that is not), the level's base coin award, the
// level-complete panel of each level kind and the analytics rows sent for a won level.
// Main thread only.
#include <optional>
#include <string>
#include <vector>

#include "gamedata/seams/AppServices.h"
#include "gamedata/game/ActivityLevelType.h"
#include "gamedata/game/DifficultyTables.h"
#include "gamedata/game/LevelInfoData.h"

namespace tessavel {

class LevelGameData;

namespace WinCheck {

// What the completion test found. `progressCount`, when set, is what the board record's
// progressCount is to hold; `borderRibbon` asks for the border ribbon of a finished ring or tile board.
struct Completion {
    bool complete = false;
    std::optional<int> progressCount;
    bool borderRibbon = false;
};

// The grid twin's test: rings and tiles by their complete count, every other kind by the grid
// pieces (rows x columns of them, all complete), the join progress stored unless the kind is Normal.
Completion GridCompletion(LevelGameData& level);
// The shaped twin's test: 28, 44 or 64 pieces for difficulty id 0, 1 or 2 (no other id completes),
// all complete; the join progress minus 4 stored unless the kind is Normal.
Completion RoundCompletion(LevelGameData& level);

// The pieces in place plus, for each joined group not yet in place, its size minus one.
int GridJoinProgress(LevelGameData& level);
int RoundJoinProgress(LevelGameData& level);

// The coins a won level pays at the win: list levels by the difficulty row (the rotation award
// when rotated), main-path levels their descriptor's CoinAward (`pathLevel`, null: nothing),
// stage levels nothing.
int CoinAward(ActivityLevelType type, bool rotated, const LevelDifficultyData& row,
              const LevelInfoActivityData* pathLevel);
// A main-path descriptor as the path hands it out; null for any other level's.
const LevelInfoActivityData* AsPathLevel(const LevelInfoBaseData* info);

// The level-complete panel of a level kind.
const char* ContinuePanelOf(ActivityLevelType type);

// What the finish reports are made of.
struct FinishFacts {
    ActivityLevelType type = ActivityLevelType::Normal;
    // List levels: "pieces_num", the picture's kind ("type": photo, collection, calendar; empty for
    // none) with the calendar's "date", and whether it is the calendar's first pass.
    int piecesNum = 0;
    std::string pictureType;
    std::string date;
    bool firstCalendarPass = false;
    // Main path and stages: "level_num", "home", "stage", "image_id".
    int levelNum = 0;
    bool home = false;
    int stage = 0;
    int levelId = 0;
    // "test": the A/B group, sent only when it is 0 or 1.
    int abTest = -1;
    std::int64_t totalTime = 0;
    int sumCombo = 0;
    int maxCombo = 0;
};
struct Report {
    std::string name;
    EventParameters parameters;
};
// The reports in the order sent; keys stay on until they are taken off, so later reports of a
// level kind carry the keys of earlier ones.
std::vector<Report> FinishReports(const FinishFacts& facts);

}  // namespace WinCheck
}  // namespace tessavel
