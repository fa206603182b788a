/*
 * Converts between a count of milliseconds from 1970 and calendar fields. The constructor and
 * AddMonths turn fields into the count through DaysFromCivil, and Split turns the count back for
 * the date getters and ToString. Days and time of day are parted by floor division, which keeps
 * the time of day between 0 and one day less a millisecond, before 1970 too.
 */
#include "framework/DateTime.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "framework/DeviceClock.h"

namespace tessavel {

namespace {
constexpr int64_t kDayMs = 86400000;

// Integer division in C++ rounds toward zero, so one is taken off when there is a remainder and
// the signs differ: -1 ms over a day gives -1, the last day of 1969, where plain division gives 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
}  // namespace

bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) throw std::out_of_range("month");
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// Days-from-civil of the proleptic Gregorian calendar, counted in 400-year eras.
int64_t DateTime::DaysFromCivil(int year, int month, int day) {
    // January and February belong to the year before, which puts the leap day at the end of the
    // counted year.
    int64_t y = year - (month <= 2);
    int64_t era = FloorDiv(y, 400);
    int64_t yoe = y - era * 400;
    int64_t mp = (month + 9) % 12;
    // Days before month mp, where March is 0: April gives (153 + 2) / 5 = 31 and May (306 + 2) / 5
    // = 61.
    int64_t doy = (153 * mp + 2) / 5 + day - 1;
    int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    // The month is tested first because DaysInMonth throws on a bad one.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        throw std::out_of_range("not a valid date and time");
    ms_ = DaysFromCivil(year, month, day) * kDayMs + ((hour * 60 + minute) * 60 + second) * int64_t{1000} + millisecond;
}

DateTime DateTime::Now() {
    const DeviceClock& c = DeviceClock::Instance();
    // One reading serves both the time and its offset, so the two belong to the same instant.
    int64_t utc = c.UtcNowMilliseconds();
    return DateTime(utc + c.OffsetMilliseconds(utc));
}

DateTime DateTime::UtcNow() { return DateTime(DeviceClock::Instance().UtcNowMilliseconds()); }

DateTime::Civil DateTime::Split() const {
    int64_t z = FloorDiv(ms_, kDayMs) + 719468;
    int64_t era = FloorDiv(z, 146097);
    int64_t doe = z - era * 146097;
    // The corrections take out leap days: day 1460 of an era, a 29 February, gives (1460 - 1) /
    // 365 = 3, where 1460 / 365 would already give the next year.
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t y = yoe + era * 400;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    int64_t mp = (5 * doy + 2) / 153;
    int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return Civil{static_cast<int>(y + (m <= 2)), m, d};
}

int DateTime::Year() const { return Split().year; }
int DateTime::Month() const { return Split().month; }
int DateTime::Day() const { return Split().day; }

static int64_t TimeOfDay(int64_t ms) { return ms - FloorDiv(ms, kDayMs) * kDayMs; }

int DateTime::Hour() const { return static_cast<int>(TimeOfDay(ms_) / 3600000); }
int DateTime::Minute() const { return static_cast<int>(TimeOfDay(ms_) / 60000 % 60); }
int DateTime::Second() const { return static_cast<int>(TimeOfDay(ms_) / 1000 % 60); }
int DateTime::Millisecond() const { return static_cast<int>(TimeOfDay(ms_) % 1000); }

int DateTime::DayOfWeek() const {
    // 1970-01-01 was a Thursday.
    int64_t days = FloorDiv(ms_, kDayMs);
    // The second modulo lifts negative remainders: day -5 gives -1, then 6, a Saturday.
    return static_cast<int>(((days + 4) % 7 + 7) % 7);
}

int DateTime::DayOfYear() const {
    Civil c = Split();
    return static_cast<int>(DaysFromCivil(c.year, c.month, c.day) - DaysFromCivil(c.year, 1, 1)) + 1;
}

DateTime DateTime::Date() const { return DateTime(FloorDiv(ms_, kDayMs) * kDayMs); }

DateTime DateTime::AddMilliseconds(double ms) const { return DateTime(ms_ + static_cast<int64_t>(std::trunc(ms))); }

DateTime DateTime::AddMonths(int months) const {
    Civil c = Split();
    // Counted in months so that year ends carry both ways: January 2024 less one month is 24287,
    // which splits into 2023 and index 11, December.
    int64_t total = static_cast<int64_t>(c.year) * 12 + (c.month - 1) + months;
    int year = static_cast<int>(FloorDiv(total, 12));
    int month = static_cast<int>(total - static_cast<int64_t>(year) * 12) + 1;
    int day = c.day;
    int last = DaysInMonth(year, month);
    // The cut day is not remembered: 31 January 2023 plus one month, then one more, ends on 28
    // March.
    if (day > last) day = last;
    return DateTime(DaysFromCivil(year, month, day) * kDayMs + TimeOfDay(ms_));
}

std::string DateTime::ToString() const {
    Civil c = Split();
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day, Hour(), Minute(), Second());
    return buf;
}

}  // namespace tessavel
