// The tray's order on a level model without a board: the designed order by SuggestIndex, the grid
// order's starter corner and its frame and inner runs (with and without a locked area of the real
// area split), the shaped order's corner and edge lists, the guide order. Random draws are seeded;
// every case checks that the ordered list holds exactly the entries it was given.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "board/core/BoardCoreFixture.h"
#include "board/tray/TrayOrder.h"
#include "framework/RandomU.h"
#include "level/session/LevelSession.h"

namespace tessavel {
namespace {

using engine::Vector2;

// Drives the tray sorts with small hand-built lists and compares the resulting cells. CellsOf
// turns a sorted grid or shaped list back into cells, so both kinds share the same checks. Where a
// test needs a level, it enters the level first, then sets records or a locked area, then seeds
// the random draws, and sorts last, because the order depends on these. Groups are compared as
// bags where a shuffle decides, and cell by cell where a rule does. The level session is shared,
// so loops that enter a level again reset it between passes. kNull stands for a neighbour that
// doesn't exist.
const Vector2 kNull(-1, -1);

// A grid template at `cell` of a columns × rows board: neighbours outside the board are null.
PieceMaskData GridTemplate(Vector2 cell, int columns, int rows) {
    PieceMaskData t;
    t.Pos = cell;
    // y grows upwards, so DownPos is y − 1. For (3, 0) on a 4 × 4 board the right and lower
    // neighbours are null, while the left one is (2, 0) and the upper one (3, 1).
    t.LeftPos = cell.x > 0 ? Vector2(cell.x - 1, cell.y) : kNull;
    t.RightPos = cell.x + 1 < float(columns) ? Vector2(cell.x + 1, cell.y) : kNull;
    t.DownPos = cell.y > 0 ? Vector2(cell.x, cell.y - 1) : kNull;
    t.UpPos = cell.y + 1 < float(rows) ? Vector2(cell.x, cell.y + 1) : kNull;
    return t;
}

// columns and rows describe the board, not the list. A cell missing from the list is still named
// as a neighbour, so a piece doesn't turn into a frame piece because the one next to it has left
// the tray.
std::vector<PieceMaskData> GridList(const std::vector<Vector2>& cells, int columns, int rows) {
    std::vector<PieceMaskData> list;
    for (Vector2 c : cells) list.push_back(GridTemplate(c, columns, rows));
    return list;
}

// Goes row by row from the bottom left: (0, 0), (1, 0) and so on, then the next row up.
std::vector<Vector2> Board(int columns, int rows) {
    std::vector<Vector2> cells;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x) cells.push_back({float(x), float(y)});
    return cells;
}

std::vector<Vector2> CellsOf(const std::vector<PieceMaskData>& list) {
    std::vector<Vector2> cells;
    for (const auto& t : list) cells.push_back(t.Pos);
    return cells;
}
// Reads ImagePos, not Pos: the shaped templates below have a Pos 100 times larger, which would
// never match the expected cells.
std::vector<Vector2> CellsOf(const std::vector<PieceMaskDataForRound>& list) {
    std::vector<Vector2> cells;
    for (const auto& t : list) cells.push_back({float(t.ImagePos.x), float(t.ImagePos.y)});
    return cells;
}

// A multiset keeps duplicates, so an entry that came out twice makes the bags differ. Cells become
// pairs because the set needs an ordering.
std::multiset<std::pair<float, float>> Bag(const std::vector<Vector2>& cells) {
    std::multiset<std::pair<float, float>> bag;
    for (Vector2 c : cells) bag.insert({c.x, c.y});
    return bag;
}

std::string Str(const std::vector<Vector2>& cells) {
    std::string out;
    for (Vector2 c : cells) out += "(" + std::to_string(int(c.x)) + "," + std::to_string(int(c.y)) + ")";
    return out;
}

// The count is cut at the end of the list, but from isn't: it must not exceed the size, so callers
// check the size first or know it.
std::vector<Vector2> Slice(const std::vector<Vector2>& cells, size_t from, size_t count) {
    return {cells.begin() + long(from), cells.begin() + long(std::min(cells.size(), from + count))};
}

class TrayOrderTest : public testing::BoardCoreTest {
protected:
    // The level in play with a difficulty row of that grid and area layout.
    LevelGameData& Level(int id, int columns, int rows, int areaRows = 1, int areaColumns = 1,
                         GameMode mode = GameMode::Normal) {
        // EnterLevel has to come first, since the difficulty values are written into the level it
        // returns. The returned reference is used until that level is left.
        LevelGameData& level = EnterLevel(mode);
        level.LevelDifficultyData.ID = id;
        level.LevelDifficultyData.ColumnCount = columns;
        level.LevelDifficultyData.RowCount = rows;
        level.LevelDifficultyData.AreaRow = areaRows;
        level.LevelDifficultyData.AreaColumn = areaColumns;
        return level;
    }
    // The real area split of the difficulty, with area k locked.
    static void Lock(LevelGameData& level, int k) {
        // MakeAreaData must run before the two setters, which go through level.AreaData. Level has
        // to have set the grid and the area layout by then, because the split is made from the
        // difficulty.
        level.MakeAreaData();
        level.AreaData->SetLockArea(true);
        level.AreaData->SetLockAreaIndex(k);
    }
    // The list ordered by the seam the composition installs; the same entries must come out.
    static std::vector<Vector2> Ordered(std::vector<PieceMaskData> list) {
        // The bag is taken before the sort, which reorders the list in place. The check is an
        // EXPECT because ASSERT can't be used in a function that returns a value; a mismatch is
        // reported and the test goes on.
        const auto before = Bag(CellsOf(list));
        LevelTraySorts::Instance().SortPieceTemplateDataList(list);
        const std::vector<Vector2> cells = CellsOf(list);
        EXPECT_EQ(Bag(cells), before) << "every entry exactly once: " << Str(cells);
        return cells;
    }
    // On a 4 × 4 board this holds for 12 cells and leaves 4 inner ones; on 12 × 12 it holds for 44
    // and leaves 100.
    static bool IsFrame(Vector2 c, int columns, int rows) {
        return c.x == 0 || c.y == 0 || c.x == float(columns - 1) || c.y == float(rows - 1);
    }
};

// ---- Designed order ------------------------------------------------------------------------------

TEST_F(TrayOrderTest, DesignedPositionsLeadThenTheUnrankedThenTheUnmatched) {
    LevelGameData& level = Level(9, 4, 4);
    auto& records = *level.LevelGameSaveData->PieceDataMap;
    // The digit in r1, r2 and r3 is the rank the cell gets below; u1 and u2 get a record of rank
    // 0. unmatched gets no record here, which is a different case from rank 0.
    const Vector2 r3(0, 0), r1(1, 1), r2(2, 2), u1(3, 0), u2(0, 3), unmatched(3, 3);
    for (auto [cell, rank] :
         std::vector<std::pair<Vector2, int>>{{r3, 3}, {r1, 1}, {r2, 2}, {u1, 0}, {u2, 0}})
        records[cell].SuggestIndex = rank;
    RandomU::Seed(5);
    // The input mixes the three groups and has the ranks out of order, so none of the expected
    // positions comes from the input order alone.
    const std::vector<Vector2> out = Ordered(GridList({u1, r3, unmatched, r1, u2, r2}, 4, 4));
    ASSERT_EQ(out.size(), 6u);
    EXPECT_EQ(Slice(out, 0, 3), (std::vector<Vector2>{r1, r2, r3})) << Str(out);
    // The two unranked pieces may come out either way round, so only their bag is compared.
    EXPECT_EQ(Bag(Slice(out, 3, 2)), Bag({u1, u2})) << Str(out);
    EXPECT_EQ(out[5], unmatched);
}

TEST_F(TrayOrderTest, OneRankedPieceOnTheBoardSwitchesTheWholeTray) {
    // The inner pieces have no record: the designed order keeps them last in their own order; the
    // normal order would shuffle them behind a starter corner.
    const std::vector<Vector2> inner{{2, 1}, {1, 2}, {2, 2}, {1, 1}};
    struct Case {
        int boardRank;
        bool designed;
    };
    // The two passes differ only in the rank of (0, 0), a piece that isn't in the tray. With rank
    // 7 the designed order applies although no tray piece is ranked; with 0 the normal order does.
    for (const Case& k : {Case{7, true}, Case{0, false}}) {
        SCOPED_TRACE(::testing::Message() << "rank on the board " << k.boardRank);
        LevelGameData& level = Level(9, 4, 4);
        auto& records = *level.LevelGameSaveData->PieceDataMap;
        std::vector<Vector2> tray;
        for (Vector2 c : Board(4, 4)) {
            if (c == Vector2(0, 0)) continue;  // on the board
            tray.push_back(c);
            // Only the 11 frame pieces of the tray get a record, with rank 0. The 4 inner ones are
            // left without, so the designed order has to place them behind the others.
            if (IsFrame(c, 4, 4)) records[c].SuggestIndex = 0;
        }
        records[Vector2(0, 0)].SuggestIndex = k.boardRank;
        std::vector<Vector2> input = tray;
        // Brings the 11 frame pieces to the front, so that the last four places hold the inner
        // ones. The copy after it puts these in the order of inner, which isn't the row-by-row
        // order; a sort by position would therefore show.
        std::stable_partition(input.begin(), input.end(), [](Vector2 c) { return IsFrame(c, 4, 4); });
        std::copy(inner.begin(), inner.end(), input.end() - 4);
        RandomU::Seed(11);
        const std::vector<Vector2> out = Ordered(GridList(input, 4, 4));
        if (k.designed) {
            EXPECT_EQ(Slice(out, 11, 4), inner) << Str(out);
        } else {
            // Four pieces have 24 orders, and one of them equals the input, so this check depends
            // on the seed: another one could leave the pieces as they were. A change in how the
            // random numbers are drawn may call for a new seed.
            EXPECT_NE(Slice(out, 11, 4), inner) << "seed 11 shuffles them: " << Str(out);
            EXPECT_EQ(Bag(Slice(out, 11, 4)), Bag(inner));
        }
        // The next pass enters a level of its own, so this one is left and the session reset
        // first.
        level.ExitGame();
        LevelSession::Instance().ResetForTests();
    }
}

// ---- Grid order without an area ------------------------------------------------------------------

// Starter pairs of each corner by pattern, from the corner cell of a 4 × 4 board.
struct Corner {
    Vector2 first;
    // Pattern 0 takes one neighbour on each side of the corner, 1 takes two along the row, and 2
    // takes two along the column. The order within a pair counts, because the test compares it as
    // it stands.
    std::vector<Vector2> patterns[3];
};
// The index is the corner number: 0 top left, 1 top right, 2 bottom left, 3 bottom right.
// AreaStarter uses the same numbers. In pattern 0 the top-left corner names its column neighbour
// first, the other three their row neighbour.
const Corner kCorners4[4] = {
    {{0, 3}, {{{0, 2}, {1, 3}}, {{1, 3}, {2, 3}}, {{0, 2}, {0, 1}}}},
    {{3, 3}, {{{2, 3}, {3, 2}}, {{2, 3}, {1, 3}}, {{3, 2}, {3, 1}}}},
    {{0, 0}, {{{1, 0}, {0, 1}}, {{1, 0}, {2, 0}}, {{0, 1}, {0, 2}}}},
    {{3, 0}, {{{2, 0}, {3, 1}}, {{2, 0}, {1, 0}}, {{3, 1}, {3, 2}}}},
};

TEST_F(TrayOrderTest, FourByFourStartsAtACornerThenTheFrameThenTheInnerPieces) {
    Level(9, 4, 4);
    std::set<std::pair<int, int>> seen;
    // With 4 corners and 3 patterns there are 12 starters, and 200 fixed seeds are enough to meet
    // each of them. The seeds make a run repeatable, so the count at the end can't fail by chance.
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        RandomU::Seed(seed);
        const std::vector<Vector2> out = Ordered(GridList(Board(4, 4), 4, 4));
        ASSERT_EQ(out.size(), 16u);
        // −1 means no match yet. The ASSERT on corner also protects the lookup in kCorners4 that
        // follows.
        int corner = -1, pattern = -1;
        for (int c = 0; c < 4; ++c)
            if (out[0] == kCorners4[c].first) corner = c;
        ASSERT_GE(corner, 0) << Str(out);
        for (int p = 0; p < 3; ++p)
            if (Slice(out, 1, 2) == kCorners4[corner].patterns[p]) pattern = p;
        ASSERT_GE(pattern, 0) << "two frame neighbours as the table gives: " << Str(out);
        seen.insert({corner, pattern});
        // The starter itself is three frame pieces, so places 3 to 11 hold the other nine of the
        // twelve, and the four inner pieces fill 12 to 15.
        for (size_t i = 3; i < 12; ++i) EXPECT_TRUE(IsFrame(out[i], 4, 4)) << Str(out);
        for (size_t i = 12; i < 16; ++i) EXPECT_FALSE(IsFrame(out[i], 4, 4)) << Str(out);
    }
    EXPECT_EQ(seen.size(), 12u) << "all four corners with all three patterns";
}

