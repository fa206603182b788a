#pragma once
// Dates to numbers and numbers to count-down texts.
//
// A local timestamp is the number of milliseconds from 1970-01-01 00:00 to a date and time, both
// read as local calendar values: the zone offset is part of the number, no daylight-saving
// correction is made, and every local midnight is a multiple of OneDayTime. Formatter arguments
// are whole seconds; divisions truncate towards zero.
#include <cstdint>
#include <string>

#include "framework/DateTime.h"

namespace tessavel {

enum class FormatTimeType { HourMinuteSecond = 0, MinuteSecond = 1 };

struct DayHourData {
    int Day = 0;
    int Hour = 0;
};

class TimeUtility {
public:
    static constexpr int64_t OneHourTime = 3600000;
    static constexpr int64_t OneDayTime = 86400000;
    static constexpr int64_t OneMinuteMillseconds = 60000;
    // Both hold milliseconds, whatever the names say.
    static constexpr int64_t OneHourNanoseconds = 3600000;
    static constexpr int64_t OneDayNanoseconds = 86400000;
    static constexpr int64_t OneMinuteSeconds = 60;
    static constexpr int64_t OneHourSeconds = 3600;
    static constexpr int64_t OneDaySeconds = 86400;

    // Now by the device clock.
    static int64_t GetTimestamp();
    static int64_t GetTargetDataTimestamp(const DateTime& dateTime) { return dateTime.Milliseconds(); }
    static int64_t GetTargetDateTimestamp(const DateTime& dateTime) { return dateTime.Milliseconds(); }
    static DateTime ConvertTimestampToDateTime(int64_t timestamp) { return DateTime::FromMilliseconds(timestamp); }
    static DateTime GetTargetDateDateTime(int64_t timestamp) { return DateTime::FromMilliseconds(timestamp); }
    // A local timestamp held as a floating-point number; fractions of a millisecond are dropped.
    static DateTime ConvertUnixTimeStampToDateTime(double unixTimeStamp);
    static int64_t GetTodayStartTimestamp();
    static int64_t GetTargetStartTimeStamp(const DateTime& dateTime) { return dateTime.Date().Milliseconds(); }
    // Whole days from startTime to nowTime; 0 when nowTime is not later.
    static int64_t CheckTimeStepDays(int64_t startTime, int64_t nowTime);

    // "hh:mm:ss"; hours are not reduced to a day.
    static std::string FormatTime1(int64_t time);
    // "mm:ss" with whole hours dropped.
    static std::string FormatTime2(int64_t time);
    static std::string FormatTime(int64_t time, FormatTimeType type);
    // Days and hours, one hour added first: 59 minutes show as one hour.
    static DayHourData FormatTime3(int64_t time);

    // Rows of a Sunday-first calendar for the month of a first-of-month date: 4, 5 or 6.
    static int GetWeekCountInMonth(const DateTime& dateTime);
    static bool IsFutureTime(int year, int month, int day, const DateTime& nowTime);
};

}  // namespace tessavel
