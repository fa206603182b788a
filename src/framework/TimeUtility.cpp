/*
 * Converts between dates and local millisecond timestamps through DateTime, and cuts durations in
 * seconds into clock parts by division and remainder. The functions keep no state; those that need
 * the current time read DateTime::Now.
 */
#include "framework/TimeUtility.h"

#include <cmath>

#include "framework/StringFormat.h"

namespace tessavel {

int64_t TimeUtility::GetTimestamp() { return DateTime::Now().Milliseconds(); }

DateTime TimeUtility::ConvertUnixTimeStampToDateTime(double unixTimeStamp) {
    return DateTime().AddMilliseconds(unixTimeStamp);
}

int64_t TimeUtility::GetTodayStartTimestamp() { return DateTime::Now().Date().Milliseconds(); }

int64_t TimeUtility::CheckTimeStepDays(int64_t startTime, int64_t nowTime) {
    int64_t diff = nowTime - startTime;
    if (diff < 1) return 0;
    return diff / OneDayTime;
}

std::string TimeUtility::FormatTime1(int64_t time) {
    // The pattern sets a minimum of two digits, not a maximum: 90000 gives "25:00:00".
    return Format("{0:00}:{1:00}:{2:00}", time / 3600, time % 3600 / 60, time % 60);
}

std::string TimeUtility::FormatTime2(int64_t time) { return Format("{0:00}:{1:00}", time % 3600 / 60, time % 60); }

std::string TimeUtility::FormatTime(int64_t time, FormatTimeType type) {
    switch (type) {
        case FormatTimeType::MinuteSecond: return Format("{0:00}:{1:00}", time % 3600 / 60, time % 3600 % 60);
        case FormatTimeType::HourMinuteSecond:
            return Format("{0:00}:{1:00}:{2:00}", time / 3600, time % 3600 / 60, time % 3600 % 60);
    }
    // Reached for a value outside the enum.
    return {};
}

DayHourData TimeUtility::FormatTime3(int64_t time) {
    // 82800 seconds, or 23 hours, becomes 86400 and so gives day 1, hour 0.
    int64_t t = time + 3600;
    return DayHourData{static_cast<int>(t / 86400), static_cast<int>(t % 86400 / 3600)};
}

int TimeUtility::GetWeekCountInMonth(const DateTime& dateTime) {
    int w = dateTime.DayOfWeek();
    int d = DateTime::DaysInMonth(dateTime.Year(), dateTime.Month());
    // w is the number of blank cells before the first. A 28-day month starting on Sunday gives 20
    // / 7 + 2 = 4 rows; 31 days starting on Saturday give 29 / 7 + 2 = 6.
    return (w + d - 8) / 7 + 2;
}

bool TimeUtility::IsFutureTime(int year, int month, int day, const DateTime& nowTime) {
    // The first differing part decides; the same day is not future.
    if (year != nowTime.Year()) return year > nowTime.Year();
    if (month != nowTime.Month()) return month > nowTime.Month();
    return day > nowTime.Day();
}

}  // namespace tessavel
