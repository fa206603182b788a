/*
 * Turns floats, dates and time spans into the values and text the JSON records hold, and reads
 * dates and spans back. Both text forms work on ticks of 100 ns and share the small cursor
 * parsers, which advance `pos` past what they accept and throw RecordJsonError on malformed text.
 * The calendar functions count days from 1970 while a DateTime counts from year 1, so kEpochDays
 * is added or subtracted between the two.
 */
#include "persistence/RecordJson.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tessavel::recordjson {

namespace {

constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kTicksPerDay = kTicksPerSecond * 86'400;
// The low 62 bits of DateTime::data hold the ticks, the top two the kind.
constexpr std::uint64_t kTicksMask = (std::uint64_t{1} << 62) - 1;
// Days from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr std::int64_t kEpochDays = 719'162;
constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

// Civil date of a day count from 1970-01-01 (H. Hinnant's algorithm).
void CivilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
    // Moves day 0 to 0000-03-01. With years starting in March the leap day comes last, so the
    // month lengths follow one formula.
    z += 719'468;
    // Rounds down for negative days as well; plain division would round toward zero.
    const std::int64_t era = (z >= 0 ? z : z - 146'096) / 146'097;
    const auto doe = static_cast<unsigned>(z - era * 146'097);
    // Takes out the leap days before dividing by 365. Traced for 1970-01-01: z = 719468, era 4,
    // doe 135080, yoe 369, doy 306, mp 10, so day 1 of month 1, and the year 1969 moves on to
    // 1970.
    const unsigned yoe = (doe - doe / 1460 + doe / 36'524 - doe / 146'096) / 365;
    y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    if (m <= 2) ++y;
}

// The inverse of CivilFromDays; 1970-01-01 gives 0. It does not check month and day, so the caller
// validates them first.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146'097 + static_cast<std::int64_t>(doe) - 719'468;
}

bool LeapYear(std::int64_t y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// Needs m in 1..12, since it indexes the table unchecked.
unsigned DaysInMonth(std::int64_t y, unsigned m) {
    static constexpr unsigned days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && LeapYear(y) ? 29 : days[m - 1];
}

// Up to seven digits of a tick fraction, trailing zeros dropped; empty for none.
std::string Fraction(std::int64_t ticks) {
    if (ticks == 0) return {};
    char digits[8];
    // Needs ticks below 10,000,000: seven digits plus the terminator fill the buffer. 2,500,000
    // prints as "2500000" and ends as ".25".
    std::snprintf(digits, sizeof digits, "%07lld", static_cast<long long>(ticks));
    std::string text = std::string(".") + digits;
    while (text.back() == '0') text.pop_back();
    return text;
}

// Reads "[.fffffff]" at `pos` into ticks.
std::int64_t ParseFraction(const std::string& text, size_t& pos) {
    if (pos >= text.size() || text[pos] != '.') return 0;
    ++pos;
    std::int64_t ticks = 0;
    int digits = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        if (digits == 7) throw RecordJsonError("more than seven fraction digits in '" + text + "'");
        ticks = ticks * 10 + (text[pos++] - '0');
        ++digits;
    }
    if (digits == 0) throw RecordJsonError("empty fraction in '" + text + "'");
    // Scales to seven digits: ".25" is read as 25 and becomes 2,500,000 ticks.
    for (; digits < 7; ++digits) ticks *= 10;
    return ticks;
}

std::int64_t ParseDigits(const std::string& text, size_t& pos, size_t count) {
    std::int64_t value = 0;
    for (size_t i = 0; i < count; ++i, ++pos) {
        if (pos >= text.size() || text[pos] < '0' || text[pos] > '9')
            throw RecordJsonError("malformed date or time '" + text + "'");
        value = value * 10 + (text[pos] - '0');
    }
    return value;
}

void Expect(const std::string& text, size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) throw RecordJsonError("malformed date or time '" + text + "'");
    ++pos;
}

}  // namespace

double FloatAsDouble(float value) {
    if (!std::isfinite(value)) return value;
    char text[32];
    // The shortest text that gives the float back: 0.1f becomes "0.1" and then the double 0.1,
    // where a cast would give 0.10000000149011612. to_chars writes no terminator, so one byte is
    // held back for it.
    auto end = std::to_chars(text, text + sizeof text - 1, value).ptr;
    *end = '\0';
    return std::strtod(text, nullptr);
}

std::string DateTimeToText(nrbf::DateTime value) {
    auto ticks = static_cast<std::int64_t>(value.data & kTicksMask);
    // 62 bits can hold dates past year 9999, which four year digits cannot show.
    if (ticks > kMaxTicks) ticks = kMaxTicks;
    const unsigned kind = static_cast<unsigned>(value.data >> 62);
    std::int64_t days = ticks / kTicksPerDay;
    std::int64_t rest = ticks % kTicksPerDay;
    std::int64_t y;
    unsigned m, d;
    CivilFromDays(days - kEpochDays, y, m, d);
    const std::int64_t seconds = rest / kTicksPerSecond;
    char text[32];
    std::snprintf(text, sizeof text, "%04lld-%02u-%02uT%02lld:%02lld:%02lld", static_cast<long long>(y), m, d,
                  static_cast<long long>(seconds / 3600), static_cast<long long>(seconds / 60 % 60),
                  static_cast<long long>(seconds % 60));
    // Only kind 1 leaves a mark; any other kind is read back as 0.
    return text + Fraction(rest % kTicksPerSecond) + (kind == 1 ? "Z" : "");
}

