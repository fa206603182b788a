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

// A few features with real thresholds, so the locked looks can be seen early on: the hint item,
// the picture preview and the leaderboard. Every other feature has no row and is open.
constexpr UnlockRow kRows[] = {
    {3, 0, 2},   // PropHint: shown from the start, unlocked after 2 wins
    {5, 1, 4},   // PropPreview
    {19, 5, 9},  // Rank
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
