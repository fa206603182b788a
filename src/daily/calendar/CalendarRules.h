#pragma once
// The calendar's rules that need no screen: the card's state, its progress and depth look, the
// title key of a day, the carousel's snap, the deck's timings and the day the calendar centres.
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace tessavel::calendar {

inline constexpr float kCardSpacing = 960.0f;
inline constexpr int kGoldCost = 150;

enum class CardState { Started, Solved, Future, LockedPast, Playable };

struct CardFacts {
    bool inProgress = false;
    bool solved = false;
    bool future = false;
    bool expired = false;
    bool unlocked = false;  // in the unlock list
};
// Tested in this order: started, solved, future, locked past day, playable.
CardState StateOf(const CardFacts& facts);

struct ProgressLook {
    bool shown = false;
    float fill = 0;
    std::string text;  // "99%"
};
// Nothing for a total below 1; at least 1%, and 99% until the last piece.
ProgressLook ProgressOf(int current, int total);

struct DepthLook {
    float alpha = 1;
    float yScale = 1;
};
// `offsets` is the view's centre in the content's space minus 480, `cardX` the card's own x.
DepthLook DepthOf(float offsets, float cardX);
float MapRange(float a, float minA, float maxA, float minB, float maxB);

// The picture's title key: the digit 2, the year mod 100, month and day in two digits each.
int TitleKey(int year, int month, int day);

// The card a drag's end snaps to; -1 when the nearest position shows no card.
int SnapTarget(float velocityX, int nearest, bool nearestShown, float cornerX);

// The deck's slide into the centre card, and the wait before a card is dealt back.
float CloseSlideSeconds(int index, bool right);
float OpenWaitSeconds(int index);
inline constexpr float kOpenMoveSeconds = 0.35f;

// The themed card frame of a holiday theme (by its number), none for the others.
const char* ThemedCardKey(int themeType);

// The day the calendar centres: the level just left, an asked day, the suggested day, today in
// the current month, else the first day (under the new rules) or the last day (old rules) of a
// month with every day solved.
struct JumpFacts {
    int overDay = 0;         // the day of the level just left, 0 for none
    int targetDay = -1;      // asked day, below 0 for none
    int suggestedDay = -1;   // -2 not listed, -1 none open
    bool currentMonth = false;
    int today = 1;
    bool newRules = false;
    int dayCount = 0;
};
int JumpDay(const JumpFacts& facts);

// ---- The month's progress bar ------------------------------------------------------------------
// Four marks a month: 7, 14 and 21 levels and the month's level count.
inline constexpr int kMarkCount = 4;
using Marks = std::array<int, kMarkCount>;
Marks MonthMarks(int monthLevels);
// Per mark, the bar widths where its icon begins and ends; the bar's first segment grows from
// kProgressMinWidth.
inline constexpr std::array<std::pair<float, float>, kMarkCount> kProgressSpans{
    {{114, 199}, {350, 432}, {582, 668}, {817, 901}}};
inline constexpr float kProgressMinWidth = 22;
// The bar's width for a count: it jumps over each reached mark's icon and ends at the last
// mark's icon. 0 for a count of 0 or less.
float ProgressLength(const Marks& marks, int count);
// The last mark whose value equals `count`, or -1.
int MarkAt(const Marks& marks, int count);
// The last mark `count` has reached, or -1.
int LastMarkReached(const Marks& marks, int count);

// The month picture's level id: the digits 500, the year and the two-digit month.
int MonthPictureId(int year, int month);
// The name key of a month in the piece panel's tip: 2260000 + 100 x month for April to
// September 2026, 0 (no name) for any other month.
int MonthPictureNameKey(int year, int month);

// The gift box's tip of a mark: the text key and the level number it names.
struct MarkTip {
    int key = 0;
    int levels = 0;
};
MarkTip MarkTipOf(int mark, int monthLevels);
inline constexpr int kMarkTipKey = 2040033;
inline constexpr int kMarkTipLastKey = 2040034;



// ---- The month list and the month grid ---------------------------------------------------------
struct YearMonth {
    int year = 0;
    int month = 0;  // 1 to 12
    bool operator==(const YearMonth&) const = default;
};
// Every month from `first` to `now`, oldest first; `now` alone when `first` is none (year 0) or
// later than `now`.
std::vector<YearMonth> MonthsFrom(YearMonth first, YearMonth now);
inline constexpr float kMonthRowHeight = 170;
inline constexpr int kMonthListFullRows = 8;   // shown without scrolling
inline constexpr float kMonthListMargin = 60;  // the list's padding above and below, together
inline constexpr float kMonthListDrop = 45;    // below the opener's button
// The list root's height for `count` months: count x 170 + 60 up to 8 rows; 0 (keep the
// template's) beyond.
float MonthListHeight(int count);
// The index of `month` in `months`, 0 when absent.
int MonthIndex(const std::vector<YearMonth>& months, YearMonth month);
// The scroll position that brings row `index` to the middle of a list `viewHeight` high.
float MonthListScroll(int index, float viewHeight);

// A Sunday-first month grid of six weeks: each cell's day, 0 for a blank cell; `rows` the weeks
// shown (the others hidden).
inline constexpr int kGridRows = 6;
inline constexpr int kGridColumns = 7;
struct MonthGrid {
    int rows = 0;
    std::array<int, kGridRows * kGridColumns> days{};
};
// `firstWeekday` the 1st's weekday (Sunday 0), `dayCount` the month's days, `weekRows` the rows
// the month takes.
MonthGrid GridOf(int firstWeekday, int dayCount, int weekRows);

// ---- The new month's announcement --------------------------------------------------------------
struct NewMonthTexts {
    int title = 0;  // 0: empty text
    int tip = 0;
};
// The title and tip of April to August 2026; none for any other month.
NewMonthTexts NewMonthTextsOf(int year, int month);
// The month's picture: "Assets/Textures/Texture/Daily/daily_frame_img_01_<year>_<month>", the month
// without a leading zero.
std::string NewMonthPictureKey(int year, int month);

}  // namespace tessavel::calendar
