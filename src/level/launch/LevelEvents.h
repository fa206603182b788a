#pragma once
// The analytics of a level's opening and leaving, named by its kind: "puzzle_…" for list levels
// ("pieces_num", and "type" with "date" for a calendar picture), "stagelevel_…" for the stages of
// the complete-all-levels mode ("stage", "level_num", "image_id", "max_combo", "test") and
// "level_…" for the main level path ("level_num", "max_combo", "test"). "test" is sent only while
// the run-time record's A/B value is 0 or 1.
#include <string>
#include <string_view>

#include "gamedata/seams/AppServices.h"
#include "board/core/LevelGameData.h"

namespace tessavel::GameTools {

// "puzzle_", "stagelevel_" or "level_".
std::string_view LevelEventPrefix(ActivityLevelType type);
// The parameters of the level's kind; `date` ("yyyyMMdd") goes with a calendar picture.
EventParameters LevelEventParameters(const LevelGameData& level, const std::string& date);
// Sends prefix + `action` ("open", "exit") with those parameters, the date from the network clock.
void SendLevelEvent(const LevelGameData& level, std::string_view action);

}  // namespace tessavel::GameTools
