#pragma once
// The parameters every report of a level in play shares, built in one place from the level's
// descriptor, the stage mode (through the facade's stage seam) and the network date:
//   list puzzles: "pieces_num", and "type" (photo, collection, calendar with "date" = "yyyyMMdd");
//   complete-all-levels stages: "stage", "level_num" (levels won over all stages), "image_id";
//   main-path levels: "level_num" (the path index + 1).
// The opening and leaving events, the hint, the preview, the milestone, the coin award and the win
// reports all read them here.
#include <string>

#include "board/core/LevelGameData.h"
#include "gamedata/seams/AppServices.h"

namespace tessavel::GameTools {

// Today's network date as "yyyyMMdd".
std::string NetworkDateDigits();
// The level's kind parameters (above); `date` goes with a calendar picture.
void AddLevelReportParams(EventParameters& params, const LevelGameData& level, const std::string& date);
// The same with the network date.
void AddLevelReportParams(EventParameters& params, const LevelGameData& level);

}  // namespace tessavel::GameTools