// ---- Grid order with a locked area ---------------------------------------------------------------

TEST_F(TrayOrderTest, LockedAreasStartWhereTheAreaTableSays) {
    // Difficulty 4: 20 × 20 in 2 × 3 areas; difficulty 5: 25 × 25 in 3 × 3 areas.
    struct Case {
        int id, size, areaRows, areaColumns, k;
        // Left empty for the two rows with nine areas: 25 doesn't divide evenly by 3, so their
        // starter is worked out from the area's real bounds in the loop.
        std::vector<Vector2> starter;  // from the area's own corner
    };
    const Case cases[] = {
        // k = 2 of 6: x 6..12, y 10..19; top-left and the two cells to its right.
        {4, 20, 2, 3, 2, {{6, 19}, {7, 19}, {8, 19}}},
        // k = 5 of 6: x 6..12, y 0..9; bottom-left, pattern 1 stored.
        {4, 20, 2, 3, 5, {{6, 0}, {7, 0}, {8, 0}}},
        // k = 4 of 9: the middle row's left area; top-left and the two cells below it.
        {5, 25, 3, 3, 4, {}},
        // k = 6 of 9: the middle row's right area; top-right and the two cells below it.
        {5, 25, 3, 3, 6, {}},
    };
    for (const Case& k : cases) {
        // Area count and index fix these starters, so different seeds must give the same first
        // three cells; only the order behind them may change.
        for (uint32_t seed : {1u, 2u, 3u, 4u}) {
            SCOPED_TRACE(::testing::Message()
                         << "n " << k.areaRows * k.areaColumns << " k " << k.k << " seed " << seed);
            LevelGameData& level = Level(k.id, k.size, k.size, k.areaRows, k.areaColumns);
            Lock(level, k.k);
            const std::vector<Vector2> area = level.AreaData->CurrentAreaPoses();
            ASSERT_FALSE(area.empty());
            // The start values lie outside the board on the wrong side, so the first cell replaces
            // all four bounds.
            float minX = 1e9f, maxX = -1, minY = 1e9f, maxY = -1;
            for (Vector2 c : area) {
                minX = std::min(minX, c.x);
                maxX = std::max(maxX, c.x);
                minY = std::min(minY, c.y);
                maxY = std::max(maxY, c.y);
            }
            std::vector<Vector2> starter = k.starter;
            if (k.k == 4 && k.id == 5) starter = {{minX, maxY}, {minX, maxY - 1}, {minX, maxY - 2}};
            if (k.k == 6 && k.id == 5) starter = {{maxX, maxY}, {maxX, maxY - 1}, {maxX, maxY - 2}};
            RandomU::Seed(seed);
            const std::vector<Vector2> out = Ordered(GridList(area, k.size, k.size));
            ASSERT_EQ(out.size(), area.size());
            EXPECT_EQ(Slice(out, 0, 3), starter) << Str(Slice(out, 0, 6));
            // Then the board's frame pieces of the area, the area's own frame, the inner pieces.
            auto rank = [&](Vector2 c) {
                // The board's own edge is tested first, because such a cell can also lie on the
                // area's edge. For x 6..12 and y 10..19, (9, 19) has rank 0, (6, 15) rank 1 and
                // (9, 15) rank 2.
                if (c.x == 0 || c.y == 0 || c.x == float(k.size - 1) || c.y == float(k.size - 1)) return 0;
                if (c.x == minX || c.x == maxX || c.y == minY || c.y == maxY) return 1;
                return 2;
            };
            // Ranks may never fall from one place to the next, which proves the three groups
            // follow each other without fixing the order inside them. The first pair compared is
            // places 3 and 4, so the starter stays out of it.
            for (size_t i = 4; i < out.size(); ++i)
                EXPECT_LE(rank(out[i - 1]), rank(out[i])) << i << ": " << Str(Slice(out, i - 1, 2));
            level.ExitGame();
            LevelSession::Instance().ResetForTests();
        }
    }
}