nrbf::DateTime DateTimeFromText(const std::string& text) {
    size_t pos = 0;
    const std::int64_t y = ParseDigits(text, pos, 4);
    Expect(text, pos, '-');
    const auto m = static_cast<unsigned>(ParseDigits(text, pos, 2));
    Expect(text, pos, '-');
    const auto d = static_cast<unsigned>(ParseDigits(text, pos, 2));
    Expect(text, pos, 'T');
    const std::int64_t hh = ParseDigits(text, pos, 2);
    Expect(text, pos, ':');
    const std::int64_t mm = ParseDigits(text, pos, 2);
    Expect(text, pos, ':');
    const std::int64_t ss = ParseDigits(text, pos, 2);
    const std::int64_t fraction = ParseFraction(text, pos);
    std::uint64_t kind = 0;
    if (pos < text.size() && text[pos] == 'Z') {
        kind = 1;
        ++pos;
    }
    // The month is tested before the day because DaysInMonth needs a valid month. 2023-02-29 is
    // refused here, as is second 60.
    if (pos != text.size() || y < 1 || m < 1 || m > 12 || d < 1 || d > DaysInMonth(y, m) || hh > 23 ||
        mm > 59 || ss > 59)
        throw RecordJsonError("malformed date '" + text + "'");
    const std::int64_t days = DaysFromCivil(y, m, d) + kEpochDays;
    const std::int64_t ticks = days * kTicksPerDay + ((hh * 60 + mm) * 60 + ss) * kTicksPerSecond + fraction;
    // The largest valid date is below 2^62 ticks, so the kind bits are free.
    return nrbf::DateTime{static_cast<std::uint64_t>(ticks) | (kind << 62)};
}

std::string TimeSpanToText(nrbf::TimeSpan value) {
    const bool negative = value.ticks < 0;
    // The magnitude of the smallest span does not fit in int64.
    const std::uint64_t magnitude = negative ? std::uint64_t{0} - static_cast<std::uint64_t>(value.ticks)
                                             : static_cast<std::uint64_t>(value.ticks);
    const std::uint64_t perSecond = kTicksPerSecond;
    // 900,615,000,000 ticks are 90061.5 seconds and print as "1.01:01:01.5000000".
    const std::uint64_t seconds = magnitude / perSecond;
    const std::uint64_t days = seconds / 86'400;
    char text[48];
    if (days > 0) {
        std::snprintf(text, sizeof text, "%s%llu.%02llu:%02llu:%02llu", negative ? "-" : "",
                      static_cast<unsigned long long>(days),
                      static_cast<unsigned long long>(seconds / 3600 % 24),
                      static_cast<unsigned long long>(seconds / 60 % 60),
                      static_cast<unsigned long long>(seconds % 60));
    } else {
        std::snprintf(text, sizeof text, "%s%02llu:%02llu:%02llu", negative ? "-" : "",
                      static_cast<unsigned long long>(seconds / 3600),
                      static_cast<unsigned long long>(seconds / 60 % 60),
                      static_cast<unsigned long long>(seconds % 60));
    }
    std::string out = text;
    const std::uint64_t fraction = magnitude % perSecond;
    if (fraction != 0) {
        char digits[8];
        // All seven digits stay here, unlike in Fraction: half a second is ".5000000".
        std::snprintf(digits, sizeof digits, "%07llu", static_cast<unsigned long long>(fraction));
        out += '.';
        out += digits;
    }
    return out;
}

nrbf::TimeSpan TimeSpanFromText(const std::string& text) {
    size_t pos = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) ++pos;
    // Days are present when a '.' comes before the first ':'.
    const size_t colon = text.find(':', pos);
    const size_t dot = text.find('.', pos);
    std::int64_t days = 0;
    // In "00:00:01.5" the dot follows the colon and starts a fraction, so no days are read.
    if (dot != std::string::npos && colon != std::string::npos && dot < colon) {
        // One to eight digits: the longest span has 10,675,199 days, and the limit also keeps
        // ParseDigits from overflowing.
        if (dot == pos || dot - pos > 8) throw RecordJsonError("malformed time span '" + text + "'");
        days = ParseDigits(text, pos, dot - pos);
        ++pos;
    }
    const std::int64_t hh = ParseDigits(text, pos, 2);
    Expect(text, pos, ':');
    const std::int64_t mm = ParseDigits(text, pos, 2);
    Expect(text, pos, ':');
    const std::int64_t ss = ParseDigits(text, pos, 2);
    const std::int64_t fraction = ParseFraction(text, pos);
    if (pos != text.size() || hh > 23 || mm > 59 || ss > 59)
        throw RecordJsonError("malformed time span '" + text + "'");
    // Eight day digits reach about 8.6e19 ticks, beyond 64 bits, so the sum is made in 128 bits
    // and range-checked before narrowing.
    const auto magnitude =
        static_cast<unsigned __int128>(days) * kTicksPerDay +
        static_cast<unsigned __int128>(((hh * 60 + mm) * 60 + ss) * kTicksPerSecond + fraction);
    const auto limit =
        static_cast<unsigned __int128>(std::numeric_limits<std::int64_t>::max()) + (negative ? 1 : 0);
    if (magnitude > limit) throw RecordJsonError("time span '" + text + "' out of range");
    const auto ticks = static_cast<std::uint64_t>(magnitude);
    // Negated as unsigned, because 2^63 ticks has no positive int64 form yet is valid as the
    // smallest span.
    return nrbf::TimeSpan{static_cast<std::int64_t>(negative ? std::uint64_t{0} - ticks : ticks)};
}

}  // namespace tessavel::recordjson
