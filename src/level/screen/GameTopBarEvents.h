#pragma once
// What the bar's and the award panel's reports of a list puzzle say about it: "pieces_num" (rows x
// columns of the difficulty) and "type" (photo, collection or calendar, with "date" for a calendar
// picture); no "type" for other pictures.
#include <string>

#include "gamedata/seams/AppServices.h"
#include "board/core/LevelFlow.h"
#include "board/core/LevelGameData.h"
#include "board/core/LevelReport.h"

namespace tessavel::GameTools {

inline void AddPuzzleParams(EventParameters& params, const LevelGameData& level) {
    AddLevelReportParams(params, level);
}

}  // namespace tessavel::GameTools
