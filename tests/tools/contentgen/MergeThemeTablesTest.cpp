// The merge themes' tables as generated, and the check that guards them: every theme passes, and
// each kind of fault a table could carry is caught.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "MergeThemeContent.h"

namespace contentgen {
namespace {

using nlohmann::json;

TEST(MergeThemeTablesTest, EveryThemesTablesAgreeWithTheGamesRules) {
    for (int theme : kMergeThemes) {
        const auto tables = MergeThemeTables(theme);
        EXPECT_EQ(tables.size(), 6u);
        // Each fault becomes its own failure, so one run shows them all instead of stopping at the
        // first.
        for (const std::string& fault : CheckMergeThemeTables(theme, tables)) ADD_FAILURE() << fault;
    }
}

// The board's first room as shipped lets its tutorial be played: the box fills the first cell (empty),
// whose item 1 merges with the second cell's item 1, and the item 2 made merges with the third's.
TEST(MergeThemeTablesTest, EveryBoardsFirstRoomCarriesItsTutorialsCells) {
    // empty, one and two are positions in the theme's cell list, counted from 0.
    struct Case {
        int theme;
        int empty, one, two;
    };
    const Case cases[] = {
        {20000, 3, 10, 11}, {20002, 3, 9, 10}, {20001, 6, 7, 12}, {20003, 7, 8, 13}, {20004, 7, 8, 13},
    };
    for (const Case& c : cases) {
        // Stays null if no cell table turns up, which the is_array check below then reports.
        json cells;
        // The slash before the name and the underscore after it make this match the whole table
        // name, not a part of a longer one.
        for (const MergeTableFile& f : MergeThemeTables(c.theme))
            if (f.path.find("/NewMergeCellList_") != std::string::npos) cells = json::parse(f.text);
        ASSERT_TRUE(cells.is_array()) << c.theme;
        // two is the largest position in each case, so this one check covers all three. It has to
        // come before the lookups, because operator[] on a non-const json array grows the array
        // with nulls instead of failing.
        ASSERT_GT(cells.size(), size_t(c.two)) << c.theme;
        // An ItemId of -1 marks a cell without an item; 0 would be a real item.
        EXPECT_EQ(cells[size_t(c.empty)]["ItemId"], -1) << c.theme;
        EXPECT_EQ(cells[size_t(c.one)]["ItemId"], 1) << c.theme;
        EXPECT_EQ(cells[size_t(c.two)]["ItemId"], 2) << c.theme;
        for (int cell : {c.empty, c.one, c.two}) {
            EXPECT_EQ(cells[size_t(cell)]["AreaId"], 1) << c.theme << " cell " << cell;
            EXPECT_EQ(cells[size_t(cell)]["CoverCount"], 0) << c.theme << " cell " << cell;
        }
    }
}

// Changes one table of `theme` and checks that the result is refused.
void ExpectRefused(int theme, const std::string& table, const std::function<void(json&)>& change,
                   const std::string& what) {
    // Works on tables of its own, so a change made for one case does not reach the next.
    auto tables = MergeThemeTables(theme);
    bool found = false;
    for (MergeTableFile& f : tables)
        if (f.path.find("/" + table + "_") != std::string::npos) {
            // The changed table is written back as valid JSON, so a refusal comes from the table's
            // content and not from a parse error.
            json j = json::parse(f.text);
            change(j);
            f.text = j.dump();
            found = true;
        }
    // Without this a mistyped table name would leave the tables unchanged, and the check below
    // would blame the rules for not catching a fault that was never planted.
    ASSERT_TRUE(found) << table;
    // One reported fault of whatever kind is enough; which rule reported it is not compared.
    EXPECT_FALSE(CheckMergeThemeTables(theme, tables).empty()) << what;
}

TEST(MergeThemeTablesTest, FaultsInTheTablesAreCaught) {
    struct Case {
        const char* what;
        int theme;
        const char* table;
        // A null function selects the cut-short case in the loop below.
        std::function<void(json&)> change;
    };
    // Item, reward and area unlock tables are objects, reached by an id written as a string; the
    // book, progress gift and cell tables are arrays, reached by position. In the reward lists the
    // outer braces are the array and the next ones a single object, so {{{"itemId", 3}, ...}} is
    // one reward and not three. Each row plants its fault in one table and leaves the theme's
    // others as generated.
    const Case cases[] = {
        {"a type off its id range", 20000, "NewMergeItem", [](json& t) { t["32"]["Type"] = 1; }},
        {"the chain ending early", 20001, "NewMergeItem", [](json& t) { t["9"]["Highest"] = true; }},
        {"the chain's top not marked", 20002, "NewMergeItem", [](json& t) { t["12"]["Highest"] = false; }},
        {"a bubble outside 4 to 7", 20003, "NewMergeItem", [](json& t) { t["8"]["QiPao"] = 10; }},
        {"gold paying an item", 20004, "NewMergeItem",
         [](json& t) { t["28"]["Reward"] = json::array({{{"itemId", 3}, {"itemNum", 1}, {"lastTime", 0}}}); }},
        {"a maker listing nothing", 20000, "NewMergeItem", [](json& t) { t["0"]["Reward"] = nullptr; }},
        {"a reward above its payer's level", 20005, "NewMergeItem",
         [](json& t) { t["22"]["Reward"] = json::array({{{"itemId", 9}, {"itemNum", 1}, {"lastTime", 0}}}); }},
        {"an unsafe picture name", 20006, "NewMergeItem", [](json& t) { t["3"]["Icon"] = "../chain_3"; }},
        {"a bar outside the door themes", 20000, "NewMergeItem", [](json& t) { t["3"]["Icon"] = "a|b"; }},
        {"a missing chain item", 20001, "NewMergeItem", [](json& t) { t.erase("5"); }},
        {"a book page of the wrong length", 20000, "NewMergeBookTypeData",
         [](json& t) { t[0]["Count"] = t[0]["Count"].get<int>() + 1; }},
        {"a book page twice", 20002, "NewMergeBookTypeData", [](json& t) { t[2] = t[1]; }},
        {"a book page without its title", 20005, "NewMergeBookTypeData", [](json& t) { t[1]["Key"] = 2; }},
        {"a big reward's page missing", 20001, "NewMergeBookTypeData", [](json& t) { t.erase(t.begin() + 3); }},
        {"a big reward on no page", 20003, "NewMergeRewardList",
         [](json& t) { t["0"] = json::array({{{"itemId", 10}, {"itemNum", 311}, {"lastTime", 0}}}); }},
        {"a pass step paying above its level", 20004, "NewMergeProgressGiftData",
         [](json& t) { t[0]["VipAwardType"] = 12; }},
        {"a small farm board", 20000, "NewMergeCellList", [](json& t) { t.erase(t.end() - 10, t.end()); }},
        {"a fourth seed", 20000, "NewMergeCellList", [](json& t) { t[2]["ItemId"] = 0; }},
        {"a farm area opening below level 5", 20000, "NewMergeAreaUnlockData", [](json& t) { t["4"] = 2; }},
        {"a small egg board", 20002, "NewMergeCellList", [](json& t) { t.erase(t.end() - 1); }},
        {"a room of the wrong size", 20001, "NewMergeCellList", [](json& t) { t.erase(t.end() - 1); }},
        {"rooms out of order", 20004, "NewMergeCellList", [](json& t) { t[100]["AreaId"] = 6; }},
        // No change: the table's text is cut short instead.
        {"a table that is not JSON", 20003, "NewMergeRewardList", nullptr},
    };
    for (const Case& c : cases) {
        // Names the case in every failure below, including those raised inside ExpectRefused. A
        // fatal failure there returns only from the helper, so the loop still goes on to the next
        // case.
        SCOPED_TRACE(c.what);
        // Has to be tested before use, since calling an empty std::function throws.
        if (!c.change) {
            // ExpectRefused cannot plant this fault, because it parses the table and dumps it
            // again. The text is therefore replaced directly, and the check must answer "{" with a
            // fault instead of an exception.
            auto tables = MergeThemeTables(c.theme);
            for (MergeTableFile& f : tables)
                if (f.path.find(std::string("/") + c.table + "_") != std::string::npos) f.text = "{";
            EXPECT_FALSE(CheckMergeThemeTables(c.theme, tables).empty());
            continue;
        }
        ExpectRefused(c.theme, c.table, c.change, c.what);
    }
}

}  // namespace
}  // namespace contentgen
