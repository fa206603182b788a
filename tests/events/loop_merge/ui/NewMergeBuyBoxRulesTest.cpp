// The box shop's rules: the packs by theme, the dressing, the play-a-level button's look, the cards'
// art, the discount a card shows and where the carousel snaps.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "events/loop_merge/ui/NewMergeBuyBoxRules.h"

namespace tessavel::testing {
namespace {

namespace shop = newmergeshop;

// Checks the shop's lookups and decisions without building a panel: a theme id, a pack name, price
// texts or a swipe go in, and names, colours, offsets or an index come out. Lookups that can fail
// return an empty optional or an empty list, so the tests cover both the known themes and one
// outside the event, 19999. The packs come first because the order of that list is the order of
// the cards, from the highest tier down to the starter.
TEST(NewMergeBuyBoxRulesTest, EachThemeSellsItsPacksInCardOrderAndAnotherThemeNone) {
    using Packs = std::vector<std::string>;
    const Packs two{"DeluxePack", "StarterPack"}, three{"UltimatePack", "DeluxePack", "StarterPack"};
    struct Case {
        int theme;
        Packs packs;
    } cases[] = {{20000, two},   {20002, two},   {20003, two}, {20004, three},
                 {20005, three}, {20006, three}, {19999, {}}};
    for (const Case& c : cases) {
        EXPECT_EQ(shop::PacksFor(c.theme), c.packs) << c.theme;
        // Packs and dressing must go together: a theme that sells something has a dressing, and
        // one without packs has none.
        EXPECT_EQ(shop::DressingFor(c.theme).has_value(), !c.packs.empty()) << c.theme;
    }
    EXPECT_EQ(shop::PackTier("UltimatePack"), 2);
    EXPECT_EQ(shop::PackTier("DeluxePack"), 1);
    EXPECT_EQ(shop::PackTier("StarterPack"), 0);
    // An unknown pack shares tier 0 with the starter, so tier 0 alone does not prove which pack it
    // is.
    EXPECT_EQ(shop::PackTier("Other"), 0);
}

TEST(NewMergeBuyBoxRulesTest, TheShopDressesAndShiftsItsLayoutByTheme) {
    const auto farm = shop::DressingFor(20000), egg = shop::DressingFor(20002),
               beauty = shop::DressingFor(20004), dessert = shop::DressingFor(20006);
    // Stops the test here if a theme has no dressing, since the lines below read through the
    // optionals.
    ASSERT_TRUE(farm && egg && beauty && dessert);
    // An empty scale means the theme sets none, which is different from a scale of zero.
    EXPECT_FALSE(farm->boxImageScale);
    EXPECT_EQ(farm->listShift.y, 0);
    EXPECT_EQ(egg->boxImageScale, 0.7f);
    EXPECT_EQ(egg->listShift.y, -35);
    EXPECT_EQ(egg->dotsShift.y, -130);
    EXPECT_EQ(beauty->titleStrip, "20001/cm_ribbon_pink02")
        << "the beauty theme wears the sweetheart theme's";
    EXPECT_EQ(beauty->titleStyle, 20001);
    EXPECT_EQ(beauty->dotsShift.y, -140);
    EXPECT_EQ(beauty->closeShift.y, 80);
    EXPECT_TRUE(dessert->stripInAtlas);
    EXPECT_EQ(dessert->boxImageScale, 0.6f);
    // The title style is a theme id that need not be the theme's own: 20006 takes 20002's, just as
    // 20004 takes 20001's.
    EXPECT_EQ(dessert->titleStyle, 20002);
}

TEST(NewMergeBuyBoxRulesTest, ThePlayButtonTakesItsLookFromTheLevelsDifficulty) {
    struct Case {
        // Difficulties from 2 upwards share the red look, as the row with 7 shows.
        int difficulty;
        // A finished path has a look of its own: difficulty 0 turns from green to blue when this
        // is set.
        bool pathDone;
        std::string shadow, sprite;
    } cases[] = {{0, false, "#18791C", "cm_btn_special_g"},
                 {1, false, "#6E14D2", "cm_btn_special_p"},
                 {2, false, "#962300", "cm_btn_special_r"},
                 {7, false, "#962300", "cm_btn_special_r"},
                 {0, true, "#015EA6", "cm_btn_special_b"}};
    for (const Case& c : cases) {
        const shop::LevelButtonLook look = shop::LevelButtonLookFor(c.difficulty, c.pathDone);
        EXPECT_EQ(look.shadow, c.shadow) << c.difficulty;
        EXPECT_EQ(look.sprite, c.sprite) << c.difficulty;
    }
}

TEST(NewMergeBuyBoxRulesTest, ACardsArtAndLayoutFollowItsThemeAndPack) {
    struct Case {
        int theme;
        const char* pack;
        // The picture number follows the pack: icons end in 01, 02 and 03 from starter to
        // ultimate. The themes' own frames run one ahead, 02 to 04, while some cards use the
        // shared frame_wand_01, which has no theme folder.
        std::string background, icon;
        // Empty for the two themes whose cards set no size. In this table the rows with a size are
        // also the ones that shift the card and raise its button.
        std::optional<engine::Vector2> size;
        float offsetX, offsetY;
        bool raise;
    } cases[] = {
        {20000,
         "StarterPack",
         "20000/thanksgiving_frame_wand_02",
         "20000/thanksgiving_pack_icon_01",
         {},
         0,
         0,
         false},
        {20000, "DeluxePack", "frame_wand_01", "20000/thanksgiving_pack_icon_02", {}, 0, 0, false},
        {20001, "StarterPack", "frame_wand_01", "20001/Valentine_pack_icon_01", {}, 0, 0, false},
        {20003, "DeluxePack", "20003/Garden_frame_wand_03", "20003/Garden_pack_icon_02",
         engine::Vector2{1080, 796}, 0, -20, true},
        {20004, "DeluxePack", "20004/Beauty_frame_wand_03", "20004/Beauty_pack_icon_02",
         engine::Vector2{1012, 770}, -12, -20, true},
        {20005, "DeluxePack", "20005/celebration_frame_wand_03", "20005/celebration_pack_icon_02",
         engine::Vector2{1018, 770}, -12, -20, true},
        {20006, "UltimatePack", "20006/dessert_frame_wand_04", "20006/dessert_pack_icon_03",
         engine::Vector2{1058, 770}, 0, -20, true},
        {20002, "StarterPack", "20002/Easter_frame_wand_02", "20002/Easter_pack_icon_01",
         engine::Vector2{978, 704}, 0, -53, true},
    };
    for (const Case& c : cases) {
        const auto art = shop::CardArtFor(c.theme, c.pack);
        ASSERT_TRUE(art) << c.theme;
        EXPECT_EQ(art->background, c.background);
        EXPECT_EQ(art->icon, c.icon);
        EXPECT_EQ(art->size.has_value(), c.size.has_value()) << c.theme << c.pack;
        // Guards the reads below. A size present on one side only has already failed the
        // expectation above.
        if (art->size && c.size) {
            EXPECT_EQ(art->size->x, c.size->x) << c.theme << c.pack;
        }
        EXPECT_EQ(art->offset.x, c.offsetX) << c.theme << c.pack;
        EXPECT_EQ(art->offset.y, c.offsetY) << c.theme << c.pack;
        EXPECT_EQ(art->raiseButton, c.raise) << c.theme << c.pack;
    }
    // Wrapping in std::string makes the comparison go by characters.
    EXPECT_EQ(std::string(shop::CardArtFor(20000, "StarterPack")->tipColour), "#9C2000");
    EXPECT_EQ(std::string(shop::CardArtFor(20004, "StarterPack")->tipColour), "#993200");
    EXPECT_FALSE(shop::CardArtFor(19999, "StarterPack"));
}

TEST(NewMergeBuyBoxRulesTest, TheDiscountComesFromThePricesOrFallsBackByPack) {
    struct Case {
        const char* pack;
        // Both texts must parse as numbers and the former price must not be zero, which could not
        // be divided by. Otherwise the pack's fallback is used: 17 for the deluxe pack and 23 for
        // the ultimate.
        std::string current, former;
        // The share saved is rounded, not cut off: (5.99 - 4.99) / 5.99 is 16.69 %, so 17. The
        // starter pack has no fallback and stays empty without usable prices, yet 1.00 against
        // 2.00 still gives 50.
        std::optional<int> percent;
    } cases[] = {
        {"DeluxePack", "4.99", "9.99", 50},     // 50.05 without decimals
        {"DeluxePack", "4.99", "5.99", 17},     // the catalogue's defaults: 16.69
        {"UltimatePack", "9.99", "12.99", 23},  // 23.09
        {"DeluxePack", "$4.99", "$9.99", 17},   // not numbers: the fallbacks
        {"UltimatePack", "", "12.99", 23},     {"UltimatePack", "9.99", "0", 23},
        {"StarterPack", "x", "y", {}},  // the text stays
        {"StarterPack", "1.00", "2.00", 50},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shop::DiscountPercent(c.pack, c.current, c.former), c.percent)
            << c.pack << " " << c.current << " / " << c.former;
    EXPECT_EQ(shop::ParsePrice("4.99"), 4.99);
    // The whole text has to be a number, so a trailing currency is refused rather than ignored.
    EXPECT_FALSE(shop::ParsePrice("4.99 USD"));
    // Common number parsers accept "nan", so it needs refusing explicitly before it reaches the
    // percentage.
    EXPECT_FALSE(shop::ParsePrice("nan"));
}

TEST(NewMergeBuyBoxRulesTest, TheCarouselSnapsByTheSpeedAndTheCardsCornerAndStaysInTheList) {
    struct Case {
        int nearest;
        // The speed's sign is the direction, positive to the right, and its size decides whether
        // the swipe counts: 30 and -49 stay on the nearest card, 300 may move. The corner then
        // tells whether that card has already been pulled past the left edge, so a swipe moves one
        // card at most.
        float velocity, cornerX;
        // The target stays between 0 and count - 1. With three cards, a fast left swipe on card 2
        // would lead to 3 and is held at 2.
        int count, target;
    } cases[] = {
        {1, 30, 40, 3, 1},                         // a slow drag: the nearest card
        {1, -49, -10, 3, 1},  {1, 300, 10, 3, 0},  // fast to the right, its corner inside: the card before
        {1, 300, -10, 3, 1},   // fast to the right, its corner out to the left: the card itself
        {1, -300, -10, 3, 2},  // fast to the left, its corner out: the card after
        {1, -300, 10, 3, 1},  {0, 300, 0, 3, 0},  // a fast right swipe on the first card keeps it
        {2, -300, -5, 3, 2},                      // a fast left swipe on the last card keeps it
        {1, -300, 0, 2, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shop::SnapTarget(c.nearest, c.velocity, c.cornerX, c.count), c.target)
            << c.nearest << " v " << c.velocity << " x " << c.cornerX;
}

}  // namespace
}  // namespace tessavel::testing
