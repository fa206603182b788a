#pragma once
// The finished-picture panel's decisions, apart from its views: the level's combo record, which
// badge shows with which count, the combo line's text key and the main-path level number.
#include <optional>
#include <string>
#include <string_view>

namespace tessavel {

class IMainLevelPath;

namespace finishpicture {

inline constexpr int kLevelNumberKey = 2000000;
inline constexpr int kComboLineKey = 4010032;
inline constexpr int kAllCombosLineKey = kComboLineKey + 1;

// "made/possible" as the win wrote it; empty when the level has none or the leaderboard is hidden.
struct ComboRecord {
    bool present = false;
    std::string made, possible;
    // Both parts present and equal as text.
    bool allCombos = false;
};
ComboRecord ParseComboRecord(std::string_view record);

// The 1-based position of the level on the main path; none when the path does not hold it.
std::optional<int> MainPathNumber(int levelId, const IMainLevelPath& path);

// What the badge frame holds.
struct Badges {
    bool comboBg = false;
    bool normalBg = false;
    // The piece count under the all-combos badge.
    bool comboCount = false;
    // The count written into the shown badge (list levels only).
    std::optional<int> pieceCount;
    // The shine sweeps over the all-combos badge at once and every 5 s.
    bool shine = false;
};
// Main-path levels show only the all-combos badge, and no count; list levels always show a badge
// with the piece count of their completed difficulty.
Badges BadgesFor(bool mainPath, bool allCombos, int pieceCount);

}  // namespace finishpicture
}  // namespace tessavel
