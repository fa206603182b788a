/*
 * Works out from times and flags what the event's button and dialogs show, keeping no state
 * between calls. ButtonToEnd and DialogTick choose one of three countdown forms, made by Over,
 * DaysHours and Clock. CountdownText then turns the chosen form into text. Times are milliseconds;
 * the helpers cut them to whole seconds before formatting.
 */
#include "events/board_game/ChristmasButtonRules.h"

#include "framework/TimeUtility.h"
#include "framework/localization/LocalizationManager.h"

namespace tessavel::christmas {

EventButtonShow EventButtonVisible(std::int64_t now, std::int64_t start, std::int64_t end, bool entered,
                                   bool endCanShowIcon) {
    // The end itself already counts as over, while the moment exactly one day before the start
    // already shows the button.
    if (now < end) return {start - kDayMs <= now, false};
    if (!entered) return {false, true};
    return {endCanShowIcon, false};
}

std::vector<PopType> StartShowPops(std::int64_t now, std::int64_t start, std::int64_t end, const StartShowFlags& f) {
    std::vector<PopType> pops;
    const bool running = start <= now && now < end;
    if (running && !f.guideShown && f.unlocked) pops.push_back(PopType::ChristmasUnlock);
    if (now < start && !f.noticeShown) pops.push_back(PopType::ChristmasNotice);
    // Comparing day starts limits this to once a day; it and the unlock guide exclude each other
    // through the unlocked flag.
    if (running && !f.unlocked && f.lastShowOpenTime != f.todayStart) pops.push_back(PopType::ChristmasOpen);
    if (now > end) pops.push_back(PopType::ChristmasEnd);
    return pops;
}

RedPoint DiceRedPoint(int diceShown, bool entered) {
    return {diceShown >= 1 && entered, std::to_string(diceShown)};
}

namespace {

Countdown Over(engine::Color color) {
    Countdown c;
    c.over = true;
    c.color = color;
    return c;
}

Countdown DaysHours(std::int64_t leftMs, engine::Color color) {
    const DayHourData dh = TimeUtility::FormatTime3(leftMs / 1000);
    Countdown c;
    c.daysHours = true;
    c.days = dh.Day;
    c.hours = dh.Hour;
    c.color = color;
    return c;
}

Countdown Clock(std::int64_t leftMs, engine::Color color) {
    Countdown c;
    c.clock = TimeUtility::FormatTime1(leftMs / 1000);
    c.color = color;
    return c;
}

}  // namespace

Countdown ButtonToEnd(std::int64_t leftMs, bool giftButton) {
    if (leftMs < 1) return Over(kButtonBlue);
    if (leftMs <= kDayMs) return Clock(leftMs, kButtonRed);
    Countdown c = DaysHours(leftMs, kButtonBlue);
    // With 5 days 7 hours left the gift button reads 5 days 0 hours; 4 days 7 hours stays as it
    // is.
    if (giftButton && c.days == 5) c.hours = 0;
    return c;
}

Countdown DialogTick(Dialog dialog, std::int64_t leftMs) {
    const engine::Color ink = dialog == Dialog::Gift ? kGiftInk : kOpenInk;
    if (leftMs < 1) return Over(ink);
    if (dialog == Dialog::Notice) return Clock(leftMs, ink);
    if (leftMs > kDayMs) return DaysHours(leftMs, ink);
    return Clock(leftMs, kLastDayRed);
}

std::string CountdownText(const Countdown& c) {
    LocalizationManager& texts = LocalizationManager::Instance();
    // The over flag is tested first, so it wins over the other fields.
    if (c.over) return texts.GetLocalizationString(kOverKey);
    if (c.daysHours)
        return LocalizationManager::FormatLocalized(texts.GetLocalizationString(kDaysHoursKey), c.days, c.hours);
    return c.clock;
}

}  // namespace tessavel::christmas
