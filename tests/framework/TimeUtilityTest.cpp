/*
 * Checks time arithmetic in which a timestamp is the UTC time plus the device's offset, in
 * milliseconds. The device clock is fixed to a chosen instant and offset, so the results don't
 * depend on when or where the tests run. Most other cases pass plain numbers or dates to the
 * helpers and compare the rounding, carrying and limits.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/DateTime.h"
#include "framework/DeviceClock.h"
#include "framework/TimeUtility.h"

namespace {

using tessavel::DateTime;
using tessavel::DeviceClock;
using tessavel::TimeUtility;

class TimeUtilityTest : public ::testing::Test {
protected:
    // The fixed clock is shared by the process and would otherwise stay fixed for later tests.
    void TearDown() override { DeviceClock::Instance().ResetForTests(); }
    static int64_t Utc(int y, int mo, int d, int h, int mi, int s = 0, int ms = 0) {
        return DateTime(y, mo, d, h, mi, s, ms).Milliseconds();
    }
};

struct ClockCase {
    const char* name;
    int64_t utcNow;
    int offsetMinutes;
    int64_t timestamp;   // expected GetTimestamp()
    int64_t todayStart;  // expected GetTodayStartTimestamp()
};

TEST_F(TimeUtilityTest, TimestampAndDayStartAroundMidnight) {
    // Timestamps are in milliseconds, whereas the offsets in the table are in minutes.
    const int64_t h = TimeUtility::OneHourTime;
    const int64_t base = Utc(2026, 3, 5, 0, 0);  // a UTC midnight
    // In the third row, 480 minutes added to base - 8 h give exactly base, so the local day has
    // just begun. In the last row, 330 minutes cancel the 5 h 30 min and leave base + 7, whose day
    // starts at base.
    const ClockCase cases[] = {
        {"UTC, just before midnight", base - 1, 0, base - 1, base - TimeUtility::OneDayTime},
        {"UTC, at midnight", base, 0, base, base},
        {"+8, 16:00 UTC is local midnight", base - 8 * h, 480, base, base},
        {"+8, a millisecond earlier is yesterday", base - 8 * h - 1, 480, base - 1, base - TimeUtility::OneDayTime},
        {"-5, 04:59 UTC is 23:59 of the day before", base + 5 * h - 60000, -300, base - 60000,
         base - TimeUtility::OneDayTime},
        {"+5:30, half-hour zone", base - 5 * h - 30 * 60000 + 7, 330, base + 7, base},
    };
    for (const auto& c : cases) {
        DeviceClock::Instance().SetFixedForTests(c.utcNow, c.offsetMinutes);
        EXPECT_EQ(TimeUtility::GetTimestamp(), c.timestamp) << c.name;
        EXPECT_EQ(TimeUtility::GetTodayStartTimestamp(), c.todayStart) << c.name;
        // Since the offset is already in the number, a local midnight is a whole multiple of a
        // day, whatever the zone.
        EXPECT_EQ(TimeUtility::GetTodayStartTimestamp() % TimeUtility::OneDayTime, 0) << c.name;
    }
}

TEST_F(TimeUtilityTest, OffsetIsPartOfTheNumber) {
    const int64_t instant = Utc(2026, 7, 1, 12, 0);
    DeviceClock::Instance().SetFixedForTests(instant, 480);
    // 480 minutes times 60000 ms make 28800000, and 12:00 UTC becomes hour 20 below.
    EXPECT_EQ(TimeUtility::GetTimestamp() - instant, 28800000);
    DateTime now = DateTime::Now();
    EXPECT_EQ(now.Hour(), 20);
    EXPECT_EQ(TimeUtility::GetTargetDataTimestamp(now), TimeUtility::GetTimestamp());
}

TEST_F(TimeUtilityTest, ConversionRoundTripsToTheMillisecond) {
    // The dates cover a negative timestamp with an odd millisecond, a leap day and both ends of
    // the years used, where rounding or range errors would show.
    const DateTime dates[] = {DateTime(2026, 2, 28, 23, 59, 59, 999), DateTime(1969, 12, 31, 23, 0, 0, 1),
                              DateTime(2024, 2, 29, 12, 30, 15, 250), DateTime(1, 1, 1), DateTime(9999, 12, 31, 23, 59, 59, 999)};
    for (const DateTime& d : dates) {
        DateTime back = TimeUtility::ConvertTimestampToDateTime(TimeUtility::GetTargetDataTimestamp(d));
        EXPECT_EQ(back, d) << d.ToString();
        EXPECT_EQ(back.Millisecond(), d.Millisecond());
        EXPECT_EQ(TimeUtility::GetTargetStartTimeStamp(d) % TimeUtility::OneDayTime, 0) << d.ToString();
    }
    // The fraction of a millisecond is dropped, not rounded: 86400000 is exactly one day after the
    // start of 1970.
    EXPECT_EQ(TimeUtility::ConvertUnixTimeStampToDateTime(86400000.9), DateTime(1970, 1, 2));
    // Negative values round down to the earlier date, so -1 falls in the last millisecond of 1969.
    EXPECT_EQ(TimeUtility::ConvertTimestampToDateTime(-1), DateTime(1969, 12, 31, 23, 59, 59, 999));
}

TEST_F(TimeUtilityTest, CountDownTexts) {
    // 3725 s is 1 * 3600 + 2 * 60 + 5.
    EXPECT_EQ(TimeUtility::FormatTime1(3725), "01:02:05");
    EXPECT_EQ(TimeUtility::FormatTime1(0), "00:00:00");
    // Hours don't roll over into days: 360000 / 3600 gives 100, and the field grows to three
    // digits.
    EXPECT_EQ(TimeUtility::FormatTime1(360000), "100:00:00");
    // Division truncates towards zero, so hours and minutes are 0 and the sign shows only in the
    // seconds.
    EXPECT_EQ(TimeUtility::FormatTime1(-5), "00:00:-05");
    EXPECT_EQ(TimeUtility::FormatTime2(59), "00:59");
    // The hour is left out rather than turned into minutes: 62 minutes show as 02.
    EXPECT_EQ(TimeUtility::FormatTime2(3725), "02:05");
    EXPECT_EQ(TimeUtility::FormatTime(3725, tessavel::FormatTimeType::MinuteSecond), "02:05");
    EXPECT_EQ(TimeUtility::FormatTime(90061, tessavel::FormatTimeType::HourMinuteSecond), "25:01:01");
    // A value outside the enum gives an empty text instead of an error.
    EXPECT_EQ(TimeUtility::FormatTime(1, static_cast<tessavel::FormatTimeType>(7)), "");
}

TEST_F(TimeUtilityTest, DaysAndHours) {
    struct Case {
        int64_t time;
        int day, hour;
    } cases[] = {{0, 0, 1}, {59 * 60, 0, 1}, {82800, 1, 0}, {86399, 1, 0}, {86400 + 7200, 1, 3}};
    for (auto c : cases) {
        auto r = TimeUtility::FormatTime3(c.time);
        EXPECT_EQ(r.Day, c.day) << c.time;
        EXPECT_EQ(r.Hour, c.hour) << c.time;
    }
}

TEST_F(TimeUtilityTest, StepDays) {
    EXPECT_EQ(TimeUtility::CheckTimeStepDays(1000, 1000), 0);
    // Only complete spans of 86400000 ms count; one millisecond less is still 0, as is an end
    // shortly before the start.
    EXPECT_EQ(TimeUtility::CheckTimeStepDays(0, 86399999), 0);
    EXPECT_EQ(TimeUtility::CheckTimeStepDays(0, 86400000), 1);
    EXPECT_EQ(TimeUtility::CheckTimeStepDays(5000, 0), 0);
}

TEST_F(TimeUtilityTest, WeeksInMonth) {
    // February 2026 starts on a Sunday (28 days), August 2026 on a Saturday (31), November 2026 on a
    // Sunday (30).
    EXPECT_EQ(TimeUtility::GetWeekCountInMonth(DateTime(2026, 2, 1)), 4);
    // Weeks run from Sunday to Saturday, and partly filled ones count: six empty days before a
    // Saturday plus 31 days make 37, which needs 6 rows. February's 28 days from a Sunday fill
    // exactly 4.
    EXPECT_EQ(TimeUtility::GetWeekCountInMonth(DateTime(2026, 8, 1)), 6);
    EXPECT_EQ(TimeUtility::GetWeekCountInMonth(DateTime(2026, 11, 1)), 5);
}

TEST_F(TimeUtilityTest, FutureDays) {
    // One minute before midnight at the end of a year: the comparison is by calendar day, so today
    // is not future however late it is, and the year outweighs month and day.
    DateTime now(2026, 12, 31, 23, 59);
    EXPECT_TRUE(TimeUtility::IsFutureTime(2027, 1, 1, now));
    EXPECT_FALSE(TimeUtility::IsFutureTime(2026, 12, 31, now));
    EXPECT_FALSE(TimeUtility::IsFutureTime(2026, 12, 30, now));
    EXPECT_TRUE(TimeUtility::IsFutureTime(2027, 12, 31, now));
    EXPECT_FALSE(TimeUtility::IsFutureTime(2025, 12, 31, now));
}

TEST(DateTimeTest, CalendarFields) {
    DateTime d(2024, 2, 29, 13, 45, 30, 5);
    EXPECT_EQ(d.DayOfWeek(), 4);  // a Thursday
    // 31 days of January plus 29 make 60.
    EXPECT_EQ(d.DayOfYear(), 60);
    // The target year has no 29 February, so the day is cut to the 28th.
    EXPECT_EQ(d.AddYears(1), DateTime(2025, 2, 28, 13, 45, 30, 5));
    // Thirteen months back crosses two year boundaries in month counting: one year to February
    // 2023, then one month to January.
    EXPECT_EQ(d.AddMonths(-13), DateTime(2023, 1, 29, 13, 45, 30, 5));
    EXPECT_EQ(d.AddDays(1).Date(), DateTime(2024, 3, 1));
    EXPECT_EQ(d.ToString(), "2024-02-29 13:45:30");
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    // Hours end at 23; 24 is refused, not carried into the next day.
    EXPECT_THROW(DateTime(2023, 1, 1, 24), std::out_of_range);
}

}  // namespace
