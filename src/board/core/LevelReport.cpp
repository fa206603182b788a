/*
 * Fills a parameter map with the values that describe one level, choosing the keys by the level's
 * kind. The three-argument overload does the work in exclusive branches: Normal levels, then
 * complete-all-levels stages, then the rest. The two-argument overload reads the network clock
 * when the level is a calendar picture and passes an empty string otherwise, so its test must stay
 * equal to the one that writes "date".
 */
#include "board/core/LevelReport.h"

#include <cstdio>

#include "board/core/LevelFlow.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/services/NetTime.h"

namespace tessavel::GameTools {

std::string NetworkDateDigits() {
    const DateTime date = NetTime::Instance().Now();
    // Zero padding keeps the width fixed: 5 March 2024 becomes "20240305", eight characters plus
    // the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", date.Year(), date.Month(), date.Day());
    return text;
}

void AddLevelReportParams(EventParameters& params, const LevelGameData& level, const std::string& date) {
    if (level.ActivityLevelType == ActivityLevelType::Normal) {
        // Missing base data gives -1 here, and "pieces_num" is written all the same.
        const int levelType = level.LevelInfoBaseData ? level.LevelInfoBaseData->LevelType : -1;
        params["pieces_num"] = std::to_string(GetPieceShowCount(&level));
        if (levelType == int(LevelType::MyPhoto)) {
            params["type"] = "photo";
        } else if (levelType == int(LevelType::Collections)) {
            params["type"] = "collection";
        } else if (levelType == int(LevelType::Daily)) {
            params["type"] = "calendar";
            params["date"] = date;
        }
        return;
    }
    if (IsCompAllLevel(level.ActivityLevelType)) {
        const IStageLevels& stages = GameDataServices::Instance().stageLevels();
        params["stage"] = std::to_string(stages.CurrStage());
        params["level_num"] = std::to_string(stages.GetAllStageCompleteLevelCount());
        params["image_id"] = std::to_string(level.ID);
        return;
    }
    // The index counts from 0, so the first level on the path is reported as "1".
    params["level_num"] = std::to_string(level.ActivityLevelIndex + 1);
}

void AddLevelReportParams(EventParameters& params, const LevelGameData& level) {
    const bool calendar = level.ActivityLevelType == ActivityLevelType::Normal && level.LevelInfoBaseData &&
                          level.LevelInfoBaseData->LevelType == int(LevelType::Daily);
    AddLevelReportParams(params, level, calendar ? NetworkDateDigits() : std::string());
}

}  // namespace tessavel::GameTools
