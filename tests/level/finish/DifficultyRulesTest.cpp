// The difficulty dialog's rules as tables: the offered lists, the first choice, the card fade, the
// frame keys, what a choice pays and the holiday skins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/const/AppConst.h"
#include "level/finish/DifficultyRules.h"

namespace tessavel {
namespace {

using D = LevelDifficultyType;

// The list comes in order of piece count, not of enum value: Twelve has the value 6 and still
// stands between Ten (2) and Fifteen (3). Comparing whole vectors checks this order too, so
// sorting the list by value would fail here.
TEST(DifficultyRulesTest, GridBoardsOfferSixToTwentyShapedBoardsSixToTen) {
    EXPECT_EQ(difficulty::Offered(GameMode::Normal),
              (std::vector<D>{D::Six, D::Eight, D::Ten, D::Twelve, D::Fifteen, D::Twenty}));
    EXPECT_EQ(difficulty::Offered(GameMode::Round), (std::vector<D>{D::Six, D::Eight, D::Ten}));
}

// One row for FirstChoice. `last` is the plain int of the previous choice, so it can also hold
// values that name no offered difficulty, such as -1 and -2; `floor` is the lowest choice allowed.
struct ChoiceCase {
    const char* name;
    int last;
    GameMode mode;
    D floor;
    D expected;
};

class FirstChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

// The last choice is kept when the board offers it and is otherwise brought to the nearest end of
// the range. A last choice of 4 (Twenty) stays on a Normal board but becomes Ten on a Round one,
// and 0 (Six) with a floor of Eight becomes Eight.
TEST_P(FirstChoiceTest, StartsFromTheLastChoiceWithinTheBoardsRange) {
    const ChoiceCase& c = GetParam();
    EXPECT_EQ(difficulty::FirstChoice(c.last, c.mode, c.floor), c.expected);
}

// The lambda turns each row's name into the test's suffix. GoogleTest needs these names to be
// unique and made of letters, digits and underscores, so a new row must follow that too.
INSTANTIATE_TEST_SUITE_P(
    Cases, FirstChoiceTest,
    ::testing::Values(ChoiceCase{"UnKnowOnGridIsSix", -1, GameMode::Normal, D::Six, D::Six},
                      ChoiceCase{"FourOnGridRaisedToSix", -2, GameMode::Normal, D::Six, D::Six},
                      ChoiceCase{"TwentyOnGridStays", 4, GameMode::Normal, D::Six, D::Twenty},
                      ChoiceCase{"TwelveOnGridStays", 6, GameMode::Normal, D::Six, D::Twelve},
                      ChoiceCase{"TwentyOnShapedIsTen", 4, GameMode::Round, D::Six, D::Ten},
                      ChoiceCase{"TwelveOnShapedIsTen", 6, GameMode::Round, D::Six, D::Ten},
                      ChoiceCase{"UnKnowOnShapedIsSix", -1, GameMode::Round, D::Six, D::Six},
                      ChoiceCase{"EightOnShapedStays", 1, GameMode::Round, D::Six, D::Eight},
                      ChoiceCase{"FloorRaisesGrid", 0, GameMode::Normal, D::Eight, D::Eight},
                      ChoiceCase{"FloorRaisesShaped", 0, GameMode::Round, D::Eight, D::Eight}),
    [](const auto& info) { return std::string(info.param.name); });

struct AlphaCase {
    const char* name;
    float distance;
    float alpha;
};

class CardAlphaTest : public ::testing::TestWithParam<AlphaCase> {};

// The expected values lie on a straight line from 1 at distance 226 to 0 at 678, whichever side
// the card is on. At 339 the card is 113 of 452 units into the fade, so alpha is 1 - 0.25 = 0.75.
TEST_P(CardAlphaTest, FadesWithTheDistanceFromTheCentre) {
    EXPECT_FLOAT_EQ(difficulty::CardAlpha(GetParam().distance), GetParam().alpha);
}

// The centre and 900 lie outside the fade and check that alpha is held at 1 and 0 instead of
// running past them.
INSTANTIATE_TEST_SUITE_P(Cases, CardAlphaTest,
                         ::testing::Values(AlphaCase{"Centre", 0, 1}, AlphaCase{"At226", 226, 1},
                                           AlphaCase{"LeftAt226", -226, 1}, AlphaCase{"At339", 339, 0.75f},
                                           AlphaCase{"At452", 452, 0.5f}, AlphaCase{"LeftAt452", -452, 0.5f},
                                           AlphaCase{"At678", 678, 0}, AlphaCase{"At900", 900, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The number in the key is the enum value, not the side of the grid: Twenty gives 4 and Twelve
// gives 6. A Round board adds "-l" to the same number, so a new difficulty needs a frame under its
// value.
TEST(DifficultyRulesTest, TheFrameKeyNamesTheTypeWithTheShapedSuffix) {
    EXPECT_EQ(difficulty::BorderKey(D::Six, GameMode::Normal), "BorderLine/0");
    EXPECT_EQ(difficulty::BorderKey(D::Twenty, GameMode::Normal), "BorderLine/4");
    EXPECT_EQ(difficulty::BorderKey(D::Twelve, GameMode::Normal), "BorderLine/6");
    EXPECT_EQ(difficulty::BorderKey(D::Ten, GameMode::Round), "BorderLine/2-l");
    EXPECT_EQ(difficulty::BorderKey(D::Six, GameMode::Round), "BorderLine/0-l");
}

struct RewardCase {
    const char* name;
    D type;
    bool rotate;
};

class RewardsTest : public ::testing::TestWithParam<RewardCase> {};

// The coins come from the row, the items from the AppConst tables by difficulty value. 80 is
// deliberately not twice 35, so doubling the normal award instead of reading RotateAward would
// fail, while the item counts really are multiplied by 2.
TEST_P(RewardsTest, RotationPaysTheRotateAwardAndDoublesTheItems) {
    const RewardCase& c = GetParam();
    LevelDifficultyData row;
    row.ID = int(c.type);
    row.NormalAward = 35;
    row.RotateAward = 80;
    const difficulty::Rewards r = difficulty::RewardsFor(row, c.rotate);
    const int m = c.rotate ? 2 : 1, t = int(c.type);
    EXPECT_EQ(r.coins, c.rotate ? 80 : 35);
    EXPECT_EQ(r.mergeBoxes, AppConst::MergeBoxCountPerDifficulty.at(t) * m);
    EXPECT_EQ(r.magicWands, AppConst::WaBaoMagicWandAwardForNormalLevel.at(t) * m);
    EXPECT_EQ(r.newMergeBoxes, AppConst::NewMergeBoxAwardForNormalLevel.at(t) * m);
    EXPECT_EQ(r.dice, AppConst::ChristmasDiceAwardForNormalLevel.at(t) * m);
    // Without this check a wand table full of zeros would satisfy the comparisons above, since 0
    // times 2 is still 0.
    EXPECT_GT(r.magicWands, 0);
}

// The rows reach the values 0, 3, 4 and 6. The values skip 5, so Twelve checks that the tables
// have an entry under 6 and are not simply six entries long.
INSTANTIATE_TEST_SUITE_P(Cases, RewardsTest,
                         ::testing::Values(RewardCase{"SixPlain", D::Six, false},
                                           RewardCase{"SixRotated", D::Six, true},
                                           RewardCase{"FifteenPlain", D::Fifteen, false},
                                           RewardCase{"TwentyRotated", D::Twenty, true},
                                           RewardCase{"TwelveRotated", D::Twelve, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DifficultyRulesTest, ThreeHolidaysHaveSkinsAndOthersNone) {
    const auto summer = difficulty::SkinFor(ThemeType::Summer2026);
    // The result may be empty, so it is asserted before the lines below dereference it.
    ASSERT_TRUE(summer);
    EXPECT_EQ(difficulty::SkinBackgroundKey(*summer), "Assets/Textures/Texture/summer_bg_01");
    EXPECT_EQ(difficulty::SkinTopKey(*summer), "Assets/Textures/Texture/summer_dec_03");
    EXPECT_EQ(difficulty::SkinBorderKey(*summer),
              "Assets/Textures/Texture/SelectDifficulty/summer_SelectDifficultyBorder");
    EXPECT_EQ(summer->stripTint, engine::Color(1.0f, 240 / 255.0f, 186 / 255.0f, 1));
    EXPECT_EQ(summer->chosenColor, engine::Color(13 / 255.0f, 154 / 255.0f, 126 / 255.0f, 1));
    ASSERT_TRUE(difficulty::SkinFor(ThemeType::Father));
    EXPECT_EQ(difficulty::SkinFor(ThemeType::Father)->prefix, "father");
    EXPECT_EQ(difficulty::SkinFor(ThemeType::Father)->chosenColor,
              engine::Color(17 / 255.0f, 180 / 255.0f, 204 / 255.0f, 1));
    ASSERT_TRUE(difficulty::SkinFor(ThemeType::WorldCup));
    EXPECT_EQ(difficulty::SkinFor(ThemeType::WorldCup)->prefix, "cup");
    EXPECT_EQ(difficulty::SkinFor(ThemeType::WorldCup)->stripTint,
              engine::Color(1.0f, 248 / 255.0f, 186 / 255.0f, 1));
    // Themes without a skin give an empty result, not a default skin. The streamed number tells
    // which theme of the loop failed.
    for (ThemeType t : {ThemeType::None, ThemeType::Christmas, ThemeType::Halloween, ThemeType::Mother})
        EXPECT_FALSE(difficulty::SkinFor(t)) << int(t);
}

// The scale is looked up by exact theme id. Ids next to the known ones, such as 10004, and 0 give
// an empty result, so a caller has to handle having no scale.
TEST(DifficultyRulesTest, TheWandIconScalesByTheEventTheme) {
    EXPECT_FLOAT_EQ(*difficulty::WandIconScale(10003), 0.45f);
    EXPECT_FLOAT_EQ(*difficulty::WandIconScale(10002), 0.38f);
    EXPECT_FLOAT_EQ(*difficulty::WandIconScale(10001), 0.35f);
    EXPECT_FALSE(difficulty::WandIconScale(0));
    EXPECT_FALSE(difficulty::WandIconScale(10004));
}

}  // namespace
}  // namespace tessavel
