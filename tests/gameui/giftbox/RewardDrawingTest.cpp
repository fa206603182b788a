// The reward views' drawing tables in both looks and the payment of one reward: what goes to the
// player's record (silently, with the debounced save), to the events' counts, and what is not paid.
#include "gameui/giftbox/RewardDrawing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/EventName.h"
#include "gameui/giftbox/RewardViewServices.h"
#include "gameui/rewards/RewardTestSupport.h"

namespace tessavel::testing {
namespace {

// Compares the drawing functions' results with literal tables for both looks, then pays single
// rewards and reads back where the amounts landed. The drawing tests call free functions and
// inspect the returned RewardDrawing, so they build no scene objects. State is shared through the
// RewardViewServices singleton, whose neutral dig and loop-merge services hold a theme id and a
// count; tests that depend on them call InstallNeutral() first. The payment tests use a fixture
// that records UpdateItemCount notices and reads balances from GameDataManager.
struct DrawCase {
    int item;
    int count;
    int goldIcon;
    bool christmas;
    RewardIcon icon;
    float scale;
    bool countShown;
    float countRaise;
};

// Instances of this fixture run under the suite name Items/SingleRewardDrawingTest, so the plain
// TEST further down with the same name stays a separate suite. A test filter has to match both to
// cover the single-reward drawing.
class SingleRewardDrawingTest : public ::testing::TestWithParam<DrawCase> {};

TEST_P(SingleRewardDrawingTest, IconScaleAndCountByItemAndLook) {
    const DrawCase& c = GetParam();
    RewardViewServices::Instance().InstallNeutral();
    const RewardDrawing d = SingleRewardDrawing(c.item, c.count, c.goldIcon, c.christmas);
    EXPECT_EQ(d.icon, c.icon);
    // ASSERT rather than EXPECT, because the next line dereferences the optional and must not run
    // when it is empty.
    ASSERT_TRUE(d.iconScale.has_value());
    EXPECT_FLOAT_EQ(*d.iconScale, c.scale);
    EXPECT_EQ(d.countShown, c.countShown);
    EXPECT_FLOAT_EQ(d.countRaise, c.countRaise);
    // Holds for the whole table because items 10 and 11, which do use the head background, have
    // their own test.
    EXPECT_FALSE(d.headBgShown);
}

// Columns follow DrawCase: item, count, gold icon index, Christmas look, then the expected icon,
// scale, count visibility and raise. Gold (item 0) with index 3 in the Christmas look, for
// example, must give Icon3 at 0.7 with the count raised by 20. Item 1 keeps its sprite in both
// looks but goes from 0.8 to 1.0 and gains the raise.
INSTANTIATE_TEST_SUITE_P(
    Items, SingleRewardDrawingTest,
    ::testing::Values(DrawCase{0, 100, 0, false, {kCommonAtlas, "Coin"}, 1.4f, true, 0},
                      DrawCase{0, 100, 1, true, {kCommonAtlas, "Icon1"}, 0.8f, true, 20},
                      DrawCase{0, 100, 2, true, {kCommonAtlas, "Icon2"}, 0.8f, true, 20},
                      DrawCase{0, 100, 3, true, {kCommonAtlas, "Icon3"}, 0.7f, true, 20},
                      DrawCase{13, 1, 0, false, {kCommonAtlas, "IconPicture"}, 1.7f, true, 0},
                      DrawCase{13, 1, 0, true, {kCommonAtlas, "IconPicture_02"}, 1.0f, false, 0},
                      DrawCase{16, 3, 0, false, {kChristmasAtlas, "dice_icon_03"}, 1.5f / 0.86f, false, 0},
                      DrawCase{16, 3, 0, true, {kChristmasAtlas, "dice_icon_03"}, 1.5f / 0.86f, false, 0},
                      DrawCase{17, 4, 0, false, {kDailyAtlas, "IconFragments_02"}, 0.8f, true, 0},
                      DrawCase{1, 3, 0, false, {kCommonAtlas, "IconProp_1"}, 0.8f, true, 0},
                      DrawCase{1, 3, 0, true, {kCommonAtlas, "IconProp_1"}, 1.0f, true, 20},
                      DrawCase{12, 2, 0, false, {"", "SpriteAtlas/Common/IconProp_12"}, 1.0f, true, 0},
                      DrawCase{14, 2, 0, true, {"", "SpriteAtlas/Common/IconProp_14"}, 1.0f, true, 0}));

// For avatars and frames the count argument picks the picture instead of a quantity: item 10 with
// 5 gives head_5, item 11 with 7 gives headFrame_7. The avatar's count is shown only in the normal
// look, and the frame hides it there too.
TEST(SingleRewardDrawingTest, AvatarsAndFramesDrawOnTheHeadBackground) {
    const RewardDrawing head = SingleRewardDrawing(10, 5, 0, false);
    EXPECT_EQ(head.icon, (RewardIcon{"", "Head/head_5"}));
    EXPECT_TRUE(head.headBgShown);
    EXPECT_FALSE(head.framePartsShown);
    EXPECT_TRUE(head.countShown);
    const RewardDrawing headXmas = SingleRewardDrawing(10, 5, 0, true);
    EXPECT_FALSE(headXmas.countShown);
    ASSERT_TRUE(headXmas.headBgScale.has_value());
    EXPECT_FLOAT_EQ(*headXmas.headBgScale, 1.1f);
    const RewardDrawing frame = SingleRewardDrawing(11, 7, 0, false);
    EXPECT_EQ(frame.icon, (RewardIcon{"", "Head/headFrame_7"}));
    EXPECT_TRUE(frame.framePartsShown);
    EXPECT_FALSE(frame.countShown);
}

// An unlimited item is its base item plus 1000, so 1004 draws GamePropIconLittle4, the same sprite
// as item 4, and only the marker tells them apart. Ordinary ids such as 14 and 17 keep their own
// number.
TEST(OneRewardTipDrawingTest, UnlimitedItemsDrawAsTheirBaseItemWithTheMarker) {
    struct Case {
        int item;
        const char* sprite;
        bool marker;
    };
    for (const Case& c : {Case{1004, "GamePropIconLittle4", true}, Case{1002, "GamePropIconLittle2", true},
                          Case{4, "GamePropIconLittle4", false}, Case{14, "GamePropIconLittle14", false},
                          Case{17, "GamePropIconLittle17", false}}) {
        const RewardConfig r(c.item, 3);
        const RewardDrawing d = OneRewardTipDrawing(r, false);
        EXPECT_EQ(d.icon, (RewardIcon{kCommonAtlas, c.sprite})) << c.item;
        EXPECT_EQ(d.unlimitedMarker, c.marker) << c.item;
        // Unlimited items return no count text at all, which differs from an optional that holds
        // an empty text.
        EXPECT_EQ(OneRewardTipCountText(r, false).has_value(), !c.marker) << c.item;
    }
}

TEST(OneRewardTipDrawingTest, ScalesInBothLooks) {
    struct Case {
        int item;
        int goldIcon;
        bool christmas;
        float scale;
        // Empty when the drawing gives no vertical position; the optionals are compared whole, so
        // an unexpected value fails as surely as a wrong one.
        std::optional<float> iconY;
    };
    const Case cases[] = {
        {0, 0, false, 0.7f, std::nullopt},  {0, 2, true, 0.45f, std::nullopt}, {0, 4, true, 0.4f, -18.0f},
        {13, 0, false, 0.8f, std::nullopt}, {13, 0, true, 0.45f, -18.0f},      {16, 0, false, 0.85f, -18.0f},
        {1, 0, false, 1.0f, std::nullopt},  {1, 0, true, 1.1f, std::nullopt},
    };
    for (const Case& c : cases) {
        RewardConfig r(c.item, 3);
        // The gold icon index is not a constructor argument here, so it is set afterwards; in the
        // Christmas look 2 gives scale 0.45 and 4 gives 0.4 with y at -18.
        r.goldIconIndex = c.goldIcon;
        const RewardDrawing d = OneRewardTipDrawing(r, c.christmas);
        ASSERT_TRUE(d.iconScale.has_value());
        EXPECT_FLOAT_EQ(*d.iconScale, c.scale) << c.item << " christmas " << c.christmas;
        EXPECT_EQ(d.iconY, c.iconY) << c.item << " christmas " << c.christmas;
    }
}

TEST(OneRewardTipDrawingTest, WandScaleFollowsTheTheme) {
    auto& services = RewardViewServices::Instance();
    services.InstallNeutral();
    for (auto [theme, scale] : {std::pair{10000, 0.5f}, {10003, 0.5f}, {10001, 0.4f}, {0, 0.4f}}) {
        // Both events get the same theme, so the expected scale holds whichever of them the wand's
        // drawing consults.
        services.neutralLoopMerge().themeId = services.neutralDig().themeId = theme;
        EXPECT_FLOAT_EQ(*OneRewardTipDrawing(RewardConfig(12, 1), false).iconScale, scale) << theme;
    }
    // The services outlive this test, so the theme set in the loop must not be left for the next
    // one.
    services.InstallNeutral();
}

// Item 13 reads +1 even for a count of 9, and item 16 has an empty text. The tip calls are
// dereferenced directly, which is valid only for items that are not unlimited.
TEST(RewardCountTextTest, ByItem) {
    EXPECT_EQ(SingleRewardCountText(0, 250), "+250");
    EXPECT_EQ(SingleRewardCountText(13, 9), "+1");
    EXPECT_EQ(SingleRewardCountText(16, 3), "");
    EXPECT_EQ(SingleRewardCountText(17, 3), "+3");
    EXPECT_EQ(*OneRewardTipCountText(RewardConfig(16, 3), false), "");
    EXPECT_EQ(*OneRewardTipCountText(RewardConfig(10, 3), true), "");
    EXPECT_EQ(*OneRewardTipCountText(RewardConfig(13, 3), true), "");
    EXPECT_EQ(*OneRewardTipCountText(RewardConfig(5, 3), true), "+3");
}

class RewardPayTest : public RewardTest {
protected:
    // The handler stores the item type of each notice, so a test can prove that a payment was
    // silent by finding the list empty.
    RewardPayTest() {
        RewardViewServices::Instance().InstallNeutral();
        EventManager::Instance().RegisterEvent<ItemType>(
            EventName::UpdateItemCount,
            EventManager::ValueHandler<ItemType>::From([this](const ItemType& t) { notified.push_back(t); }));
    }
    ~RewardPayTest() override { RewardViewServices::Instance().InstallNeutral(); }
    int Item(ItemType t) const { return GameDataManager::Instance().UserData->GetItemCount(t); }
    std::vector<ItemType> notified;
};

TEST_F(RewardPayTest, GoldAndPropsGoToTheRecordWithoutNotice) {
    SetGold(40);
    // Setting the starting gold may itself raise a notice, so the list is emptied to leave only
    // what the payments cause.
    notified.clear();
    EXPECT_TRUE(PaySingleReward(0, 100));
    EXPECT_TRUE(PaySingleReward(1, 3));
    EXPECT_TRUE(PaySingleReward(10, 5));  // an avatar in the Christmas look is counted as an item
    // 40 to start with plus 100 paid; the two checks below expect the bare amounts and so rely on
    // those items starting at zero.
    EXPECT_EQ(Item(ItemType::Gold), 140);
    EXPECT_EQ(Item(ItemType::Hint), 3);
    EXPECT_EQ(Item(ItemType::Head), 5);
    EXPECT_TRUE(notified.empty());
}

// The wand adds to the dig event (2 + 3 = 5) and the merge box to the loop-merge event (5 + 4 =
// 9). A false result means nothing was paid.
TEST_F(RewardPayTest, WandAndMergeBoxesGoToTheEventsAndDecorationsAndPiecesAreNotPaid) {
    auto& services = RewardViewServices::Instance();
    services.neutralDig().count = 2;
    services.neutralLoopMerge().count = 5;
    EXPECT_TRUE(PaySingleReward(12, 3));
    EXPECT_TRUE(PaySingleReward(14, 4));
    EXPECT_FALSE(PaySingleReward(16, 7));
    EXPECT_FALSE(PaySingleReward(17, 8));
    EXPECT_EQ(services.neutralDig().count, 5);
    EXPECT_EQ(services.neutralLoopMerge().count, 9);
    // None of the four may reach the player's record, including the two that were paid to events.
    for (ItemType t :
         {ItemType::MagicWand, ItemType::NewMergeBox, ItemType::ChristmasDecoration, ItemType::DailyPiece})
        EXPECT_EQ(Item(t), 0) << int(t);
    EXPECT_TRUE(notified.empty());
}

}  // namespace
}  // namespace tessavel::testing
