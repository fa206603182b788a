// The weekly task board's table ("Config/DailyTask/DailyTaskList"): key 0 the first week's rows,
// key 1 the rows of every later week, key 2 the first week's layout (which kinds each day shows).
// Every day has a row of every kind in keys 0 and 1, so a week can be made from any layout and any
// draw; key 1 also holds small targets that the piece and decoration substitutes can find when the
// player has less left to do than a day's row asks.
#include <nlohmann/json.hpp>

#include "Generators.h"

namespace contentgen {

namespace {

// Kinds: 0 logins, 1 levels won, 2 pieces, 3 daily pictures, 4 combos, 5 chapters, 6 decorations,
// 7 coins gained, 8 coins spent. Targets by day, Monday first.
constexpr int kFirstWeek[9][7] = {
    {1, 2, 3, 4, 5, 6, 7},         {1, 2, 1, 2, 3, 3, 4},       {1, 2, 2, 3, 3, 4, 5},
    {1, 1, 1, 1, 1, 2, 2},         {5, 10, 5, 10, 15, 15, 20},  {1, 1, 1, 1, 1, 1, 1},
    {1, 2, 2, 3, 3, 4, 4},         {20, 50, 20, 50, 100, 100, 150}, {50, 100, 50, 100, 150, 150, 200},
};
constexpr int kLaterWeeks[9][7] = {
    {1, 2, 3, 4, 5, 6, 7},         {3, 3, 4, 4, 5, 5, 6},         {3, 3, 4, 4, 5, 5, 6},
    {1, 1, 2, 2, 2, 3, 3},         {20, 20, 30, 30, 40, 40, 50},  {1, 1, 1, 1, 1, 1, 1},
    {3, 3, 4, 4, 5, 5, 6},         {100, 100, 200, 200, 300, 300, 400}, {100, 100, 200, 200, 300, 300, 400},
};
// The first week's five kinds per day; each day starts with its login.
constexpr int kLayout[7][5] = {
    {0, 1, 7, 2, 4}, {0, 1, 8, 6, 7}, {0, 1, 4, 7, 2}, {0, 1, 6, 8, 7},
    {0, 1, 3, 2, 4}, {0, 1, 5, 7, 6}, {0, 1, 3, 8, 4},
};

nlohmann::ordered_json Row(int id, int type, int day, int value) {
    return {{"ID", id}, {"Type", type}, {"Day", day}, {"Value", value}};
}

}  // namespace

TextFile DailyTaskListFile() {
    nlohmann::ordered_json first = nlohmann::ordered_json::array();
    nlohmann::ordered_json later = nlohmann::ordered_json::array();
    nlohmann::ordered_json layout = nlohmann::ordered_json::array();
    for (int day = 1; day <= 7; ++day)
        for (int kind = 0; kind < 9; ++kind) {
            first.push_back(Row(10000 + day * 10 + kind, kind, day, kFirstWeek[kind][day - 1]));
            later.push_back(Row(20000 + day * 10 + kind, kind, day, kLaterWeeks[kind][day - 1]));
        }
    // Small targets of the kinds whose target depends on what is left to do (found by value).
    int id = 29001;
    for (int kind : {2, 6})
        for (int value : {1, 2}) later.push_back(Row(id++, kind, 1, value));
    for (int day = 1; day <= 7; ++day)
        for (int slot = 0; slot < 5; ++slot) layout.push_back(Row(30000 + day * 10 + slot, kLayout[day - 1][slot], day, 0));
    nlohmann::ordered_json table = nlohmann::ordered_json::object();
    table["0"] = std::move(first);
    table["1"] = std::move(later);
    table["2"] = std::move(layout);
    return {"Config/DailyTask/DailyTaskList.json", table.dump(1) + "\n"};
}

}  // namespace contentgen
