#pragma once
// The two gates both ad stacks apply before every load and show, on the game's own data: the
// ad-free switch of the player record and the memory gate with the remote limits.
#include "monetization/ads/AdRules.h"

namespace tessavel::GameTools {

// True while the player record exists and the player has not bought the ad-free mode.
bool CanShowAd();
// The memory gate for a format (`MinMemoryType`): the device's total memory, the memory still
// available and the process's size (a failed query answers its fallback), against
// KeepGameData.ADConfig.
bool CanDoAdLogic(int minMemoryType);

}  // namespace tessavel::GameTools
