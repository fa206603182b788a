/*
 * Runs the template loading routines over content files that the tests write, then inspects the
 * table handed to the callback and the captured log. A test writes its files first, starts a
 * routine through the fixture, which steps frames until it ends, and then reads the recorder that
 * supplied the callback. Grid tables are keyed by home cell and shaped tables by image cell. Bad
 * input costs an entry or empties the table, but the callback still runs once with a table.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/board/templates/PieceMaskLoader.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/FrameStepper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/DelayTaskManager.h"
#include "framework/ManagerFrameDriver.h"
#include "persistence/FileTestSupport.h"
#include "gamedata/records/SteppedContentTest.h"
#include "persistence/PersistenceFrameSteps.h"
#include "persistence/TaskManager.h"
#include "base/data/CollectionCaches.h"

namespace tessavel {
namespace {

using engine::Vector2;
using testing::LogCapture;

// Adds nothing to the base; it gives a coroutine an object to run on.
struct Host : engine::Behaviour {};

// What a load handed back: how often the callback ran, in which frame, and the table.
template <class Table>
struct Received {
    int calls = 0;
    int64_t frame = -1;
    std::unique_ptr<Table> table;

    // The callback holds a pointer to this recorder, so the recorder must stay alive and in place
    // until the routine has ended.
    std::function<void(std::unique_ptr<Table>)> Callback() {
        return [this](std::unique_ptr<Table> t) {
            // Counting before storing lets a test notice a repeated call, even though the later
            // table would replace the earlier one.
            ++calls;
            frame = engine::Time::frameCount();
            table = std::move(t);
        };
    }
};

// The worker thread, a content folder in the asset store and a stepped frame loop with the
// managers' frame driver.
class PieceMaskLoaderTest : public testing::SteppedContentTest {
protected:
    // Starts the routine on a behaviour and steps frames until it ends; false after five seconds.
    // Then a few more frames, so a second callback would show.
    bool RunToEnd(engine::Routine routine) {
        // A new object is made for every run, so a test can load several templates one after
        // another.
        auto* host = engine::GameObject::Create()->AddComponent<Host>();
        engine::RoutineHandle handle = host->StartCoroutine(std::move(routine));
        if (!StepUntil([&] { return handle.IsDone(); })) return false;
        // Taken before the extra frames below, so that it can be compared with the frame in which
        // the callback ran.
        endFrame_ = engine::Time::frameCount();
        frames_.StepFrames(5);
        return true;
    }

    Received<PieceMaskTable> grid_;
    Received<PieceMaskTableForRound> round_;
    int64_t endFrame_ = -1;
};

// The cells come in the order left, right, up, down, but the edge types in the order up, down,
// right, left. Mixing the two orders compiles without complaint, since the types are plain ints.
PieceMaskData Grid(Vector2 pos, Vector2 left, Vector2 right, Vector2 up, Vector2 down, int upType,
                   int downType, int rightType, int leftType) {
    return {pos, left, right, up, down, upType, downType, rightType, leftType};
}

// The level id is the file name, here the negative id -2. Edge values on a shared side cancel out:
// piece (0, 0) has RightType -2 and its right neighbour (1, 0) has LeftType 2. Outer sides have
// the null cell and type 0.
TEST_F(PieceMaskLoaderTest, LoadsAGridTemplateByHomeCell) {
    // 2x2 with (0, 0) bottom-left; shared edges pair a tab with its hole.
    WriteContent("Config/Mask/-2.txt", R"({
      "0_0": {"Pos": "0_0", "LeftPos": "-1_-1", "RightPos": "1_0", "UpPos": "0_1", "DownPos": "-1_-1",
              "UpType": 1, "DownType": 0, "RightType": -2, "LeftType": 0},
      "1_0": {"Pos": "1_0", "LeftPos": "0_0", "RightPos": "-1_-1", "UpPos": "1_1", "DownPos": "-1_-1",
              "UpType": -1, "DownType": 0, "RightType": 0, "LeftType": 2},
      "0_1": {"Pos": "0_1", "LeftPos": "-1_-1", "RightPos": "1_1", "UpPos": "-1_-1", "DownPos": "0_0",
              "UpType": 0, "DownType": -1, "RightType": 2, "LeftType": 0},
      "1_1": {"Pos": "1_1", "LeftPos": "0_1", "RightPos": "-1_-1", "UpPos": "-1_-1", "DownPos": "1_0",
              "UpType": 0, "DownType": 1, "RightType": 0, "LeftType": -2}
    })");
    ASSERT_TRUE(RunToEnd(GameTools::GetLevelDifficultyMaskConfig(-2, grid_.Callback())));
    EXPECT_EQ(grid_.calls, 1);
    // The routine may end in the callback's frame or one frame later, but must not linger.
    EXPECT_LE(endFrame_ - grid_.frame, 1);
    ASSERT_TRUE(grid_.table);
    const Vector2 n{-1, -1};
    const PieceMaskTable expected = {
        {{0, 0}, Grid({0, 0}, n, {1, 0}, {0, 1}, n, 1, 0, -2, 0)},
        {{1, 0}, Grid({1, 0}, {0, 0}, n, {1, 1}, n, -1, 0, 0, 2)},
        {{0, 1}, Grid({0, 1}, n, {1, 1}, n, {0, 0}, 0, -1, 2, 0)},
        {{1, 1}, Grid({1, 1}, {0, 1}, n, n, {1, 0}, 0, 1, 0, -2)},
    };
    // Comparing whole maps also catches extra or missing pieces, not just wrong fields.
    EXPECT_EQ(*grid_.table, expected);
    // Piece (0, 1) is top left: its left and up neighbours were read as null cells, which makes it
    // a corner.
    EXPECT_TRUE(grid_.table->at({0, 1}).IsCorner());
}

// The lookup key comes from ImagePos, in whole numbers, while Pos may hold fractions. So B1 is
// found at (0, 0) although its Pos is (12.5, -3.25).
TEST_F(PieceMaskLoaderTest, LoadsAShapedTemplateByImageCellWithItsLinks) {
    WriteContent("Config/RoundMask/1.txt", R"({
      "0_0": {"Id": "B1", "Pos": "12.5_-3.25", "ImagePos": "0_0", "linkIds": ["C2", "A3"],
              "LinkPoses": ["1e2_-3.25", "12.5_40"], "LinkImagePoses": ["200_0", "0_150"],
              "LeftBorder": true, "TopBorder": false, "RightBorder": false, "BottomBorder": true,
              "Scale": 0.5, "width": 180.25, "height": 170},
      "200_0": {"Id": "C2", "Pos": "100_-3.25", "ImagePos": "200_0", "linkIds": ["B1"],
                "LinkPoses": ["12.5_-3.25"], "LinkImagePoses": ["0_0"],
                "LeftBorder": false, "TopBorder": false, "RightBorder": false, "BottomBorder": false,
                "Scale": 0.5, "width": 160, "height": 171.5}
    })");
    ASSERT_TRUE(RunToEnd(GameTools::GetLevelDifficultyMaskForRoundConfig(1, round_.Callback())));
    EXPECT_EQ(round_.calls, 1);
    ASSERT_TRUE(round_.table);
    ASSERT_EQ(round_.table->size(), 2u);

    const PieceMaskDataForRound& b1 = round_.table->at({0, 0});
    EXPECT_EQ(b1.Id, "B1");
    EXPECT_FLOAT_EQ(b1.Pos.x, 12.5f);
    EXPECT_FLOAT_EQ(b1.Pos.y, -3.25f);
    EXPECT_EQ(b1.ImagePos, (engine::Vector2Int{0, 0}));
    // The lists are held through pointers, so they are checked before the lines below dereference
    // them.
    ASSERT_TRUE(b1.linkIds && b1.LinkPoses && b1.LinkImagePoses);
    // A3 has no entry in this file, yet its link is kept: links are not matched against the loaded
    // pieces. The order is that of the file, and the two position lists run parallel to it.
    EXPECT_EQ(*b1.linkIds, (std::vector<std::string>{"C2", "A3"}));
    EXPECT_EQ(*b1.LinkPoses, (std::vector<Vector2>{{100, -3.25f}, {12.5f, 40}}));
    EXPECT_EQ(*b1.LinkImagePoses, (std::vector<Vector2>{{200, 0}, {0, 150}}));
    // Pooled lists come with the pool's room.
    EXPECT_GE(b1.LinkPoses->capacity(), 512u);
    EXPECT_TRUE(b1.LeftBorder && b1.BottomBorder && !b1.TopBorder && !b1.RightBorder);
    EXPECT_TRUE(b1.IsBorder());
    EXPECT_FLOAT_EQ(b1.Scale, 0.5f);
    EXPECT_FLOAT_EQ(b1.width, 180.25f);
    EXPECT_FLOAT_EQ(b1.height, 170.0f);

    const PieceMaskDataForRound& c2 = round_.table->at({200, 0});
    EXPECT_EQ(c2.Id, "C2");
    EXPECT_EQ(c2.ImagePos, (engine::Vector2Int{200, 0}));
    EXPECT_EQ(*c2.linkIds, std::vector<std::string>{"B1"});
    EXPECT_EQ(*c2.LinkImagePoses, std::vector<Vector2>{Vector2(0, 0)});
    EXPECT_FALSE(c2.IsBorder());
    EXPECT_FLOAT_EQ(c2.height, 171.5f);
}

TEST_F(PieceMaskLoaderTest, SkipsInvalidEntriesAndKeepsTheRest) {
    // Three grid entries fail for different reasons: "1_0" has an unreadable Pos, "1_0_0" has
    // sound fields but a member name that is no cell, and "2_0" lacks LeftPos. The first entry
    // stays although it gives no edge types, so those may be left out.
    WriteContent("Config/Mask/0.txt", R"({
      "0_0": {"Pos": "0_0", "LeftPos": "-1_-1", "RightPos": "1_0", "UpPos": "-1_-1", "DownPos": "-1_-1"},
      "1_0": {"Pos": "1_x", "LeftPos": "0_0", "RightPos": "-1_-1", "UpPos": "-1_-1", "DownPos": "-1_-1"},
      "1_0_0": {"Pos": "1_0", "LeftPos": "0_0", "RightPos": "-1_-1", "UpPos": "-1_-1", "DownPos": "-1_-1"},
      "2_0": {"Pos": "2_0", "RightPos": "-1_-1", "UpPos": "-1_-1", "DownPos": "-1_-1"}
    })");
    // Two pieces on one image cell: the first by member name stays. Link lists must pair up.
    WriteContent("Config/RoundMask/2.txt", R"({
      "a": {"Id": "B1", "Pos": "1_1", "ImagePos": "3_4", "linkIds": [], "LinkPoses": [], "LinkImagePoses": []},
      "b": {"Id": "B2", "Pos": "2_2", "ImagePos": "3_4", "linkIds": [], "LinkPoses": [], "LinkImagePoses": []},
      "c": {"Id": "B3", "Pos": "3;5_2", "ImagePos": "5_4"},
      "e": {"Id": "B5", "Pos": "5_5", "ImagePos": "7.5_4"},
      "f": {"Id": "B6", "Pos": "6_6", "ImagePos": "8_4"},
      "g": {"Id": "B4", "Pos": "4_4", "ImagePos": "6_4", "linkIds": ["B1"], "LinkPoses": ["1_1"],
            "LinkImagePoses": ["3"]},
      "h": {"Id": "B7", "Pos": "7_7", "ImagePos": "9_4", "linkIds": ["B1", "B2"], "LinkPoses": ["1_1"],
            "LinkImagePoses": ["3_4", "3_4"]}
    })");
    // One capture spans both loads; the path in each warning tells them apart.
    LogCapture log;
    ASSERT_TRUE(RunToEnd(GameTools::GetLevelDifficultyMaskConfig(0, grid_.Callback())));
    ASSERT_TRUE(RunToEnd(GameTools::GetLevelDifficultyMaskForRoundConfig(2, round_.Callback())));

    ASSERT_TRUE(grid_.table);
    EXPECT_EQ(grid_.calls, 1);
    ASSERT_EQ(grid_.table->size(), 1u);
    EXPECT_EQ(grid_.table->at({0, 0}).RightPos, Vector2(1, 0));
    EXPECT_TRUE(log.HasWarning("Config/Mask/0 \"1_0\""));
    EXPECT_TRUE(log.HasWarning("Config/Mask/0 \"1_0_0\""));
    EXPECT_TRUE(log.HasWarning("Config/Mask/0 \"2_0\""));

    ASSERT_TRUE(round_.table);
    EXPECT_EQ(round_.calls, 1);
    // B1 keeps cell (3, 4) because "a" comes before "b". B6 has no link lists at all and still
    // loads, so absent lists are fine where unequal ones are not.
    ASSERT_EQ(round_.table->size(), 2u);
    EXPECT_EQ(round_.table->at({3, 4}).Id, "B1");
    EXPECT_EQ(round_.table->at({8, 4}).Id, "B6");
    // The reasons in turn: a taken image cell, a bad Pos, a fractional image cell, a link position
    // without an underscore, and two link ids against one link position.
    for (const char* member : {"\"b\"", "\"c\"", "\"e\"", "\"g\"", "\"h\""})
        EXPECT_TRUE(log.HasWarning(std::string("Config/RoundMask/2 ") + member)) << member;
    // The lists of the last piece, skipped, went back to the pool.
    EXPECT_GE(ListCache::PooledCount<Vector2>(), 2u);
}

TEST_F(PieceMaskLoaderTest, TextThatIsNoTemplateFileGivesAnEmptyTable) {
    // In turn: JSON cut off in the middle, an array instead of an object at the top, a number
    // where a piece belongs, and a string where an edge type must be an int.
    const char* texts[] = {"{\"0_0\": {\"Pos\": ", "[1, 2]", "{\"0_0\": 5}",
                           "{\"0_0\": {\"UpType\": \"one\"}}"};
    // Ids 10 to 13 give each text its own pair of files, so one round cannot be answered with
    // content from another.
    int id = 10;
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        WriteContent("Config/Mask/" + std::to_string(id) + ".txt", text);
        WriteContent("Config/RoundMask/" + std::to_string(id) + ".txt", text);
        LogCapture log;
        // Local recorders start at zero calls for each text; the fixture's own would add up over
        // the loop.
        Received<PieceMaskTable> grid;
        Received<PieceMaskTableForRound> round;
        ASSERT_TRUE(RunToEnd(GameTools::GetLevelDifficultyMaskConfig(id, grid.Callback())));
        ASSERT_TRUE(RunToEnd(GameTools::GetLevelDifficultyMaskForRoundConfig(id, round.Callback())));
        EXPECT_EQ(grid.calls, 1);
        EXPECT_EQ(round.calls, 1);
        // The table must exist and be empty, which callers can tell apart from a null pointer.
        ASSERT_TRUE(grid.table && round.table);
        EXPECT_TRUE(grid.table->empty());
        EXPECT_TRUE(round.table->empty());
        // The expected message means "JSON parsing failed".
        EXPECT_TRUE(log.HasError("JSON 解析失败"));
        ++id;
    }
}

// No file is written for these two ids. The routines must still finish and call back, or whoever
// waits for the table would wait forever.
TEST_F(PieceMaskLoaderTest, AKeyThatCannotLoadGivesAnEmptyTableAndEnds) {
    LogCapture log;
    ASSERT_TRUE(RunToEnd(GameTools::GetLevelDifficultyMaskConfig(3, grid_.Callback())));
    ASSERT_TRUE(RunToEnd(GameTools::GetLevelDifficultyMaskForRoundConfig(0, round_.Callback())));
    EXPECT_EQ(grid_.calls, 1);
    EXPECT_EQ(round_.calls, 1);
    ASSERT_TRUE(grid_.table && round_.table);
    EXPECT_TRUE(grid_.table->empty());
    EXPECT_TRUE(round_.table->empty());
    EXPECT_TRUE(log.HasError("Config/Mask/3"));
    EXPECT_TRUE(log.HasError("Config/RoundMask/0"));
}

}  // namespace
}  // namespace tessavel
