// The merge themes' tables and their check. Every theme has the same families of items by the
// game's id ranges (the main chain, the second and third chains, gold, and the theme's maker:
// seeds and boxes, a door or an egg); what differs is how many there are, the board's rooms and
// the theme's palette and motif.
#include "MergeThemeContent.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "MergeItems.h"
#include "events/loop_merge/NewMergeThemeRules.h"

namespace contentgen {

namespace {

using namespace mergeitems;

// The board's rooms: cells per area, in order.
std::vector<int> Rooms(int theme) {
    // The farm: four rows open, the three rows above under clouds, then the three rows that come in.
    if (theme == rules::kFarmTheme) return {28, 7, 7, 7, 7, 7, 7};
    if (rules::IsEggTheme(theme)) return {48, 12, 12, 12};
    if (theme == 20004) return {25, 30, 36, 6, 42, 12};
    return {25, 30, 36};
}

// Chain level -> the area it opens (keys from 5 up).
json AreaUnlocks(int theme) {
    const size_t rooms = Rooms(theme).size();
    json unlocks = json::object();
    // The farm opens one area per level from 5 on (its last key stays below the top level).
    for (size_t area = 2; area <= rooms; ++area)
        unlocks[std::to_string(theme == rules::kFarmTheme ? 3 + area : 3 + 2 * area - 2)] = int(area);
    return unlocks;
}

// The first room's cells the tutorial merges on (the farm 3 onto 10, then 10 with 11; the egg 3
// onto 9, then 9 with 10; the first door board 6 onto 7, then 7 with 12; the others 7 onto 8, then
// 8 with 13): the box fills the first, the second holds item 1, the third item 2.
std::vector<std::pair<int, int>> TutorialCells(int theme) {
    if (theme == rules::kFarmTheme) return {{3, -1}, {10, 1}, {11, 2}};
    if (rules::IsEggTheme(theme)) return {{3, -1}, {9, 1}, {10, 2}};
    if (theme == 20001) return {{6, -1}, {7, 1}, {12, 2}};
    if (rules::IsDoorTheme(theme)) return {{7, -1}, {8, 1}, {13, 2}};
    return {};
}

// The farm's cells: the open rows hold two seeds and a few sprouts; the clouded rows and the rows
// that come in hold covered items, the third seed and the boxes.
json FarmLayout() {
    json cells = json::array();
    int index = 0, area = 0;
    for (int count : Rooms(rules::kFarmTheme)) {
        ++area;
        for (int i = 0; i < count; ++i, ++index) {
            int itemId = -1, cover = 0;
            if (area == 1) {
                if (index == 8 || index == 24) itemId = 0;
                else if (index % 6 == 1) itemId = 1;
                else if (index % 11 == 3) itemId = 2;
                for (const auto& [cell, id] : TutorialCells(rules::kFarmTheme))
                    if (cell == index) itemId = id;
            } else {
                if (index == 31) itemId = 0;
                else if (index == 38 || index == 59) itemId = 32;
                else if (index == 45 || index == 66) itemId = 33;
                else if (index % 4 == 1) itemId = 1;
                else if (index % 5 == 2) itemId = 2 + area % 2;
                cover = itemId == 0 || itemId >= 32 ? 0 : index % 3 == 0 ? 2 : index % 2 == 0 ? 1 : 0;
            }
            cells.push_back({{"AreaId", area},
                             {"CoverCount", cover},
                             {"ItemId", itemId},
                             {"Unlock", area == 1},
                             {"Time", 0},
                             {"GetAwardCount", 0},
                             {"WaitJumpCount", 0},
                             {"HaveContainInfo", false}});
        }
    }
    return cells;
}

json Layout(int theme) {
    if (theme == rules::kFarmTheme) return FarmLayout();
    const int maker = theme == rules::kFarmTheme ? 0 : rules::IsDoorTheme(theme) ? 0 : 21;
    const std::vector<std::pair<int, int>> tutorial = TutorialCells(theme);
    // The maker stands in the first room's middle, or the cell below it when the tutorial needs that.
    const auto makerCell = [&](int count) {
        const int middle = count / 2;
        for (const auto& [cell, id] : tutorial)
            if (cell == middle) return middle + 5;
        return middle;
    };
    json cells = json::array();
    int index = 0, area = 0;
    for (int count : Rooms(theme)) {
        ++area;
        for (int i = 0; i < count; ++i, ++index) {
            int itemId = -1;
            if (area == 1) {
                if (i == makerCell(count)) itemId = maker;
                else if (i % 6 == 1) itemId = 1;
                else if (i % 11 == 3) itemId = 2;
                for (const auto& [cell, id] : tutorial)
                    if (cell == i) itemId = id;
            }
            cells.push_back({{"AreaId", area},
                             {"CoverCount", area == 1 ? 0 : (i % 3 == 0 ? 1 : 2)},
                             {"ItemId", itemId},
                             {"Unlock", area == 1},
                             {"Time", 0},
                             {"GetAwardCount", 0},
                             {"WaitJumpCount", 0},
                             {"HaveContainInfo", false}});
        }
    }
    return cells;
}

// The title of the book page of an item type, by the family its items belong to.
int BookTitleKey(int theme, int type) {
    switch (FamilyOf(theme, type)) {
        case Family::Chain: return 4050073;
        case Family::Tuft: return 4050074;
        case Family::Crate: return 4050075;
        case Family::Basket: return 4050076;
        case Family::Coin: return 4050077;
        case Family::Box: return 4050078;
        default: return 4050073;
    }
}

int HeadOf(int theme) {
    return 310 + (theme - 20000);
}
int FrameOf(int theme) {
    return 1410 + (theme - 20000);
}

}  // namespace

std::vector<MergeTableFile> MergeThemeTables(int theme) {
    const std::string t = "_" + std::to_string(theme);
    const std::vector<Item> items = Items(theme);
    json itemTable = json::object();
    for (const Item& item : items) {
        json row = {{"Id", item.id},          {"Type", item.type},   {"Highest", item.highest},
                    {"Icon", item.icon},      {"Reward", item.reward}, {"QiPao", item.qipao},
                    {"Gold", item.gold}};
        itemTable[std::to_string(item.id)] = row;
    }
    json pages = json::array();
    json rewards = json::object();
    auto countOf = [&](int type) {
        return int(std::count_if(items.begin(), items.end(), [&](const Item& i) { return i.type == type; }));
    };
    // The gold page opens the book and pays its coins alone; the farm's boxes close it with two
    // previews.
    pages.push_back({{"Type", 4}, {"Key", BookTitleKey(theme, 4)}, {"Count", countOf(4)}});
    rewards["4"] = json::array({Reward(0, 50)});
    const int bigRewards[] = {10, 11, 13};
    const int bigIds[] = {HeadOf(theme), FrameOf(theme), 20 + (theme - 20000)};
    for (int page = 0; page < 3; ++page) {
        const int type = rules::RewardType(theme, page);
        pages.push_back({{"Type", type}, {"Key", BookTitleKey(theme, type)}, {"Count", countOf(type)}});
        rewards[std::to_string(type)] = json::array({Reward(0, 100 * (page + 1)), Reward(bigRewards[page], bigIds[page])});
    }
    if (theme == rules::kFarmTheme) {
        pages.push_back({{"Type", 5}, {"Key", BookTitleKey(theme, 5)}, {"Count", countOf(5)}});
        rewards["5"] = json::array({Reward(3, 2)});
    }
    json steps = json::array();
    if (theme != rules::kFarmTheme)
        for (int level = 3; level <= rules::MaxLevel(theme); ++level)
            steps.push_back({{"Target", level},
                             {"NormalAwardType", 1},
                             {"NormalAwardCount", 1 + level / 5},
                             {"VipAwardType", std::max(1, level - 2)},
                             {"VipAwardCount", 1}});
    return {
        {"Config/NewMerge/NewMergeItem" + t + ".txt", itemTable.dump(1)},
        {"Config/NewMerge/NewMergeCellList" + t + ".txt", Layout(theme).dump()},
        {"Config/NewMerge/NewMergeAreaUnlockData" + t + ".txt", AreaUnlocks(theme).dump()},
        {"Config/NewMerge/NewMergeRewardList" + t + ".txt", rewards.dump(1)},
        {"Config/NewMerge/NewMergeBookTypeData" + t + ".txt", pages.dump(1)},
        {"Config/NewMerge/NewMergeProgressGiftData" + t + ".txt", steps.dump(1)},
    };
}

// ---- The check ---------------------------------------------------------------------------------------

std::vector<std::string> CheckMergeThemeTables(int theme, const std::vector<MergeTableFile>& tables) {
    std::vector<std::string> faults;
    auto fault = [&](const std::string& what) { faults.push_back(std::to_string(theme) + ": " + what); };
    std::map<std::string, json> parsed;
    for (const MergeTableFile& f : tables) {
        const std::string name = f.path.substr(f.path.rfind('/') + 1, f.path.rfind('_') - f.path.rfind('/') - 1);
        try {
            parsed[name] = json::parse(f.text);
        } catch (const std::exception& e) {
            fault(name + " is not JSON: " + e.what());
        }
    }
    for (const char* name : {"NewMergeItem", "NewMergeCellList", "NewMergeAreaUnlockData", "NewMergeRewardList",
                             "NewMergeBookTypeData", "NewMergeProgressGiftData"})
        if (!parsed.count(name)) fault(std::string("no table ") + name);
    if (!faults.empty()) return faults;

    const json& itemTable = parsed["NewMergeItem"];
    const int maxLevel = rules::MaxLevel(theme);
    auto isChain = [&](int id) { return rules::ItemType(theme, id) == 1 && id >= 0 && id <= maxLevel; };
    // The level an item stands at, for what it may pay: its chain level, or its place in its type.
    std::map<int, int> levelOf;
    std::map<int, int> typeCounts;
    for (const auto& [key, row] : itemTable.items()) {
        const int id = row.at("Id").get<int>();
        const int type = row.at("Type").get<int>();
        if (std::to_string(id) != key) fault("item key " + key + " holds id " + std::to_string(id));
        if (type != rules::ItemType(theme, id)) fault("item " + key + " has Type " + std::to_string(type));
        ++typeCounts[type];
        levelOf[id] = isChain(id) ? id : typeCounts[type];
        const std::string icon = row.at("Icon").get<std::string>();
        if (!rules::ValidIcon(theme, icon)) fault("item " + key + " has the picture name \"" + icon + "\"");
        const bool highest = row.at("Highest").get<bool>();
        if (isChain(id) && highest != (id == maxLevel))
            fault("main chain item " + key + (highest ? " ends the chain early" : " is not marked Highest"));
        const int qipao = row.at("QiPao").get<int>();
        if (qipao != 0 && !(isChain(id) && id >= 4 && id <= 7)) fault("item " + key + " carries bubbles");
    }
    for (int id = 1; id <= maxLevel; ++id)
        if (!itemTable.contains(std::to_string(id))) fault("the main chain lacks item " + std::to_string(id));
    for (const auto& [key, row] : itemTable.items()) {
        const int id = row.at("Id").get<int>();
        const int type = row.at("Type").get<int>();
        const json& reward = row.at("Reward");
        const bool generator = type == 0 || (theme == rules::kFarmTheme && type == 5);
        if (type == 4) {
            if (!reward.is_array() || reward.empty()) fault("gold item " + key + " pays nothing");
            else
                for (const json& r : reward)
                    if (r.at("itemId").get<int>() != 0) fault("gold item " + key + " pays something but coins");
            continue;
        }
        if (generator && (!reward.is_array() || reward.empty())) fault("maker " + key + " lists no items");
        if (!reward.is_array()) continue;
        for (const json& r : reward) {
            const int given = r.at("itemId").get<int>();
            if (!itemTable.contains(std::to_string(given))) fault("item " + key + " lists unknown item " + std::to_string(given));
            else if (isChain(given) && given > levelOf[id])
                fault("item " + key + " gives main chain item " + std::to_string(given) + " above its level");
        }
    }
    // The book: a page per reward type in the game's order, each as long as its type.
    const json& pages = parsed["NewMergeBookTypeData"];
    const json& rewards = parsed["NewMergeRewardList"];
    std::set<int> pageTypes;
    for (size_t page = 0; page < pages.size(); ++page) {
        const int type = pages[page].at("Type").get<int>();
        if (!pageTypes.insert(type).second) fault("book page " + std::to_string(page) + " repeats type " + std::to_string(type));
        if (pages[page].at("Count").get<int>() != typeCounts[type]) fault("book page " + std::to_string(page) + " counts wrong");
        if (!rewards.contains(std::to_string(type))) fault("book page " + std::to_string(page) + " has no reward");
        if (pages[page].at("Key").get<int>() < 1000) fault("book page " + std::to_string(page) + " has no title text");
    }
    // The three big rewards' types all have their page.
    for (int big = 0; big < 3; ++big)
        if (!pageTypes.count(rules::RewardType(theme, big)))
            fault("no book page collects type " + std::to_string(rules::RewardType(theme, big)));
    for (const auto& [key, list] : rewards.items())
        if (!pageTypes.count(std::stoi(key))) fault("the reward of type " + key + " has no book page");
    for (const auto& [key, list] : rewards.items())
        for (const json& r : list) {
            const int kind = r.at("itemId").get<int>();
            if ((kind == 10 || kind == 11 || kind == 13) && !pageTypes.count(std::stoi(key)))
                fault("a big reward sits on no book page (type " + key + ")");
        }
    // The pass: boxes and low items, nothing above the step's own level.
    for (const json& step : parsed["NewMergeProgressGiftData"]) {
        const int target = step.at("Target").get<int>();
        for (const char* field : {"NormalAwardType", "VipAwardType"}) {
            const int given = step.at(field).get<int>();
            if (!isChain(given) || given > std::max(1, target - 1))
                fault("pass step " + std::to_string(target) + " gives item " + std::to_string(given));
        }
    }
    // The boards.
    const json& cells = parsed["NewMergeCellList"];
    std::vector<int> rooms;
    int seeds = 0;
    for (const json& cell : cells) {
        const int area = cell.at("AreaId").get<int>();
        if (rooms.empty() || area != int(rooms.size())) {
            if (area != int(rooms.size()) + 1) fault("cell areas out of order");
            rooms.push_back(0);
        }
        ++rooms.back();
        if (theme == rules::kFarmTheme && cell.at("ItemId").get<int>() == 0) ++seeds;
    }
    const int total = int(cells.size());
    if (total < rules::StartingCells(theme)) fault("the layout is shorter than the starting board");
    if (theme == rules::kFarmTheme) {
        if (total < 70) fault("the farm board has fewer than 70 cells");
        if (seeds > 3) fault("the farm board starts with more than three seeds");
        for (const auto& [key, area] : parsed["NewMergeAreaUnlockData"].items())
            if (std::stoi(key) < 5) fault("area " + area.dump() + " opens below level 5");
    } else if (rules::IsEggTheme(theme)) {
        if (total < 84) fault("the egg board has fewer than 84 cells");
    } else if (theme == 20004) {
        if (rooms != std::vector<int>{25, 30, 36, 6, 42, 12}) fault("the board's rooms are not 25/30/36/6/42/12");
    } else if (rooms != std::vector<int>{25, 30, 36}) {
        fault("the board's rooms are not 25/30/36");
    }
    return faults;
}

}  // namespace contentgen
