/*
 * Stateless rules for the merge event's button: from the times, flags and counts passed in, they
 * decide its visibility, red dot, icon offset, countdown, click result and due pop-ups. The caller
 * supplies the clock. ToStart and ToEnd build a Countdown, which CountdownText then turns into
 * display text.
 */
#include "events/loop_merge/ui/NewMergeButtonRules.h"

#include "framework/TimeUtility.h"
#include "framework/localization/LocalizationManager.h"

namespace tessavel::newmergebtn {

Visibility ButtonVisible(std::int64_t now, std::int64_t start, std::int64_t end, bool entered, bool endCanShowIcon) {
    // Before the end, entered plays no part. From now == end on, it picks which of the two flags
    // receives endCanShowIcon.
    if (now < end) return {now >= start - kDayMs, false};
    if (!entered) return {false, endCanShowIcon};
    return {endCanShowIcon, false};
}

RedPoint ButtonRedPoint(int themeId, int boxShowCount, int stashCount, bool entered) {
    RedPoint p;
    // Theme 20000 leaves the stash out: 0 boxes and 3 stashed give 0 there, but 3 in other themes.
    // The count is filled in even when show stays false.
    p.count = boxShowCount + (themeId == 20000 ? 0 : stashCount);
    p.show = entered && p.count >= 1;
    return p;
}

float IconOffsetY(int themeId) {
    switch (themeId) {
        case 20001:
        case 20003:
        case 20004:
            return -15.0f;
        case 20005:
            return -35.0f;
        case 20006:
            return -16.0f;
        default:
            return 0.0f;
    }
}

namespace {

Countdown DaysHours(std::int64_t leftMs) {
    const DayHourData dh = TimeUtility::FormatTime3(leftMs / 1000);
    Countdown c;
    c.daysHours = true;
    c.days = dh.Day;
    c.hours = dh.Hour;
    return c;
}

Countdown Clock(std::int64_t leftMs, engine::Color color) {
    Countdown c;
    c.clock = TimeUtility::FormatTime1(leftMs / 1000);
    c.color = color;
    return c;
}

Countdown Over() {
    Countdown c;
    c.over = true;
    return c;
}

}  // namespace

Countdown ToStart(std::int64_t leftMs) {
    if (leftMs < 1) return Over();
    // Exactly kDayMs left already takes the clock form.
    return leftMs > kDayMs ? DaysHours(leftMs) : Clock(leftMs, kBlue);
}

Countdown ToEnd(std::int64_t leftMs) {
    if (leftMs < 1) return Over();
    return leftMs > kDayMs ? DaysHours(leftMs) : Clock(leftMs, kRed);
}

std::string CountdownText(const Countdown& c) {
    LocalizationManager& texts = LocalizationManager::Instance();
    if (c.over) return texts.GetLocalizationString(kOverKey);
    if (c.daysHours)
        return LocalizationManager::FormatLocalized(texts.GetLocalizationString(kDaysHoursKey), c.days, c.hours);
    return c.clock;
}

Click ButtonClickLeads(bool online, bool mergeCurrent, bool featureUnlocked, std::int64_t now, std::int64_t start,
                       std::int64_t end) {
    if (!featureUnlocked) {
        // A locked button answers through its own lock logic, online or not.
        if (!mergeCurrent) return Click::Nothing;
        return now < start ? Click::Notice : Click::Open;
    }
    // The connection is tested first, so an unlocked button offline gives NetworkTip even when
    // mergeCurrent is false.
    if (!online) return Click::NetworkTip;
    if (!mergeCurrent) return Click::Nothing;
    if (now < start) return Click::Notice;
    return now >= end ? Click::EnteredOnly : Click::Board;
}

// With start no later than end, at most one pop-up results: the time windows are disjoint, and
// unlocked splits the running one.
std::vector<PopType> StartShowPops(const ShowState& s) {
    std::vector<PopType> pops;
    const bool running = s.start <= s.now && s.now < s.end;
    if (running && !s.iconGuideShown && s.unlocked && s.ready) pops.push_back(PopType::NewMergeUnlock);
    if (s.now < s.start && !s.noticeShown && s.ready) pops.push_back(PopType::NewMergeNotice);
    // Stays out while lastShowOpenTime equals todayStart, so a new todayStart lets it return.
    if (running && !s.unlocked && s.lastShowOpenTime != s.todayStart && s.ready) pops.push_back(PopType::NewMergeOpen);
    if (s.end < s.now && s.ready) pops.push_back(PopType::NewMergeEnd);
    return pops;
}

}  // namespace tessavel::newmergebtn
