// The block slots' rules: which undealt block each empty slot gets (ranked blocks first, else
// border blocks and blocks beside placed pieces, else any, drawn uniformly), the layout of a
// dealt slot, the cell a hinted block is aimed at and the functions kept for the designer.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "BlockFixture.h"
#include "framework/RandomU.h"

namespace tessavel {
namespace {

using engine::Vector2;
using Cells = std::vector<Vector2>;

class BlockRulesTest : public testing::BlockFixture {
protected:
    // The frame of the 6 x 6 grid.
    static Cells Frame() {
        Cells cells;
        for (int i = 0; i < kSide; ++i)
            for (Vector2 c : {Vector2(float(i), 0), Vector2(float(i), 5), Vector2(0, float(i)), Vector2(5, float(i))})
                cells.push_back(c);
        return cells;
    }
};

TEST_F(BlockRulesTest, ThreeFilledSlotsChangeNothing) {
    LevelGameData* level = MakeLevel({});
    ASSERT_TRUE(level);
    RankAll(*level, 10);
    GameTools::UpdateBlockSuggestList();
    ASSERT_EQ(level->BlockBoxList->size(), 36u - 3u);
    // Ranks against the list's order: a sort would reorder them.
    int rank = 100;
    for (auto& b : *level->BlockBoxList)
        for (auto& p : *b) p->LevelData->SuggestIndex = rank--;
    std::vector<BlockPieces*> before;
    for (auto& b : *level->BlockBoxList) before.push_back(b.get());
    const Vector2 slots[] = {SlotCell(*level, 0), SlotCell(*level, 1), SlotCell(*level, 2)};
    GameTools::UpdateBlockSuggestList();
    std::vector<BlockPieces*> after;
    for (auto& b : *level->BlockBoxList) after.push_back(b.get());
    EXPECT_EQ(after, before);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(SlotCell(*level, i), slots[i]);
}

TEST_F(BlockRulesTest, RankedBlocksAreDealtFirstInAscendingRank) {
    struct Case {
        const char* name;
        std::vector<std::pair<Vector2, int>> ranks;  // the rest rank 10
        Cells expected;                              // slots 0, 1, 2
    };
    const Case cases[] = {
        {"three ranked, a negative one first", {{{4, 4}, 3}, {{1, 1}, -1}, {{2, 2}, 1}, {{3, 3}, 7}},
         {{1, 1}, {2, 2}, {4, 4}}},
        {"rank 3 counts, 4 does not", {{{2, 2}, 4}, {{3, 3}, 3}, {{1, 1}, 0}, {{4, 1}, 2}}, {{1, 1}, {4, 1}, {3, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelGameData* level = MakeLevel({});
        ASSERT_TRUE(level);
        RankAll(*level, 10);
        for (auto& [cell, rank] : c.ranks) Rank(*level, cell, rank);
        GameTools::UpdateBlockSuggestList();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(SlotCell(*level, i), c.expected[size_t(i)]) << "slot " << i;
        Leave();
    }
}

// With rank-less blocks a slot draws among the candidates of the rule; counted over many draws
// each candidate comes out about equally often and no other block ever does.
TEST_F(BlockRulesTest, UnrankedSlotsDrawAmongTheCandidatesOfTheRule) {
    struct Case {
        const char* name;
        bool v2;
        bool frameDone;  // every border piece placed: no border block is left undealt
        bool noneBeside;  // nothing placed, and the border blocks taken off the list
    };
    const Case cases[] = {
        {"border blocks and blocks beside placed pieces together", false, false, false},
        {"border blocks only while any is left", true, false, false},
        {"blocks beside placed pieces once no border block is left", true, true, false},
        {"any block when neither kind is left", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Cells placed;
        if (!c.noneBeside) placed.push_back({3, 4});
        if (c.frameDone)
            for (Vector2 cell : Frame())
                if (!(cell.x == 3 && cell.y == 4)) placed.push_back(cell);
        // A border pair and an inner pair beside nothing placed; the rest single pieces.
        LevelGameData* level = MakeLevel({{{0, 2}, {0, 3}}, {{2, 2}, {2, 1}}}, placed);
        ASSERT_TRUE(level);
        GameDataManager::Instance().KeepGameData.BlockOptimizationV2 = c.v2;
        RankAll(*level, 10);
        auto& list = *level->BlockBoxList;
        if (c.noneBeside)
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [](const auto& b) {
                                          return std::any_of(b->begin(), b->end(), [](const auto& p) {
                                              return p->TemplateData.IsBorder();
                                          });
                                      }),
                       list.end());
        std::set<BlockPieces*> expected;
        for (auto& b : list) {
            bool border = false, beside = false;
            for (auto& p : *b) {
                const Vector2 q = p->TemplateData.Pos;
                border |= p->TemplateData.IsBorder();
                for (Vector2 pc : placed) beside |= std::abs(pc.x - q.x) + std::abs(pc.y - q.y) == 1;
            }
            const bool wanted = c.noneBeside ? true : c.v2 ? (c.frameDone ? beside : border) : (border || beside);
            if (wanted) expected.insert(b.get());
        }
        ASSERT_GE(expected.size(), 3u);
        std::map<BlockPieces*, int> drawn;
        constexpr int kDraws = 600;
        for (int seed = 0; seed < kDraws; ++seed) {
            RandomU::Seed(std::uint32_t(seed));
            GameTools::UpdateBlockSuggestList();
            for (int slot = 0; slot < 3; ++slot) {
                auto* shown = level->BlockShowMap->find(slot);
                ASSERT_TRUE(shown && *shown) << "slot " << slot;
                EXPECT_TRUE(expected.count(shown->get())) << "a block outside the rule was dealt";
            }
            ++drawn[level->BlockShowMap->find(0)->get()];
            UndealAll(*level);
        }
        const double mean = double(kDraws) / double(expected.size());
        for (BlockPieces* b : expected) EXPECT_NEAR(drawn[b], mean, mean * 0.6) << "uniform draw";
        Leave();
    }
}

TEST_F(BlockRulesTest, NoUndealtBlockLeavesTheSlotsEmpty) {
    LevelGameData* level = MakeLevel({});
    ASSERT_TRUE(level);
    EXPECT_FALSE(GameTools::CheckBlockHaveBlankPosition()) << "blocks left to deal, every slot empty";
    // One block left, shown in slot 1.
    level->BlockBoxList->resize(1);
    (*level->BlockShowMap)[1] = std::move(level->BlockBoxList->front());
    level->BlockBoxList->clear();
    GameTools::UpdateBlockSuggestList();
    EXPECT_FALSE(level->BlockShowMap->contains(0));
    EXPECT_FALSE(level->BlockShowMap->contains(2));
    EXPECT_TRUE(GameTools::CheckBlockHaveBlankPosition());
}

// A dealt slot: its pieces centred on the block in the container, the container scaled so the
// block and one cell of margin fit the frame; a slot emptied since loses what it showed.
TEST_F(BlockRulesTest, ADealtSlotShowsItsBlockCentredAndScaledToItsFrame) {
    struct Case {
        const char* name;
        Cells block;
    };
    const Case cases[] = {
        {"one piece", {{2, 2}}},
        {"an L of three", {{1, 1}, {2, 1}, {2, 2}}},
        {"a column of four", {{4, 1}, {4, 2}, {4, 3}, {4, 4}}},
        {"a row of four: the width bounds it", {{1, 1}, {2, 1}, {3, 1}, {4, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelGameData* level = MakeLevel({c.block});
        ASSERT_TRUE(level);
        RankAll(*level, 10);
        Rank(*level, c.block.front(), 1);
        GameTools::UpdateBlockSuggestList();
        GameTools::UpdateBlockShow();
        engine::RectTransform* container = Container(*level, 0);
        ASSERT_EQ(container->childCount(), int(c.block.size()));
        float minX = 9, maxX = 0, minY = 9, maxY = 0;
        for (Vector2 cell : c.block) {
            minX = std::min(minX, cell.x), maxX = std::max(maxX, cell.x);
            minY = std::min(minY, cell.y), maxY = std::max(maxY, cell.y);
        }
        const Vector2 size = level->PieceSize;
        for (auto& p : **level->BlockShowMap->find(0)) {
            EXPECT_EQ(p->transform()->parent(), container);
            EXPECT_TRUE(p->gameObject()->activeInHierarchy());
            const Vector2 cell = p->TemplateData.Pos;
            const engine::Vector3 at = p->transform()->localPosition();
            EXPECT_NEAR(at.x, (cell.x - (minX + maxX) / 2) * size.x, 1e-3);
            EXPECT_NEAR(at.y, (cell.y - (minY + maxY) / 2) * size.y, 1e-3);
        }
        const engine::Rect frame = (*level->BlockShowItemRootlist)[0]->rect();
        const float scale = std::min(frame.width / ((maxX - minX + 2) * size.x), frame.height / ((maxY - minY + 2) * size.y));
        EXPECT_NEAR(container->localScale().x, scale, 1e-5);
        if (c.block.size() == 1) {
            EXPECT_NEAR(container->localScale().x, std::min(frame.width / (2 * size.x), frame.height / (2 * size.y)),
                        1e-5);
        }
        // A second layout changes nothing; an emptied slot drops its children.
        GameTools::UpdateBlockShow();
        EXPECT_EQ(container->childCount(), int(c.block.size()));
        auto shown = std::move(*level->BlockShowMap->find(0));
        level->BlockShowMap->erase(0);
        for (auto& p : *shown) level->BlockPieceTable->erase(p->TemplateData.Pos);
        GameTools::UpdateBlockShow();
        frames_.Step();
        EXPECT_EQ(container->childCount(), 0);
        Leave();
    }
}

TEST_F(BlockRulesTest, AHintedBlockIsAimedAtItsCentreCellOrItsFullestColumnAndRow) {
    struct Case {
        const char* name;
        Cells block;
        Vector2 target;
    };
    const Case cases[] = {
        {"centre (0, 0) is not a cell: the column and the row holding two", {{0, 1}, {1, 1}, {1, 0}}, {1, 1}},
        {"a row of three holds its centre", {{1, 3}, {2, 3}, {3, 3}}, {2, 3}},
        {"a square: its centre truncates to a cell of it", {{3, 3}, {4, 3}, {3, 4}, {4, 4}}, {3, 3}},
        {"one piece", {{5, 5}}, {5, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelGameData* level = MakeLevel({c.block});
        ASSERT_TRUE(level);
        const Vector2 got = GameTools::GetBlockTargetPos(*level, *BlockOf(*level, c.block.front()));
        EXPECT_EQ(got, c.target);
        Leave();
    }
}

TEST_F(BlockRulesTest, NeighbourCellsComeInTheirOrderOnTheGridOnce) {
    LevelGameData* level = MakeLevel({});
    ASSERT_TRUE(level);
    const Cells given{{0, 0}, {1, 0}};
    auto around = GameTools::GetNaberPositions(*level, given);
    EXPECT_EQ(*around, (Cells{{0, 1}, {1, 1}, {2, 0}}));
    ListCache::RecycleList(std::move(around));
    EXPECT_TRUE(GameTools::CheckPositionLegitimate(*level, {5, 5}));
    EXPECT_FALSE(GameTools::CheckPositionLegitimate(*level, {6, 0}));
    EXPECT_FALSE(GameTools::CheckPositionLegitimate(*level, {0, -1}));
    OrderedMap<Vector2, engine::Ref<Piece>> map;
    map[{2, 2}] = nullptr;
    map[{2, 3}] = nullptr;
    EXPECT_EQ(GameTools::GetNeighborPieces(map, level->LevelDifficultyData),
              (Cells{{1, 2}, {3, 2}, {2, 1}, {1, 3}, {2, 4}, {3, 3}}));
}

TEST_F(BlockRulesTest, TheDesignerOrdersPutCornersAndEdgesFirst) {
    // Corner (0, 0), edges (2, 0) and (0, 3), inner rest.
    LevelGameData* level = MakeLevel({});
    ASSERT_TRUE(level);
    auto& list = *level->BlockBoxList;
    // Only a handful: inner (2, 2), edge (2, 0), inner (3, 3), edge (0, 3), corner (0, 0), edge (5, 2).
    const Cells keep{{2, 2}, {2, 0}, {3, 3}, {0, 3}, {0, 0}, {5, 2}};
    std::vector<ListCache::List<engine::Ref<Piece>>> kept;
    for (Vector2 cell : keep)
        for (auto& b : list)
            if (b && b->front()->TemplateData.Pos == cell) kept.push_back(std::move(b));
    list.clear();
    for (auto& b : kept) list.push_back(std::move(b));
    GameTools::SortBlockList(*level);
    Cells order;
    for (auto& b : list) order.push_back(b->front()->TemplateData.Pos);
    EXPECT_EQ(order, (Cells{{0, 0}, {0, 3}, {2, 0}, {2, 2}, {3, 3}, {5, 2}}));

    // Ranked blocks without a corner: the first ranked block swaps ranks with the first
    // unranked corner block, which goes to the front; the ranked one goes to the end.
    for (auto& b : list) b->front()->LevelData->SuggestIndex = 10;
    for (auto& b : list)
        if (b->front()->TemplateData.Pos == Vector2(2, 2)) b->front()->LevelData->SuggestIndex = 1;
    GameTools::CheckBlockTopThreeHaveBorder(list);
    order.clear();
    for (auto& b : list) order.push_back(b->front()->TemplateData.Pos);
    EXPECT_EQ(order, (Cells{{0, 0}, {0, 3}, {2, 0}, {3, 3}, {5, 2}, {2, 2}}));
    EXPECT_EQ(list.front()->front()->LevelData->SuggestIndex, 1);
    EXPECT_EQ(list.back()->front()->LevelData->SuggestIndex, 10);

    // The shuffle keeps every block.
    std::set<BlockPieces*> before;
    for (auto& b : list) before.insert(b.get());
    GameTools::ShuffleBlockList(*level);
    std::set<BlockPieces*> after;
    for (auto& b : list) after.insert(b.get());
    EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace tessavel
