#pragma once
// A calendar date and time to the millisecond, without a zone: what a clock on the wall shows.
// Stored as milliseconds from 1970-01-01 00:00:00.000 of the same calendar, so that the local
// timestamps of TimeUtility are this number read off a local date.
#include <compare>
#include <cstdint>
#include <string>

namespace tessavel {

class DateTime {
public:
    // 1970-01-01 00:00:00.
    DateTime() = default;
    // Throws std::out_of_range for a date or time that does not exist (month 13, 30 February...).
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);

    static DateTime FromMilliseconds(int64_t ms) { return DateTime(ms); }
    int64_t Milliseconds() const { return ms_; }

    // Local date and time of the device clock (DeviceClock), and the same in universal time.
    static DateTime Now();
    static DateTime UtcNow();

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    // Sunday 0 to Saturday 6.
    int DayOfWeek() const;
    int DayOfYear() const;
    // The same date at 00:00.
    DateTime Date() const;

    DateTime AddMilliseconds(double ms) const;
    DateTime AddSeconds(double s) const { return AddMilliseconds(s * 1000.0); }
    DateTime AddMinutes(double m) const { return AddMilliseconds(m * 60000.0); }
    DateTime AddHours(double h) const { return AddMilliseconds(h * 3600000.0); }
    DateTime AddDays(double d) const { return AddMilliseconds(d * 86400000.0); }
    // Keeps the day, cut to the last day of the target month.
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const { return AddMonths(years * 12); }

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);
    // Days from 1970-01-01 to the given date (negative before it).
    static int64_t DaysFromCivil(int year, int month, int day);

    // "yyyy-MM-dd HH:mm:ss".
    std::string ToString() const;

    auto operator<=>(const DateTime&) const = default;

private:
    explicit DateTime(int64_t ms) : ms_(ms) {}
    struct Civil {
        int year, month, day;
    };
    Civil Split() const;

    int64_t ms_ = 0;
};

}  // namespace tessavel
