#pragma once
// What the dig event's home buttons show at an instant, apart from their views: whether the event
// button is visible and locked, and the countdown's text and colour. Pure functions of the window,
// the clock and the player's flags.
#include <cstdint>
#include <string>

#include "engine/core/Color.h"

namespace tessavel::wabao {

inline constexpr std::int64_t kDayMs = 86'400'000;
inline constexpr int kOverKey = 1000030;
inline constexpr int kDaysHoursKey = 1000031;
inline constexpr int kNotReadyTipKey = 1000038;
inline constexpr engine::Color kBlue{0x00 / 255.0f, 0x67 / 255.0f, 0xa3 / 255.0f, 1.0f};
inline constexpr engine::Color kRed{0xad / 255.0f, 0x0a / 255.0f, 0x0d / 255.0f, 1.0f};

// Before the end: from a day before the start. From the end on: while `endCanShowIcon` holds and
// the player entered the event in this loop (a player who never entered loses the button, and
// `dropEndIcon` says the manager's flag is to be cleared).
struct EventButtonShow {
    bool visible = false;
    bool dropEndIcon = false;
};
EventButtonShow EventButtonVisible(std::int64_t now, std::int64_t start, std::int64_t end, bool entered,
                                   bool endCanShowIcon);

struct Countdown {
    // The days-and-hours form ({0} days, {1} hours), else the clock or the over text.
    bool daysHours = false;
    int days = 0;
    int hours = 0;
    // "hh:mm:ss" when neither days nor over.
    std::string clock;
    bool over = false;
    engine::Color color = kBlue;
};
// The time left to the start: days and hours above a day, the clock below it, both in blue.
Countdown ToStart(std::int64_t leftMs);
// The time left to the end: days and hours in blue above a day, the clock in red in the last day,
// the over text in blue below 1 ms. The gift button shows 0 hours when exactly five whole days are
// left.
Countdown ToEnd(std::int64_t leftMs, bool giftButton);
// The countdown as a text (localized days and hours, or over).
std::string CountdownText(const Countdown& c);

}  // namespace tessavel::wabao
