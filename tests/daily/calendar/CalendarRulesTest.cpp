// The card's state order, progress and depth look, the title keys, the carousel's snap, the deck's
// timings and the day the calendar centres.
#include <gtest/gtest.h>

#include <string>

#include "daily/calendar/CalendarRules.h"

namespace tessavel::calendar {
namespace {

// The five flags are filled by position: started, solved, future, missed, unlocked. Reordering the
// fields of CardFacts would still compile and would change what every row means. The first match
// wins, so a card that is started, solved and missed at once is Started, and the unlock flag only
// decides a missed day that is neither started nor solved.
TEST(CardStateTest, StatesAreTestedInOrder) {
    struct Case {
        const char* name;
        CardFacts facts;
        CardState want;
    };
    const Case cases[] = {
        {"started beats solved", {true, true, false, true, false}, CardState::Started},
        {"solved beats future", {false, true, true, false, false}, CardState::Solved},
        {"future", {false, false, true, false, false}, CardState::Future},
        {"missed day, not unlocked", {false, false, false, true, false}, CardState::LockedPast},
        {"missed day, unlocked", {false, false, false, true, true}, CardState::Playable},
        {"today", {false, false, false, false, false}, CardState::Playable},
    };
    for (const Case& c : cases) EXPECT_EQ(StateOf(c.facts), c.want) << c.name;
}

TEST(CardProgressTest, PercentAndFill) {
    struct Case {
        int current, total;
        bool shown;
        float fill;
        const char* text;
    };
    const Case cases[] = {
        {199, 200, true, 0.99f, "99%"}, {0, 200, true, 0.01f, "1%"}, {200, 200, true, 1.0f, "100%"},
        {1, 3, true, 1.0f / 3.0f, "33%"}, {3, 0, false, 0, ""},     {1, 100, true, 0.01f, "1%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.current) + "/" + std::to_string(c.total));
        const ProgressLook look = ProgressOf(c.current, c.total);
        EXPECT_EQ(look.shown, c.shown);
        // When nothing is shown the fill and the text are left unchecked, so the row with a total
        // of 0 promises nothing about them.
        if (!c.shown) continue;
        EXPECT_NEAR(look.fill, c.fill, 1e-5);
        EXPECT_EQ(look.text, c.text);
    }
}

// Up to 479 units a card keeps its full look. Then both values fall in a straight line to their
// low ends at 960 and stay there. At 720, halfway between 480 and 960, alpha has lost half of its
// 0.5 (0.75) and the height half of its 0.1 (0.95).
TEST(CardDepthTest, AlphaAndScaleByDistance) {
    struct Case {
        float distance, alpha, yScale;
    };
    const Case cases[] = {{0, 1, 1}, {300, 1, 1}, {479, 1, 1}, {720, 0.75f, 0.95f},
                          {960, 0.5f, 0.9f}, {1500, 0.5f, 0.9f}, {3000, 0.5f, 0.9f}};
    for (const Case& c : cases) {
        // Each distance is tried on both sides of the centre at 1920, because the look depends on
        // how far away the card is and not on which side it stands.
        for (float sign : {1.0f, -1.0f}) {
            const DepthLook look = DepthOf(1920 + sign * c.distance, 1920);
            EXPECT_NEAR(look.alpha, c.alpha, 1e-5) << c.distance;
            EXPECT_NEAR(look.yScale, c.yScale, 1e-5) << c.distance;
        }
    }
    // The source range here runs from 2 to 2, so a plain interpolation would divide by zero. The
    // value 5 lies outside it as well, and the result is still 7.
    EXPECT_FLOAT_EQ(MapRange(5, 2, 2, 7, 9), 7) << "an empty source range gives the low end";
}

// The key is its parts joined: 2, the last two digits of the year, then month and day padded to
// two digits, so 9 November 2026 is 2|26|11|09. The year part is not padded: 2105 gives 5, and the
// key 2|5|01|02 is one digit shorter. Adding year * 10000 to a fixed base would give 2050102
// instead.
TEST(TitleKeyTest, TheDigitTwoThenYearMonthDay) {
    EXPECT_EQ(TitleKey(2026, 11, 9), 2261109);
    EXPECT_EQ(TitleKey(2026, 4, 1), 2260401);
    EXPECT_EQ(TitleKey(2026, 4, 7), 2260407);
    EXPECT_EQ(TitleKey(2025, 10, 31), 2251031);
    EXPECT_EQ(TitleKey(2105, 1, 2), 250102) << "no leading zero in the year part";
}

// Card 5 is the nearest in every row. A release at 49 either way stays on it, while 300 already
// counts as a fling. A fling goes one card on in its direction, right to 4 and left to 6, unless
// the nearest card has yet to reach the centre: flung right with its corner at -200 it is still
// arriving, so it is the target. A corner at exactly 0 counts as arrived for both directions.
TEST(SnapTest, OneCardAtMostPerFling) {
    struct Case {
        const char* name;
        float velocity;
        float corner;
        int want;
    };
    const Case cases[] = {
        {"slow right", 49, 300, 5},     {"slow left", -49, -300, 5},   {"fast right, corner at 0", 8000, 0, 4},
        {"fast left, corner at 0", -8000, 0, 6}, {"fast right, card left of centre", 8000, -200, 5},
        {"fast left, card right of centre", -8000, 200, 5}, {"fast right, card right of centre", 300, 10, 4},
    };
    for (const Case& c : cases) EXPECT_EQ(SnapTarget(c.velocity, 5, true, c.corner), c.want) << c.name;
    // The velocity would be a clear fling, so this shows that the missing card is decided before
    // the speed. Callers have to handle -1 and not use it as an index.
    EXPECT_EQ(SnapTarget(8000, 5, false, 0), -1) << "no card shown: no snap target";
}

// Closing takes 0.05 s per card counted from 1, so index 10 takes 11 * 0.05 = 0.55 s. The count
// stops at 20 cards, or 1 s. The right side adds 0.025 s after that limit, which is why index 40
// on the right gives 1.025 and not 1.
TEST(DeckTimingTest, SlidesAndDealWaits) {
    struct Case {
        int index;
        bool right;
        float seconds;
    };
    const Case cases[] = {{0, false, 0.05f}, {1, false, 0.1f}, {10, false, 0.55f}, {10, true, 0.575f},
                          {19, false, 1.0f}, {40, false, 1.0f}, {40, true, 1.025f}};
    for (const Case& c : cases) EXPECT_NEAR(CloseSlideSeconds(c.index, c.right), c.seconds, 1e-5) << c.index;
    // The wait shrinks by 0.1 s with each step away from the centre, so outer cards set off first
    // and the centre card lands last.
    EXPECT_NEAR(OpenWaitSeconds(0), 0.2f, 1e-5);
    EXPECT_NEAR(OpenWaitSeconds(1), 0.1f, 1e-5);
    EXPECT_NEAR(OpenWaitSeconds(2), 0.0f, 1e-5);
    // One card each side: the centre ends at 0.55 s, the sides at 0.45 s.
    EXPECT_NEAR(OpenWaitSeconds(0) + kOpenMoveSeconds, 0.55f, 1e-5);
    // Together with the wait of 0.1 s this fixes kOpenMoveSeconds at 0.35 s. Changing that
    // constant means changing both sums.
    EXPECT_NEAR(OpenWaitSeconds(1) + kOpenMoveSeconds, 0.45f, 1e-5);
}

// The sources are tried in order, and "none" is written differently by field: 0 for the level come
// back from, -1 for the asked and the suggested day. Both of the first two rows also carry a
// suggested day 3, which must lose. With no source left, the current month gives today, and a past
// month gives day 1 or its last day depending on the rules flag.
TEST(JumpDayTest, TheDayTheCalendarCentres) {
    struct Case {
        const char* name;
        JumpFacts facts;
        int want;
    };
    const Case cases[] = {
        {"back from a level", {7, -1, 3, true, 10, true, 30}, 7},
        {"asked day", {0, 12, 3, true, 10, true, 30}, 12},
        {"suggested day", {0, -1, 3, true, 10, true, 30}, 3},
        {"current month all done: today", {0, -1, -1, true, 10, true, 30}, 10},
        {"past month all done, new rules: day 1", {0, -1, -1, false, 10, true, 30}, 1},
        {"past month all done, old rules: the last day", {0, -1, -1, false, 10, false, 31}, 31},
    };
    for (const Case& c : cases) EXPECT_EQ(JumpDay(c.facts), c.want) << c.name;
}

}  // namespace
}  // namespace tessavel::calendar

namespace tessavel::calendar {
namespace {

TEST(ThemedCardTest, OnlyTheThreeSummerThemesHaveAFrame) {
    EXPECT_STREQ(ThemedCardKey(11), "Assets/Textures/Texture/Daily/cup_daily_card_01");
    EXPECT_STREQ(ThemedCardKey(12), "Assets/Textures/Texture/Daily/father_daily_card_01");
    EXPECT_STREQ(ThemedCardKey(13), "Assets/Textures/Texture/Daily/summer_daily_card_01");
    // The result is a null pointer for a theme without a frame, so callers must test it before
    // use. 10 and 14 are the neighbours of the accepted range.
    for (int other : {0, 3, 10, 14}) EXPECT_EQ(ThemedCardKey(other), nullptr) << other;
}

// The marks of a 30-day month are 7, 14, 21 and 30. The widths fit one straight piece per mark,
// with a gap between pieces: the second runs from 199 to 350 over seven levels, so count 8 is 199
// + 151 / 7 = 220.57, well past the 114 of count 7. A count above the last mark keeps the full
// 817.
TEST(MonthProgressRulesTest, BarWidthsJumpEachReachedMark) {
    const Marks marks = MonthMarks(30);
    const struct {
        int count;
        float width;
    } cases[] = {{0, 0}, {1, 35.14f}, {7, 114}, {8, 220.57f}, {14, 350}, {18, 517.71f}, {21, 582}, {30, 817}, {31, 817}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_NEAR(ProgressLength(marks, c.count), c.width, 0.01f);
    }
    // February's last mark is its 28th level.
    EXPECT_NEAR(ProgressLength(MonthMarks(28), 28), 817, 0.01f);
    // In a 31-day month the last mark is 31, so 30 completed levels must leave the bar short of
    // full.
    EXPECT_LT(ProgressLength(MonthMarks(31), 30), 817);
}

// MarkAt wants an exact hit and gives the mark's index, while LastMarkReached takes the highest
// mark at or below the count. At 15 the first gives -1 and the second gives 1, the mark at 14.
TEST(MonthProgressRulesTest, MarksReachedAndMet) {
    const Marks marks = MonthMarks(30);
    EXPECT_EQ(MarkAt(marks, 7), 0);
    EXPECT_EQ(MarkAt(marks, 14), 1);
    EXPECT_EQ(MarkAt(marks, 30), 3);
    EXPECT_EQ(MarkAt(marks, 15), -1);
    // The picture button's piece count: the last mark the completed count has reached.
    EXPECT_EQ(LastMarkReached(marks, 3), -1);
    EXPECT_EQ(LastMarkReached(marks, 7), 0);
    EXPECT_EQ(LastMarkReached(marks, 15), 1);
    EXPECT_EQ(LastMarkReached(marks, 30), 3);
}

// The level number is 7, 14 or 21 for the first three marks and the month's length for the fourth.
// The key does not simply follow the last mark: in these rows 21 and 31 take kMarkTipLastKey,
// while 28 and 30, though last in their months, take kMarkTipKey.
TEST(MonthProgressRulesTest, TheGiftBoxTipOfEachMark) {
    const struct {
        int mark, monthLevels, key, levels;
    } cases[] = {{0, 30, kMarkTipKey, 7},      {1, 30, kMarkTipKey, 14},     {2, 30, kMarkTipLastKey, 21},
                 {3, 31, kMarkTipLastKey, 31}, {3, 30, kMarkTipKey, 30},     {3, 28, kMarkTipKey, 28}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mark) + "/" + std::to_string(c.monthLevels));
        const MarkTip tip = MarkTipOf(c.mark, c.monthLevels);
        EXPECT_EQ(tip.key, c.key);
        EXPECT_EQ(tip.levels, c.levels);
    }
}

// The id is 500000000 + year * 100 + month. The name key has the form of a day's title key with 00
// as the day. It exists for April to September 2026, and the year counts too, since May 2027 gives
// 0.
TEST(MonthProgressRulesTest, MonthPictureIdAndName) {
    EXPECT_EQ(MonthPictureId(2026, 4), 500202604);
    EXPECT_EQ(MonthPictureId(2027, 12), 500202712);
    const struct {
        int year, month, key;
    } names[] = {{2026, 3, 0}, {2026, 4, 2260400}, {2026, 5, 2260500}, {2026, 9, 2260900}, {2026, 10, 0}, {2027, 5, 0}};
    for (const auto& c : names) EXPECT_EQ(MonthPictureNameKey(c.year, c.month), c.key) << c.year << "-" << c.month;
}

}  // namespace
}  // namespace tessavel::calendar

