#pragma once
// The home level button's rules apart from its scene: which level it shows when it starts (and
// whether a look change waits for the home screen), the stage look's progress, and which event
// items the stage reward badge shows.
#include <functional>
#include <optional>
#include <string>

#include "progression/LevelButtonRules.h"

namespace tessavel::home_level_button {

// The tap target's bubble scale.
inline constexpr float kBaseScale = 1.05f;
// A shown level becomes tappable this long after.
inline constexpr float kTouchDelay = 1.0f;
// Text keys: no level left, the stage number format.
inline constexpr int kNoLevelKey = 3000008;
inline constexpr int kStageFormatKey = 2000041;
// The stage look: levels in a stage, the progress bar's full width, the stage text's width.
inline constexpr int kStageLevelCount = 9;
inline constexpr float kStageProgressWidth = 380.0f;
inline constexpr float kStageTextWidth = 335.0f;
// The dig wand on the path level's event badge and on the stage reward badge, by theme.
inline constexpr level_button::WandScales kPathWandScales{0.27f, 0.3f};
inline constexpr level_button::WandScales kStageWandScales{0.27f, 0.4f};

// What the button shows when it starts outside the stage mode.
struct StartShow {
    int levelIndex = 0;
    // The shown level is the one shown last; the look change to the next level waits.
    bool waitChange = false;
    bool operator==(const StartShow&) const = default;
};
// `difficultyAt` answers a row's LevelDifficulty, nothing without a row. A row missing at the last
// shown index counts as the same difficulty.
StartShow StartRule(int canPlayIndex, int lastShownIndex, int lastRowIndex,
                    const std::function<std::optional<int>(int)>& difficultyAt);

// The stage look's progress: "done/9" and the bar's width.
struct StageProgress {
    std::string text;
    float width = 0;
};
StageProgress StageProgressOf(int completedLevels);

// The event items of the stage reward badge: each open event that is the repeating one (the board
// game needs no repeating event); no unlock level applies.
struct StageItems {
    bool dig = false;
    bool merge = false;
    bool christmas = false;
    bool any() const { return dig || merge || christmas; }
};
StageItems StageItemsOf(const level_button::EventState& state);
// The stage badge's wand stands upright on theme 10003.
inline bool StageWandUpright(int themeId) { return themeId == 10003; }

}  // namespace tessavel::home_level_button
