// The board areas: the split of each large grid by difficulty, the shaped split by template id,
// the boards without areas, the rows that cannot be split, the scroll fractions, the lock's zoom,
// drag margins and cover, and the next unfinished area.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "board/complete/CompleteFixture.h"
#include "board/core/AreaData.h"
#include "board/core/AreaSplit.h"
#include "board/core/LockTouchData.h"
#include "engine/ui/RectTransform.h"

namespace tessavel {
namespace {

using engine::Rect;
using engine::Vector2;
using engine::Vector3;

// Checks how a board is divided into areas and what follows from choosing one. Board sets a split
// on a bare level and builds its AreaData; the tests then read cells, completion, scroll fractions
// and zoom from it. The margin and cover tests skip the level and call the area:: functions
// directly with hand-made inputs. Areas are numbered from 1, left to right and top row first,
// although the cells inside an area are listed from the bottom row up; 0 stands for no area.
class AreaDataTest : public testing::CompleteFixture {
protected:
    // The level in play on a square board of `side` pieces with the area split rows x columns,
    // its areas built from that row.
    LevelGameData* Board(int id, int side, int areaRow, int areaColumn, GameMode mode = GameMode::Normal,
                         ActivityLevelType type = ActivityLevelType::Normal) {
        LevelGameData* level = Bare(side, side, mode, type, id);
        level->LevelDifficultyData.AreaRow = areaRow;
        level->LevelDifficultyData.AreaColumn = areaColumn;
        // The areas are built from the row and column counts, so both must be set before this
        // call.
        level->MakeAreaData();
        return level;
    }
};

// The cell ranges include both ends: Fifteen1 spans x 0 to 6 and y 8 to 14, which makes 7 by 7
// pieces.
struct SplitCase {
    const char* name;
    int id, side, areaRow, areaColumn;
    int area;
    int xMin, xMax, yMin, yMax;
    int rows, columns;  // the area's size in pieces
};

class AreaSplitTest : public AreaDataTest, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(AreaSplitTest, AnAreaHoldsItsBlockBottomRowFirst) {
    const SplitCase& c = GetParam();
    LevelGameData* level = Board(c.id, c.side, c.areaRow, c.areaColumn);
    const AreaData& areas = *level->AreaData;
    EXPECT_EQ(areas.GetAreaCount(), c.areaRow * c.areaColumn);
    const std::vector<Vector2>& cells = areas.GetTargetAreaPoses(c.area);
    std::vector<Vector2> expected;
    // The vectors are compared in order, so the area must list its cells from the lowest y upwards
    // and from left to right within a row.
    for (int y = c.yMin; y <= c.yMax; ++y)
        for (int x = c.xMin; x <= c.xMax; ++x) expected.push_back({float(x), float(y)});
    EXPECT_EQ(cells, expected);
    // The pair is rows first, then columns, so x carries the height in pieces and y the width.
    EXPECT_EQ(areas.AreaPieceCount(c.area), (engine::Vector2Int{c.rows, c.columns}));
}

// A side that does not divide evenly gives its larger blocks to the right and the bottom: 15
// splits into 7 and 8, 20 into 6, 7 and 7, and 25 into 8, 8 and 9. On the 15 board area 1 is
// therefore 7 by 7 and area 4 is 8 by 8.
INSTANTIATE_TEST_SUITE_P(Cases, AreaSplitTest,
                         ::testing::Values(SplitCase{"Ten1", 2, 10, 1, 2, 1, 0, 4, 0, 9, 10, 5},
                                           SplitCase{"Ten2", 2, 10, 1, 2, 2, 5, 9, 0, 9, 10, 5},
                                           SplitCase{"Fifteen1", 3, 15, 2, 2, 1, 0, 6, 8, 14, 7, 7},
                                           SplitCase{"Fifteen2", 3, 15, 2, 2, 2, 7, 14, 8, 14, 7, 8},
                                           SplitCase{"Fifteen3", 3, 15, 2, 2, 3, 0, 6, 0, 7, 8, 7},
                                           SplitCase{"Fifteen4", 3, 15, 2, 2, 4, 7, 14, 0, 7, 8, 8},
                                           SplitCase{"Twenty1", 4, 20, 2, 3, 1, 0, 5, 10, 19, 10, 6},
                                           SplitCase{"Twenty2", 4, 20, 2, 3, 2, 6, 12, 10, 19, 10, 7},
                                           SplitCase{"Twenty5", 4, 20, 2, 3, 5, 6, 12, 0, 9, 10, 7},
                                           SplitCase{"Twenty6", 4, 20, 2, 3, 6, 13, 19, 0, 9, 10, 7},
                                           SplitCase{"TwentyFive3", 5, 25, 3, 3, 3, 16, 24, 17, 24, 8, 9},
                                           SplitCase{"TwentyFive5", 5, 25, 3, 3, 5, 8, 15, 9, 16, 8, 8},
                                           SplitCase{"TwentyFive9", 5, 25, 3, 3, 9, 16, 24, 0, 8, 9, 9},
                                           SplitCase{"Twelve2", 6, 12, 2, 2, 2, 6, 11, 6, 11, 6, 6},
                                           SplitCase{"Twelve3", 6, 12, 2, 2, 3, 0, 5, 0, 5, 6, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

// The cells of all areas are pooled, sorted and compared with the full grid. A cell in two areas
// would make the list too long and a forgotten one too short, so equality proves both halves of
// the claim.
TEST_F(AreaDataTest, EveryCellOfALargeBoardIsInExactlyOneArea) {
    for (auto [id, side, r, c] : std::vector<std::array<int, 4>>{
             {2, 10, 1, 2}, {3, 15, 2, 2}, {4, 20, 2, 3}, {5, 25, 3, 3}, {6, 12, 2, 2}}) {
        SCOPED_TRACE(id);
        LevelGameData* level = Board(id, side, r, c);
        std::vector<Vector2> all;
        for (int a = 1; a <= level->AreaData->GetAreaCount(); ++a) {
            const auto& cells = level->AreaData->GetTargetAreaPoses(a);
            all.insert(all.end(), cells.begin(), cells.end());
        }
        // The same order as the nested loops that fill grid: by y, then by x.
        auto order = [](Vector2 a, Vector2 b) { return a.y != b.y ? a.y < b.y : a.x < b.x; };
        std::sort(all.begin(), all.end(), order);
        std::vector<Vector2> grid;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) grid.push_back({float(x), float(y)});
        EXPECT_EQ(all, grid);
    }
}

struct NoAreaCase {
    const char* name;
    int id, side, areaRow, areaColumn;
    ActivityLevelType type;
    // GetAreaCount can be 1 for the small 1 x 1 grids although AreaCount, checked next to it, is
    // 0.
    int areaCount;  // the split's count, areas or not
};

class NoAreaTest : public AreaDataTest, public ::testing::WithParamInterface<NoAreaCase> {};

// Tile-swap and ring boards, the small grids, and rows whose split disagrees with the board (a
// mended fault: such a row would have put cells outside the grid) have no cells in any area.
TEST_P(NoAreaTest, HasNoCellsAndEveryAreaCountsAsComplete) {
    const NoAreaCase& c = GetParam();
    LevelGameData* level = Board(c.id, c.side, c.areaRow, c.areaColumn, GameMode::Normal, c.type);
    const AreaData& areas = *level->AreaData;
    EXPECT_EQ(areas.GetAreaCount(), c.areaCount);
    EXPECT_EQ(areas.AreaCount(), 0);
    EXPECT_EQ(areas.GetUnCompleteAreaIndex(), 0);
    // Runs from 0, which is no area, to 9, the highest number in a 3 x 3 split. An area without
    // cells has nothing unfinished, so it counts as complete.
    for (int a = 0; a <= 9; ++a) {
        EXPECT_TRUE(areas.GetTargetAreaPoses(a).empty()) << a;
        EXPECT_TRUE(areas.CheckAreaComplete(a)) << a;
    }
}

// The last three rows name a split that does not fit: id 3 expects a side of 15 and a 2 x 2 split,
// id 4 a side of 20. They report 0 areas, as the tile-swap and ring boards do.
INSTANTIATE_TEST_SUITE_P(
    Cases, NoAreaTest,
    ::testing::Values(NoAreaCase{"TileSwap", 3, 15, 2, 2, ActivityLevelType::Tukuai, 0},
                      NoAreaCase{"Ring", 3, 15, 2, 2, ActivityLevelType::Ring, 0},
                      NoAreaCase{"StageRing", 3, 15, 2, 2, ActivityLevelType::CompAllLevelGamePlayRing, 0},
                      NoAreaCase{"Six", 0, 6, 1, 1, ActivityLevelType::Normal, 1},
                      NoAreaCase{"Eight", 1, 8, 1, 1, ActivityLevelType::Normal, 1},
                      NoAreaCase{"FifteenOnATenBoard", 3, 10, 2, 2, ActivityLevelType::Normal, 0},
                      NoAreaCase{"FifteenSplitOneByTwo", 3, 15, 1, 2, ActivityLevelType::Normal, 0},
                      NoAreaCase{"TwentyOnAFifteenBoard", 4, 15, 2, 3, ActivityLevelType::Normal, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A mended fault: numbers that are no area read a missing entry; they answer an empty list.
TEST_F(AreaDataTest, NumbersThatAreNoAreaAnswerAnEmptyList) {
    LevelGameData* level = Board(3, 15, 2, 2);
    AreaData& areas = *level->AreaData;
    // A 2 x 2 split has areas 1 to 4, so 5 is the first number past the end. Choosing such a
    // number leaves neutral answers: scale 1, an empty rectangle and a zero position.
    for (int a : {-1, 0, 5, 99}) {
        EXPECT_TRUE(areas.GetTargetAreaPoses(a).empty()) << a;
        areas.SetLockAreaIndex(a);
        EXPECT_TRUE(areas.CurrentAreaPoses().empty()) << a;
        EXPECT_FLOAT_EQ(areas.LockScale(), 1.0f);
        EXPECT_EQ(areas.GetLockMoveRect(), Rect());
        EXPECT_EQ(areas.GetLockMaskLocalPosition(), Vector3());
    }
}

TEST_F(AreaDataTest, AShapedBoardSplitsItsTemplatesByIdIntoTwoAreas) {
    LevelGameData* level = Bare(6, 6, GameMode::Round, ActivityLevelType::Normal, 2);
    level->LevelDifficultyData.AreaRow = 1;
    level->LevelDifficultyData.AreaColumn = 2;
    // The table must exist before add writes into it, and it must be filled before MakeAreaData
    // reads the ids.
    level->LevelDifficultyMaskDataForRound = std::make_unique<PieceMaskTableForRound>();
    auto add = [&](const char* id, int x, int y) {
        PieceMaskDataForRound t;
        t.Id = id;
        t.ImagePos = {x, y};
        (*level->LevelDifficultyMaskDataForRound)[Vector2(float(x), float(y))] = std::move(t);
    };
    add("B_1", 3, 1);
    add("C_7", 0, 2);
    add("A_2", 5, 0);
    add("D_4", 1, 1);
    add("c_5", 2, 2);  // ids are matched by their exact first letter
    // An id without a first letter is neither B nor C and so falls into area 2, like the lower
    // case "c_5".
    add("", 4, 4);
    level->MakeAreaData();
    const AreaData& areas = *level->AreaData;
    EXPECT_EQ(areas.GetTargetAreaPoses(1), (std::vector<Vector2>{{3, 1}, {0, 2}}));
    EXPECT_EQ(areas.GetTargetAreaPoses(2), (std::vector<Vector2>{{5, 0}, {1, 1}, {2, 2}, {4, 4}}));
    // Both areas report 10 rows by 5 columns, the same as the id 2 grid split, although they hold
    // two and four pieces here. The size is thus no count of a shaped area's templates.
    EXPECT_EQ(areas.AreaPieceCount(1), (engine::Vector2Int{10, 5}));
    EXPECT_EQ(areas.AreaPieceCount(2), (engine::Vector2Int{10, 5}));
    EXPECT_EQ(areas.GetAreaCount(), 2);
}

struct FractionCase {
    const char* name;
    int id, side, areaRow, areaColumn;
    int area;
    // x runs from 0 at the left to 1 at the right, y from 0 at the bottom to 1 at the top.
    Vector2 expected;
};

class ScrollFractionTest : public AreaDataTest, public ::testing::WithParamInterface<FractionCase> {};

TEST_P(ScrollFractionTest, ChoosingAnAreaSetsItsFractionsAndThePreselectedArea) {
    const FractionCase& c = GetParam();
    LevelGameData* level = Board(c.id, c.side, c.areaRow, c.areaColumn);
    // A value that no case uses, so the last check proves that the choice was written, even for
    // area 0.
    level->LevelGameSaveData->PreSelctAreaIndex = -7;
    level->AreaData->SetLockAreaIndex(c.area);
    EXPECT_FLOAT_EQ(level->AreaData->LockHorVerPercent().x, c.expected.x);
    EXPECT_FLOAT_EQ(level->AreaData->LockHorVerPercent().y, c.expected.y);
    EXPECT_EQ(level->AreaData->GetLockAreaIndex(), c.area);
    EXPECT_EQ(level->LevelGameSaveData->PreSelctAreaIndex, c.area);
}

// Outer areas sit at 0 or 1: area 2 of the 12 board is top right and gives {1, 1}, area 3 of the
// 15 board is bottom left and gives {0, 0}. Ten has a single row of areas, so its y stays at 0.5.
// Middle areas have values of their own that are not exactly 0.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollFractionTest,
    ::testing::Values(
        FractionCase{"AreaZeroCentres", 4, 20, 2, 3, 0, {0.5f, 0.5f}},
        FractionCase{"Ten1", 2, 10, 1, 2, 1, {0, 0.5f}}, FractionCase{"Ten2", 2, 10, 1, 2, 2, {1, 0.5f}},
        FractionCase{"Fifteen3", 3, 15, 2, 2, 3, {0, 0}}, FractionCase{"Fifteen4", 3, 15, 2, 2, 4, {1, 0}},
        FractionCase{"Twelve2", 6, 12, 2, 2, 2, {1, 1}}, FractionCase{"Twenty2", 4, 20, 2, 3, 2, {0.46f, 1}},
        FractionCase{"Twenty5", 4, 20, 2, 3, 5, {0.46f, 0}}, FractionCase{"Twenty6", 4, 20, 2, 3, 6, {1, 0}},
        FractionCase{"TwentyFive5", 5, 25, 3, 3, 5, {0.473f, 0.535f}},
        FractionCase{"TwentyFive9", 5, 25, 3, 3, 9, {1, 0}},
        // Outside the table the fractions stay where they were (centred at the start).
        FractionCase{"SixKeeps", 0, 6, 1, 1, 1, {0.5f, 0.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AreaDataTest, ChoosingWithNotifyLocksTheZoomOnTheNextFrame) {
    LevelGameData* level = Board(3, 15, 2, 2);
    std::vector<LockTouchData> heard;
    auto handler =
        EventManager::ValueHandler<LockTouchData>::From([&](const LockTouchData& d) { heard.push_back(d); });
    EventManager::Instance().RegisterEvent<LockTouchData>(EventName::UpdateLockTouchState, handler);
    level->AreaData->SetLockAreaIndex(2, true, true, false, true);
    // The notice is not sent inside the call; a listener hears it after frames have been stepped.
    EXPECT_TRUE(heard.empty());
    frames_.Step(0.02f);
    frames_.Step(0.02f);
    // Checked after two steps, so a notice repeated on the second frame would fail here too.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_TRUE(heard[0].LockArea);
    EXPECT_TRUE(heard[0].LoadWithAnim);
    EXPECT_FALSE(heard[0].OnlyScale);
    EXPECT_FALSE(heard[0].ForceLockWithAnim);
    EXPECT_TRUE(heard[0].ForceLockNoAnim);
    level->AreaData->SetLockAreaIndex(3);
    frames_.Step(0.02f);
    frames_.Step(0.02f);
    EXPECT_EQ(heard.size(), 1u) << "no notice without withNotify";
    // The handler captures heard by reference while the event manager is a shared instance, so it
    // has to be removed before heard goes out of scope.
    EventManager::Instance().UnRegisterEvent<LockTouchData>(EventName::UpdateLockTouchState, handler);
}

struct UnCompleteCase {
    const char* name;
    std::vector<int> done;
    // 0 means that no unfinished area is left.
    int expected;
};

class UnCompleteAreaTest : public AreaDataTest, public ::testing::WithParamInterface<UnCompleteCase> {};

TEST_P(UnCompleteAreaTest, TheLowestUnfinishedAreaComesNext) {
    const UnCompleteCase& c = GetParam();
    LevelGameData* level = Board(3, 15, 2, 2);
    // Asks the areas themselves which cells belong to the finished ones, so the setup does not
    // repeat the split's arithmetic.
    auto done = [&](Vector2 cell) {
        for (int a : c.done) {
            const auto& cells = level->AreaData->GetTargetAreaPoses(a);
            if (std::find(cells.begin(), cells.end(), cell) != cells.end()) return true;
        }
        return false;
    };
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 15; ++x) {
            const Vector2 cell{float(x), float(y)};
            // One unfinished piece left out of the table entirely: a missing piece is unfinished.
            if (!done(cell) && x == 14 && y == 0) continue;
            Put(cell, done(cell) ? kComplete : kNormal);
        }
    EXPECT_EQ(level->AreaData->GetUnCompleteAreaIndex(), c.expected);
    // Completion is judged per area: with areas 1 and 3 done, 3 counts as complete although the
    // next area to play is 2.
    for (int a = 1; a <= 4; ++a)
        EXPECT_EQ(level->AreaData->CheckAreaComplete(a), std::count(c.done.begin(), c.done.end(), a) > 0)
            << a;
}

INSTANTIATE_TEST_SUITE_P(Cases, UnCompleteAreaTest,
                         ::testing::Values(UnCompleteCase{"NoneDone", {}, 1},
                                           UnCompleteCase{"OneAndThreeDone", {1, 3}, 2},
                                           UnCompleteCase{"AllButFour", {1, 2, 3}, 4},
                                           UnCompleteCase{"AllDone", {1, 2, 3, 4}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AreaDataTest, TheLockScaleFitsTheAreaAndAPieceOfMarginIntoTheView) {
    LevelGameData* level = Board(3, 15, 2, 2);
    auto* parent = engine::GameObject::CreateWith<engine::RectTransform>("ViewParent");
    // The 1000 x 800 that the expected scales are built from is the size of the view's parent; the
    // view itself is given none here.
    static_cast<engine::RectTransform*>(parent->transform())->SetSizeDelta({1000, 800});
    auto* view = engine::GameObject::CreateWith<engine::RectTransform>("View", parent->transform());
    level->GameViewTransform = static_cast<engine::RectTransform*>(view->transform());
    level->PieceSize = {50, 40};
    AreaData& areas = *level->AreaData;
    EXPECT_FLOAT_EQ(areas.LockScale(), 1.0f) << "no area chosen";
    // Area 2: 7 rows x 8 columns: min(1000 / (50 x 9), 800 / (40 x 8)).
    areas.SetLockAreaIndex(2);
    // Width decides here: 1000 / 450 is about 2.22, while the height would allow 800 / 320 = 2.5.
    // One piece is added to each count, hence 9 and 8.
    EXPECT_FLOAT_EQ(areas.RealLockScale(), std::min(1000.0f / 450.0f, 800.0f / 320.0f));
    EXPECT_FLOAT_EQ(areas.LockScale(), 1000.0f / 450.0f);
    // Area 3: 8 rows x 7 columns: min(1000 / 400, 800 / 360).
    areas.SetLockAreaIndex(3);
    // Height decides this time: 800 / 360 is about 2.22 against 1000 / 400 = 2.5. Together the two
    // areas exercise both sides of the minimum.
    EXPECT_FLOAT_EQ(areas.LockScale(), 800.0f / 360.0f);
}

// Board centre and view 300 and 280 wide and high (hx = hy = 10), pieces of 10, scale 1: m = 28.
struct MarginCase {
    const char* name;
    int id, area;
    bool pad, longScreen;
    Rect expected;
    float scale = 1.0f;
};

class LockMarginTest : public ::testing::TestWithParam<MarginCase> {};

TEST_P(LockMarginTest, MarginsFollowTheDifficultyAreaAndScreen) {
    const MarginCase& c = GetParam();
    area::LockInputs in;
    in.scale = c.scale;
    in.pieceSize = {10, 10};
    const auto& sizes = area::GridAreaSizes(c.id);
    // Areas count from 1 and the size list from 0. A number outside the list leaves columns and
    // rows at their defaults instead of reading past the end.
    if (c.area >= 1 && c.area <= int(sizes.size())) {
        in.columns = sizes[size_t(c.area - 1)].columns;
        in.rows = sizes[size_t(c.area - 1)].rows;
    }
    in.centerSize = {300, 300};
    in.viewSize = {280, 280};
    in.pad = c.pad;
    in.longScreen = c.longScreen;
    const Rect r = area::LockMoveRect(c.id, c.area, in);
    EXPECT_FLOAT_EQ(r.x, c.expected.x);
    EXPECT_FLOAT_EQ(r.y, c.expected.y);
    EXPECT_FLOAT_EQ(r.width, c.expected.width);
    EXPECT_FLOAT_EQ(r.height, c.expected.height);
}

// In the cases at scale 1 that have margins, both margins of an axis and the area add up to 300.
// Fifteen1 is 7 pieces wide: 38 + 192 + 70. The default 38 is m + hx = 28 + 10. On the 20 board
// some areas raise y by whole steps of m: 66 is one step, 94 two and 122 three. The pad flag wins
// over the long screen flag, as Twenty1Pad shows with y back at 38. At scale 10 m grows to 280,
// which gives 290.
INSTANTIATE_TEST_SUITE_P(Cases, LockMarginTest,
                         ::testing::Values(
                             // Defaults: x = y = 38, the other side takes the rest of the free space.
                             MarginCase{"Fifteen1", 3, 1, false, false, {38, 38, 192, 192}},
                             MarginCase{"Fifteen1Long", 3, 1, false, true, {38, 38, 192, 192}},
                             MarginCase{"Ten2Pad", 2, 2, true, false, {38, 38, 212, 162}},
                             MarginCase{"Twelve4", 6, 4, false, false, {38, 38, 202, 202}},
                             MarginCase{"Twenty1Other", 4, 1, false, false, {38, 38, 202, 162}},
                             MarginCase{"Twenty1Long", 4, 1, false, true, {38, 94, 202, 106}},
                             MarginCase{"Twenty1Pad", 4, 1, true, true, {38, 38, 202, 162}},
                             MarginCase{"Twenty2Other", 4, 2, false, false, {20, 38, 210, 162}},
                             MarginCase{"Twenty2Long", 4, 2, false, true, {20, 66, 210, 134}},
                             MarginCase{"Twenty3Long", 4, 3, false, true, {38, 66, 192, 134}},
                             MarginCase{"Twenty3Other", 4, 3, false, false, {38, 38, 192, 162}},
                             MarginCase{"Twenty4Other", 4, 4, false, false, {38, 66, 202, 134}},
                             MarginCase{"Twenty4Long", 4, 4, false, true, {38, 122, 202, 78}},
                             MarginCase{"Twenty4Pad", 4, 4, true, false, {38, 38, 202, 162}},
                             MarginCase{"Twenty5Other", 4, 5, false, false, {210, 66, 20, 134}},
                             MarginCase{"Twenty5Long", 4, 5, false, true, {210, 66, 20, 134}},
                             MarginCase{"Twenty5Pad", 4, 5, true, false, {210, 38, 20, 162}},
                             MarginCase{"Twenty6Other", 4, 6, false, false, {38, 66, 192, 134}},
                             MarginCase{"Twenty6Pad", 4, 6, true, true, {38, 38, 192, 162}},
                             MarginCase{"TwentyFive1", 5, 1, false, true, {38, 38, 182, 182}},
                             MarginCase{"TwentyFive2", 5, 2, false, false, {20, 38, 200, 182}},
                             MarginCase{"TwentyFive8", 5, 8, true, false, {20, 38, 200, 172}},
                             MarginCase{"TwentyFive4", 5, 4, false, false, {38, 182, 182, 38}},
                             MarginCase{"TwentyFive5", 5, 5, false, true, {20, 200, 200, 20}},
                             MarginCase{"TwentyFive6", 5, 6, true, false, {38, 200, 172, 20}},
                             MarginCase{"SixHasNone", 0, 1, false, false, {0, 0, 0, 0}},
                             // A zoom too large for the view: the negative margins are raised to 0.
                             MarginCase{"NegativeRaisedToZero", 3, 1, false, false, {290, 290, 0, 0}, 10.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Margins x 10, y 20, width 50, height 80 at scale 2: dx = 40, dy = 60, so d / 2L = 10 and 15;
// with x and width swapped dx = −40.
struct CoverCase {
    const char* name;
    int id, area;
    // Exchanges the x and width margins, which turns the sign of dx and shows whether a board uses
    // the signed or the absolute difference.
    bool swapped;
    Vector3 expected;
};

class CoverTest : public ::testing::TestWithParam<CoverCase> {};

TEST_P(CoverTest, TheCoverSitsOnTheSideAwayFromTheArea) {
    const CoverCase& c = GetParam();
    const Rect margins = c.swapped ? Rect(50, 20, 10, 80) : Rect(10, 20, 50, 80);
    const Vector3 p = area::LockMaskLocalPosition(c.id, c.area, margins, 2.0f);
    EXPECT_FLOAT_EQ(p.x, c.expected.x);
    EXPECT_FLOAT_EQ(p.y, c.expected.y);
    EXPECT_FLOAT_EQ(p.z, 0.0f);
}

// A left area pushes the cover right (+10) and a top area pushes it down (-15); a middle column or
// row leaves that axis at 0, as in Twenty2 and TwentyFive4. Ids 2, 3 and 6 take the absolute
// difference, so Ten1Abs stays at +10 when the margins are swapped. Ids 4 and 5 keep the sign, so
// Twenty1Signed turns to -10 and TwentyFive9 to +10. Id 0 has no areas and gives zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, CoverTest,
    ::testing::Values(
        CoverCase{"Ten1", 2, 1, false, {10, 0, 0}}, CoverCase{"Ten2", 2, 2, false, {-10, 0, 0}},
        CoverCase{"Ten1Abs", 2, 1, true, {10, 0, 0}}, CoverCase{"Fifteen1", 3, 1, false, {10, -15, 0}},
        CoverCase{"Fifteen2", 3, 2, false, {-10, -15, 0}}, CoverCase{"Fifteen3", 3, 3, false, {10, 15, 0}},
        CoverCase{"Fifteen4Abs", 3, 4, true, {-10, 15, 0}}, CoverCase{"Twelve1Abs", 6, 1, true, {10, -15, 0}},
        CoverCase{"Twenty1", 4, 1, false, {10, -15, 0}},
        CoverCase{"Twenty1Signed", 4, 1, true, {-10, -15, 0}}, CoverCase{"Twenty2", 4, 2, false, {0, -15, 0}},
        CoverCase{"Twenty3", 4, 3, false, {-10, -15, 0}}, CoverCase{"Twenty4", 4, 4, false, {10, 15, 0}},
        CoverCase{"Twenty5", 4, 5, false, {0, 15, 0}}, CoverCase{"Twenty6Signed", 4, 6, true, {10, 15, 0}},
        CoverCase{"TwentyFive3", 5, 3, false, {-10, -15, 0}},
        CoverCase{"TwentyFive4", 5, 4, false, {10, 0, 0}}, CoverCase{"TwentyFive6", 5, 6, false, {-10, 0, 0}},
        CoverCase{"TwentyFive8", 5, 8, false, {0, 15, 0}}, CoverCase{"TwentyFive9", 5, 9, true, {10, 15, 0}},
        CoverCase{"Six", 0, 1, false, {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessavel
