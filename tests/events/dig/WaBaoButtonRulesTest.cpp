// What the dig event's home buttons show over the event's window, on a stepped clock: visible from
// a day before the start, the countdowns' forms and colours, and the end for a player who entered
// and one who did not.
#include <gtest/gtest.h>

#include "events/dig/WaBaoButtonRules.h"

namespace tessavel::testing {
namespace {

using namespace wabao;

constexpr std::int64_t kHour = 3'600'000;
constexpr std::int64_t S = 1'750'032'000'000;  // any start
// The window is twelve days long, so the start and end cases lie far apart and a row near one edge
// cannot satisfy the rule of the other.
constexpr std::int64_t E = S + 12 * kDayMs;

// Exact float comparison, alpha included. It works because the expected values are the named
// colours themselves, not colours computed along the way.
bool SameColor(engine::Color a, engine::Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

TEST(WaBaoButtonRules, TheEventButtonShowsFromADayBeforeTheStart) {
    struct Case {
        const char* name;
        std::int64_t now;
        bool entered, endIcon;
        bool visible, dropEndIcon;
    };
    // The rows sit on the edges: one millisecond before S - 1 day is still hidden, S - 1 day
    // itself is visible. At E the two flags decide: entered with the icon flag up stays visible,
    // entered with it down is hidden, and a player who never entered is hidden and also has the
    // flag dropped.
    const Case cases[] = {
        {"S - 1 day - 1 ms", S - kDayMs - 1, false, true, false, false},
        {"S - 1 day", S - kDayMs, false, true, true, false},
        {"S", S, false, true, true, false},
        {"E - 1 day", E - kDayMs, false, true, true, false},
        {"E, never entered", E, false, true, false, true},
        {"E, entered", E, true, true, true, false},
        {"E, entered, end pop-up shown", E, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EventButtonShow show = EventButtonVisible(c.now, S, E, c.entered, c.endIcon);
        EXPECT_EQ(show.visible, c.visible);
        EXPECT_EQ(show.dropEndIcon, c.dropEndIcon);
    }
}

TEST(WaBaoButtonRules, TheCountdownsForms) {
    struct Case {
        const char* name;
        Countdown c;
        bool daysHours;
        int days, hours;
        const char* clock;
        bool over;
        engine::Color color;
    };
    // A started hour counts as a whole one: a day and 1 ms reads 1 day 1 hour, and 5 d 7 h 30 min
    // reads 5 and 8. The gift form drops the hours at five days but keeps them at four. The clock
    // form cuts to whole seconds, so 1 ms left reads 00:00:00 without being over.
    const Case cases[] = {
        {"to the start, a day and 1 ms", ToStart(kDayMs + 1), true, 1, 1, "", false, kBlue},
        {"to the start, a day", ToStart(kDayMs), false, 0, 0, "24:00:00", false, kBlue},
        {"to the start, 12 h", ToStart(12 * kHour), false, 0, 0, "12:00:00", false, kBlue},
        {"to the end, a day and 1 ms", ToEnd(kDayMs + 1, false), true, 1, 1, "", false, kBlue},
        {"to the end, a day", ToEnd(kDayMs, false), false, 0, 0, "24:00:00", false, kRed},
        {"to the end, 1 ms", ToEnd(1, false), false, 0, 0, "00:00:00", false, kRed},
        {"to the end, none", ToEnd(0, false), false, 0, 0, "", true, kBlue},
        {"event, 5 d 7 h 30 min", ToEnd(5 * kDayMs + 7 * kHour + 30 * 60'000, false), true, 5, 8, "", false, kBlue},
        {"gift, 5 d 7 h 30 min", ToEnd(5 * kDayMs + 7 * kHour + 30 * 60'000, true), true, 5, 0, "", false, kBlue},
        {"gift, 4 d 7 h 30 min", ToEnd(4 * kDayMs + 7 * kHour + 30 * 60'000, true), true, 4, 8, "", false, kBlue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.c.daysHours, c.daysHours);
        // Days and hours are compared just for the days form; the zeros in the clock rows are
        // fillers.
        if (c.daysHours) {
            EXPECT_EQ(c.c.days, c.days);
            EXPECT_EQ(c.c.hours, c.hours);
        }
        EXPECT_EQ(c.c.clock, c.clock);
        EXPECT_EQ(c.c.over, c.over);
        EXPECT_TRUE(SameColor(c.c.color, c.color));
    }
}

}  // namespace
}  // namespace tessavel::testing