TEST_F(TrayOrderTest, FourAreasWithoutAnAreaNumberedOneToFourBuildNoStarter) {
    // Difficulty 6: 12 × 12 in 2 × 2 areas. Index 0 and 5 name no corner.
    for (int index : {0, 5}) {
        for (uint32_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(::testing::Message() << "index " << index << " seed " << seed);
            LevelGameData& level = Level(6, 12, 12, 2, 2);
            Lock(level, index);
            RandomU::Seed(seed);
            // The whole board of 144 cells goes in, not the cells of an area, since neither index
            // names one of the four areas.
            const std::vector<Vector2> out = Ordered(GridList(Board(12, 12), 12, 12));
            // Frame first, by the shuffle: no run of three that a starter would make from a corner.
            for (size_t i = 0; i < 44; ++i)
                EXPECT_TRUE(IsFrame(out[i], 12, 12)) << i << Str(Slice(out, 0, 6));
            for (size_t i = 44; i < out.size(); ++i) EXPECT_FALSE(IsFrame(out[i], 12, 12));
            level.ExitGame();
            LevelSession::Instance().ResetForTests();
        }
    }
    // The same layout with area 1 locked does start at its corner.
    LevelGameData& level = Level(6, 12, 12, 2, 2);
    Lock(level, 1);
    RandomU::Seed(1);
    // Here only the cells of area 1 go in. The area is the top-left one, and its corner is (0,
    // 11).
    const std::vector<Vector2> out = Ordered(GridList(level.AreaData->CurrentAreaPoses(), 12, 12));
    EXPECT_EQ(out[0], Vector2(0, 11));
}

