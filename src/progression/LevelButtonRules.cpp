/*
 * Pure rules without scene access: they turn a difficulty, an event snapshot or a theme into a
 * look, a badge or a scale.
 */
#include "progression/LevelButtonRules.h"

#include "base/const/AppConst.h"

namespace tessavel::level_button {

LevelLook LookOf(int levelDifficulty) {
    switch (levelDifficulty) {
        case 2: return LevelLook::Hard;
        case 1: return LevelLook::Middle;
        default: return LevelLook::Normal;
    }
}

// Unlock levels count from 1 and levelIndex from 0, hence the - 1: an unlock level of 20 is met
// from index 19. Dig and merge exclude each other, since loopId holds one value, but christmas can
// join either.
EventBadge PathLevelEventBadge(const EventState& state, int levelIndex, int levelDifficulty) {
    EventBadge badge;
    badge.dig = state.digOpen && state.loopId == LoopActvityId::Wabao && levelIndex >= state.digUnlockLevel - 1;
    badge.merge =
        state.mergeOpen && state.loopId == LoopActvityId::Merge && levelIndex >= state.mergeUnlockLevel - 1;
    badge.christmas = state.christmasOpen && levelIndex >= state.christmasUnlockLevel - 1;
    const std::vector<int>* awards = nullptr;
    if (badge.dig)
        awards = &AppConst::WaBaoMagicWandAwardForMainLevel;
    else if (badge.merge)
        awards = &AppConst::NewMergeBoxAwardForMainLevel;
    else if (badge.christmas)
        awards = &AppConst::ChristmasDiceAwardForMainLevel;
    // With no item the text stays empty.
    if (awards) badge.countText = PlusText(AppConst::AwardForMainLevel(*awards, levelDifficulty));
    return badge;
}

float WandScale(int themeId, const WandScales& scales) {
    if (themeId == 10001 || themeId == 10002) return scales.oldThemes;
    if (themeId == 10003) return scales.theme10003;
    return 1.0f;
}

std::string PlusText(int count) { return "+" + std::to_string(count); }

}  // namespace tessavel::level_button
