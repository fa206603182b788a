// The end pop-up's tables: the dressing by theme, the strip's slider and offset for the level
// reached, and which way the rewards owed are paid.
#include <gtest/gtest.h>

#include "base/data/ItemType.h"
#include "events/loop_merge/ui/NewMergeEndRules.h"

namespace tessavel::testing {
namespace {

namespace end = newmergeend;

// A level is first turned into a strip index, and that index then feeds both lookups. On the farm
// at level 7 the slider stands at 7.03 with or without rewards, but the offset is -436 with
// rewards waiting and -365 without, so the strip shifts 71 further left to make up for them.
TEST(NewMergeEndRulesTest, TheStripSitsByTheLevelReachedAndWhetherRewardsWait) {
    // The last rows run past the tables. Level 13 still has an entry for 20004 but none for the
    // farm, and 14 has none for 20003; both then give slider 1 and offset 1. Slider 1 is also the
    // proper value at level 0 or 1, so the offset, 0 there and 1 here, tells the two apart. A
    // theme outside the event gives 0 for both.
    struct Case {
        int theme, level;
        bool reward;
        float slider, anchor;
    } cases[] = {
        {20000, 7, true, 7.03f, -436},        {20000, 7, false, 7.03f, -365},
        {20000, 0, true, 1, 0},               {20000, 1, false, 1, 0},
        {20001, 12, true, 11.07f, -886.3464f}, {20004, 13, false, 12.0f, -760.0065f},
        {20005, 11, true, 11.07f, -777},      {20002, 4, false, 4.03f, -38},
        {20000, 13, true, 1, 1},              {20003, 14, true, 1, 1},
        {19999, 7, true, 0, 0},
    };
    for (const Case& c : cases) {
        const int index = end::StripIndex(c.level);
        EXPECT_FLOAT_EQ(end::GetSliderProgress(c.theme, index), c.slider) << c.theme << " level " << c.level;
        EXPECT_FLOAT_EQ(end::GetAnchorX(c.theme, index, c.reward), c.anchor) << c.theme << " level " << c.level;
    }
    // Levels 0 and 1 share index 1, because the strip has no place before its first step. From 2
    // on, the index checked here equals the level.
    EXPECT_EQ(end::StripIndex(0), 1);
    EXPECT_EQ(end::StripIndex(1), 1);
    EXPECT_EQ(end::StripIndex(2), 2);
    // Index 0 is past the table's start: the fallback offset.
    EXPECT_FLOAT_EQ(end::GetAnchorX(20000, 0, true), 1);
}

// Title, strip and pictures each have their own source. Theme 20005 uses title and strip 20002 but
// its own three pictures, while 20004 has its own backgrounds and borrows the bar from 20001.
TEST(NewMergeEndRulesTest, EachThemeWearsItsOwnOrItsLayoutsArt) {
    struct Case {
        int theme, title, strip;
        const char* background;
        const char* lastChance;
        const char* bar;
        // The tip's key goes with the group: 4080017 serves 20005, 20003 and 20006 alike.
        int tip;
    } cases[] = {
        {20000, 20000, 20000, "20000/thanksgiving_frame_img_03", "20000/thanksgiving_frame_img_02",
         "20000/thanksgiving_progress_02", 4050041},
        {20004, 20001, 20001, "20004/Beauty_frame_img_01", "20004/Beauty_frame_img_02", "20001/Valentine_progress_02",
         4070020},
        {20005, 20002, 20002, "20005/celebration_frame_img_01", "20005/celebration_frame_img_02",
         "20005/celebration_progress_02", 4080017},
        {20003, 20003, 20003, "20003/Garden_frame_img_01", "20003/Garden_frame_img_02", "20003/Garden_progress_02",
         4080017},
        {20006, 0, 20002, "20006/dessert_frame_img_01", "20006/dessert_frame_img_02", "20006/dessert_progress_02",
         4080017},
    };
    for (const Case& c : cases) {
        const auto d = end::DressingFor(c.theme);
        ASSERT_TRUE(d) << c.theme;
        EXPECT_EQ(d->titleLayout, c.title) << c.theme;
        EXPECT_EQ(d->stripSet, c.strip) << c.theme;
        EXPECT_EQ(d->background, c.background);
        EXPECT_EQ(d->lastChanceBackground, c.lastChance);
        EXPECT_EQ(d->barFront, c.bar);
        EXPECT_EQ(d->lastChanceTipKey, c.tip);
    }
    EXPECT_EQ(end::DressingFor(20004)->titleChildKey, 4070040);
    // Theme 20006 has title layout 0 in the table and is decorated by its theme header instead.
    // Code that uses titleLayout has to allow for that 0.
    EXPECT_EQ(end::DressingFor(20006)->decoration, end::Decoration::ThemeHeader);
    EXPECT_FALSE(end::DressingFor(10001));
    // The name is built from the prefix, then "not_" or "get_" for the state, then the number
    // padded to two digits: 1 becomes 01, and 12 stays as it is.
    EXPECT_EQ(end::IconSprite("20000/merge_progress_", 1, false), "20000/merge_progress_not_01");
    EXPECT_EQ(end::IconSprite("20001/merge2_progress_", 12, true), "20001/merge2_progress_get_12");
}

// Both the number of rewards and the type decide the way of payment. Coins alone go as coins, but
// the same coins beside hints and an avatar go through the gift box.
TEST(NewMergeEndRulesTest, OneCoinRewardIsPaidAsCoinsAnythingElseThroughTheGiftBox) {
    const ItemData coins{int(ItemType::Gold), 120, 0};
    const ItemData hints{int(ItemType::Hint), 2, 0};
    const ItemData head{int(ItemType::Head), 7, 0};
    // With nothing owed there is a payout of its own, so an empty list does not open an empty gift
    // box.
    EXPECT_EQ(end::PayoutFor({}), end::Payout::Nothing);
    EXPECT_EQ(end::PayoutFor({coins}), end::Payout::Coins);
    // A single reward that is not coins is not paid as coins.
    EXPECT_EQ(end::PayoutFor({head}), end::Payout::GiftBox);
    EXPECT_EQ(end::PayoutFor({coins, hints, head}), end::Payout::GiftBox);
    // The text joins type and count with an underscore and the rewards with a bar, in list order.
    // The coins, type 0 and count 120, become 0_120; the third field of an item does not appear.
    EXPECT_EQ(end::RewardText({coins, hints, head}), "0_120|1_2|10_7");
}

}  // namespace
}  // namespace tessavel::testing
