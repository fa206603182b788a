// The announcements' theme tables: each theme's title layout, pictures and title keys (the beauty
// theme on the sweetheart theme's layout, the dessert theme on its own header), the opening's
// countdown sets and colours, and the notice's clock.
#include <gtest/gtest.h>

#include "events/loop_merge/ui/NewMergeNoticeRules.h"

namespace tessavel::testing {
namespace {

using namespace newmergenotice;

// Each case pins a whole dressing to one theme id and one value of the open flag. The 20004 row
// shows how themes can share parts: its background is its own, while its layout and border are
// those of 20001. A change to the 20001 border therefore has to be checked against both themes.
TEST(NewMergeNoticeRules, EachThemeDressesItsOwnCardAndTitle) {
    struct Case {
        int theme;
        bool open;
        int layout, childKey, titleKey;
        Decoration decoration;
        const char *background, *border;
        bool centred;
    } cases[] = {
        {20000, false, 20000, 0, 4050002, Decoration::None, "20000/thanksgiving_frame_img_01",
         "20000/thanksgiving_frame_01", false},
        {20001, true, 20001, 0, 4070001, Decoration::HeartParticle, "20001/Valentine_frame_img_02",
         "20001/Valentine_frame_01", true},
        {20003, false, 20003, 0, 4070032, Decoration::FlowerTitle, "20003/Garden_frame_img_01",
         "20003/Garden_frame_01", true},
        {20004, false, 20001, 4070040, 4070041, Decoration::HeartParticle, "20004/Beauty_frame_img_01",
         "20001/Valentine_frame_01", true},
        {20005, true, 20002, 4080019, 4080020, Decoration::None, "20005/celebration_frame_img_02",
         "20005/celebration_frame_01", true},
        {20006, true, 0, 0, 4080028, Decoration::None, "20006/dessert_frame_img_01", "20006/dessert_frame_01",
         false},
    };
    for (const Case& c : cases) {
        const auto d = DressingFor(c.theme, c.open);
        // An unknown theme yields an empty result, so this must hold before any field is read
        // through d. A failure here leaves the whole test, and the later cases do not run.
        ASSERT_TRUE(d) << c.theme;
        EXPECT_EQ(d->titleLayout, c.layout) << c.theme;
        EXPECT_EQ(d->titleChildKey, c.childKey) << c.theme;
        EXPECT_EQ(d->titleKey, c.titleKey) << c.theme;
        EXPECT_EQ(d->decoration, c.decoration) << c.theme;
        EXPECT_EQ(d->background, c.background) << c.theme;
        EXPECT_EQ(d->border, c.border) << c.theme;
        EXPECT_EQ(d->centreBackground, c.centred) << c.theme;
    }
    EXPECT_EQ(DressingFor(20004, false)->titleBgSprite, "20001/Valentine_header_01");
    // Colour channels are floats from 0 to 1, made from a byte over 255: 0xCE is 206, about 0.808.
    EXPECT_FLOAT_EQ(DressingFor(20000, false)->titleOutline.b, 0xCE / 255.0f);
    EXPECT_FLOAT_EQ(DressingFor(20002, false)->titleOutline.a, 0.8f);
    // An id outside the tables gives no dressing at all, not a default one, so callers have to
    // test the result.
    EXPECT_FALSE(DressingFor(12345, false));
}

TEST(NewMergeNoticeRules, TheOpeningsCountdownSetsAndColours) {
    const auto beauty = CountdownSetFor(20004);
    ASSERT_TRUE(beauty);
    EXPECT_EQ(beauty->layout, 20001);
    EXPECT_EQ(beauty->background, "20001/Valentine_header_02");
    EXPECT_FLOAT_EQ(beauty->warning.r, 0xad / 255.0f);
    const auto farm = CountdownSetFor(20000);
    ASSERT_TRUE(farm);
    EXPECT_TRUE(farm->background.empty());
    EXPECT_FLOAT_EQ(farm->normal.r, 0x40 / 255.0f);
    const auto party = CountdownSetFor(20005);
    ASSERT_TRUE(party);
    EXPECT_TRUE(party->nativeSize);
    EXPECT_FLOAT_EQ(party->warning.g, 1.0f);
    EXPECT_FLOAT_EQ(party->warningOutline.r, 0.0f);
    const auto dessert = CountdownSetFor(20006);
    ASSERT_TRUE(dessert);
    // Layout 0 is a real value here. Whether a theme has a set is told by the result being
    // present, not by a nonzero layout.
    EXPECT_EQ(dessert->layout, 0);
    EXPECT_FLOAT_EQ(dessert->warning.r, 0xe1 / 255.0f);
    EXPECT_FALSE(CountdownSetFor(1));
}

TEST(NewMergeNoticeRules, TheNoticeCountsTheClockDownToTheStart) {
    // The argument is in milliseconds: 90'000 is 90 seconds, one minute and thirty.
    EXPECT_EQ(NoticeCountdown(90'000).clock, "00:01:30");
    EXPECT_FALSE(NoticeCountdown(90'000).due);
    EXPECT_EQ(NoticeCountdown(89'000).clock, "00:01:29");
    // Fractions of a second are dropped, so with 1 ms left the clock already reads zero while the
    // notice is not yet due. Due starts at exactly 0 and holds for negative time, so it cannot be
    // read off the clock's text.
    EXPECT_EQ(NoticeCountdown(1).clock, "00:00:00");
    EXPECT_FALSE(NoticeCountdown(1).due);
    EXPECT_TRUE(NoticeCountdown(0).due);
    EXPECT_TRUE(NoticeCountdown(-5).due);
}

}  // namespace
}  // namespace tessavel::testing
