// The merge button's rules on a pinned clock: the countdowns' captions and colours, when it shows,
// its red point by theme and entry, the theme icons' offsets, where a tap leads and which pop-ups a
// refresh queues.
#include <gtest/gtest.h>

#include <vector>

#include "events/loop_merge/ui/NewMergeButtonRules.h"

namespace tessavel::testing {
namespace {

using namespace newmergebtn;

// The tests hand plain values to the button's rule functions and compare what comes back, so no
// panel or save is built. All times are milliseconds passed in as arguments: where an event is
// needed it starts on day 100 and ends 12 days later, and now is moved around those two points.
// Nearly every test loops over a table of cases, and the label streamed after an expectation tells
// which row failed.
constexpr std::int64_t kHour = 3'600'000;
constexpr std::int64_t kMinute = 60'000;

// The match is exact on all four channels, which suits constants such as kBlue but would be too
// strict for a colour that was blended.
bool Same(engine::Color a, engine::Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

TEST(NewMergeButtonRules, CountdownsRoundTheHourUpAboveADayAndShowTheClockBelow) {
    struct Case {
        const char* what;
        std::int64_t left;
        bool toEnd;
        bool daysHours;
        // The hour shown is the whole hours left plus one, not a plain ceiling: 2 d 4 h 30 m reads
        // 2 d 5 h, and an even 2 d 5 h reads 2 d 6 h. More than a day is needed for this form, so
        // exactly kDayMs already shows the clock as 24:00:00.
        int days, hours;
        const char* clock;
        // The countdown to the start is blue in its rows, while the one to the end turns from blue
        // to red once a day or less is left.
        engine::Color colour;
    } cases[] = {
        {"a day and a millisecond to the start", kDayMs + 1, false, true, 1, 1, "", kBlue},
        {"exactly a day to the start", kDayMs, false, false, 0, 0, "24:00:00", kBlue},
        {"90 s to the start", 90'000, false, false, 0, 0, "00:01:30", kBlue},
        {"2 d 4 h 30 m to the end", 2 * kDayMs + 4 * kHour + 30 * kMinute, true, true, 2, 5, "", kBlue},
        {"2 d 5 h to the end", 2 * kDayMs + 5 * kHour, true, true, 2, 6, "", kBlue},
        {"3 h to the end", 3 * kHour, true, false, 0, 0, "03:00:00", kRed},
        {"exactly a day to the end", kDayMs, true, false, 0, 0, "24:00:00", kRed},
    };
    for (const Case& c : cases) {
        const Countdown d = c.toEnd ? ToEnd(c.left) : ToStart(c.left);
        EXPECT_FALSE(d.over) << c.what;
        EXPECT_EQ(d.daysHours, c.daysHours) << c.what;
        if (c.daysHours) {
            EXPECT_EQ(d.days, c.days) << c.what;
            EXPECT_EQ(d.hours, c.hours) << c.what;
        } else {
            EXPECT_EQ(d.clock, c.clock) << c.what;
        }
        EXPECT_TRUE(Same(d.color, c.colour)) << c.what;
    }
    // Zero left counts as over for both directions, and a single millisecond still counts as
    // running.
    EXPECT_TRUE(ToStart(0).over);
    EXPECT_TRUE(ToEnd(0).over);
    EXPECT_FALSE(ToEnd(1).over);
}

TEST(NewMergeButtonRules, ShowsFromADayBeforeTheStartAndAfterTheEndOnlyForAnEnteredPlayer) {
    // The end is exclusive: end - 1 is still running, and end itself is judged by the rules for an
    // ended event.
    const std::int64_t start = 100 * kDayMs, end = start + 12 * kDayMs;
    struct Case {
        const char* what;
        std::int64_t now;
        // These two matter only after the end, when the button needs both of them. The running row
        // has both false and still shows.
        bool entered, endCanShowIcon;
        // The drop is expected only when the event has ended, the player never entered and the
        // flag is still set. With the flag cleared the same moment asks for nothing more.
        bool visible, drop;
    } cases[] = {
        {"a millisecond too early", start - kDayMs - 1, false, true, false, false},
        {"a day before the start", start - kDayMs, false, true, true, false},
        {"running", start + kHour, false, false, true, false},
        {"the last millisecond", end - 1, false, true, true, false},
        {"ended, entered, end pop-up due", end, true, true, true, false},
        {"ended, entered, end pop-up done", end + kHour, true, false, false, false},
        {"ended, never entered", end, false, true, false, true},
        {"ended, never entered, flag already cleared", end, false, false, false, false},
    };
    for (const Case& c : cases) {
        const Visibility v = ButtonVisible(c.now, start, end, c.entered, c.endCanShowIcon);
        EXPECT_EQ(v.visible, c.visible) << c.what;
        EXPECT_EQ(v.dropEndIcon, c.drop) << c.what;
    }
}

TEST(NewMergeButtonRules, RedPointCountsBoxesAndOnAllButTheFarmTheStashOnceEntered) {
    struct Case {
        // Two boxes and a stash of five give 2 on theme 20000, which counts boxes alone, and 7 on
        // theme 20001, which adds the stash.
        int theme, boxes, stash;
        bool entered, show;
        int count;
    } cases[] = {
        {20000, 2, 5, true, true, 2},   {20000, 0, 5, true, false, 0}, {20001, 2, 5, true, true, 7},
        {20003, 0, 1, true, true, 1},   {20006, 0, 0, true, false, 0}, {20002, 4, 3, false, false, 7},
    };
    for (const Case& c : cases) {
        const RedPoint p = ButtonRedPoint(c.theme, c.boxes, c.stash, c.entered);
        EXPECT_EQ(p.show, c.show) << c.theme << " " << c.boxes << "+" << c.stash;
        // A hidden point's count is not compared, so the 7 in the row of the player who has not
        // entered only documents the sum.
        if (c.show) {
            EXPECT_EQ(p.count, c.count) << c.theme;
        }
    }
}

TEST(NewMergeButtonRules, ThemeIconsSitLowerOnTheirOwnThemes) {
    // A negative offset moves the icon down. Some known themes keep 0, and an unknown one such as
    // 99999 gets 0 as well.
    const std::vector<std::pair<int, float>> cases{{20000, 0},   {20001, -15}, {20002, 0},   {20003, -15},
                                                   {20004, -15}, {20005, -35}, {20006, -16}, {99999, 0}};
    for (auto [theme, y] : cases) EXPECT_FLOAT_EQ(IconOffsetY(theme), y) << theme;
}

TEST(NewMergeButtonRules, ATapLeadsByConnectionLockAndTime) {
    const std::int64_t start = 100 * kDayMs, end = start + 12 * kDayMs;
    struct Case {
        const char* what;
        // The order of the checks shows in the offline rows: a locked player in a running event
        // gets Open even offline, and only the unlocked one gets the network tip.
        bool online, current, unlocked;
        std::int64_t now;
        Click leads;
    } cases[] = {
        {"offline", false, true, true, start + kHour, Click::NetworkTip},
        {"no merge event", true, false, true, start + kHour, Click::Nothing},
        {"before the start, unlocked", true, true, true, start - kHour, Click::Notice},
        {"before the start, locked", true, true, false, start - kHour, Click::Notice},
        {"running, locked", true, true, false, start + kHour, Click::Open},
        {"running, locked, offline", false, true, false, start + kHour, Click::Open},
        {"running, unlocked", true, true, true, start + kHour, Click::Board},
        {"ended, unlocked", true, true, true, end, Click::EnteredOnly},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ButtonClickLeads(c.online, c.current, c.unlocked, c.now, start, end), c.leads) << c.what;
}

TEST(NewMergeButtonRules, ARefreshQueuesThePopUpsOfTheMomentForAReadyTheme) {
    const std::int64_t start = 100 * kDayMs, end = start + 12 * kDayMs;
    auto state = [&](std::int64_t now) {
        ShowState s;
        s.now = now;
        s.start = start;
        s.end = end;
        // Rounds now down to a whole day: an hour after the start gives day 100, an hour before it
        // gives day 99.
        s.todayStart = now - now % kDayMs;
        s.ready = true;
        return s;
    };
    struct Case {
        const char* what;
        ShowState s;
        std::vector<PopType> pops;
    };
    // A vector is used because several rows adjust a state first. Each push copies the state, so
    // changing s afterwards leaves the earlier row as it was.
    std::vector<Case> cases;
    cases.push_back({"before the start: the notice", state(start - kHour), {PopType::NewMergeNotice}});
    {
        ShowState s = state(start - kHour);
        s.noticeShown = true;
        cases.push_back({"before the start, notice seen", s, {}});
    }
    {
        ShowState s = state(start + kHour);
        s.unlocked = true;
        cases.push_back({"running, unlocked: the unlock guide", s, {PopType::NewMergeUnlock}});
        s.iconGuideShown = true;
        cases.push_back({"running, unlocked, guide seen", s, {}});
    }
    cases.push_back({"running, locked: the opening", state(start + kHour), {PopType::NewMergeOpen}});
    {
        ShowState s = state(start + kHour);
        // The boundary case: an opening shown exactly at the start of today already counts as seen
        // today.
        s.lastShowOpenTime = s.todayStart;
        cases.push_back({"running, locked, opening seen today", s, {}});
    }
    cases.push_back({"ended: the end", state(end + kHour), {PopType::NewMergeEnd}});
    {
        ShowState s = state(start - kHour);
        // Same moment as the first row, which queues the notice, so readiness alone is what
        // empties the list here.
        s.ready = false;
        cases.push_back({"theme not downloaded", s, {}});
    }
    for (const Case& c : cases) EXPECT_EQ(StartShowPops(c.s), c.pops) << c.what;
}

}  // namespace
}  // namespace tessavel::testing
