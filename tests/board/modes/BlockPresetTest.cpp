// The block demo's generated preset board read the way the demo reads it: every cell of the 6 x 6
// grid, its pieces joined into blocks of 1 to 4, the four ranked blocks dealt first, the placed
// block home; a cell the preset does not know is a block of its own.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "BlockFixture.h"

namespace tessavel {
namespace {

using engine::Vector2;

class BlockPresetTest : public testing::BlockFixture {
protected:
    static std::vector<Vector2> Grid(int side) {
        std::vector<Vector2> cells;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) cells.push_back({float(x), float(y)});
        return cells;
    }
};

TEST_F(BlockPresetTest, ThePresetJoinsTheGridIntoRankedBlocksOfOneToFour) {
    auto record = BlockStandIn::PresetRecord(int(kSix), Grid(kSide));
    ASSERT_TRUE(record);
    ASSERT_EQ(record->PieceDataMap->size(), 36u);
    LevelGameData* level = Build(kSix, std::move(record));
    ASSERT_TRUE(level);
    level->ActivityLevelType = ActivityLevelType::Block;
    frames_.Step();
    const int made = BlockStandIn::BuildBlocks(*level, canvas);
    EXPECT_EQ(made, int(level->BlockBoxList->size()));
    size_t pieces = 0;
    std::multiset<int> ranks;
    for (auto& b : *level->BlockBoxList) {
        EXPECT_GE(b->size(), 1u);
        EXPECT_LE(b->size(), 4u);
        pieces += b->size();
        const int rank = GameTools::BlockRank(*b);
        for (auto& p : *b) EXPECT_EQ(p->LevelData->SuggestIndex, rank) << "one rank a block";
        if (rank <= kSuggestedRank) ranks.insert(rank);
    }
    EXPECT_EQ(ranks, (std::multiset<int>{-1, 1, 2, 3}));
    // The placed block is home, the rest is in blocks.
    size_t home = 0;
    for (auto& [cell, p] : *level->PieceTable) home += p->LevelData->PieceState == int(PieceStateID::Complete);
    EXPECT_GE(home, 1u);
    EXPECT_EQ(home + pieces, 36u);
    EXPECT_EQ(level->BlockPieceTable->size(), pieces);
}

TEST_F(BlockPresetTest, CellsBeyondThePresetAreBlocksOfTheirOwn) {
    auto record = BlockStandIn::PresetRecord(1, Grid(8));
    ASSERT_TRUE(record);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            if (x < kSide && y < kSide) continue;
            const PieceGameData& d = record->PieceDataMap->at({float(x), float(y)});
            EXPECT_FALSE(d.IsUpJoint || d.IsDownJoint || d.IsLeftJoint || d.IsRightJoint);
            EXPECT_GT(d.SuggestIndex, kSuggestedRank);
        }
}

}  // namespace
}  // namespace tessavel
