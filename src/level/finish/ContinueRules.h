#pragma once
// The level-complete screen's rules, apart from its scene: which title and tip slot comes up, the
// percentage its tip quotes, when the title lands, the clock of the time played and how the title is
// cut into letters.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tessavel::continue_rules {

// A drawn slot in [0, count) that differs from the last one: a repeat moves on by one, wrapping to 0.
int NextSlot(int drawn, int last, int count);

// The tip's base percentage for `made` of `possible` combos (possible > 0): the share rounded to
// the nearest integer (ties to even, in single precision), at least 80, then the tens plus 5 when
// the units are 6 to 9 (86 → 85, 94 → 90, 100 → 100).
int TipBasePercent(int made, int possible);
// The figure the tip shows: base + 5 × random01, with two decimals ("92.37").
std::string TipFigure(int basePercent, float random01);

// Seconds from the start of the entrance until the title has landed: the current frame's length,
// 0.05 s per UTF-16 unit of the title and 0.6 s.
inline constexpr float kLetterSeconds = 0.05f;
inline constexpr float kTitleSettle = 0.6f;
inline constexpr float kAwardAfterTitle = 2.4f;
float TitleLandTime(float frameSeconds, int titleUnits);

// The title cut into one piece per UTF-16 unit, each as UTF-8. A character outside the basic plane
// takes two units: it stays whole in the first piece and the second is empty, so the count matches
// the units without splitting a character in half.
std::vector<std::string> Utf16Pieces(std::string_view utf8);
int Utf16Length(std::string_view utf8);

// "hh:mm:ss" of a time played in seconds; the hours are not capped (100 h reads 100:00:00).
std::string PlayedTime(std::int64_t seconds);

}  // namespace tessavel::continue_rules
