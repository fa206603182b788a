#pragma once
// Test support: every level kind's first-entry guide recorded as shown through the in-level
// screen's seam (and the area guide in the player's flags), so an entry goes straight on to
// its board.
#include "level/screen/GameScreenServices.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel::testing {

inline void MarkEveryKindGuideShown() {
    ILevelKindGuides& guides = GameScreenServices::Instance().kindGuides();
    for (int i = 0; i < int(LevelKindGuide::Count); ++i) guides.SetShown(LevelKindGuide(i));
    if (FragmentData* flags = GameDataManager::Instance().FragmentData.get()) flags->HaveShowAreaGuide = true;
}

}  // namespace tessavel::testing
