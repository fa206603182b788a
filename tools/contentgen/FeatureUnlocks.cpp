#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Generators.h"

namespace contentgen {

namespace {

struct UnlockRow {
    int functionType;
    int showLevel;
    int unlockLevel;
};

// The features a new player meets, each shown a level before it unlocks (main-path levels won),
// so that one at a time comes along: the ads first, then the everyday features and one loop event
// at a time (the sale and the board game only open in their own windows besides). The hint item,
// the picture preview and the leaderboard keep their earlier rows; the rewarded videos have no row
// and are open from the start.
constexpr UnlockRow kRows[] = {
    {3, 0, 2},    // PropHint: shown from the start
    {5, 1, 4},    // PropPreview
    {19, 5, 9},   // Rank
    {15, 0, 1},   // BannerAd
    {16, 0, 1},   // IntAd
    {8, 0, 1},    // RemoveAd
    {2, 2, 3},    // DailyBonus
    {22, 4, 5},   // NewMerge
    {23, 4, 5},   // NewMergeGift
    {28, 4, 5},   // NewMergeProgressGift
    {20, 4, 5},   // WaBao
    {21, 4, 5},   // WaBaoGift
    {9, 5, 6},    // Daily
    {25, 6, 7},   // Christmas
    {26, 6, 7},   // ChristmasGift
    {12, 7, 8},   // DailyTask
    {10, 9, 10},  // Collections
    {0, 10, 11},  // MyPuzzle
    {13, 11, 12}, // CustomLevel
    {24, 12, 13}, // Black5
    {27, 13, 14}, // LevelPromotion
};

}  // namespace

TextFile FunctionUnlockFile() {
    nlohmann::ordered_json table = nlohmann::ordered_json::object();
    for (const UnlockRow& row : kRows)
        table[std::to_string(row.functionType)] = {{"ShowLevel", row.showLevel},
                                                   {"UnlockLevel", row.unlockLevel}};
    return {"Config/FunctionUnlock.txt", table.dump(1) + "\n"};
}

}  // namespace contentgen
