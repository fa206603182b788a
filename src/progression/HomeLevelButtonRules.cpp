/*
 * Pure functions that work out what the button shows from the values passed in, keeping no state
 * between calls.
 */
#include "progression/HomeLevelButtonRules.h"

namespace tessavel::home_level_button {

// If level 11 is playable, 10 was shown last and their difficulties differ, 10 stays with
// waitChange set; equal difficulties show 11 at once.
StartShow StartRule(int canPlayIndex, int lastShownIndex, int lastRowIndex,
                    const std::function<std::optional<int>(int)>& difficultyAt) {
    if (canPlayIndex == lastShownIndex) return {canPlayIndex, false};
    const std::optional<int> next = difficultyAt(canPlayIndex);
    if (!next) return {lastRowIndex, false};
    const std::optional<int> shown = difficultyAt(lastShownIndex);
    if (shown && *shown != *next) return {lastShownIndex, true};
    return {canPlayIndex, false};
}

// Four levels give "4/9" and about 168.9 of 380; the float casts avoid integer division.
StageProgress StageProgressOf(int completedLevels) {
    return {std::to_string(completedLevels) + "/" + std::to_string(kStageLevelCount),
            float(completedLevels) / float(kStageLevelCount) * kStageProgressWidth};
}

StageItems StageItemsOf(const level_button::EventState& state) {
    StageItems items;
    items.dig = state.digOpen && state.loopId == LoopActvityId::Wabao;
    items.merge = state.mergeOpen && state.loopId == LoopActvityId::Merge;
    items.christmas = state.christmasOpen;
    return items;
}

}  // namespace tessavel::home_level_button
