// The daily bonus's rules: the bar's fill, the countdown texts, what a collection and a claim record,
// the cycle, the bonus checks and the home button's marks.
#include <gtest/gtest.h>

#include "daily/bonus/DailyBonusRules.h"
#include "gamedata/records/FragmentData.h"

namespace tessavel::testing {
namespace {

using namespace dailybonus;

// Checks the rules behind the panel and the home button as plain functions, with no panel, frames
// or clock. Time is an argument, so each case places its deadline relative to kNow and can hit a
// limit to the millisecond. Records are FragmentData objects made on the spot; the recording
// functions change them and the query functions read them. Most tests are tables in which each row
// is a separate state.
constexpr int64_t kNow = 1'775'642'400'000;  // 2026-04-08 10:00 as a local timestamp

TEST(DailyBonusRulesTest, BarFillByClaimedSlots) {
    // Counts outside 0 to 4 are clamped: -1 gives an empty bar and 5 a full one. The steps between
    // are fixed values and not quarters, so 2 claims give 0.595.
    const struct {
        int claimed;
        float fill;
    } cases[] = {{-1, 0}, {0, 0}, {1, 0.299f}, {2, 0.595f}, {3, 0.89f}, {4, 1}, {5, 1}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(ProgressFill(c.claimed), c.fill) << c.claimed;
    // Slots are numbered from 0, so index 3 is the fourth and last, the one whose amount of 1 is a
    // hint.
    EXPECT_EQ(SlotAmount(0), 20);
    EXPECT_EQ(SlotAmount(3), 1);
    EXPECT_EQ(SlotAmount(4), 0) << "no fifth slot";
    EXPECT_TRUE(SlotPaysHint(3));
    EXPECT_FALSE(SlotPaysHint(2));
}

TEST(DailyBonusRulesTest, CountdownTexts) {
    // The expected texts fit one millisecond being taken off before the rest is cut to whole
    // seconds. 61'000 ms leaves 60'999, which is 60 s and reads 01:00; a full 43'200'000 reads
    // 11:59:59. Times already past stay at zero. The hourly text has no hours and drops them.
    const struct {
        int64_t left;
        const char* hourly;
        const char* cycle;
    } cases[] = {
        {kHourlyWaitMs, "59:59", "00:59:59"},
        {kCycleMs, "59:59", "11:59:59"},
        {kCycleMs - 1000, "59:58", "11:59:58"},
        {61'000, "01:00", "00:01:00"},
        {1, "00:00", "00:00:00"},
        {0, "00:00", "00:00:00"},
        {-5000, "00:00", "00:00:00"},
        // Hours are not wrapped in the cycle's text.
        {30 * 3'600'000LL + 1, "00:00", "30:00:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HourlyCountdown(kNow + c.left, kNow), c.hourly) << c.left;
        EXPECT_EQ(CycleCountdown("", kNow + c.left, kNow), c.cycle) << c.left;
    }
    // The placeholders stand for hours, minutes and seconds in that order, each padded to two
    // digits.
    EXPECT_EQ(CycleCountdown("New gifts in {0:00}:{1:00}:{2:00}", kNow + kCycleMs, kNow),
              "New gifts in 11:59:59");
}

// Two kinds of counter are kept apart here: those that start again with a new day and the ladder's
// count, which does not.
TEST(DailyBonusRulesTest, CollectionsAndClaimsCountPerDay) {
    // kNow is ten in the morning, so ten hours back is the local midnight that marks the day.
    const int64_t today = kNow - 10 * 3'600'000LL, tomorrow = today + 86'400'000LL;
    FragmentData flags;
    EXPECT_TRUE(HourlyCollectable(flags, kNow)) << "collectable from the start";
    RecordHourly(flags, kNow, today);
    EXPECT_EQ(flags.DailyNextCollectionTime, kNow + 3'599'999);
    // The limit is inclusive: 1 ms before the stored time is too early, and the stored time itself
    // is allowed.
    EXPECT_FALSE(HourlyCollectable(flags, kNow + 3'599'998));
    EXPECT_TRUE(HourlyCollectable(flags, kNow + 3'599'999));
    RecordHourly(flags, kNow + 3'600'000, today);
    EXPECT_EQ(flags.DailyRewardGetCount, 2);
    // The caller passes the start of the day. A value different from the stored one restarts the
    // count, so this collection is number 1 and not 3.
    RecordHourly(flags, tomorrow + 1, tomorrow);
    EXPECT_EQ(flags.DailyRewardGetCount, 1) << "a new day counts again";
    EXPECT_EQ(flags.DailyDayStartTime, tomorrow);

    RecordRvClaim(flags, today);
    RecordRvClaim(flags, today);
    EXPECT_EQ(flags.DailyRvItemCount, 2);
    EXPECT_EQ(flags.DailyRvGetCount, 2);
    // The same call raises the ladder's count from 2 to 3 and restarts the daily count at 1.
    RecordRvClaim(flags, tomorrow);
    EXPECT_EQ(flags.DailyRvItemCount, 3) << "the ladder runs by its cycle, not by the day";
    EXPECT_EQ(flags.DailyRvGetCount, 1);

    FragmentData fresh;
    EXPECT_TRUE(StartCycleIfNone(fresh, kNow));
    EXPECT_EQ(fresh.DailyNextRvRefreshTime, kNow + 43'200'000);
    // The false result says that nothing was started. Opening the panel again therefore cannot
    // push the end of the cycle further away.
    EXPECT_FALSE(StartCycleIfNone(fresh, kNow + 5000)) << "a running cycle keeps its end";
    EXPECT_EQ(fresh.DailyNextRvRefreshTime, kNow + 43'200'000);
}

TEST(DailyBonusRulesTest, BonusChecksAndRedPoints) {
    // The three types ask different questions. Type 0 needs coins, or an unclaimed slot with a
    // video; type 1 needs just a video; type 2 needs coins or a video, whatever the ladder holds.
    // The row with a finished ladder and a ready video tells them apart: false, true, true. Coins
    // win over a video for the mark.
    const struct {
        const char* name;
        bool coinsWait;
        int claimed;
        bool video;
        bool type0, type1, type2;
        RedPoint mark;
    } cases[] = {
        {"coins, slots, video", true, 0, true, true, true, true, RedPoint::Coins},
        {"coins, no video", true, 0, false, true, false, true, RedPoint::Coins},
        {"coins, ladder done", true, 4, true, true, true, true, RedPoint::Coins},
        {"slots and a video", false, 2, true, true, true, true, RedPoint::Video},
        {"slots, no video", false, 2, false, false, false, false, RedPoint::None},
        {"ladder done, video ready", false, 4, true, false, true, true, RedPoint::None},
        {"nothing", false, 4, false, false, false, false, RedPoint::None},
    };
    for (const auto& c : cases) {
        FragmentData flags;
        // Coins that wait get a deadline equal to kNow, the earliest moment that counts, and the
        // others one a second later.
        flags.DailyNextCollectionTime = c.coinsWait ? kNow : kNow + 1000;
        flags.DailyRvItemCount = c.claimed;
        EXPECT_EQ(HaveBonus(0, flags, kNow, c.video), c.type0) << c.name;
        EXPECT_EQ(HaveBonus(1, flags, kNow, c.video), c.type1) << c.name;
        EXPECT_EQ(HaveBonus(2, flags, kNow, c.video), c.type2) << c.name;
        // An unknown type answers false even when coins and a video are both waiting.
        EXPECT_FALSE(HaveBonus(3, flags, kNow, c.video)) << c.name;
        EXPECT_EQ(RedPointFor(flags, kNow, c.video), c.mark) << c.name;
    }
}

TEST(DailyBonusRulesTest, SlotLooks) {
    // The rows below fill these fields by position, so a change of their order changes the meaning
    // of every row.
    struct Look {
        bool next, claimed, video, lock, waiting, interactable;
        std::string sprite;
    };
    // A slot's index against the claimed count decides its state: equal is next, lower is claimed,
    // higher is locked. The video matters for the next slot alone. That slot stays pressable
    // without one and shows the waiting state, while the grey sprite belongs to locked slots.
    const struct {
        int index, claimed;
        bool video;
        Look look;
    } cases[] = {
        {0, 0, true, {true, false, true, false, false, true, "cm_btn_yellow"}},
        {0, 0, false, {true, false, false, false, true, true, "cm_btn_yellow"}},
        {1, 0, true, {false, false, false, true, false, false, "cm_btn_ash"}},
        {0, 1, true, {false, true, false, false, false, false, "cm_btn_yellow"}},
        {3, 3, true, {true, false, true, false, false, true, "cm_btn_yellow"}},
        {3, 4, false, {false, true, false, false, false, false, "cm_btn_yellow"}},
    };
    for (const auto& c : cases) {
        const SlotLook l = SlotLookFor(c.index, c.claimed, c.video);
        const Look got{l.next, l.claimed, l.video, l.lock, l.waiting, l.interactable, l.buttonSprite};
        const std::string where = std::to_string(c.index) + " of " + std::to_string(c.claimed);
        EXPECT_EQ(got.next, c.look.next) << where;
        EXPECT_EQ(got.claimed, c.look.claimed) << where;
        EXPECT_EQ(got.video, c.look.video) << where;
        EXPECT_EQ(got.lock, c.look.lock) << where;
        EXPECT_EQ(got.waiting, c.look.waiting) << where;
        EXPECT_EQ(got.interactable, c.look.interactable) << where;
        EXPECT_EQ(got.sprite, c.look.sprite) << where;
    }
}

}  // namespace
}  // namespace tessavel::testing
