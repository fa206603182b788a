/*
 * Builds the whole item list of a merge theme from its theme number alone. Items asks the rules
 * for each id's type, FamilyOf turns theme and type into a family, and the family then steers the
 * level, icon name and reward. The list is built afresh on each call, with no state kept here in
 * between.
 */
#pragma once
// The merge themes' items as both the tables and the pictures see them (internal to the generator).
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "events/loop_merge/NewMergeThemeRules.h"

namespace contentgen::mergeitems {

using nlohmann::json;
namespace rules = tessavel::newmerge;

enum class Family { Chain, Tuft, Crate, Basket, Coin, Seed, Box, Door, Egg };

struct Item {
    int id = 0;
    int type = 0;
    int level = 1;  // its place in its family, 1 first (the main chain: its id, 0 in the egg themes)
    Family family = Family::Chain;
    bool highest = false;
    std::string icon;
    // Stays null for the Chain and Tuft families, which the reward switch leaves alone.
    json reward = nullptr;
    int qipao = 0;
    int gold = 0;
};

// The bound is inclusive and ids start at 0, so 33 means 34 items.
inline int LastId(int theme) {
    if (theme == rules::kFarmTheme) return 33;
    return theme == 20001 || theme == 20002 ? 31 : 32;
}

// Types 1, 4 and 2 mean the same in every theme, so they are settled first. A type without a test
// of its own ends as Crate or Basket.
inline Family FamilyOf(int theme, int type) {
    if (type == 1) return Family::Chain;
    if (type == 4) return Family::Coin;
    if (type == 2) return Family::Tuft;
    if (theme == rules::kFarmTheme) return type == 0 ? Family::Seed : type == 5 ? Family::Box : Family::Crate;
    if (rules::IsDoorTheme(theme)) return type == 0 ? Family::Door : Family::Crate;
    return type == 0 ? Family::Egg : Family::Basket;
}

inline const char* FamilyName(Family f) {
    switch (f) {
        case Family::Chain: return "chain";
        case Family::Tuft: return "tuft";
        case Family::Crate: return "crate";
        case Family::Basket: return "basket";
        case Family::Coin: return "coin";
        case Family::Seed: return "seed";
        case Family::Box: return "box";
        case Family::Door: return "door";
        case Family::Egg: return "egg";
    }
    return "item";
}

inline json Reward(int itemId, int count) {
    return {{"itemId", itemId}, {"itemNum", count}, {"lastTime", 0}};
}

inline std::vector<Item> Items(int theme) {
    std::vector<Item> items;
    std::map<int, int> seen;  // items so far by type
    for (int id = 0; id <= LastId(theme); ++id) {
        Item item;
        item.id = id;
        item.type = rules::ItemType(theme, id);
        item.family = FamilyOf(theme, item.type);
        // Ids ascend, so the third item of type 4 gets level 3; chain items leave the counter
        // untouched.
        item.level = item.family == Family::Chain ? id : ++seen[item.type];
        items.push_back(item);
    }
    // Needs a second pass, because finding the last of a type means looking at later ids.
    for (Item& item : items) {
        const bool lastOfType = std::none_of(items.begin(), items.end(), [&](const Item& o) {
            return o.type == item.type && o.id > item.id && (item.family != Family::Chain || o.id <= rules::MaxLevel(theme));
        });
        item.highest = item.family == Family::Chain ? item.id == rules::MaxLevel(theme) : lastOfType;
        item.icon = std::string(FamilyName(item.family)) + "_" + std::to_string(item.level);
        if (item.family == Family::Door) item.icon = "door_closed|door_open";
        // Levels 4 to 7 give 9 to 12; everything else keeps 0.
        if (item.family == Family::Chain && item.level >= 4 && item.level <= 7) item.qipao = 5 + item.level;
        item.gold = 5 * (item.level + 1);
        switch (item.family) {
            // Grows with the square of the level: level 3 pays 45 of item 0.
            case Family::Coin: item.reward = json::array({Reward(0, 5 * item.level * item.level)}); break;
            case Family::Seed:
            case Family::Door: item.reward = json::array({Reward(1, 1)}); break;
            case Family::Egg: item.reward = json::array({Reward(0, 1), Reward(1, 1)}); break;
            case Family::Box: {
                const int tuft = theme == rules::kFarmTheme ? 13 : 14;
                item.reward = json::array({Reward(1, 2), Reward(tuft, 1)});
                break;
            }
            case Family::Crate:
            // The level picks the item id, not the count: level 2 gives one of item 2, level 5 one
            // of item 3.
            case Family::Basket: item.reward = json::array({Reward(std::min(item.level, 3), 1)}); break;
            default: break;
        }
    }
    return items;
}

}  // namespace contentgen::mergeitems
