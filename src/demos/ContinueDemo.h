#pragma once
// `tessavel --demo continue` (and `continue-low`): a won gallery level's level-complete screen,
// once the game's data has started: the picture of level 1, its time played 01:02:05 and every
// one of its six combos made, on High (or Low) quality. The award panel opens by name as in the
// game; the demo closes it after a moment and sends "ContinueGoonNextStep" itself, so the combo
// step, the stamp and the continue button follow without a player.
#include <functional>
#include <string>

#include "gamedata/game/ActivityLevelType.h"

namespace tessavel {

struct ContinueDemoOptions {
    int levelId = 1;
    bool highQuality = true;
    int combosMade = 6;
    int combosPossible = 6;
    std::function<bool()> ready;
    // A screen built on the level-complete screen, and the main-path index of the won level it
    // shows (-1: a gallery level); `setUp` runs just before the screen opens.
    std::string panelName = "ContinueUIPanel";
    int activityLevelIndex = -1;
    // The won main-path or stage level's board variant.
    ActivityLevelType activityLevelType = ActivityLevelType::Canju;
    std::function<void()> setUp{};
};

void BuildContinueDemo(ContinueDemoOptions options);

}  // namespace tessavel
