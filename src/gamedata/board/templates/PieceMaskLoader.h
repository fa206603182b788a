#pragma once
// Loading a difficulty's piece templates: "Config/Mask/<id>" for grid boards and
// "Config/RoundMask/<id>" for shaped-piece boards, where <id> is the LevelDifficultyType value in
// decimal. The JSON is parsed on the task queue's worker, so TaskManager must be running.
#include <functional>
#include <memory>

#include "gamedata/board/templates/PieceMaskData.h"
#include "engine/routine/Routine.h"

namespace tessavel::GameTools {

// The callback runs once, on the main thread, with a table from the pool that the receiver owns;
// the routine ends on its next step after that. A key that cannot be loaded or a text that is not
// a template file gives an empty table (logged). Stopping the routine does not cancel the load: the
// callback still runs.
engine::Routine GetLevelDifficultyMaskConfig(int levelDifficultyType,
                                             std::function<void(std::unique_ptr<PieceMaskTable>)> callback);
engine::Routine GetLevelDifficultyMaskForRoundConfig(
    int levelDifficultyType, std::function<void(std::unique_ptr<PieceMaskTableForRound>)> callback);

}  // namespace tessavel::GameTools
