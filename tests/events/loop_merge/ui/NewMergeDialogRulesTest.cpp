// The boards' overlays' tables: the how-to sheet's layout, pictures and description sizes, the
// guide's steps by theme group, and the bubble dialogs' dressing (the farm's own included).
#include <gtest/gtest.h>

#include "events/loop_merge/ui/NewMergeDialogRules.h"
#include "framework/localization/LocalizationManager.h"

namespace tessavel::testing {
namespace {

// LayoutFor answers with a value that may be absent, so it is asserted before it is read. Two
// themes can share one layout: 20004 takes layout 20001, and its first two pictures come from the
// 20001 folder, while the third comes from its own. A change to 20001's first pictures therefore
// shows on 20004's sheet too.
TEST(NewMergeDialogRulesTest, TheSheetTakesItsLayoutAndPicturesByTheme) {
    const auto beauty = newmergetip::LayoutFor(20004);
    ASSERT_TRUE(beauty);
    EXPECT_EQ(beauty->layout, 20001);
    EXPECT_EQ(beauty->titleKey, 4070040);
    EXPECT_EQ(beauty->images[0], "Assets/Textures/Texture/NewMerge/20001/Valentine_img_illustrate_01");
    EXPECT_EQ(beauty->images[1], "Assets/Textures/Texture/NewMerge/20001/Valentine_img_illustrate_02");
    EXPECT_EQ(beauty->images[2], "Assets/Textures/Texture/NewMerge/20004/Beauty_img_illustrate_03");
    // The fourth slot exists here as well and is left as an empty string. The farm, with its four
    // steps, fills the same slot.
    EXPECT_TRUE(beauty->images[3].empty());
    const auto farm = newmergetip::LayoutFor(20000);
    ASSERT_TRUE(farm);
    EXPECT_EQ(farm->steps, 4);
    EXPECT_EQ(farm->images[3], "Assets/Textures/Texture/NewMerge/20000/thanksgiving_img_illustrate_04");
    EXPECT_FLOAT_EQ(farm->step3Scale, 1);
    const auto dessert = newmergetip::LayoutFor(20006);
    ASSERT_TRUE(dessert);
    EXPECT_EQ(dessert->layout, 20002);
    EXPECT_EQ(dessert->titleKey, 4080027);
    // Theme 20006 borrows layout 20002, and the third step's picture and text scale apart: 1.2 for
    // the step, 0.83 for its description. The farm keeps that step at 1.
    EXPECT_FLOAT_EQ(dessert->step3Scale, 1.2f);
    EXPECT_FLOAT_EQ(dessert->desc3Scale, 0.83f);
    EXPECT_FALSE(newmergetip::LayoutFor(10001));
    // Step 3 grows to its layout's scale; the mirrored arrow and the fourth step keep their own.
    EXPECT_FLOAT_EQ(newmergetip::EntranceOf(newmergetip::Element::Step3, *dessert).scale, 1.2f);
    EXPECT_FLOAT_EQ(newmergetip::EntranceOf(newmergetip::Element::Step4, *farm).delay, 0.6f);
}

// The size hangs on theme, language and screen together. French on 20001 gives 48 on a short
// screen and 0 on a long one, Russian gives 42 on the same theme but 0 on 20003, and English gives
// 0. A result of 0 means that the table has no size for the case, so it must not be used as a font
// size.
TEST(NewMergeDialogRulesTest, DescriptionsShrinkForLongLanguagesOnTheDoorLayoutsOnly) {
    struct Case {
        int theme, language;
        bool longScreen;
        int size;
    } cases[] = {
        {20001, LanguageCode::French, false, 48}, {20004, LanguageCode::German, false, 48},
        {20001, LanguageCode::Russian, false, 42}, {20001, LanguageCode::English, false, 0},
        {20001, LanguageCode::French, true, 0},   {20003, LanguageCode::Russian, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(newmergetip::DescriptionFontSize(c.theme, c.language, c.longScreen), c.size)
            << c.theme << " " << c.language << " " << c.longScreen;
}

// One table covers both guide groups and both screen shapes. Long screens turn the merge mask from
// MergeH to MergeV and scale the sizes by 1.14: for 20002 at step 2, 136 by 280 becomes 155.04 by
// 319.2, and half of the distance becomes 79.8. The 159.6 of 20005 is 140 times the same factor.
TEST(NewMergeDialogRulesTest, TheGuideStepsFollowTheThemeGroup) {
    namespace guide = newmergeguide;
    using guide::Bubble;
    using guide::Mask;
    using guide::StepFor;
    struct Case {
        int theme, step;
        bool longScreen;
        Mask mask;
        // These columns are not all compared in each row. Width and height count when the step
        // says it is sized, and finalScale counts when the scale does not come from the payload. A
        // 0 there can thus be a mere filler, whereas half, key, colour and skip are checked for
        // the whole table.
        float width, height, finalScale, half;
        int key;
        const char* colour;
        bool skip;
    } cases[] = {
        {20001, 1, false, Mask::Circle, 0, 0, 1.2f, 0, 4070006, "", true},
        {20001, 2, false, Mask::MergeH, 413, 210, 0, 106.5f, 4070007, "", true},
        {20003, 2, false, Mask::MergeH, 413, 210, 0, 106.5f, 4080007, "<color=#3bb151>", true},
        {20004, 105, false, Mask::Single, 200, 200, 0, 0, 4070010, "", false},
        {20002, 2, true, Mask::MergeV, 136 * 1.14f, 280 * 1.14f, 0, 1.14f * 70, 4080007, "<color=#27ac43>", true},
        {20005, 105, true, Mask::Single, 159.6f, 159.6f, 0, 0, 4080010, "<color=#387aff>", false},
        {20006, 106, false, Mask::Single, 140, 140, 0, 0, 4050018, "", false},
        {20000, 1, false, Mask::Circle, 0, 0, 0.5f, 0, 4050009, "", false},
        {20000, 2, true, Mask::MergeV, 0, 0, 1.07f, 66, 4050010, "", false},
        {20000, 103, false, Mask::Circle, 0, 0, 0.1f, 0, 4050015, "", false},
        {20000, 104, true, Mask::Single, 0, 0, 1.07f, 0, 0, "", false},
    };
    for (const Case& c : cases) {
        const auto s = StepFor(c.theme, c.step, c.longScreen);
        // A missing step ends the whole test here, before the pointer-like result is read below.
        // The theme and step in the message tell which row it was.
        ASSERT_TRUE(s) << c.theme << " step " << c.step;
        EXPECT_EQ(s->mask, c.mask) << c.theme << " step " << c.step;
        if (s->sized) {
            EXPECT_FLOAT_EQ(s->width, c.width) << c.theme << " step " << c.step;
            EXPECT_FLOAT_EQ(s->height, c.height) << c.theme << " step " << c.step;
        }
        // With payloadScale set, the final scale is not the table's to give, so the column is left
        // out of the comparison.
        if (!s->payloadScale) {
            EXPECT_FLOAT_EQ(s->finalScale, c.finalScale) << c.theme << " step " << c.step;
        }
        EXPECT_FLOAT_EQ(s->halfDistance, c.half) << c.theme << " step " << c.step;
        EXPECT_EQ(s->textKey, c.key) << c.theme << " step " << c.step;
        EXPECT_EQ(s->colour, c.colour) << c.theme << " step " << c.step;
        EXPECT_EQ(s->skip, c.skip) << c.theme << " step " << c.step;
    }
    // The bubble has modes besides being shown with a text: step 104 on the farm hides it, and
    // step 106 on 20001 keeps the one already there.
    EXPECT_EQ(StepFor(20000, 104, false)->bubble, Bubble::Hide);
    EXPECT_EQ(StepFor(20001, 106, false)->bubble, Bubble::Keep);
    EXPECT_FLOAT_EQ(StepFor(20000, 103, false)->bubbleRaise, 500);
    // Steps the group does not have, and themes outside the groups.
    EXPECT_FALSE(StepFor(20001, 101, false));
    // Step numbers have gaps, and the two groups differ in which ones they own. The farm has 1, 2,
    // 103 and 104 in the table above but no 3, so a caller cannot count upwards and expect a step.
    EXPECT_FALSE(StepFor(20000, 3, false));
    EXPECT_FALSE(StepFor(10001, 1, false));
}

// Header and art are chosen apart from each other. Theme 20004 takes both from 20001, while 20006
// takes the header of 20002 but brings its own background and props. The effect follows neither
// rule alone, since hearts go with 20004, flowers with 20003, and the farm and 20006 have none.
TEST(NewMergeDialogRulesTest, TheBubbleDialogsDressEveryMergeThemeTheFarmWithItsOwnArt) {
    struct Case {
        int theme, header;
        const char* background;
        const char* props;
        newmergebubble::Effect effect;
    } cases[] = {
        {20000, 20000, "20000/thanksgiving_frame_cm_01", "20000/merge_frame_props", newmergebubble::Effect::None},
        {20004, 20001, "20001/Valentine_frame_cm_01", "20001/merge_frame_props", newmergebubble::Effect::Hearts},
        {20003, 20003, "20003/Garden_frame_cm_01", "20003/merge_frame_props", newmergebubble::Effect::Flowers},
        {20006, 20002, "20006/dessert_frame_cm_01", "20006/dessert_merge_frame_props", newmergebubble::Effect::None},
    };
    for (const Case& c : cases) {
        const auto d = newmergebubble::DressingFor(c.theme);
        ASSERT_TRUE(d) << c.theme;
        EXPECT_EQ(d->header, c.header);
        EXPECT_EQ(d->background, c.background);
        EXPECT_EQ(d->props, c.props);
        EXPECT_EQ(d->effect, c.effect);
    }
    // 19999 lies just below the first merge theme, 20000, so this guards the lower edge of the
    // range.
    EXPECT_FALSE(newmergebubble::DressingFor(19999));
}

}  // namespace
}  // namespace tessavel::testing
