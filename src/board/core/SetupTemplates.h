#pragma once
// The piece templates a level model is made with, loaded for the loading screens' entries.
#include "board/core/LevelGameData.h"
#include "engine/routine/Routine.h"

namespace tessavel {

// Loads the grid templates of `difficulty` (with `round`, the shaped ones) into `setup` through the
// facade's loaders, waiting at most `frameLimit` frames for them (none: the templates stay empty).
engine::Routine LoadSetupTemplates(LevelSetup& setup, LevelDifficultyType difficulty, bool round,
                                   int frameLimit = 3600);

}  // namespace tessavel
