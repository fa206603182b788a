// The ring difficulty table's load through the asset store and the worker, its lookup by ring
// type with none (logged) for a missing one, the loads that fail, and the two ring geometry
// helpers.
#include "gamedata/board/tables/RingDifficulty.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "TableFixtures.h"
#include "support/LogCapture.h"

namespace tessavel::testing {
namespace {

using engine::testing::LogCapture;

class RingDifficultyTableTest : public TableLoadTest<RingDifficultyConfigMgr> {
protected:
    std::optional<RingDifficultyData> Get(int type) const {
        return manager_.GetRingDifficultyData(static_cast<RingType>(type));
    }
};

TEST_F(RingDifficultyTableTest, ReadsEveryFieldOfARow) {
    ASSERT_TRUE(Load(R"({"1": {"ID": 7, "RingCount": 3, "ImageWidth": [200, 600, 1024],
        "ImageHeight": [202, 600, 1020], "TouchMinSize": [0, 100, 300], "TouchMaxSize": [100, 300, 512]}})"));
    auto row = Get(1);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->ID, 7);
    EXPECT_EQ(row->RingCount, 3);
    EXPECT_EQ(row->ImageWidth, (std::vector<int>{200, 600, 1024}));
    EXPECT_EQ(row->ImageHeight, (std::vector<int>{202, 600, 1020}));
    EXPECT_EQ(row->TouchMinSize, (std::vector<int>{0, 100, 300}));
    EXPECT_EQ(row->TouchMaxSize, (std::vector<int>{100, 300, 512}));
}

TEST_F(RingDifficultyTableTest, LooksRowsUpByRingTypeAndAnswersNoneForAMissingOne) {
    ASSERT_TRUE(Load(R"({"0": {"ID": 0, "RingCount": 6}, "2": {"ID": 2, "RingCount": 8}})"));
    struct Case {
        int type;
        int rings;  // -1: none
    };
    for (const Case& c : std::vector<Case>{{0, 6}, {2, 8}, {1, -1}, {3, -1}, {-1, -1}}) {
        SCOPED_TRACE(c.type);
        LogCapture log;
        auto row = Get(c.type);
        EXPECT_EQ(row ? row->RingCount : -1, c.rings);
        EXPECT_EQ(log.Has("no row for ring type " + std::to_string(c.type)), c.rings < 0);
    }
}

TEST_F(RingDifficultyTableTest, ATableThatCannotBeReadIsEmptyAndStillCallsBack) {
    struct Case {
        const char* name;
        const char* text;  // null: no table at all
    };
    const std::vector<Case> cases{
        {"missing", nullptr},
        {"empty", ""},
        {"malformed", R"({"0": {"ID": 0, "RingCount": )"},
        {"not an object", R"([{"ID": 0, "RingCount": 6}])"},
        {"lists not lists", R"({"0": {"ID": 0, "RingCount": 6, "ImageWidth": 12}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        ASSERT_TRUE(Load(c.text)) << "the start-up would wait for ever";
        EXPECT_FALSE(Get(0)) << "no row";
        EXPECT_FALSE(log.Texts().empty()) << "the failure is logged";
    }
}

// Each ring image is centred on the picture: its window starts half its size (rounded down)
// left of and below the centre, so an odd size reaches one pixel further right and up.
TEST(RingGeometry, TheRingWindowIsCentredWithTheOddPixelRightAndUp) {
    RingDifficultyData row;
    row.RingCount = 3;
    row.ImageWidth = {196, 451, 1024};
    row.ImageHeight = {196, 449, 1023};
    struct Case {
        int index;
        engine::Vector2Int corner;
    };
    for (const Case& c :
         std::vector<Case>{{0, {-98, -98}}, {1, {-225, -224}}, {2, {-512, -511}}, {3, {0, 0}}})
        EXPECT_EQ(GameTools::GetRingTargetLocalPosition(row, c.index), c.corner) << "ring " << c.index;
}

TEST(RingGeometry, APositionInARingIsAtItsRadiusAndAngle) {
    struct Case {
        float r, angle;
        engine::Vector2 expected;
    };
    const std::vector<Case> cases{
        {100, 0, {100, 0}},
        {100, 90, {0, 100}},
        {451, 180, {-451, 0}},
        {60, 270, {0, -60}},
        {200, 45, {141.421f, 141.421f}},
        {291, 320, {222.919f, -187.051f}},
        {0, 123, {0, 0}},
    };
    for (const Case& c : cases) {
        const engine::Vector2 p = GameTools::GetPositionInRing(c.r, c.angle);
        EXPECT_NEAR(p.x, c.expected.x, 0.01f) << c.r << " at " << c.angle;
        EXPECT_NEAR(p.y, c.expected.y, 0.01f) << c.r << " at " << c.angle;
    }
}

}  // namespace
}  // namespace tessavel::testing
