// Level descriptors read from their table text: every kind keeps its own fields, an entry without
// "Charge" is free and one without "LevelType" is a guide level; undeclared keys are ignored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persistence/RecordJson.h"
#include "gamedata/game/LevelInfoData.h"

namespace tessavel {
namespace {

// Turns a JSON array into rows of the given kind, so one entry text can be read as several kinds.
// Nothing is caught here: an exception from parsing or conversion reaches the test, which the
// wrong-kind test depends on.
template <class Row>
std::vector<Row> Read(const std::string& text) {
    std::vector<Row> rows;
    recordjson::FromJson(recordjson::Json::parse(text), rows);
    return rows;
}

// One array element and the common fields it must give. The entry is a bare object because the
// test adds the brackets, and the name becomes part of the test's name, so it must be unique and
// hold only letters, digits or underscores.
struct BaseCase {
    const char* name;
    const char* entry;
    int id, levelType, charge;
};

class LevelInfoBaseTest : public ::testing::TestWithParam<BaseCase> {};

TEST_P(LevelInfoBaseTest, MissingFieldsReadAsZero) {
    const BaseCase& c = GetParam();
    const std::string text = std::string("[") + c.entry + "]";
    // Every kind reads the common fields alike.
    const auto activity = Read<LevelInfoActivityData>(text);
    const auto discover = Read<LevelInfoDiscoverData>(text);
    const auto daily = Read<LevelInfoDailyData>(text);
    // The sizes are fatal checks because element 0 of each list is dereferenced below.
    ASSERT_EQ(activity.size(), 1u);
    ASSERT_EQ(discover.size(), 1u);
    ASSERT_EQ(daily.size(), 1u);
    // The casts give the braced list a single pointer type, so one loop can check three kinds
    // through their shared base.
    for (const LevelInfoBaseData* row : {static_cast<const LevelInfoBaseData*>(&activity[0]),
                                         static_cast<const LevelInfoBaseData*>(&discover[0]),
                                         static_cast<const LevelInfoBaseData*>(&daily[0])}) {
        EXPECT_EQ(row->ID, c.id);
        EXPECT_EQ(row->LevelType, c.levelType);
        EXPECT_EQ(row->Charge, c.charge);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelInfoBaseTest,
    ::testing::Values(
        BaseCase{"NoChargeIsFree", R"({"ID": 12, "LevelType": 6})", 12, 6, 0},
        BaseCase{"NoLevelTypeIsGuide", R"({"ID": 3, "Charge": 1})", 3, int(LevelType::Guide), 1},
        BaseCase{"Everything", R"({"ID": 40, "LevelType": 1, "Charge": 1, "Weight": 9})", 40, 1, 1},
        BaseCase{"UndeclaredKeysIgnored", R"({"ID": 5, "Colour": "red", "LevelType": 2})", 5, 2, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelInfoDataTest, AMainPathEntryCarriesItsAwardsAndBadge) {
    // The second entry leaves out two fields on purpose: they must read 0, not the 2 and 1 of the
    // row before it.
    const auto rows = Read<LevelInfoActivityData>(
        R"([{"ID": 7, "LevelType": 6, "CoinAward": 30, "PieceAward": 2, "LevelDifficulty": 1},
            {"ID": 8, "LevelType": 6, "CoinAward": 45}])");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].CoinAward, 30);
    EXPECT_EQ(rows[0].PieceAward, 2);
    EXPECT_EQ(rows[0].LevelDifficulty, 1);
    EXPECT_EQ(rows[1].CoinAward, 45);
    EXPECT_EQ(rows[1].PieceAward, 0);
    EXPECT_EQ(rows[1].LevelDifficulty, 0);
}

TEST(LevelInfoDataTest, ADiscoverEntryKeepsItsTagOrderAndKey) {
    const auto rows = Read<LevelInfoDiscoverData>(
        R"([{"ID": 9, "LevelType": 1, "TagType": 4, "Order": 2, "LocalizationKey": 77}])");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].TagType, 4);
    EXPECT_EQ(rows[0].Order, 2);
    EXPECT_EQ(rows[0].LocalizationKey, 77);
}

TEST(LevelInfoDataTest, AValueOfTheWrongKindIsRefused) {
    // A text under a declared number field throws rather than reading as 0. The text under
    // "Colour" above passes only because no field has that key.
    EXPECT_THROW(Read<LevelInfoActivityData>(R"([{"ID": 7, "CoinAward": "thirty"}])"), RecordJsonError);
}

}  // namespace
}  // namespace tessavel
