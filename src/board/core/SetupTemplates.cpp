#include "board/core/SetupTemplates.h"

#include <utility>

#include "persistence/game/GameDataManager.h"

namespace tessavel {

engine::Routine LoadSetupTemplates(LevelSetup& setup, LevelDifficultyType difficulty, bool round, int frameLimit) {
    bool loaded = false;
    if (round)
        co_await GameDataManager::GetLevelDifficultyMaskForRoundConfig(difficulty, [&](auto table) {
            setup.TemplatesForRound = std::move(table);
            loaded = true;
        });
    else
        co_await GameDataManager::GetLevelDifficultyMaskData(difficulty, [&](auto table) {
            setup.Templates = std::move(table);
            loaded = true;
        });
    for (int frame = 0; !loaded && frame < frameLimit; ++frame) co_await engine::Wait::NextFrame();
}

}  // namespace tessavel
