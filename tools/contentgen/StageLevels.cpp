// The complete-all-levels stage mode's tables: its level list (four stages of nine levels, ids of
// their own), the loop table (ten loops of nine rows, the award named on each loop's first row)
// and the reward map of those awards. The levels show the gallery's pictures under their own ids.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "Generators.h"

namespace contentgen {

namespace {

constexpr int kStageLevelType = 7;  // LevelType::CompAllLevelGamePlay
constexpr int kBlank = 20;          // ActivityLevelType::CompAllLevelGamePlayBlank
constexpr int kRing = 21;           // ActivityLevelType::CompAllLevelGamePlayRing
constexpr int kNormalMode = 0;
constexpr int kRoundMode = 1;
// Item ids the reward views draw: coins, hints, previews, area reveals, magnets.
constexpr int kGold = 0, kHint = 1, kPreview = 3, kArea = 5, kMagnet = 9;

std::string Text(const nlohmann::ordered_json& table) {
    return table.dump(1) + "\n";
}

nlohmann::ordered_json Item(int id, int count) {
    return {{"itemId", id}, {"itemNum", count}, {"lastTime", 0}};
}

}  // namespace

std::vector<TextFile> StageModeFiles() {
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    for (int index = 0; index < kStageLevelCount; ++index) {
        nlohmann::ordered_json row;
        row["ID"] = StageLevelId(index);
        row["LevelType"] = kStageLevelType;
        row["Charge"] = 0;
        row["ImageBuildIn"] = 0;
        row["Weight"] = 0;
        levels.push_back(row);
    }

    nlohmann::ordered_json loops = nlohmann::ordered_json::array();
    nlohmann::ordered_json rewards = nlohmann::ordered_json::object();
    for (int loop = 0; loop < kStageLoopCount; ++loop) {
        for (int position = 0; position < 9; ++position) {
            nlohmann::ordered_json row;
            row["AwardId"] = position == 0 ? StageAwardId(loop) : 0;
            // The middle and the last level of a stage are ring boards, the rest blank boards.
            const bool ring = position == 4 || position == 8;
            row["ActivityLevelType"] = ring ? kRing : kBlank;
            // Six, eight or ten pieces a side, a little harder later in the stage and the loop.
            row["LevelDifficulty"] = ring ? 0 : (position + loop) % 3;
            // Every third level of a stage plays on shaped pieces (their templates 0 to 2 ship).
            row["GameMode"] = !ring && position % 3 == 2 ? kRoundMode : kNormalMode;
            loops.push_back(row);
        }
        // Coins every stage, with an item that turns with the loop.
        static constexpr int kItems[] = {kHint, kPreview, kArea, kMagnet};
        rewards[std::to_string(StageAwardId(loop))] = {Item(kGold, 100 + 20 * loop), Item(kItems[loop % 4], 1 + loop / 4)};
    }
    return {{"Config/Levels/LevelList_7.txt", Text(levels)},
            {"Config/CompAllLevelGamePlay/LoopConfig.txt", Text(loops)},
            {"Config/CompAllLevelGamePlay/RewardMap.txt", Text(rewards)}};
}

}  // namespace contentgen
