// The board progress and walk queries on bare boards whose pieces each test places: totals,
// solved tests with and without an area lock, the block table, frame and inner parts, the frame
// cell rule, the ring spread, the frame walk and the hiding of groups outside a locked area.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/complete/CompleteFixture.h"
#include "board/core/BoardProgress.h"

namespace tessavel {
namespace {

using engine::Vector2;
using Cells = std::vector<Vector2>;

// Tests set up a level, place or lock pieces, and then ask GameTools about it. The level is begun
// in the shared session, so queries such as CheckAllOver take no level and read the current one.
// Bare therefore has to run before Put or Fill, which place pieces on that current level. Shaped
// boards go through Build instead, from a record filled out of the template dictionary. Area tests
// give the areas their cells and then switch the lock on with an index that starts at 1.
class BoardProgressTest : public testing::CompleteFixture {};

// The id is the difficulty id that Bare stores in the level. Grid cases leave it 0, since their
// total comes from rows and columns.
struct TotalCase {
    const char* name;
    GameMode mode;
    int rows, columns, id;
    int expected;
};

class PieceTotalTest : public BoardProgressTest, public ::testing::WithParamInterface<TotalCase> {};

TEST_P(PieceTotalTest, CountsTheBoardsPieces) {
    const TotalCase& c = GetParam();
    LevelGameData* level = Bare(c.rows, c.columns, c.mode, ActivityLevelType::Normal, c.id);
    EXPECT_EQ(GameTools::GetPieceTotalCount(level), c.expected);
}

// 6 x 8 gives 48 and 0 x 8 gives 0. The Round cases keep a 6 x 6 grid, whose product 36 is never
// expected, so their total must follow the id; ids 3 and -1 have no pieces and give 0.
INSTANTIATE_TEST_SUITE_P(Cases, PieceTotalTest,
                         ::testing::Values(TotalCase{"Grid6x8", GameMode::Normal, 6, 8, 0, 48},
                                           TotalCase{"GridWithoutRows", GameMode::Normal, 0, 8, 0, 0},
                                           TotalCase{"Shaped0", GameMode::Round, 6, 6, 0, 28},
                                           TotalCase{"Shaped1", GameMode::Round, 6, 6, 1, 44},
                                           TotalCase{"Shaped2", GameMode::Round, 6, 6, 2, 64},
                                           TotalCase{"Shaped3", GameMode::Round, 6, 6, 3, 0},
                                           TotalCase{"ShapedMinus1", GameMode::Round, 6, 6, -1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// No level is begun here. The checks have to answer false instead of treating a missing board as
// one with nothing left to lock.
TEST_F(BoardProgressTest, NoLevelIsNeitherCountedNorSolved) {
    EXPECT_EQ(GameTools::GetPieceTotalCount(nullptr), 0);
    EXPECT_FALSE(GameTools::CheckAllOver());
    EXPECT_FALSE(GameTools::CheckAllBorderOrUnBorderOver(true, true));
    EXPECT_FALSE(GameTools::CheckPieceComplete({0, 0}, nullptr));
}

TEST_F(BoardProgressTest, ABoardIsSolvedOnlyWithEveryCellLocked) {
    // Three rows and four columns: x runs 0 to 3 and y 0 to 2, so (3, 2) is the far corner.
    LevelGameData* level = Bare(3, 4);
    Fill(kComplete, {{{3, 2}, kNormal}});
    EXPECT_FALSE(GameTools::CheckAllOver());
    testing::Lock(PieceAt({3, 2}));
    EXPECT_TRUE(GameTools::CheckAllOver());
    // A cell without a piece is not done, however many pieces are locked elsewhere.
    const engine::Ref<Piece> moved = *level->PieceTable->find(Vector2(0, 0));
    // The reference was copied out first because the table entry goes away here. 11 of the 12
    // cells still hold a locked piece.
    level->PieceTable->erase(Vector2(0, 0));
    EXPECT_FALSE(GameTools::CheckAllOver());
    // Nor does a locked piece filed under a key off the grid stand in for it.
    for (Vector2 key : {Vector2(4, 0), Vector2(0, 3), Vector2(0.5f, 0), Vector2(-1, 0)}) {
        (*level->PieceTable)[key] = moved;
        // The table is back to 12 entries, all locked, so comparing sizes or counts would wrongly
        // pass; each grid cell has to be looked up by its own key. x = 4 and y = 3 lie one past
        // the end.
        EXPECT_FALSE(GameTools::CheckAllOver()) << key;
        level->PieceTable->erase(key);
    }
    (*level->PieceTable)[Vector2(0, 0)] = moved;
    // The same piece under its own key solves the board again, so the refusals above came from the
    // key alone.
    EXPECT_TRUE(GameTools::CheckAllOver());
}

// A locked 4 x 4 board split 2 x 2; areas complete as listed.
struct AreaCase {
    const char* name;
    // Their product is the number of areas asked, whatever areas have been given cells.
    int areaRow, areaColumn;
    // Indexed from 0, while area numbers start at 1: complete[0] belongs to area 1.
    std::vector<bool> complete;
    bool expected;
};

class LockedAreaOverTest : public BoardProgressTest, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(LockedAreaOverTest, AsksTheAreasInOrder) {
    const AreaCase& c = GetParam();
    LevelGameData* level = Bare(4, 4);
    level->LevelDifficultyData.AreaRow = c.areaRow;
    level->LevelDifficultyData.AreaColumn = c.areaColumn;
    for (int a = 0; a < 4; ++a) {
        // Lower corner of each 2 x 2 block: a = 1 gives (2, 0), a = 2 gives (0, 2) and a = 3 gives
        // (2, 2).
        const float x0 = float(2 * (a % 2)), y0 = float(2 * (a / 2));
        const Cells cells{{x0, y0}, {x0 + 1, y0}, {x0, y0 + 1}, {x0 + 1, y0 + 1}};
        // All four areas get cells even when the split names fewer, so a loose area beyond the
        // split can show that it is not asked.
        level->AreaData->SetAreaPoses(a + 1, cells);
        for (Vector2 cell : cells) Put(cell, c.complete[size_t(a)] ? kComplete : kNormal);
    }
    level->AreaData->SetLockArea(true);
    // Area 1 is the locked one, yet the whole-board answer depends on the others too: ThreeOfFour
    // has area 1 complete and still expects false.
    level->AreaData->SetLockAreaIndex(1);
    EXPECT_EQ(GameTools::CheckAllOver(), c.expected);
}

// A split of 0 x 2 or -1 x 2 leaves no area to ask, so the answer is true even with all sixteen
// pieces loose.
INSTANTIATE_TEST_SUITE_P(
    Cases, LockedAreaOverTest,
    ::testing::Values(AreaCase{"ThreeOfFour", 2, 2, {true, true, true, false}, false},
                      AreaCase{"FirstOpen", 2, 2, {false, true, true, true}, false},
                      AreaCase{"AllFour", 2, 2, {true, true, true, true}, true},
                      // Only areas 1 and 2 exist in a 1 x 2 split.
                      AreaCase{"OnlyTheSplitsAreas", 1, 2, {true, true, false, false}, true},
                      AreaCase{"NoAreas", 0, 2, {false, false, false, false}, true},
                      AreaCase{"NegativeSplit", -1, 2, {false, false, false, false}, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct BlockCase {
    const char* name;
    ActivityLevelType type;
    // Expected from CheckAllOver only; the per-cell and frame answers are worked out from the type
    // in the test.
    bool expected;
};

class BlockTableTest : public BoardProgressTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(BlockTableTest, ALockedPieceInTheBlockTableCountsOnBlockLevelsOnly) {
    const BlockCase& c = GetParam();
    LevelGameData* level = Bare(3, 3, GameMode::Normal, c.type);
    // Eight of the nine cells go in the piece table. Cell (1, 2) stays empty there, so only the
    // block table can answer for it.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            if (!(x == 1 && y == 2)) Put({float(x), float(y)}, kComplete);
    Put({1, 2}, kComplete, /*blockTable=*/true);
    EXPECT_EQ(GameTools::CheckAllOver(), c.expected);
    // The per-cell test takes the block table on both block kinds.
    const bool blockKind = c.type == ActivityLevelType::Block || c.type == ActivityLevelType::CanjuBlock;
    // On CanjuBlock this is true while CheckAllOver is false, so the whole-board answer cannot be
    // inferred from the cells one by one.
    EXPECT_EQ(GameTools::CheckPieceComplete({1, 2}, level), blockKind);
    // (1, 2) is in the top row of three, so the frame is complete only if the block table's piece
    // counts.
    EXPECT_EQ(GameTools::CheckAllBorderOrUnBorderOver(true, true), blockKind);
}

INSTANTIATE_TEST_SUITE_P(Cases, BlockTableTest,
                         ::testing::Values(BlockCase{"Block", ActivityLevelType::Block, true},
                                           BlockCase{"CanjuBlock", ActivityLevelType::CanjuBlock, false},
                                           BlockCase{"Normal", ActivityLevelType::Normal, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardProgressTest, CheckPieceCompleteTakesThePieceTablesAnswerFirst) {
    LevelGameData* level = Bare(2, 2, GameMode::Normal, ActivityLevelType::Block);
    Put({0, 0}, kNormal);
    // The same cell is now in both tables with opposite states. The loose piece in the piece table
    // decides, and the block table is no fallback once a piece is found.
    Put({0, 0}, kComplete, /*blockTable=*/true);
    EXPECT_FALSE(GameTools::CheckPieceComplete({0, 0}, level));
    // Cell (1, 1) is in neither table, which counts as not complete.
    EXPECT_FALSE(GameTools::CheckPieceComplete({1, 1}, level));
}

TEST_F(BoardProgressTest, AShapedBoardIsSolvedOnlyWithAllItsPiecesCreatedAndLocked) {
    auto record = NewRecord(GameMode::Round);
    auto templates = RoundTemplates(1);
    ASSERT_TRUE(templates);
    ASSERT_EQ(templates->size(), 44u);
    // Copied by value, because the dictionary is handed back before this cell is used again.
    Vector2 missing = templates->begin()->first;
    for (auto& [cell, t] : *templates) {
        testing::PieceSpec spec;
        spec.state = kComplete;
        (*record->PieceDataMap)[cell] = spec.Make();
    }
    DictionaryCache::RecycleDictionary(std::move(templates));
    // The id has to match the one the templates were taken for, or the record's cells would not
    // fit the board.
    LevelGameData* level = Build(static_cast<LevelDifficultyType>(1), std::move(record));
    ASSERT_TRUE(level);
    EXPECT_TRUE(GameTools::CheckAllOver());
    EXPECT_TRUE(GameTools::CheckAllBorderOrUnBorderOverForRound(true, true));
    EXPECT_TRUE(GameTools::CheckAllBorderOrUnBorderOverForRound(false, true));
    // 43 of 44 created, all locked.
    level->PieceTableForRound->erase(missing);
    EXPECT_FALSE(GameTools::CheckAllOver());
    // Whichever template came first is the one removed, so the test reads whether it is a frame
    // piece. Exactly one of the two parts then fails: the frame if it is, the inner part if not.
    const bool missingFrame = level->LevelDifficultyMaskDataForRound->at(missing).IsBorder();
    EXPECT_EQ(GameTools::CheckAllBorderOrUnBorderOverForRound(true, true), !missingFrame);
    EXPECT_EQ(GameTools::CheckAllBorderOrUnBorderOverForRound(false, true), missingFrame);
}

TEST_F(BoardProgressTest, FrameCellsOfAFourByFourGrid) {
    struct Case {
        Vector2 cell;
        bool frame;
    };
    // The edges are 0 and 3, and both coordinates must be within range: (-1, 0) is on row 0 but
    // off the grid. Whole numbers are not required, so (0.5, 0) passes by its y, while (0.5, 1)
    // touches no edge.
    for (const Case& c : {Case{{0, 2}, true}, Case{{3, 3}, true}, Case{{2, 0}, true}, Case{{1, 1}, false},
                          Case{{2, 2}, false}, Case{{-1, 0}, false}, Case{{4, 0}, false}, Case{{0, 4}, false},
                          Case{{0.5f, 0}, true}, Case{{0.5f, 1}, false}})
        EXPECT_EQ(GameTools::CheckBorderPositionValid(c.cell, 4, 4), c.frame) << c.cell.x << "," << c.cell.y;
}

TEST_F(BoardProgressTest, FrameAndInnerPartsAreAskedApart) {
    LevelGameData* level = Bare(3, 3);
    // Only the centre, the single inner cell of a 3 x 3 grid, is loose. The first argument picks
    // the part: true for the frame, false for the inner cells.
    Fill(kComplete, {{{1, 1}, kNormal}});
    EXPECT_TRUE(GameTools::CheckAllBorderOrUnBorderOver(true, true));
    EXPECT_FALSE(GameTools::CheckAllBorderOrUnBorderOver(false, true));
    // With the locked area only its cells count, unless the lock is ignored.
    testing::Lock(PieceAt({1, 1}));
    // Lifts a frame corner that lies outside the area set next, so the area's frame and the
    // board's frame give different answers.
    PieceAt({2, 2})->StateMachine->SwitchState(PieceStateID::Drag, -1);
    // Frame still means the board's edge, not the area's: (0, 0), (1, 0) and (0, 1) are frame
    // cells here and (1, 1) is inner.
    level->AreaData->SetAreaPoses(1, {{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    level->AreaData->SetLockArea(true);
    level->AreaData->SetLockAreaIndex(1);
    EXPECT_TRUE(GameTools::CheckAllBorderOrUnBorderOver(true, false));
    EXPECT_FALSE(GameTools::CheckAllBorderOrUnBorderOver(true, true));
    EXPECT_TRUE(GameTools::CheckAllBorderOrUnBorderOver(false, false));
}

// With columns 0 and 1 both on an edge, all eight cells are frame. The empty inner part counts as
// complete although every piece is loose.
TEST_F(BoardProgressTest, AGridTwoCellsWideHasNoInnerPieces) {
    Bare(4, 2);
    Fill(kNormal);
    EXPECT_TRUE(GameTools::CheckAllBorderOrUnBorderOver(false, true));
    EXPECT_FALSE(GameTools::CheckAllBorderOrUnBorderOver(true, true));
}

TEST_F(BoardProgressTest, TheRingSpreadFromTheCentreOfAFullFiveByFiveTable) {
    Bare(5, 5);
    Fill(kNormal);
    const PieceCells& table = *CurrentLevelGameData()->PieceTable;
    // The start is recorded beforehand, otherwise the second ring would step back onto the centre.
    Cells record{{2, 2}}, ring;
    GameTools::GetStepPosition(ring, {{2, 2}}, record, table, 5, 5);
    // Neighbours come in the order left, right, up, down, with y growing upwards.
    EXPECT_EQ(ring, (Cells{{1, 2}, {3, 2}, {2, 3}, {2, 1}}));
    Cells next;
    GameTools::GetStepPosition(next, ring, record, table, 5, 5);
    // Each ring cell is expanded in turn, skipping recorded cells. (1, 2) adds (0, 2), (1, 3) and
    // (1, 1); by the time (2, 3) is expanded its left and right are taken, so it adds only (2, 4).
    EXPECT_EQ(next, (Cells{{0, 2}, {1, 3}, {1, 1}, {4, 2}, {3, 3}, {3, 1}, {2, 4}, {2, 0}}));
    // The calls add what they find to the record: 1 + 4 + 8 = 13.
    EXPECT_EQ(record.size(), 13u);
}

TEST_F(BoardProgressTest, TheRingSkipsCellsWithoutAPieceAndOutsideTheGrid) {
    LevelGameData* level = Bare(3, 3);
    Fill(kNormal);
    level->PieceTable->erase(Vector2(1, 0));
    Cells record{{0, 0}}, ring;
    GameTools::GetStepPosition(ring, {{0, 0}}, record, *level->PieceTable, 3, 3);
    // From the corner, left and down are off the grid and right has no piece, which leaves only
    // up.
    EXPECT_EQ(ring, (Cells{{0, 1}}));
    // (0, 1) has a piece but was recorded by the step above, so it is no longer available.
    EXPECT_FALSE(GameTools::CheckAvailable({0, 1}, *level->PieceTable, record, 3, 3));
    EXPECT_FALSE(GameTools::CheckAvailable({3, 1}, *level->PieceTable, record, 4, 3));
    // A piece not yet recorded is enough; the cell need not touch one already reached.
    EXPECT_TRUE(GameTools::CheckAvailable({2, 2}, *level->PieceTable, record, 3, 3));
}

TEST_F(BoardProgressTest, TheFrameWalkOfAThreeByThreeGrid) {
    // The start is put in the visited list only, so the line ends one shorter: 7 cells against 8.
    Cells line, all{{0, 0}};
    Vector2 at{0, 0};
    CheckDirection d = CheckDirection::Right;
    std::vector<CheckDirection> steps;
    // The returned direction is fed back in as the one to try first, which keeps the walk going
    // straight until it has to turn.
    while ((d = GameTools::GetNextPosition(at, line, all, 3, 3, d)) != CheckDirection::None) {
        steps.push_back(d);
        // Safe to read because a step other than None has appended its cell to the line.
        at = line.back();
    }
    using D = CheckDirection;
    // The last Down goes from (0, 2) to (0, 1). One more would reach the visited start, so the
    // walk ends there.
    EXPECT_EQ(steps, (std::vector<D>{D::Right, D::Right, D::Up, D::Up, D::Left, D::Left, D::Down}));
    EXPECT_EQ(line, (Cells{{1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}}));
    EXPECT_EQ(all.size(), 8u);
}

TEST_F(BoardProgressTest, TheFrameWalkRefusesAnInnerStartAndNoDirection) {
    Cells line, all;
    EXPECT_EQ(GameTools::GetNextPosition({1, 1}, line, all, 3, 3, CheckDirection::Right),
              CheckDirection::None);
    EXPECT_EQ(GameTools::GetNextPosition({0, 0}, line, all, 3, 3, CheckDirection::None),
              CheckDirection::None);
    // A refused step leaves both lists as they were, so a caller may not read the line's last cell
    // after None.
    EXPECT_TRUE(line.empty());
    EXPECT_TRUE(all.empty());
}

TEST_F(BoardProgressTest, TheFrameWalkStaysOnTheLockedArea) {
    LevelGameData* level = Bare(3, 3);
    level->AreaData->SetAreaPoses(1, {{0, 0}, {0, 1}, {0, 2}});
    level->AreaData->SetLockArea(true);
    level->AreaData->SetLockAreaIndex(1);
    Cells line, all{{0, 0}};
    // Right is not the area's: the walk turns up.
    EXPECT_EQ(GameTools::GetNextPosition({0, 0}, line, all, 3, 3, CheckDirection::Right), CheckDirection::Up);
    // (1, 0) is a free frame cell but outside the area. The rejected direction leaves no trace;
    // only the cell actually taken is added.
    EXPECT_EQ(line, (Cells{{0, 1}}));
}

TEST_F(BoardProgressTest, HidingTheOtherAreasKeepsLockedPiecesAndGroupsReachingIn) {
    LevelGameData* level = Bare(4, 4);
    Fill(kNormal, {{{3, 3}, kComplete}});
    // Area: the left two columns.
    Cells area;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 2; ++x) area.push_back({float(x), float(y)});
    level->AreaData->SetAreaPoses(1, area);
    // A loose group of three wholly outside, and a pair reaching in.
    PieceAt({3, 0})->AddNewJoinPiece(PieceAt({3, 1}));
    // The group is now (3, 0), (3, 1) and (2, 0), with no member in columns 0 or 1.
    PieceAt({3, 0})->AddNewJoinPiece(PieceAt({2, 0}));
    // (1, 2) is inside the area, which has to keep its partner (2, 2) visible as well.
    PieceAt({1, 2})->AddNewJoinPiece(PieceAt({2, 2}));
    auto visible = [&](Vector2 cell) { return PieceAt(cell)->gameObject()->activeSelf(); };

    GameTools::RecycleOtherAreaPieces();
    EXPECT_TRUE(visible({3, 1})) << "no lock: nothing hidden";
    level->AreaData->SetLockArea(true);
    level->AreaData->SetLockAreaIndex(1);
    GameTools::RecycleOtherAreaPieces();
    // The last three are single pieces outside the area, hidden just like the joined three.
    for (Vector2 hidden : Cells{{3, 0}, {3, 1}, {2, 0}, {2, 1}, {3, 2}, {2, 3}})
        EXPECT_FALSE(visible(hidden)) << hidden.x << "," << hidden.y;
    // (3, 3) lies outside and is joined to nothing; it stays only because it is locked.
    for (Vector2 shown : Cells{{2, 2}, {1, 2}, {3, 3}, {0, 0}, {1, 3}})
        EXPECT_TRUE(visible(shown)) << shown.x << "," << shown.y;

    // The area lock is still on, yet every piece in the table comes back.
    GameTools::SetAllPieceVisible(true);
    for (auto& [cell, piece] : *level->PieceTable) EXPECT_TRUE(piece->gameObject()->activeSelf());
}

TEST_F(BoardProgressTest, ShowingAndHidingLeavesTheBlockTableAlone) {
    Bare(2, 2, GameMode::Normal, ActivityLevelType::Block);
    Piece* board = Put({0, 0}, kNormal);
    Piece* block = Put({1, 1}, kNormal, /*blockTable=*/true);
    GameTools::SetAllPieceVisible(false);
    EXPECT_FALSE(board->gameObject()->activeSelf());
    EXPECT_TRUE(block->gameObject()->activeSelf());
}

// ---- Shaped walks --------------------------------------------------------------------------------------

class ShapedWalkTest : public BoardProgressTest {
protected:
    LevelGameData* BuildShaped() {
        auto record = NewRecord(GameMode::Round);
        auto templates = RoundTemplates(0);
        // A non-fatal check, since the fatal kind needs a function returning void. The null return
        // lets the calling test stop instead.
        EXPECT_TRUE(templates);
        if (!templates) return nullptr;
        for (auto& [cell, t] : *templates) (*record->PieceDataMap)[cell] = testing::PieceSpec{}.Make();
        DictionaryCache::RecycleDictionary(std::move(templates));
        return Build(static_cast<LevelDifficultyType>(0), std::move(record));
    }
    static Vector2 CellOf(const PieceMaskDataForRound* t) {
        return {float(t->ImagePos.x), float(t->ImagePos.y)};
    }
};

TEST_F(ShapedWalkTest, TheShapedRingReachesEveryLinkedPieceOnce) {
    LevelGameData* level = BuildShaped();
    ASSERT_TRUE(level);
    const PieceMaskTableForRound& templates = *level->LevelDifficultyMaskDataForRound;
    const PieceMaskDataForRound* start = &templates.begin()->second;
    // The start is in the record and the first ring but not in reached, hence the difference of
    // one at the end.
    TemplateRefs record{start}, ring{start}, reached;
    // The bound stops a spread that keeps finding pieces. With 28 templates there can be at most
    // 27 non-empty rings, so 64 is ample.
    for (int guard = 0; guard < 64 && !ring.empty(); ++guard) {
        TemplateRefs next;
        GameTools::GetStepPositionForRound(next, ring, record, *level->PieceTableForRound, *level);
        // Each newly reached template is linked from the ring before it.
        for (const PieceMaskDataForRound* t : next) {
            bool linked = false;
            for (const PieceMaskDataForRound* from : ring)
                for (Vector2 c : *from->LinkImagePoses) linked = linked || c == CellOf(t);
            EXPECT_TRUE(linked) << t->Id;
        }
        reached.insert(reached.end(), next.begin(), next.end());
        ring = next;
    }
    // The shipped template is one connected picture: the spread reaches every other piece once.
    EXPECT_EQ(reached.size(), templates.size() - 1);
    EXPECT_EQ(record.size(), templates.size());
}

TEST_F(ShapedWalkTest, TheShapedFrameWalkAddsOnlyUnvisitedLinkedFramePieces) {
    LevelGameData* level = BuildShaped();
    ASSERT_TRUE(level);
    const PieceMaskTableForRound& templates = *level->LevelDifficultyMaskDataForRound;
    const PieceMaskDataForRound* start = nullptr;
    // There is no break, so the last frame template met is used; the walk is expected to cover the
    // frame from whichever one it starts at.
    for (auto& [cell, t] : templates)
        if (t.IsBorder()) start = &t;
    ASSERT_NE(start, nullptr);
    TemplateRefs all{start}, previous{start};
    size_t frameCount = 0;
    for (auto& [cell, t] : templates) frameCount += t.IsBorder() ? 1 : 0;
    for (int guard = 0; guard < 64; ++guard) {
        TemplateRefs step;
        const bool added =
            GameTools::GetNextPositionForRound(previous, step, all, *level, *level->PieceTableForRound);
        // The return value has to agree with the output list, because the loop ends on it.
        EXPECT_EQ(added, !step.empty());
        if (!added) break;
        for (const PieceMaskDataForRound* t : step) EXPECT_TRUE(t->IsBorder()) << t->Id;
        previous = step;
    }
    // Every template walked once; the frame of the shipped template is one chain.
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j) EXPECT_NE(all[i]->Id, all[j]->Id);
    // Together with the check for duplicates, equal counts mean that each frame piece was walked,
    // the start included.
    EXPECT_EQ(all.size(), frameCount);
}

}  // namespace
}  // namespace tessavel