TEST_F(TrayOrderTest, AnAreaFarFromTheOriginFindsItsFrameInAShortTray) {
    // Area 5 of 6 (x 6..12, y 0..9) with five pieces left in the tray: its left column is column 6,
    // beyond the tray's entry count.
    LevelGameData& level = Level(4, 20, 20, 2, 3);
    Lock(level, 5);
    // Three of the five are the starter. (6, 5) is then the only piece on the area's left edge and
    // (9, 5) the only inner one, so no shuffle can change the result and the full order is
    // expected for each seed.
    const std::vector<Vector2> tray{{9, 5}, {8, 0}, {6, 5}, {7, 0}, {6, 0}};
    for (uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        RandomU::Seed(seed);
        const std::vector<Vector2> out = Ordered(GridList(tray, 20, 20));
        EXPECT_EQ(out, (std::vector<Vector2>{{6, 0}, {7, 0}, {8, 0}, {6, 5}, {9, 5}}))
            << "starter, the area's left edge, the inner piece: " << Str(out);
    }
}

TEST_F(TrayOrderTest, AStarterCellOnTheBoardIsSkipped) {
    // Area 2 of 6 starts (6, 19), (7, 19), (8, 19); (7, 19) is on the board.
    LevelGameData& level = Level(4, 20, 20, 2, 3);
    Lock(level, 2);
    std::vector<Vector2> tray = level.AreaData->CurrentAreaPoses();
    // The erase relies on (7, 19) being in the area: without a match, find returns end(), which
    // must not be erased.
    tray.erase(std::find(tray.begin(), tray.end(), Vector2(7, 19)));
    RandomU::Seed(3);
    const std::vector<Vector2> out = Ordered(GridList(tray, 20, 20));
    // The gap isn't filled with another cell: the starter shrinks to two, and (8, 19) moves up to
    // second place.
    EXPECT_EQ(Slice(out, 0, 2), (std::vector<Vector2>{{6, 19}, {8, 19}})) << Str(Slice(out, 0, 4));
    EXPECT_EQ(std::count(out.begin(), out.end(), Vector2(7, 19)), 0);
}

