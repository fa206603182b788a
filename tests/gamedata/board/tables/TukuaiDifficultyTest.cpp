// The tile-swap difficulty table's load through the asset store and the worker, its three-level
// lookup, and the load's failures: unreadable tables, repeated layouts and unsafe template names.
#include "gamedata/board/tables/TukuaiDifficulty.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "TableFixtures.h"
#include "support/LogCapture.h"

namespace tessavel::testing {
namespace {

using engine::testing::LogCapture;

class TukuaiDifficultyTableTest : public TableLoadTest<TukuaiDifficultyConfigMgr> {
protected:
    std::optional<TukuaiDifficultyData> Get(TukuaiType shape, int id, int layout) const {
        return manager_.GetTukuaiDifficultyData(shape, static_cast<TukuaiDifficultyType>(id), layout);
    }

    // The row's ID, layout and first template name, or "none".
    std::string Describe(TukuaiType shape, int id, int layout) const {
        auto row = Get(shape, id, layout);
        if (!row) return "none";
        return std::to_string(row->ID) + "/" + std::to_string(row->LayoutType) + " " +
               (row->TemplateName.empty() ? std::string("-") : row->TemplateName[0]);
    }
};

constexpr auto Sq = TukuaiType::Square;
constexpr auto Re = TukuaiType::Rectangle;
constexpr auto Tr = TukuaiType::EquilateralTriangle;

TEST_F(TukuaiDifficultyTableTest, ReadsEveryFieldOfARow) {
    ASSERT_TRUE(Load(R"({"1": [{"ID": 2, "LayoutType": 3, "Rotate": 45.5, "TotalCount": 12, "MinScale": 0.5,
        "MaxScale": 2.25, "TemplateName": ["1_168x96", "2_96x168"], "ImageSizeWidth": [168, 96],
        "ImageSizeHeight": [96, 168], "TouchSizeWidth": [160, 90], "TouchSizeHeight": [90, 160],
        "UseTemplatePieceCount": [6, 6]}]})"));
    auto row = Get(Re, 2, 3);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->ID, 2);
    EXPECT_EQ(row->LayoutType, 3);
    EXPECT_FLOAT_EQ(row->Rotate, 45.5f);
    EXPECT_EQ(row->TotalCount, 12);
    EXPECT_FLOAT_EQ(row->MinScale, 0.5f);
    EXPECT_FLOAT_EQ(row->MaxScale, 2.25f);
    EXPECT_EQ(row->TemplateName, (std::vector<std::string>{"1_168x96", "2_96x168"}));
    EXPECT_EQ(row->ImageSizeWidth, (std::vector<int>{168, 96}));
    EXPECT_EQ(row->ImageSizeHeight, (std::vector<int>{96, 168}));
    EXPECT_EQ(row->TouchSizeWidth, (std::vector<int>{160, 90}));
    EXPECT_EQ(row->TouchSizeHeight, (std::vector<int>{90, 160}));
    EXPECT_EQ(row->UseTemplatePieceCount, (std::vector<int>{6, 6}));
}

// Shapes, IDs and layouts are three separate levels; an empty shape list makes that shape's
// lookups fail and leaves the others alone.
TEST_F(TukuaiDifficultyTableTest, LooksRowsUpByShapeThenIdThenLayout) {
    LogCapture log;
    ASSERT_TRUE(Load(R"({
        "0": [{"ID": 5, "LayoutType": 0, "TemplateName": ["square_a"]},
              {"ID": 5, "LayoutType": 1, "TemplateName": ["square_b"]},
              {"ID": 0, "LayoutType": 1, "TemplateName": ["square_c"]}],
        "1": [],
        "2": [{"ID": 5, "LayoutType": 0, "TemplateName": ["3_144x144"]}]})"));
    struct Case {
        TukuaiType shape;
        int id, layout;
        std::string found;
    };
    const std::vector<Case> cases{
        {Sq, 5, 0, "5/0 square_a"},
        {Sq, 5, 1, "5/1 square_b"},  // two layouts of one ID are both found
        {Sq, 0, 1, "0/1 square_c"},
        {Tr, 5, 0, "5/0 3_144x144"},  // the same ID and layout in another shape is another row
        {Sq, 5, 2, "none"},           // layout missing
        {Sq, 1, 0, "none"},           // ID missing
        {Re, 5, 0, "none"},           // the empty shape list
        {Re, 0, 0, "none"},
        {Tr, 0, 1, "none"},
    };
    for (const Case& c : cases) {
        log.Clear();
        SCOPED_TRACE(std::to_string(static_cast<int>(c.shape)) + " " + std::to_string(c.id) + "/" +
                     std::to_string(c.layout));
        EXPECT_EQ(Describe(c.shape, c.id, c.layout), c.found);
        // A miss is logged; a hit is not.
        EXPECT_EQ(log.Has("no row for shape"), c.found == "none");
    }
}

