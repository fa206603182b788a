// The dice board event's two tables: the board maps ("Config/Christmas/ChristmasMap": one map of
// 24 slots per pass level, the same slot types on every map, amounts growing by level) and the
// pass ladder ("Config/Christmas/ChristmasPass": nine levels, one per stage of the tree, rising
// targets, one to three rewards each).
#include <array>
#include <string>

#include <nlohmann/json.hpp>

#include "Generators.h"

namespace contentgen {

namespace {

constexpr int kLevels = 9;

// Slot types, as the game numbers them.
enum Slot : int {
    None = 0, Points = 1, Coins = 2, Gem = 3, Energy = 4, Event = 6, Game = 7, Start = 8, Dice = 9, Card = 10
};

// The ring from slot 0. The first scripted throw (4) lands on the points at 4, which complete
// level 0; the second (5) on the event at 9, which gives dice. The game slots lie beyond both.
constexpr std::array<int, 24> kRing = {Start, Coins,  None, Coins, Points, Dice,   None,  Coins,
                                       Gem,   Event,  Points, None, Coins, Card,   Game,  Points,
                                       Energy, Event, Coins, None, Game,  Points, Dice,  Coins};

constexpr std::array<int, kLevels> kTargets = {100, 150, 200, 260, 330, 400, 480, 560, 650};

int Amount(int slotIndex, int type, int level) {
    switch (type) {
        case Start:
            return 30 + 10 * level;
        case Points:
            // The first scripted throw's slot pays the first target on its own.
            return slotIndex == 4 ? kTargets[0] + 20 * level : 20 + 10 * level;
        case Coins:
            return 50 + 25 * level;
        case Dice:
            return 1 + level / 3;
        case Card:
            return 1;
        default:
            return 0;
    }
}

nlohmann::ordered_json Reward(int id, int count) {
    return {{"itemId", id}, {"itemNum", count}, {"lastTime", 0}};
}

// Item ids: coins 0, hints 1, avatar 10, frame 11, gallery picture 13, tree decoration 16.
nlohmann::ordered_json Rewards(int level) {
    nlohmann::ordered_json r = nlohmann::ordered_json::array();
    switch (level) {
        case 0: r.push_back(Reward(0, 100)); break;
        case 1: r.push_back(Reward(1, 1)); r.push_back(Reward(0, 150)); break;
        case 2: r.push_back(Reward(16, 1)); break;
        case 3: r.push_back(Reward(0, 200)); r.push_back(Reward(1, 2)); break;
        case 4: r.push_back(Reward(10, 202)); break;
        case 5: r.push_back(Reward(0, 300)); r.push_back(Reward(16, 1)); break;
        case 6: r.push_back(Reward(13, 5)); r.push_back(Reward(1, 2)); break;
        case 7: r.push_back(Reward(11, 1202)); r.push_back(Reward(0, 400)); break;
        default: r.push_back(Reward(0, 500)); r.push_back(Reward(1, 3)); r.push_back(Reward(16, 1)); break;
    }
    return r;
}

}  // namespace

TextFile ChristmasMapTableFile() {
    nlohmann::ordered_json maps = nlohmann::ordered_json::array();
    for (int level = 0; level < kLevels; ++level) {
        nlohmann::ordered_json map = nlohmann::ordered_json::array();
        for (int i = 0; i < static_cast<int>(kRing.size()); ++i)
            map.push_back({{"SlotIndex", i}, {"SlotType", kRing[static_cast<size_t>(i)]},
                           {"RewardNum", Amount(i, kRing[static_cast<size_t>(i)], level)}});
        maps.push_back(std::move(map));
    }
    return {"Config/Christmas/ChristmasMap.json", maps.dump(1) + "\n"};
}

TextFile ChristmasPassTableFile() {
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (int level = 0; level < kLevels; ++level)
        rows.push_back({{"TargetNum", kTargets[static_cast<size_t>(level)]}, {"Rewards", Rewards(level)}});
    return {"Config/Christmas/ChristmasPass.json", rows.dump(1) + "\n"};
}

}  // namespace contentgen
