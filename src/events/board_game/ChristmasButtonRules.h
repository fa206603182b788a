#pragma once
// What the board-game event's home buttons and its dated dialogs show at an instant, apart from
// their views: whether the event button is visible, the pop-ups its start queues, the red point,
// and the countdowns' texts and colours. Pure functions of the window, the clock and the flags.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "framework/ui/PopQueueManager.h"

namespace tessavel::christmas {

inline constexpr std::int64_t kDayMs = 86'400'000;
inline constexpr int kOverKey = 1000030;
inline constexpr int kDaysHoursKey = 1000031;

constexpr engine::Color Rgb(unsigned rgb) {
    return {float((rgb >> 16) & 0xff) / 255.0f, float((rgb >> 8) & 0xff) / 255.0f, float(rgb & 0xff) / 255.0f, 1.0f};
}
// The buttons' countdown colours.
inline constexpr engine::Color kButtonBlue = Rgb(0x0067a3);
inline constexpr engine::Color kButtonRed = Rgb(0xad0a0d);
// The dialogs' countdown colours: the open dialog's dark text, the gift panel's white, the last
// day's red on both.
inline constexpr engine::Color kOpenInk = Rgb(0x404040);
inline constexpr engine::Color kGiftInk = Rgb(0xffffff);
inline constexpr engine::Color kLastDayRed = Rgb(0xee3939);

// The event button: from a day before the start until the end; from the end on only while
// `endCanShowIcon` holds, and a player who never entered loses it (`dropEndIcon`: the event's
// flag is to be cleared).
struct EventButtonShow {
    bool visible = false;
    bool dropEndIcon = false;
};
EventButtonShow EventButtonVisible(std::int64_t now, std::int64_t start, std::int64_t end, bool entered,
                                   bool endCanShowIcon);

// The pop-ups the event button queues when it starts showing, in the order it queues them.
struct StartShowFlags {
    bool unlocked = false;
    bool guideShown = false;        // the unlock guide was shown
    bool noticeShown = false;       // the notice was shown automatically
    std::int64_t lastShowOpenTime = 0;  // day start the open dialog last showed by itself
    std::int64_t todayStart = 0;
};
std::vector<PopType> StartShowPops(std::int64_t now, std::int64_t start, std::int64_t end, const StartShowFlags& f);

// The dice count on the event button: the point shows once the player entered and a die is
// shown; its number always reads the shown count.
struct RedPoint {
    bool shown = false;
    std::string count;
};
RedPoint DiceRedPoint(int diceShown, bool entered);

// A countdown: days and hours ({0} days {1} hours), else "hh:mm:ss", else the over text.
struct Countdown {
    bool daysHours = false;
    int days = 0;
    int hours = 0;
    std::string clock;
    bool over = false;
    engine::Color color = kButtonBlue;
};
// The buttons' countdown to the end: days and hours in blue above a day, the clock in red within
// it, the over text in blue below 1 ms. The gift button shows 0 hours on the fifth day.
Countdown ButtonToEnd(std::int64_t leftMs, bool giftButton);

enum class Dialog { Notice, Open, Gift };
// A dialog's tick: the notice counts to the start in "hh:mm:ss" whatever is left (its colour the
// layout's); the open and gift dialogs count to the end, days and hours above a day, the clock in
// red within it; below 1 ms `over` (the notice then acts as its start button, the others close).
Countdown DialogTick(Dialog dialog, std::int64_t leftMs);

// The countdown as a text (localized days and hours, or the over text).
std::string CountdownText(const Countdown& c);

}  // namespace tessavel::christmas
