/*
 * Works out the calendar's states, measures and keys from plain arguments; no function here keeps
 * state between calls, so their order is free. The carousel hands its release speed and nearest
 * card to SnapTarget, and the month grid takes its cells from GridOf. The progress bar functions
 * share one Marks array, whose last entry is the month's level count and may equal an earlier
 * mark. Some key lookups answer 0 or nullptr where they hold no entry, so callers must test for
 * that.
 */
#include "daily/calendar/CalendarRules.h"

#include <algorithm>
#include <cmath>

namespace tessavel::calendar {

// A solved day that is in progress again therefore reads Started, and an expired day in the unlock
// list falls through to Playable.
CardState StateOf(const CardFacts& facts) {
    if (facts.inProgress) return CardState::Started;
    if (facts.solved) return CardState::Solved;
    if (facts.future) return CardState::Future;
    if (facts.expired && !facts.unlocked) return CardState::LockedPast;
    return CardState::Playable;
}

ProgressLook ProgressOf(int current, int total) {
    ProgressLook look;
    if (total < 1) return look;
    look.shown = true;
    float x = static_cast<float>(current) / static_cast<float>(total);
    // 0 of 50 is lifted to 1%, and 299 of 300 (0.9967) is held at 99% by the next line. A full
    // count gives exactly 1, passes that cap and shows 100%.
    x = std::max(x, 0.01f);
    if (x > 0.99f && x < 1.0f) x = 0.99f;
    look.fill = x;
    // The percentage of a fraction that is whole in hundredths must not fall a point short.
    look.text = std::to_string(static_cast<int>(std::floor(x * 100.0f + 1e-4f))) + "%";
    return look;
}

float MapRange(float a, float minA, float maxA, float minB, float maxB) {
    if (maxA == minA) return minB;
    return minB + (a - minA) * (maxB - minB) / (maxA - minA);
}

// A distance of 720 gives t = (960 - 240) / 960 = 0.75, so alpha 0.75 and height 0.95. From 960 on
// both stay at their floors, 0.5 and 0.9.
DepthLook DepthOf(float offsets, float cardX) {
    const float d = std::fabs(offsets - cardX);
    if (d < 480.0f) return {1.0f, 1.0f};
    const float t = (960.0f - (d - 480.0f)) / 960.0f;
    if (t <= 0) return {0.5f, 0.9f};
    return {std::max(t, 0.5f), std::max(MapRange(t, 0.5f, 1.0f, 0.9f, 1.0f), 0.9f)};
}

// 5 April 2026 gives 2260405.
int TitleKey(int year, int month, int day) {
    return std::stoi("2" + std::to_string(year % 100) + (month < 10 ? "0" : "") + std::to_string(month) +
                     (day < 10 ? "0" : "") + std::to_string(day));
}

int SnapTarget(float velocityX, int nearest, bool nearestShown, float cornerX) {
    if (!nearestShown) return -1;
    if (std::fabs(velocityX) < 50.0f) return nearest;
    // With the view's centre at 1000, card 1 has corner -40: a speed of 200 (content moving right)
    // settles back on card 1, and -200 goes on to card 2.
    if (velocityX > 0) return cornerX >= 0 ? nearest - 1 : nearest;
    return cornerX <= 0 ? nearest + 1 : nearest;
}

// The right side's 0.025 is added after the cap, which index 19 reaches, so the longest slide is
// 1.025 s.
float CloseSlideSeconds(int index, bool right) {
    return std::min(0.05f * static_cast<float>(index) + 0.05f, 1.0f) + (right ? 0.025f : 0.0f);
}

// Index 2 goes at once, 1 after 0.1 s and 0 after 0.2 s.
float OpenWaitSeconds(int index) {
    return static_cast<float>(2 - index) * 0.1f;
}

const char* ThemedCardKey(int themeType) {
    switch (themeType) {
        case 11: return "Assets/Textures/Texture/Daily/cup_daily_card_01";
        case 12: return "Assets/Textures/Texture/Daily/father_daily_card_01";
        case 13: return "Assets/Textures/Texture/Daily/summer_daily_card_01";
        default: return nullptr;
    }
}

int JumpDay(const JumpFacts& f) {
    if (f.overDay > 0) return f.overDay;
    if (f.targetDay >= 0) return f.targetDay;
    if (f.suggestedDay >= 0) return f.suggestedDay;
    if (f.suggestedDay == -1 && f.currentMonth) return f.today;
    // A month with every day solved (or an asked day that is none): a valid card all the same.
    if (f.suggestedDay == -1 && f.dayCount > 0) return f.newRules ? 1 : f.dayCount;
    // No day was asked for if control gets here, so the result is 1, for example for a suggestion
    // of -2.
    return std::max(f.targetDay, 1);
}

Marks MonthMarks(int monthLevels) {
    return {7, 14, 21, monthLevels};
}

float ProgressLength(const Marks& m, int c) {
    if (c <= 0) return 0;
    const auto& p = kProgressSpans;
    // With marks 7, 14, 21 and 30, count 3 gives 22 + 92 / 7 * 3 = 61.4. Count 8 starts behind the
    // first icon: 199 + 151 / 7 = 220.6.
    if (c <= m[0]) return kProgressMinWidth + (p[0].first - kProgressMinWidth) / static_cast<float>(m[0]) * c;
    const int k = c <= m[1] ? 0 : c <= m[2] ? 1 : 2;
    const int span = m[k + 1] - m[k];
    // In a month of 21 levels the last two marks are equal; a count above 21 would divide by zero
    // without this.
    if (span <= 0) return p[k + 1].first;
    const float w = p[k].second + (p[k + 1].first - p[k].second) / static_cast<float>(span) * (c - m[k]);
    // Counts past the month's last mark stay at its icon.
    return std::min(w, p[kMarkCount - 1].first);
}

// The loop has no early exit: in a month of 21 levels marks 2 and 3 are equal and the later one
// wins.
int MarkAt(const Marks& marks, int count) {
    int found = -1;
    for (int i = 0; i < kMarkCount; ++i)
        if (marks[i] == count) found = i;
    return found;
}

int LastMarkReached(const Marks& marks, int count) {
    int found = -1;
    for (int i = 0; i < kMarkCount; ++i)
        if (count >= marks[i]) found = i;
    return found;
}

int MonthPictureId(int year, int month) {
    return 500000000 + year * 100 + month;
}

// The key has TitleKey's form with day 00 (2260400 for April), so it can't meet a real day's
// title.
int MonthPictureNameKey(int year, int month) {
    return year == 2026 && month >= 4 && month <= 9 ? 2260000 + 100 * month : 0;
}

MarkTip MarkTipOf(int mark, int monthLevels) {
    switch (mark) {
        case 0: return {kMarkTipKey, 7};
        case 1: return {kMarkTipKey, 14};
        case 2: return {kMarkTipLastKey, 21};
        default: return monthLevels == 31 ? MarkTip{kMarkTipLastKey, 31} : MarkTip{kMarkTipKey, monthLevels};
    }
}


std::vector<YearMonth> MonthsFrom(YearMonth first, YearMonth now) {
    std::vector<YearMonth> months;
    // Months as one running number: December 2025 is 24311 and January 2026 is 24312, so the loop
    // crosses a year's end without a special case.
    const auto key = [](YearMonth m) { return m.year * 12 + (m.month - 1); };
    if (first.year <= 0 || first.month < 1 || first.month > 12 || key(first) > key(now)) return {now};
    for (int k = key(first); k <= key(now); ++k) months.push_back({k / 12, k % 12 + 1});
    return months;
}

float MonthListHeight(int count) {
    return count <= kMonthListFullRows ? count * kMonthRowHeight + kMonthListMargin : 0.0f;
}

int MonthIndex(const std::vector<YearMonth>& months, YearMonth month) {
    for (size_t i = 0; i < months.size(); ++i)
        if (months[i] == month) return static_cast<int>(i);
    return 0;
}

// Row 5 in a view 1000 high has its middle at 30 + 850 + 85 = 965, less 500 gives 465. The result
// isn't clamped: row 0 gives -385.
float MonthListScroll(int index, float viewHeight) {
    return index * kMonthRowHeight + kMonthListMargin / 2 - viewHeight / 2 + kMonthRowHeight / 2;
}

MonthGrid GridOf(int firstWeekday, int dayCount, int weekRows) {
    MonthGrid grid;
    grid.rows = std::clamp(weekRows, 0, kGridRows);
    bool started = false;
    int day = 0;
    for (int r = 0; r < kGridRows; ++r)
        for (int c = 0; c < kGridColumns; ++c) {
            // For weekday 3, 30 days and 5 rows, cells 3 to 32 hold 1 to 30. The count runs on
            // past the month's end, where cells get 0.
            if (r == 0 && c >= firstWeekday) started = true;
            if (started) ++day;
            const bool shown = r < grid.rows && started && day <= dayCount;
            grid.days[static_cast<size_t>(r * kGridColumns + c)] = shown ? day : 0;
        }
    return grid;
}

// Each tip key is numbered one past the month's last day: 31 for April, 32 for May.
NewMonthTexts NewMonthTextsOf(int year, int month) {
    if (year != 2026) return {};
    switch (month) {
        case 4: return {2260400, 2260431};
        case 5: return {2260500, 2260532};
        case 6: return {2260600, 2260631};
        case 7: return {2260700, 2260732};
        case 8: return {2260800, 2260832};
        default: return {};
    }
}

std::string NewMonthPictureKey(int year, int month) {
    return "Assets/Textures/Texture/Daily/daily_frame_img_01_" + std::to_string(year) + "_" + std::to_string(month);
}

}  // namespace tessavel::calendar
