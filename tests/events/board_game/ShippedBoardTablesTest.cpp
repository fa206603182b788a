// The tables the game ships (generated into the build's content folder), through the manager's own
// load chain: nine maps of 24 slots with map 0's types on every map, a rising nine-level ladder
// whose rewards can be shown, and the scripted opening the first map is laid out for.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "BoardGameFixture.h"

namespace tessavel::testing {
namespace {

namespace fs = std::filesystem;

class ShippedBoardTablesTest : public BoardGameTest {
protected:
    // The base set-up runs first, then the build's content folder is added as a root and the store
    // refreshed. These tests write no tables of their own, so Load reads the generated ones.
    void SetUp() override {
        BoardGameTest::SetUp();
        engine::AssetStore::Instance().AddRoot(TESSAVEL_BINARY_DIR "/content");
        engine::AssetStore::Instance().Refresh();
    }
};

TEST_F(ShippedBoardTablesTest, NineMapsOfTwentyFourSlotsAndARisingLadder) {
    ASSERT_TRUE(Load());
    ASSERT_FALSE(Manager().Closed());
    ASSERT_EQ(Manager().GetPassCount(), 9);
    ASSERT_EQ(Manager().GetMapCount(), 9);
    std::set<int> kinds;
    for (int m = 0; m < 9; ++m) {
        SCOPED_TRACE(m);
        const ChristmasManager::MapItem& map = Manager().GetMapItem(m);
        ASSERT_EQ(map.size(), 24u);
        for (int i = 0; i < 24; ++i) {
            ASSERT_TRUE(map.contains(i)) << i;
            const MonoPolyMapTableData& row = map.at(i);
            EXPECT_TRUE(IsRingSlotType(row.SlotType)) << i;
            EXPECT_EQ(row.SlotType, Manager().GetMapItem(0).at(i).SlotType) << "map 0 decides the types";
            // Map 0 has no map before it to compare with, and rows of type 0 are left out. Equal
            // amounts are allowed; only a drop from one level to the next fails.
            if (m > 0 && row.SlotType != 0) {
                EXPECT_GE(row.RewardNum, Manager().GetMapItem(m - 1).at(i).RewardNum) << "amounts grow by level";
            }
            kinds.insert(row.SlotType);
        }
    }
    // Comparing whole sets fails on a missing type as well as on an extra one. Type 5, which the
    // ring cannot place, must not appear.
    EXPECT_EQ(kinds, (std::set<int>{0, 1, 2, 3, 4, 6, 7, 8, 9, 10}));
    const auto& map0 = Manager().GetMapItem(0);
    EXPECT_EQ(map0.at(0).SlotType, 8);
    int games = 0;
    // Each comparison adds 1 or 0, so the sum is the number of slots of type 7.
    for (const auto& [index, row] : map0) games += row.SlotType == 7;
    EXPECT_EQ(games, 2);

    // Starting from 0 also forces the first target to be positive, and every later one must be
    // strictly higher.
    int lastTarget = 0;
    for (int level = 0; level < 9; ++level) {
        SCOPED_TRACE(level);
        const MonoPolyPassTableData row = Manager().GetPassData(level);
        EXPECT_GT(row.TargetNum, lastTarget);
        lastTarget = row.TargetNum;
        ASSERT_TRUE(row.Rewards);
        EXPECT_GE(row.Rewards->size(), 1u);
        EXPECT_LE(row.Rewards->size(), 3u);
        for (const ItemData& item : *row.Rewards) {
            EXPECT_GT(item.itemNum, 0);
            // For items 10 and 11 the number picks a picture and is not an amount: item 10 with
            // number 3 needs head_3.png, and item 11 needs headFrame_3.png.
            const std::string id = std::to_string(item.itemNum);
            if (item.itemId == 10) {
                EXPECT_TRUE(fs::exists(TESSAVEL_BINARY_DIR "/content/Head/head_" + id + ".png")) << id;
            }
            if (item.itemId == 11) {
                EXPECT_TRUE(fs::exists(TESSAVEL_BINARY_DIR "/content/Head/headFrame_" + id + ".png")) << id;
            }
        }
    }
}

TEST_F(ShippedBoardTablesTest, TheScriptedOpeningCompletesLevelZeroAndThenGivesDice) {
    ASSERT_TRUE(Load());
    std::vector<MonopolySlotReward> steps;
    // The throws are fixed for a new record: 4 steps lead from slot 0 to slot 4, then 5 more to
    // slot 9. Moving rows on the first map or changing level 0's target can break this opening.
    ASSERT_TRUE(GameTools::UseDice(steps));
    EXPECT_EQ(Manager().CurrSlot()->Index, 4);
    EXPECT_EQ(Manager().CurLevel(), 1) << "the first throw's points fill level 0";
    ASSERT_TRUE(GameTools::UseDice(steps));
    EXPECT_EQ(Manager().CurrSlot()->Index, 9);
    // The last entry belongs to the latest throw, and its reward may be null, so it is checked
    // before it is read.
    ASSERT_TRUE(steps.back().reward);
    EXPECT_EQ(steps.back().reward->eventType, MonoPolyEventType::GetDice);
}

}  // namespace
}  // namespace tessavel::testing
