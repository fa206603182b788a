// The record of misses behind the magnet offer: the gate on unfinished pieces (board and locked
// area), recording a miss, the ten-list limit, clearing, a group dropped twice, recording off, and
// the hook that reads the record and leaves it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/complete/CompleteFixture.h"
#include "board/core/MagnetOffer.h"

namespace tessavel {
namespace {

using engine::Vector2;
using Cells = std::vector<Vector2>;

// The helpers reach the level through CurrentLevelGameData() with no null check, so a test has to
// build a board with Hundred or Bare before it calls Miss or PieceIn.
class MagnetOfferTest : public testing::CompleteFixture {
protected:
    // A 10 x 10 level: `locked` pieces Complete in table order, the rest loose; recording on.
    LevelGameData* Hundred(int locked) {
        LevelGameData* level = Bare(10, 10);
        int n = 0;
        // Cells are filled row by row from y = 0, so the loose pieces end up last. With locked =
        // 89, rows 0 to 7 and x 0 to 8 of row 8 are Complete, which leaves (9, 8) and the ten
        // cells of row 9: eleven unfinished pieces. Cell (9, 9) is loose for any count below 100.
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) Put({float(x), float(y)}, n++ < locked ? kComplete : kNormal);
        // Must be on for a miss to be recorded at all; the recording-off test clears it again.
        level->CanRecordUnCompletePieceList = true;
        return level;
    }
    // Hands back a copy of list i, so a comparison does not depend on later changes to the record.
    // The index is not checked: assert the size first, or record a miss before reading.
    static Cells Record(const LevelGameData& level, size_t i) {
        return *(*level.RecordUnCompletePieceList)[i];
    }
    // Turns cells into the live pieces on the board and reports one failed drop. The order of
    // `moved` is kept, because the record is compared in that order. The owner may also be one of
    // the moved pieces. The result is false when the drop was refused.
    static bool Miss(std::vector<Vector2> moved, Vector2 owner) {
        std::vector<engine::Ref<Piece>> pieces;
        for (Vector2 c : moved) pieces.push_back(PieceIn(c));
        return GameTools::RecordUnCompletePieces(pieces, PieceIn(owner));
    }
    // The cell must already hold a piece, since the result of the lookup is used without a check.
    static Piece* PieceIn(Vector2 cell) { return CurrentLevelGameData()->PieceTable->find(cell)->get(); }
};

// `locked` is out of the hundred pieces of the board, so 100 - locked pieces are unfinished.
struct GateCase {
    int locked;
    bool gate;
};

class MagnetGateTest : public MagnetOfferTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(MagnetGateTest, ElevenUnfinishedPiecesOpenTheGate) {
    LevelGameData* level = Hundred(GetParam().locked);
    EXPECT_EQ(GameTools::LeftCountCanShowMagnet(), GetParam().gate);
    // A miss is recorded exactly when the gate is open.
    EXPECT_EQ(Miss({{9, 9}}, {9, 9}), GetParam().gate);
    // A refused miss must not leave an empty list behind either, hence the size check besides the
    // return value.
    EXPECT_EQ(level->RecordUnCompletePieceList->size(), GetParam().gate ? 1u : 0u);
}

// The middle two cases sit on either side of the limit: 89 locked leaves 11 unfinished and opens
// the gate, 90 leaves 10 and shuts it. The outer two are an untouched and a finished board.
INSTANTIATE_TEST_SUITE_P(Cases, MagnetGateTest,
                         ::testing::Values(GateCase{0, true}, GateCase{89, true}, GateCase{90, false},
                                           GateCase{100, false}));

// Fifty of the 64 cells hold a piece and all fifty are locked, so a count over the piece table
// would find nothing unfinished. The gate opens only because the 14 cells without a piece count
// too.
TEST_F(MagnetOfferTest, PiecesNotCreatedYetCountAsUnfinished) {
    Bare(8, 8);
    for (int i = 0; i < 50; ++i) Put({float(i % 8), float(i / 8)}, kComplete);
    EXPECT_TRUE(GameTools::LeftCountCanShowMagnet());
    // 54 of 64 created and locked: ten missing are not enough.
    for (int i = 50; i < 54; ++i) Put({float(i % 8), float(i / 8)}, kComplete);
    EXPECT_FALSE(GameTools::LeftCountCanShowMagnet());
}

// The board has 400 loose pieces, far above the limit, so the gate can shut only if the count is
// confined to the area.
TEST_F(MagnetOfferTest, ALockedAreaCountsOnlyItsOwnCells) {
    for (int cells : {11, 10}) {
        Leave();
        LevelGameData* level = Bare(20, 20);
        Fill(kNormal);
        Cells area;
        for (int i = 0; i < cells; ++i) area.push_back({float(i), 0});
        // One more cell of the area, locked: it does not count.
        area.push_back({19, 19});
        testing::Lock(PieceIn({19, 19}));
        level->AreaData->SetAreaPoses(1, area);
        level->AreaData->SetLockArea(true);
        level->AreaData->SetLockAreaIndex(1);
        // With ten loose cells the area still has eleven entries because of the locked one.
        // Counting entries instead of unfinished pieces would open the gate here.
        EXPECT_EQ(GameTools::LeftCountCanShowMagnet(), cells == 11) << cells;
    }
}

// The last two calls return nothing to check; the test passes if they come back without touching a
// level.
TEST_F(MagnetOfferTest, NoLevelKeepsTheGateShut) {
    EXPECT_FALSE(GameTools::LeftCountCanShowMagnet());
    EXPECT_FALSE(GameTools::RecordUnCompletePieces({}, nullptr));
    GameTools::ClearUnCompletePieceRecord();
    GameTools::CheckGetMagnet({}, false);
}

// In the first drop the owner (0, 0) is not among the moved pieces and is appended last. In the
// second, (4, 5) was moved itself, so it keeps its place and is not added again.
TEST_F(MagnetOfferTest, AMissRecordsTheMovedCellsThenTheOwnerOnce) {
    LevelGameData* level = Hundred(0);
    EXPECT_TRUE(Miss({{1, 0}, {2, 0}}, {0, 0}));
    EXPECT_EQ(Record(*level, 0), (Cells{{1, 0}, {2, 0}, {0, 0}}));
    EXPECT_TRUE(Miss({{5, 5}, {4, 5}}, {4, 5}));
    EXPECT_EQ(Record(*level, 1), (Cells{{5, 5}, {4, 5}}));
}

TEST_F(MagnetOfferTest, TenMissesFillTenListsTheEleventhNothingAndAFitEmptiesThemForReuse) {
    LevelGameData* level = Hundred(0);
    // Each miss uses a different cell, since a repeated one would be refused as already recorded.
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(Miss({{float(i), 1}}, {float(i), 1})) << i;
    ASSERT_EQ(level->RecordUnCompletePieceList->size(), 10u);
    // Cell (0, 5) is new to the record, so the refusal comes from the limit and not from the
    // duplicate rule.
    EXPECT_FALSE(Miss({{0, 5}}, {0, 5}));
    ASSERT_EQ(level->RecordUnCompletePieceList->size(), 10u);
    for (size_t i = 0; i < 10; ++i) EXPECT_EQ(Record(*level, i), (Cells{{float(i), 1}}));

    GameTools::ClearUnCompletePieceRecord();
    // Clearing empties the lists but keeps all ten. The container's size therefore can't tell
    // whether there is room; an empty list is a free slot, and the next miss takes the first one.
    ASSERT_EQ(level->RecordUnCompletePieceList->size(), 10u);
    for (size_t i = 0; i < 10; ++i) EXPECT_TRUE(Record(*level, i).empty()) << i;
    EXPECT_TRUE(Miss({{0, 5}}, {0, 5}));
    EXPECT_EQ(Record(*level, 0), (Cells{{0, 5}}));
    EXPECT_TRUE(Record(*level, 1).empty());
    EXPECT_EQ(level->RecordUnCompletePieceList->size(), 10u);
}

TEST_F(MagnetOfferTest, TheSameGroupDroppedTwiceIsRecordedOnce) {
    LevelGameData* level = Hundred(0);
    EXPECT_TRUE(Miss({{3, 3}, {3, 4}}, {3, 3}));
    EXPECT_FALSE(Miss({{3, 3}, {3, 4}}, {3, 3}));
    // One piece of it in another drop is enough to refuse.
    EXPECT_FALSE(Miss({{7, 7}, {3, 4}}, {7, 7}));
    EXPECT_EQ(level->RecordUnCompletePieceList->size(), 1u);
}

// The record is filled while recording is on and the flag is dropped afterwards, so there is
// something to lose. With the flag off, the clear is ignored as well as the miss.
TEST_F(MagnetOfferTest, RecordingOffLeavesTheRecordAlone) {
    LevelGameData* level = Hundred(0);
    for (int i = 0; i < 10; ++i) Miss({{float(i), 2}}, {float(i), 2});
    level->CanRecordUnCompletePieceList = false;
    EXPECT_FALSE(Miss({{0, 6}}, {0, 6}));
    GameTools::ClearUnCompletePieceRecord();
    GameTools::CheckGetMagnet({1, 2, 3}, false);
    ASSERT_EQ(level->RecordUnCompletePieceList->size(), 10u);
    for (size_t i = 0; i < 10; ++i) EXPECT_EQ(Record(*level, i), (Cells{{float(i), 2}}));
}

// Both values of ignoreFailed run against the same full record, so a change made by the first call
// would also show in the second round.
TEST_F(MagnetOfferTest, TheHookReadsAFullRecordAndChangesNothing) {
    LevelGameData* level = Hundred(0);
    for (int i = 0; i < 10; ++i) Miss({{float(i), 3}}, {float(i), 3});
    for (bool ignoreFailed : {false, true}) {
        GameTools::CheckGetMagnet({0, 0, 0}, ignoreFailed);
        ASSERT_EQ(level->RecordUnCompletePieceList->size(), 10u);
        for (size_t i = 0; i < 10; ++i) EXPECT_EQ(Record(*level, i), (Cells{{float(i), 3}}));
        EXPECT_TRUE(level->CanRecordUnCompletePieceList);
    }
}

}  // namespace
}  // namespace tessavel
