#include "level/launch/LevelEvents.h"

#include <cstdio>

#include "gamedata/seams/GameToolsEvents.h"
#include "gamedata/services/NetTime.h"
#include "board/core/LevelFlow.h"
#include "level/launch/LaunchServices.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel::GameTools {

namespace {

std::string Decimal(int value) { return std::to_string(value); }

std::string DateDigits(const DateTime& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", date.Year(), date.Month(), date.Day());
    return text;
}

void AddTest(EventParameters& parameters) {
    const int abTest = GameDataManager::Instance().KeepGameData.ABTestValue;
    if (abTest == 0 || abTest == 1) parameters["test"] = Decimal(abTest);
}

}  // namespace

std::string_view LevelEventPrefix(ActivityLevelType type) {
    if (type == ActivityLevelType::Normal) return "puzzle_";
    if (IsCompAllLevel(type)) return "stagelevel_";
    return "level_";
}

EventParameters LevelEventParameters(const LevelGameData& level, const std::string& date) {
    EventParameters parameters;
    const int maxCombo = level.LevelGameSaveData ? level.LevelGameSaveData->MaxComboCount : 0;
    if (level.ActivityLevelType == ActivityLevelType::Normal) {
        const int levelType = level.LevelInfoBaseData ? level.LevelInfoBaseData->LevelType : -1;
        parameters["pieces_num"] = Decimal(GetPieceShowCount(&level));
        if (levelType == int(LevelType::MyPhoto)) {
            parameters["type"] = "photo";
        } else if (levelType == int(LevelType::Collections)) {
            parameters["type"] = "collection";
        } else if (levelType == int(LevelType::Daily)) {
            parameters["type"] = "calendar";
            parameters["date"] = date;
        }
        return parameters;
    }
    if (IsCompAllLevel(level.ActivityLevelType)) {
        const ILaunchStages& stages = LaunchServices::Instance().stages();
        parameters["stage"] = Decimal(stages.CurrStage());
        parameters["level_num"] = Decimal(stages.GetAllStageCompleteLevelCount());
        parameters["image_id"] = Decimal(level.ID);
    } else {
        parameters["level_num"] = Decimal(level.ActivityLevelIndex + 1);
    }
    parameters["max_combo"] = Decimal(maxCombo);
    AddTest(parameters);
    return parameters;
}

void SendLevelEvent(const LevelGameData& level, std::string_view action) {
    const std::string date =
        level.LevelInfoBaseData && level.LevelInfoBaseData->LevelType == int(LevelType::Daily)
            ? DateDigits(NetTime::Instance().Now())
            : std::string();
    std::string name(LevelEventPrefix(level.ActivityLevelType));
    name += action;
    LogNameValueEvent(name, LevelEventParameters(level, date), false);
}

}  // namespace tessavel::GameTools