TEST_F(TrayOrderTest, AreaTableGivesCornerAndPattern) {
    struct Case {
        // n is the number of areas, k the locked index and drawn the pattern a random draw would
        // give. The expected pattern is either drawn or one fixed by the area: with 6 areas, area
        // 1 keeps the drawn 2, while area 2 turns a drawn 0 into 1.
        int n, k, drawn, corner, pattern;
        bool starter;
    };
    // With 6 or 9 areas an index such as 0 or 8 of 6 ends at corner 3, but with 4 areas 0 and 5
    // give no starter. Area counts without a layout of their own, such as 1 and 8, take corner 0
    // and the drawn pattern.
    const Case cases[] = {
        {2, 1, 2, 0, 2, true},   {2, 2, 0, 1, 0, true},  {4, 3, 1, 2, 1, true}, {4, 4, 2, 3, 2, true},
        {4, 0, 1, -1, 1, false}, {4, 5, 0, 4, 0, false}, {6, 1, 2, 0, 2, true}, {6, 2, 0, 0, 1, true},
        {6, 3, 0, 1, 0, true},   {6, 4, 2, 2, 2, true},  {6, 5, 2, 2, 1, true}, {6, 6, 2, 3, 2, true},
        {6, 8, 0, 3, 0, true},   {6, 0, 1, 3, 1, true},  {9, 1, 1, 0, 1, true}, {9, 2, 2, 0, 1, true},
        {9, 3, 2, 1, 2, true},   {9, 4, 1, 0, 2, true},  {9, 5, 0, 0, 0, true}, {9, 6, 1, 1, 2, true},
        {9, 7, 1, 2, 1, true},   {9, 8, 2, 2, 1, true},  {9, 9, 0, 3, 0, true}, {9, 0, 2, 3, 2, true},
        {1, 3, 2, 0, 2, true},   {8, 1, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "n " << c.n << " k " << c.k << " drawn " << c.drawn);
        const GameTools::StarterChoice got = GameTools::AreaStarter(c.n, c.k, c.drawn);
        EXPECT_EQ(got.HasStarter(), c.starter);
        // Without a starter the corner has no meaning and isn't compared; the pattern is checked
        // in each case.
        if (c.starter) {
            EXPECT_EQ(got.corner, c.corner);
        }
        EXPECT_EQ(got.pattern, c.pattern);
    }
}

