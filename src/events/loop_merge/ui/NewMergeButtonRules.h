#pragma once
// What the merge event's home button shows at an instant, apart from its view: whether it is
// visible, its red point, the theme icon's offset, the countdowns' texts and colours, where a tap
// leads and which pop-ups a refresh queues. Pure functions of the window, the clock and the flags.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "framework/ui/PopQueueManager.h"

namespace tessavel::newmergebtn {

inline constexpr std::int64_t kDayMs = 86'400'000;
inline constexpr int kOverKey = 1000030;
inline constexpr int kDaysHoursKey = 1000031;
inline constexpr int kNotReadyTipKey = 1000038;
inline constexpr engine::Color kBlue{0x00 / 255.0f, 0x67 / 255.0f, 0xa3 / 255.0f, 1.0f};
inline constexpr engine::Color kRed{0xad / 255.0f, 0x0a / 255.0f, 0x0d / 255.0f, 1.0f};

// Before the end: from a day before the start. From the end on: while `endCanShowIcon` holds; a
// player who never entered loses it (`dropEndIcon`: the record's flag is to be cleared).
struct Visibility {
    bool visible = false;
    bool dropEndIcon = false;
};
Visibility ButtonVisible(std::int64_t now, std::int64_t start, std::int64_t end, bool entered, bool endCanShowIcon);

// The boxes shown, plus the stash on every theme but the farm; shown from 1 once entered.
struct RedPoint {
    bool show = false;
    int count = 0;
};
RedPoint ButtonRedPoint(int themeId, int boxShowCount, int stashCount, bool entered);

// The theme icon's vertical shift under the button.
float IconOffsetY(int themeId);

struct Countdown {
    bool daysHours = false;  // {0} days, {1} hours (the hour rounded up)
    int days = 0;
    int hours = 0;
    std::string clock;  // "hh:mm:ss", hours not limited to 24
    bool over = false;
    engine::Color color = kBlue;
};
// To the start: days and hours above a day, the clock below, both blue.
Countdown ToStart(std::int64_t leftMs);
// To the end: days and hours in blue above a day, the clock in red in the last day, over below 1 ms.
Countdown ToEnd(std::int64_t leftMs);
std::string CountdownText(const Countdown& c);

// Where a tap leads.
enum class Click {
    Nothing,       // no merge event current
    NetworkTip,    // offline
    Notice,        // before the start (the notice pop-up)
    Open,          // started, the feature still locked (the opening pop-up)
    Board,         // started and unlocked: enters and opens the board
    EnteredOnly,   // after the end: enters, opens nothing
};
Click ButtonClickLeads(bool online, bool mergeCurrent, bool featureUnlocked, std::int64_t now, std::int64_t start,
                       std::int64_t end);

// The pop-ups a refresh queues, in order.
struct ShowState {
    std::int64_t now = 0, start = 0, end = 0, todayStart = 0, lastShowOpenTime = 0;
    bool unlocked = false, ready = false, iconGuideShown = false, noticeShown = false;
};
std::vector<PopType> StartShowPops(const ShowState& s);

}  // namespace tessavel::newmergebtn
