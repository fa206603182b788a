/*
 * Turns plain millisecond counts into a button's visibility and a Countdown record. ToStart and
 * ToEnd choose between the over state, DaysHours and Clock, and CountdownText turns the finished
 * record into a string. No state is kept between calls.
 */
#include "events/dig/WaBaoButtonRules.h"

#include "framework/TimeUtility.h"
#include "framework/localization/LocalizationManager.h"

namespace tessavel::wabao {

EventButtonShow EventButtonVisible(std::int64_t now, std::int64_t start, std::int64_t end, bool entered,
                                   bool endCanShowIcon) {
    if (now < end) return {now >= start - kDayMs, false};
    // now == end already lands here. endCanShowIcon is not read for a player who never entered, so
    // the drop is asked for even when the flag is false.
    if (!entered) return {false, true};
    return {endCanShowIcon, false};
}

namespace {

Countdown DaysHours(std::int64_t leftMs) {
    const DayHourData dh = TimeUtility::FormatTime3(leftMs / 1000);
    Countdown c;
    c.daysHours = true;
    c.days = dh.Day;
    c.hours = dh.Hour;
    c.color = kBlue;
    return c;
}

Countdown Clock(std::int64_t leftMs, engine::Color color) {
    Countdown c;
    c.clock = TimeUtility::FormatTime1(leftMs / 1000);
    c.color = color;
    return c;
}

}  // namespace

Countdown ToStart(std::int64_t leftMs) {
    if (leftMs < 1) {
        Countdown c;
        c.over = true;
        return c;
    }
    // Exactly 86,400,000 ms still gives the clock, with 86,400 seconds; one millisecond more gives
    // days and hours.
    return leftMs > kDayMs ? DaysHours(leftMs) : Clock(leftMs, kBlue);
}

Countdown ToEnd(std::int64_t leftMs, bool giftButton) {
    if (leftMs < 1) {
        Countdown c;
        c.over = true;
        c.color = kBlue;
        return c;
    }
    if (leftMs <= kDayMs) return Clock(leftMs, kRed);
    Countdown c = DaysHours(leftMs);
    // The gift button counts whole days: the rounded-up hour is dropped on the fifth day.
    if (giftButton && c.days == 5) c.hours = 0;
    return c;
}

std::string CountdownText(const Countdown& c) {
    LocalizationManager& texts = LocalizationManager::Instance();
    // Tested first, because an over record has an empty clock and would otherwise come out as an
    // empty string.
    if (c.over) return texts.GetLocalizationString(kOverKey);
    if (c.daysHours) return LocalizationManager::FormatLocalized(texts.GetLocalizationString(kDaysHoursKey), c.days, c.hours);
    return c.clock;
}

}  // namespace tessavel::wabao