// ---- Shaped order --------------------------------------------------------------------------------

// A 4 × 4 picture of shaped templates, edge flags by position, listed in a scrambled order so that
// the edge lists' sort shows.
std::vector<PieceMaskDataForRound> ShapedBoard() {
    std::vector<PieceMaskDataForRound> list;
    const int order[16] = {5, 12, 3, 9, 0, 14, 7, 10, 1, 15, 4, 8, 13, 2, 11, 6};
    for (int i : order) {
        // The number encodes the cell as y × 4 + x, so P5 is (1, 1) and P12 is (0, 3).
        const int x = i % 4, y = i / 4;
        PieceMaskDataForRound t;
        t.Id = "P" + std::to_string(i);
        t.ImagePos = {x, y};
        // Pos differs from ImagePos by a factor of 100, so a sort that used one in place of the
        // other would show.
        t.Pos = {float(x) * 100, float(y) * 100};
        // Shaped templates carry their place on the frame as flags. A corner has two of them set,
        // an inner piece none.
        t.LeftBorder = x == 0;
        t.RightBorder = x == 3;
        t.BottomBorder = y == 0;
        t.TopBorder = y == 3;
        list.push_back(std::move(t));
    }
    return list;
}

TEST_F(TrayOrderTest, ShapedOrderStartsAtACornerWithItsNearestEdgeCells) {
    // Per corner: the corner cell, its vertical-edge list and horizontal-edge list nearest first.
    struct Edges {
        Vector2 corner;
        std::vector<Vector2> vertical, horizontal;
    };
    const Edges edges[4] = {
        {{0, 3}, {{0, 2}, {0, 1}, {0, 0}}, {{1, 3}, {2, 3}, {3, 3}}},
        {{3, 3}, {{3, 2}, {3, 1}, {3, 0}}, {{2, 3}, {1, 3}, {0, 3}}},
        {{0, 0}, {{0, 1}, {0, 2}, {0, 3}}, {{1, 0}, {2, 0}, {3, 0}}},
        {{3, 0}, {{3, 1}, {3, 2}, {3, 3}}, {{2, 0}, {1, 0}, {0, 0}}},
    };
    Level(0, 4, 4, 1, 1, GameMode::Round);
    std::set<std::pair<int, int>> seen;
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        RandomU::Seed(seed);
        // The sort changes the list in place, so each seed starts from a new one in the same
        // scrambled order, and the seed is all that varies.
        std::vector<PieceMaskDataForRound> list = ShapedBoard();
        LevelTraySorts::Instance().SortPieceTemplateDataListForRound(list);
        const std::vector<Vector2> out = CellsOf(list);
        ASSERT_EQ(Bag(out), Bag(Board(4, 4))) << Str(out);
        int corner = -1;
        for (int c = 0; c < 4; ++c)
            if (out[0] == edges[c].corner) corner = c;
        ASSERT_GE(corner, 0) << Str(out);
        const Edges& e = edges[corner];
        // Patterns 1 and 2 are the other way round than in the grid table: here 1 runs along the
        // column and 2 along the row. Pattern 0 names the column neighbour first for each corner:
        // for (3, 3) it is (3, 2), then (2, 3).
        const std::vector<Vector2> patterns[3] = {{e.vertical[0], e.horizontal[0]},
                                                  {e.vertical[0], e.vertical[1]},
                                                  {e.horizontal[0], e.horizontal[1]}};
        int pattern = -1;
        for (int p = 0; p < 3; ++p)
            if (Slice(out, 1, 2) == patterns[p]) pattern = p;
        ASSERT_GE(pattern, 0) << Str(out);
        seen.insert({corner, pattern});
        for (size_t i = 3; i < 12; ++i) EXPECT_TRUE(IsFrame(out[i], 4, 4)) << Str(out);
        for (size_t i = 12; i < 16; ++i) EXPECT_FALSE(IsFrame(out[i], 4, 4)) << Str(out);
        // The templates keep their own data.
        for (const auto& t : list) EXPECT_EQ(t.Id, "P" + std::to_string(t.ImagePos.y * 4 + t.ImagePos.x));
    }
    EXPECT_EQ(seen.size(), 12u) << "all four corners with all three patterns";
}

