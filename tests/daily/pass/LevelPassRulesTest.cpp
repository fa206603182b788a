// The level pass's display rules: the bar width, the headline split, the button's red point.
#include <gtest/gtest.h>

#include "daily/pass/LevelPassRules.h"

namespace tessavel::levelpass {
namespace {

// The expected widths follow p x (406 - 37) / count + 37 with the fraction dropped. For 4 of 5
// that is 1476 / 5 = 295, plus 37, which gives 332. A full bar lands exactly on the 406 passed in.
TEST(LevelPassRules, BarWidth) {
    struct Case {
        int p, count, want;
    };
    const Case cases[] = {
        {0, 5, 0},                 // no progress: no bar, not the minimum
        {1, 5, 110},               // 1 x 369 / 5 + 37
        {4, 5, 332}, {5, 5, 406},  // full
        {3, 0, 0},                 // a milestone of no levels has no bar
        {-2, 5, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(BarWidth(c.p, c.count, 406), c.want) << c.p << "/" << c.count;
}

// The space on either side of the colour tag belongs to neither part, and the tag itself stays in
// the amount. A text with no colour tag, an empty colour or a placeholder other than {0} gives no
// split at all.
TEST(LevelPassRules, HeadlineSplit) {
    auto s = SplitHeadline("Win levels and collect up to <color=#FFD23F>{0}</color> coins", 5000);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->before, "Win levels and collect up to");
    EXPECT_EQ(s->amount, "<color=#FFD23F>5000</color>");
    EXPECT_EQ(s->after, "coins");
    auto first = SplitHeadline("<color=red>{0}</color>", 5000);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->before, "");
    EXPECT_EQ(first->after, "");
    for (const char* text : {"Win levels and collect 5000 coins", "<color=>{0}</color>",
                             "<color=red>{1}</color>", "{0} coins", ""})
        EXPECT_FALSE(SplitHeadline(text, 5000)) << text;
}

// One waiting milestone on an unbought pass plays the animation without a point. From two on, or
// from one once bought, the point shows the count and the animation stops.
TEST(LevelPassRules, RedPointTable) {
    struct Case {
        int waiting;
        bool bought;
        bool point;
        const char* number;
        bool anim;
    };
    const Case cases[] = {
        {0, false, false, "", false}, {0, true, false, "", false}, {-1, true, false, "", false},
        {1, false, false, "", true},  {1, true, true, "1", false}, {2, false, true, "2", false},
        {5, true, true, "5", false},
    };
    for (const Case& c : cases) {
        const RedPoint r = RedPointFor(c.waiting, c.bought);
        // The message prints both inputs run together, so "10" means one waiting and not bought.
        EXPECT_EQ(r.point, c.point) << c.waiting << c.bought;
        EXPECT_EQ(r.number, c.number) << c.waiting << c.bought;
        EXPECT_EQ(r.anim, c.anim) << c.waiting << c.bought;
    }
}

}  // namespace
}  // namespace tessavel::levelpass