TEST_F(TukuaiDifficultyTableTest, ATableThatCannotBeReadIsEmptyAndStillCallsBack) {
    struct Case {
        const char* name;
        const char* text;  // null: no table at all
    };
    // The missing table first: the others write it.
    const std::vector<Case> cases{
        {"missing", nullptr},
        {"empty", ""},
        {"malformed", R"({"0": [{"ID": 5, "LayoutType": )"},
        {"not an object", R"([{"ID": 5, "LayoutType": 0}])"},
        {"rows not a list", R"({"0": {"ID": 5, "LayoutType": 0}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        ASSERT_TRUE(Load(c.text)) << "the start-up would wait for ever";
        EXPECT_EQ(Describe(Sq, 5, 0), "none");
        EXPECT_FALSE(log.Texts().empty()) << "the failure is logged";
    }
}

// A repeated (ID, LayoutType) within one shape keeps the later row, with a warning; the load
// finishes and the other rows stay.
TEST_F(TukuaiDifficultyTableTest, ARepeatedLayoutKeepsTheLaterRow) {
    LogCapture log;
    ASSERT_TRUE(Load(R"({
        "0": [{"ID": 5, "LayoutType": 1, "TotalCount": 9, "TemplateName": ["first"]},
              {"ID": 5, "LayoutType": 0, "TotalCount": 8, "TemplateName": ["other"]},
              {"ID": 5, "LayoutType": 1, "TotalCount": 4, "TemplateName": ["second"]},
              {"ID": 5, "LayoutType": 1, "TotalCount": 3, "TemplateName": ["third"]}],
        "2": [{"ID": 5, "LayoutType": 1, "TemplateName": ["triangle"]}]})"));
    EXPECT_EQ(Describe(Sq, 5, 1), "5/1 third");
    EXPECT_EQ(Get(Sq, 5, 1)->TotalCount, 3) << "the whole row is replaced";
    EXPECT_EQ(Describe(Sq, 5, 0), "5/0 other");
    EXPECT_EQ(Describe(Tr, 5, 1), "5/1 triangle") << "the same pair in another shape is no repeat";
    EXPECT_EQ(log.Texts("repeated").size(), 2u) << "one warning per replaced row";
}

TEST_F(TukuaiDifficultyTableTest, ALookupHandsOutACopy) {
    ASSERT_TRUE(Load(R"({"0": [{"ID": 5, "LayoutType": 1, "Rotate": 0, "TotalCount": 9,
        "TemplateName": ["square_336"], "ImageSizeWidth": [336], "ImageSizeHeight": [336],
        "TouchSizeWidth": [336], "TouchSizeHeight": [336], "UseTemplatePieceCount": [9]}]})"));
    auto copy = Get(Sq, 5, 1);
    ASSERT_TRUE(copy);
    copy->TotalCount = 1;
    copy->Rotate = 45;
    copy->LayoutType = 7;
    copy->TemplateName[0] = "changed";
    copy->ImageSizeWidth.push_back(12);
    auto again = Get(Sq, 5, 1);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->TotalCount, 9);
    EXPECT_EQ(again->Rotate, 0);
    EXPECT_EQ(again->LayoutType, 1);
    EXPECT_EQ(again->TemplateName, (std::vector<std::string>{"square_336"}));
    EXPECT_EQ(again->ImageSizeWidth, (std::vector<int>{336}));
}

TEST(TukuaiTemplateName, AcceptsOnlyPlainNames) {
    struct Case {
        std::string name;
        bool accepted;
    };
    const std::vector<Case> cases{
        {"square_336", true},
        {"1_168x112", true},
        {"3_144x144", true},
        {"Tile-A_9", true},
        {"", false},
        {"../square_336", false},
        {"a/b", false},
        {"a\\b", false},
        {"a b", false},
        {"a.png", false},
        {"..", false},
        {"tile\n", false},
        {std::string("a\0b", 3), false},
        {"caf\xc3\xa9", false},
        {"%2e%2e", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TukuaiDifficultyConfigMgr::IsTemplateName(c.name), c.accepted) << "\"" << c.name << "\"";
}

// A row with an unsafe template name is dropped with a warning, also when it would repeat a good
// row's layout; the good rows stay.
TEST_F(TukuaiDifficultyTableTest, DropsRowsWithUnsafeTemplateNames) {
    LogCapture log;
    ASSERT_TRUE(Load(R"({
        "0": [{"ID": 1, "LayoutType": 0, "TemplateName": ["square_1"]},
              {"ID": 1, "LayoutType": 0, "TemplateName": ["../../secret"]},
              {"ID": 2, "LayoutType": 0, "TemplateName": ["a b"]},
              {"ID": 3, "LayoutType": 0, "TemplateName": [""]}],
        "1": [{"ID": 0, "LayoutType": 0, "TemplateName": ["3_384x384", "4_384x384"]},
              {"ID": 1, "LayoutType": 0, "TemplateName": ["1_336x204", "x/../y"]}]})"));
    struct Case {
        TukuaiType shape;
        int id;
        std::string found;
    };
    const std::vector<Case> cases{
        {Sq, 1, "1/0 square_1"},  // the bad repeat did not replace it
        {Sq, 2, "none"},          {Sq, 3, "none"},
        {Re, 0, "0/0 3_384x384"}, {Re, 1, "none"},  // one bad name of two drops the row
    };
    for (const Case& c : cases) EXPECT_EQ(Describe(c.shape, c.id, 0), c.found) << c.id;
    EXPECT_TRUE(log.Has("\"../../secret\""));
    EXPECT_TRUE(log.Has("\"a b\""));
    EXPECT_TRUE(log.Has("\"x/../y\""));
    EXPECT_FALSE(log.Has("repeated")) << "a dropped row is no repeat";
}

}  // namespace
}  // namespace tessavel::testing