TEST_F(TrayOrderTest, ShapedAreaOneStartsTopLeftAnyOtherTopRight) {
    for (int index : {1, 2}) {
        for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
            SCOPED_TRACE(::testing::Message() << "area " << index << " seed " << seed);
            LevelGameData& level = Level(0, 4, 4, 1, 2, GameMode::Round);
            // The area data is made by hand so that the area can be given the whole picture: all
            // 16 pieces belong to it, and its corners are the picture's corners.
            level.AreaData = std::make_unique<AreaData>(level.Handle());
            level.AreaData->SetAreaPoses(index, Board(4, 4));
            level.AreaData->SetLockArea(true);
            level.AreaData->SetLockAreaIndex(index);
            RandomU::Seed(seed);
            std::vector<PieceMaskDataForRound> list = ShapedBoard();
            LevelTraySorts::Instance().SortPieceTemplateDataListForRound(list);
            const std::vector<Vector2> out = CellsOf(list);
            EXPECT_EQ(Bag(out), Bag(Board(4, 4)));
            // Only the corner is fixed here: the two pieces after it may change with the seed, so
            // they aren't compared.
            EXPECT_EQ(out[0], index == 1 ? Vector2(0, 3) : Vector2(3, 3)) << Str(out);
            level.ExitGame();
            LevelSession::Instance().ResetForTests();
        }
    }
}

TEST_F(TrayOrderTest, ShapedDesignedOrderMatchesByImageCell) {
    LevelGameData& level = Level(0, 4, 4, 1, 1, GameMode::Round);
    auto& records = *level.LevelGameSaveData->PieceDataMap;
    // The keys are image cells. The template for (2, 1) has Pos (200, 100), so a lookup by Pos
    // would find none of these three records.
    records[Vector2(2, 1)].SuggestIndex = 2;
    records[Vector2(0, 0)].SuggestIndex = 1;
    records[Vector2(3, 3)].SuggestIndex = 3;
    std::vector<PieceMaskDataForRound> list = ShapedBoard();
    const std::vector<Vector2> before = CellsOf(list);
    LevelTraySorts::Instance().SortPieceTemplateDataListForRound(list);
    const std::vector<Vector2> out = CellsOf(list);
    EXPECT_EQ(Slice(out, 0, 3), (std::vector<Vector2>{{0, 0}, {2, 1}, {3, 3}})) << Str(out);
    // The expected tail is the input without the three ranked cells, 13 of 16. Since the unmatched
    // aren't shuffled, the test needs no seed.
    std::vector<Vector2> rest = before;
    for (Vector2 c : Slice(out, 0, 3)) rest.erase(std::find(rest.begin(), rest.end(), c));
    EXPECT_EQ(Slice(out, 3, 13), rest) << "the unmatched keep their order";
}

