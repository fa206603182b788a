/*
 * Builds and logs the event for opening or leaving a level. SendLevelEvent settles the date, joins
 * the prefix to the action and passes on what LevelEventParameters gathers; prefix and parameters
 * both follow the level's kind.
 */
#include "level/launch/LevelEvents.h"


#include "gamedata/seams/GameToolsEvents.h"
#include "board/core/LevelFlow.h"
#include "board/core/LevelReport.h"
#include "level/launch/LaunchServices.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel::GameTools {

namespace {

std::string Decimal(int value) { return std::to_string(value); }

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
    AddLevelReportParams(parameters, level, date);
    // List levels stop here with the shared report parameters alone, so their events carry neither
    // max_combo nor test from this function.
    if (level.ActivityLevelType == ActivityLevelType::Normal) return parameters;
    const int maxCombo = level.LevelGameSaveData ? level.LevelGameSaveData->MaxComboCount : 0;
    parameters["max_combo"] = Decimal(maxCombo);
    AddTest(parameters);
    return parameters;
}

void SendLevelEvent(const LevelGameData& level, std::string_view action) {
    // The network clock is asked only for a daily level. A level without base data counts as not
    // daily and goes on with an empty date.
    const std::string date =
        level.LevelInfoBaseData && level.LevelInfoBaseData->LevelType == int(LevelType::Daily)
            ? NetworkDateDigits()
            : std::string();
    std::string name(LevelEventPrefix(level.ActivityLevelType));
    name += action;
    LogNameValueEvent(name, LevelEventParameters(level, date), false);
}

}  // namespace tessavel::GameTools
