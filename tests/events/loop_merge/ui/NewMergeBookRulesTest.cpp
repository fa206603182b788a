// The collection book's rules: the blocks' bar, where the list scrolls for a block, the marks and
// arrows of the cells, the first-time item page's tip, and how a completed page pays.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "base/data/ItemType.h"
#include "events/loop_merge/LoopActivityData.h"
#include "events/loop_merge/ui/NewMergeBookRules.h"

namespace tessavel::testing {
namespace {

namespace book = newmergebook;

// Runs tables of cases through the pure functions of newmergebook, which take theme, block, item
// and flags as plain arguments, so no panel, manager or clock is involved. Several results depend
// on the theme's group, so a case for one theme does not speak for the others. Where a function
// returns an optional, an empty result is an answer of its own and differs from 0 or false.
TEST(NewMergeBookRulesTest, TheBarGrowsFromItsMinimumToItsFullLengthAndIsEmptyWithNothingCollected) {
    // The width is 37 plus 247 * collected / count in whole numbers: 1 of 4 gives 37 + 61 (61.75
    // cut down), and 4 of 4 gives 37 + 247 = 284. Nothing collected gives 0 and not 37, and a
    // count of 0 also gives 0 instead of dividing by it.
    struct Case {
        int collected, count, width;
    } cases[] = {{0, 4, 0},   {1, 4, 37 + 61}, {2, 4, 37 + 123}, {3, 4, 37 + 185},
                 {4, 4, 284}, {1, 5, 37 + 49}, {5, 5, 284},      {3, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(book::BarWidth(c.collected, c.count), c.width) << c.collected << "/" << c.count;
}

TEST(NewMergeBookRulesTest, TheListScrollsByThemeBlockAndScreen) {
    // An empty y means the list stays where it is, while 0 scrolls it to the top. Out-of-range
    // blocks (-1, or 5 in theme 20000) give the empty result. The screen matters too: in themes
    // 20001 to 20006, block 3 is empty on a normal screen but 292 on a long one.
    struct Case {
        int theme, block;
        bool longScreen;
        std::optional<float> y;
    } cases[] = {
        {20000, 0, false, 0.0f},    {20000, 1, false, 352.0f},  {20000, 2, true, 814.0f},
        {20000, 3, false, 1168.0f}, {20000, 4, false, 1168.0f}, {20000, 5, false, {}},
        {20000, 5, true, {}},       {20001, 0, false, 0.0f},    {20001, 1, false, 386.0f},
        {20002, 2, false, 482.0f},  {20006, 3, false, {}},      {20003, 1, true, 0.0f},
        {20005, 2, true, 292.0f},   {20004, 3, true, 292.0f},   {20001, -1, false, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(book::ScrollOffset(c.theme, c.block, c.longScreen), c.y)
            << c.theme << " block " << c.block << (c.longScreen ? " long" : "");
}

TEST(NewMergeBookRulesTest, CellsMarkTheLastItemsAndPointToTheNextCell) {
    // The highest flag is needed but not sufficient: item 22 is marked in theme 20001 but not in
    // 20002, although both cases pass true.
    struct Case {
        int theme, id;
        bool highest, mark;
    } marks[] = {{20000, 12, true, true}, {20002, 22, true, false}, {20005, 25, true, false},
                 {20006, 26, true, true}, {20001, 22, true, true},  {20002, 12, false, false}};
    for (const Case& c : marks)
        EXPECT_EQ(book::ShowsHighestMark(c.theme, c.id, c.highest), c.mark) << c.theme << " " << c.id;
    EXPECT_TRUE(book::ShowsArrow(20000, 3, false));
    EXPECT_FALSE(book::ShowsArrow(20000, 5, false)) << "the farm's boxes stand apart";
    // The same cell number as the farm case above, so the missing arrow there comes from the theme
    // and not from the position.
    EXPECT_TRUE(book::ShowsArrow(20001, 5, false));
    EXPECT_FALSE(book::ShowsArrow(20001, 1, true)) << "nothing after the last cell";
    EXPECT_STREQ(book::CoinIdle(true), "idle");
    EXPECT_STREQ(book::CoinIdle(false), "idle2");
    EXPECT_STREQ(book::CoinClick(true), "click");
    EXPECT_STREQ(book::CoinClick(false), "click2");
}

TEST(NewMergeBookRulesTest, TheNewItemTipShowsByThemeGroup) {
    // The last column is empty for 19999, a theme outside the known groups: no decision is made,
    // which differs from hiding the tip.
    struct Case {
        int theme, id, type;
        bool highest;
        std::optional<bool> tip;
    } cases[] = {
        {20000, 12, 1, true, true},   {20000, 17, 2, true, false}, {20001, 13, 1, true, true},
        {20003, 21, 2, true, true},   {20004, 26, 3, true, false}, {20001, 20, 2, false, false},
        {20002, 26, 3, true, true},   {20005, 25, 3, true, false}, {20006, 20, 2, true, true},
        {20002, 22, 3, false, false}, {19999, 12, 1, true, {}},
    };
    for (const Case& c : cases) {
        // The main chain's top level goes with the theme, 13 for three of them and 12 for the
        // rest, so item 12 of 20000 and item 13 of 20001 are both at their top.
        const int maxLevel = c.theme == 20001 || c.theme == 20003 || c.theme == 20004 ? 13 : 12;
        EXPECT_EQ(book::NewItemTipShows(c.theme, c.id, c.type, c.highest, maxLevel), c.tip)
            << c.theme << " " << c.id;
    }
    // In theme 20002 item 22 does not count as highest even with the flag set, while 23 does; in
    // 20001 item 22 does.
    EXPECT_FALSE(book::NewItemShowsHighest(20002, 22, true));
    EXPECT_TRUE(book::NewItemShowsHighest(20002, 23, true));
    EXPECT_TRUE(book::NewItemShowsHighest(20001, 22, true));
}

TEST(NewMergeBookRulesTest, ALonePictureFrameOrAvatarGoesTheGiftBoxWayWithTheEventsIds) {
    const int coins = int(ItemType::Gold), hint = int(ItemType::Hint), head = int(ItemType::Head);
    const int frame = int(ItemType::HeadFrame), picture = int(ItemType::Gallery);
    // The number of rewards decides first: none gives Nothing, two or more give GiftBox. A single
    // one depends on its type, with coins and hints going to SingleAward.
    struct Case {
        std::vector<ItemData> rewards;
        book::TypeRewardWay way;
    } cases[] = {
        {{}, book::TypeRewardWay::Nothing},
        {{{coins, 50, 0}}, book::TypeRewardWay::SingleAward},
        {{{hint, 3, 0}}, book::TypeRewardWay::SingleAward},
        {{{head, 1, 0}}, book::TypeRewardWay::GiftBox},
        {{{frame, 1, 0}}, book::TypeRewardWay::GiftBox},
        {{{picture, 1, 0}}, book::TypeRewardWay::GiftBox},
        {{{coins, 100, 0}, {hint, 2, 0}}, book::TypeRewardWay::GiftBox},
    };
    for (const Case& c : cases) EXPECT_EQ(book::WayFor(c.rewards), c.way) << book::RewardText(c.rewards);

    // For avatar, frame and picture the table's count of 1 is replaced by the id from this row, so
    // {head, 1} becomes 10_311 in the text. Coins keep their amount, 0_100.
    LoopActivityData row;
    row.PictureId = 27;
    row.HeadFrameId = 1411;
    row.HeadId = 311;
    const std::vector<ItemData> table = {{coins, 100, 0}, {head, 1, 0}, {frame, 1, 0}, {picture, 1, 0}};
    EXPECT_EQ(book::RewardText(book::WithEventRewards(table, &row)), "0_100|10_311|11_1411|13_27");
    EXPECT_EQ(book::RewardText(book::WithEventRewards(table, nullptr)), "0_100|10_1|11_1|13_1")
        << "kept without a row";
}

}  // namespace
}  // namespace tessavel::testing