// ---- Guide order and the cell move ---------------------------------------------------------------

TEST_F(TrayOrderTest, GuideOrderIsColumnByColumnFromTheBottom) {
    // x decides first and y breaks ties, so (0, 1) comes before (1, 0).
    std::vector<PieceMaskData> grid = GridList({{2, 0}, {0, 1}, {1, 1}, {0, 0}, {1, 0}, {2, 1}}, 3, 2);
    LevelTraySorts::Instance().SortGuidePieceTemplateDataList(grid);
    EXPECT_EQ(CellsOf(grid), (std::vector<Vector2>{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}}));
    std::vector<PieceMaskDataForRound> shaped = ShapedBoard();
    LevelTraySorts::Instance().SortGuidePieceTemplateDataListForRound(shaped);
    // Pos is 100 × the image cell: the key is x × 10000 + y × 100.
    std::vector<Vector2> want;
    // The column loop is the outer one. The largest y part of the key is 300, far below the 10000
    // between two columns, so columns never mix.
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y) want.push_back({float(x), float(y)});
    EXPECT_EQ(CellsOf(shaped), want);
}

TEST_F(TrayOrderTest, AddTargetPosMovesOnlyWhatIsThereAndPassesTheBorderTest) {
    struct Case {
        Vector2 pos;
        bool checkBorder, moved;
    };
    // On the 3 × 3 board (0, 0) is a border cell and (1, 1) is the centre, which is refused only
    // when the border test is on. (5, 5) isn't in the map, so nothing moves.
    const Case cases[] = {{{0, 0}, false, true},
                          {{0, 0}, true, true},
                          {{1, 1}, false, true},
                          {{1, 1}, true, false},
                          {{5, 5}, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.pos << " border " << c.checkBorder);
        // A move takes the entry out of the map, so each case fills a new one.
        TemplateCellMap map;
        for (Vector2 cell : {Vector2(0, 0), Vector2(1, 1)}) map[cell] = GridTemplate(cell, 3, 3);
        // The list starts with one entry, so a move shows as size 2 and must append behind (2, 2).
        std::vector<PieceMaskData> list = GridList({{2, 2}}, 3, 3);
        GameTools::AddTargetPosPieceToList(map, list, c.pos, c.checkBorder);
        EXPECT_EQ(list.size(), c.moved ? 2u : 1u);
        // After a move the cell must be gone from the map; if refused, it must still be there. (5,
        // 5) is absent in both respects, which the second half of the condition covers.
        EXPECT_EQ(map.contains(c.pos), !c.moved && (c.pos == Vector2(0, 0) || c.pos == Vector2(1, 1)));
        if (c.moved) {
            EXPECT_EQ(list.back().Pos, c.pos);
        }

        TemplateCellMapForRound shaped;
        // The temporary list lives until the loop ends, so its templates can be moved out into the
        // map.
        for (auto& t : ShapedBoard())
            if (t.ImagePos == engine::Vector2Int{0, 0} || t.ImagePos == engine::Vector2Int{1, 1})
                shaped[Vector2(float(t.ImagePos.x), float(t.ImagePos.y))] = std::move(t);
        std::vector<PieceMaskDataForRound> shapedList;
        GameTools::AddTargetPosPieceToListForRound(shaped, shapedList, c.pos, c.checkBorder);
        EXPECT_EQ(shapedList.size(), c.moved ? 1u : 0u);
        if (c.moved) {
            EXPECT_EQ(shapedList.back().Id, c.pos == Vector2(0, 0) ? "P0" : "P5");
        }
    }
}

TEST_F(TrayOrderTest, WithoutALevelTheListKeepsItsOrder) {
    // No level is entered, and the cells are out of order on purpose, so any sorting would change
    // the list.
    std::vector<PieceMaskData> list = GridList({{2, 2}, {0, 0}, {1, 1}}, 3, 3);
    LevelTraySorts::Instance().SortPieceTemplateDataList(list);
    EXPECT_EQ(CellsOf(list), (std::vector<Vector2>{{2, 2}, {0, 0}, {1, 1}}));
}

}  // namespace
}  // namespace tessavel