namespace tessavel::calendar {
namespace {

// Both ends are included: November 2024 to March 2026 is 2 + 12 + 3 = 17 months. The height is 170
// a row plus 60, up to eight rows (1420). A longer list returns 0, and the caller then keeps the
// template's height and scrolls.
TEST(MonthListTest, MonthsHeightAndScrollByCase) {
    struct Case {
        const char* name;
        YearMonth first, now;
        size_t count;
        YearMonth front, back;
        float height;  // 0: the template's
    };
    const Case cases[] = {
        {"a calendar starting this month", {2026, 4}, {2026, 4}, 1, {2026, 4}, {2026, 4}, 230},
        {"November two years back, now in March", {2024, 11}, {2026, 3}, 17, {2024, 11}, {2026, 3}, 0},
        {"eight months fill the list", {2025, 8}, {2026, 3}, 8, {2025, 8}, {2026, 3}, 8 * 170 + 60},
        {"across one new year", {2025, 12}, {2026, 1}, 2, {2025, 12}, {2026, 1}, 400},
        {"no first month: now alone", {0, 0}, {2026, 4}, 1, {2026, 4}, {2026, 4}, 230},
        {"a first month after now: now alone", {2026, 6}, {2026, 4}, 1, {2026, 4}, {2026, 4}, 230},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<YearMonth> months = MonthsFrom(c.first, c.now);
        // This has to stop the test on a mismatch, because front() and back() below are undefined
        // on an empty list.
        ASSERT_EQ(months.size(), c.count);
        EXPECT_EQ(months.front(), c.front);
        EXPECT_EQ(months.back(), c.back);
        // Counting months as year * 12 + month makes the new year an ordinary step: December 2025
        // is 24312 and January 2026 is 24313.
        for (size_t i = 1; i < months.size(); ++i)
            EXPECT_EQ(months[i].year * 12 + months[i].month, months[i - 1].year * 12 + months[i - 1].month + 1);
        EXPECT_FLOAT_EQ(MonthListHeight(static_cast<int>(months.size())), c.height);
    }
    const std::vector<YearMonth> months = MonthsFrom({2024, 11}, {2026, 3});
    EXPECT_EQ(months[2], (YearMonth{2025, 1}));
    EXPECT_EQ(MonthIndex(months, {2025, 12}), 13);
    EXPECT_EQ(MonthIndex(months, {2023, 5}), 0) << "a month not listed scrolls as the first";
    // Row i's middle in the middle of the view: 30 of padding, then 170 a row.
    EXPECT_FLOAT_EQ(MonthListScroll(0, 1420), 30 - 710 + 85);
    // Row 13 has its middle at 2210 + 30 + 85 = 2325, and taking off half the view, 710, gives
    // 1615. Row 0 gives -595, so the function does not limit its result to the scrollable range.
    EXPECT_FLOAT_EQ(MonthListScroll(13, 1420), 13 * 170 + 30 - 710 + 85);
}

// Weekday 0 is Sunday and a cell of 0 is a blank. The caller passes the number of rows: a 31-day
// month from a Saturday needs 6 + 31 = 37 cells, hence six rows.
TEST(MonthGridTest, RowsBlanksAndDaysByCase) {
    struct Case {
        const char* name;
        int firstWeekday, days, rows;
        int blanksBefore;
    };
    // 1 February 2026 is a Sunday, 1 August 2026 a Saturday, 1 March 2026 a Sunday.
    const Case cases[] = {
        {"28 days from a Sunday", 0, 28, 4, 0},
        {"31 days from a Saturday", 6, 31, 6, 6},
        {"31 days from a Sunday", 0, 31, 5, 0},
        {"30 days from a Wednesday", 3, 30, 5, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MonthGrid grid = GridOf(c.firstWeekday, c.days, c.rows);
        EXPECT_EQ(grid.rows, c.rows);
        for (int i = 0; i < c.blanksBefore; ++i) EXPECT_EQ(grid.days[size_t(i)], 0) << i;
        // Every day once, in order, from the first weekday on.
        for (int day = 1; day <= c.days; ++day) EXPECT_EQ(grid.days[size_t(c.blanksBefore + day - 1)], day);
        for (size_t i = size_t(c.blanksBefore + c.days); i < grid.days.size(); ++i) EXPECT_EQ(grid.days[i], 0) << i;
    }
    // A hidden row holds no day even when the month would reach it.
    const MonthGrid cut = GridOf(6, 31, 5);
    // Five rows hold cells 0 to 34. With day 1 in cell 6 the last of them is day 29, so days 30
    // and 31 are dropped and not written past the visible rows.
    for (size_t i = 35; i < cut.days.size(); ++i) EXPECT_EQ(cut.days[i], 0);
}

// The tip key is the title key plus the month's length plus one: April gives 2260400 + 31 and May
// 2260500 + 32, so it cannot meet the key of a real day. Texts exist for April to August 2026.
// September has none here, although MonthPictureNameKey does name it.
TEST(NewMonthTest, TextsAndPictureByMonth) {
    struct Case {
        int year, month, title, tip;
    };
    const Case cases[] = {{2026, 3, 0, 0},           {2026, 4, 2260400, 2260431}, {2026, 5, 2260500, 2260532},
                          {2026, 6, 2260600, 2260631}, {2026, 7, 2260700, 2260732}, {2026, 8, 2260800, 2260832},
                          {2026, 9, 0, 0},           {2027, 4, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month));
        const NewMonthTexts texts = NewMonthTextsOf(c.year, c.month);
        EXPECT_EQ(texts.title, c.title);
        EXPECT_EQ(texts.tip, c.tip);
    }
    // The month is written without a leading zero, _4 and not _04. A key is built for November as
    // well, a month outside the range that has texts.
    EXPECT_EQ(NewMonthPictureKey(2026, 4), "Assets/Textures/Texture/Daily/daily_frame_img_01_2026_4");
    EXPECT_EQ(NewMonthPictureKey(2026, 11), "Assets/Textures/Texture/Daily/daily_frame_img_01_2026_11");
}

}  // namespace
}  // namespace tessavel::calendar
