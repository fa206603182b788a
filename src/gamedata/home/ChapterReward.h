#pragma once
// The rule that keeps a chapter's reward from being lost: a complete current chapter whose reward
// was never recorded as granted (`mHadGetFinishBoxSceneId` below it, as when the game stopped
// between the chapter's last purchase and the reward) is paid before the chapter may advance.
// `HelpGameData::UnlockNewHelpScene` and `UnlockWhenShownSceneFinished` refuse while it holds.
#include "gamedata/home/HelpGameSaveData.h"

namespace tessavel {

bool IsCurSceneRewardPending(const HelpGameData& data);

}  // namespace tessavel
