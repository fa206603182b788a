/*
 * Holds the developer panel's stand-by answers, which mostly record calls in memory, and the
 * installing and resetting of the services' slots. The clock is different: it acts on the shared
 * NetTime.
 */
#include "app/debug/DebugServices.h"

#include "board/core/LevelGameData.h"
#include "framework/LogUtility.h"
#include "gamedata/services/NetTime.h"

namespace tessavel {

void LoggedDebugTips::ShowTip(const std::string& text, int showTime) {
    Record(text);
    lastShowTime_ = showTime;
    LogUtility::Log("Tip ({0}): {1}", showTime, text);
}

void RecordedDailyTasks::CreateTask(bool newPlayer) {
    // A new board drops every completed and received mark, whichever kind of player is asked for.
    tasks_ = {};
    Record(newPlayer ? "CreateTask new player" : "CreateTask");
}

bool RecordedDailyTasks::HaveReceiveAward(int day, int index) const {
    // Days count from 1 and tasks from 0, so day 1, index 0 is tasks_[0][0]; day 0 is refused.
    if (day < 1 || day > kDays || index < 0 || index >= kTasksPerDay) return false;
    return tasks_[day - 1][index].received;
}

void RecordedDailyTasks::CompleteTask(int day, int index) {
    // An out-of-range call returns before Record, so it leaves no entry.
    if (day < 1 || day > kDays || index < 0 || index >= kTasksPerDay) return;
    // Completing does not mark the award as received; SetReceived sets that separately.
    tasks_[day - 1][index].completed = true;
    Record("CompleteTask " + std::to_string(day) + " " + std::to_string(index));
}

bool RecordedDailyTasks::completed(int day, int index) const {
    if (day < 1 || day > kDays || index < 0 || index >= kTasksPerDay) return false;
    return tasks_[day - 1][index].completed;
}

void RecordedDailyTasks::SetReceived(int day, int index, bool received) {
    if (day < 1 || day > kDays || index < 0 || index >= kTasksPerDay) return;
    tasks_[day - 1][index].received = received;
}

void RecordedLevelActions::SelectLockArea(LevelGameData& level, int areaIndex) {
    Record("SelectLockArea " + std::to_string(level.ID) + " " + std::to_string(areaIndex));
}

void RecordedLevelActions::CompleteBoard(LevelGameData& level, engine::Behaviour&) {
    Record("CompleteBoard " + std::to_string(level.ID));
}

DateTime NetTimeDebugClock::Now() const {
    return NetTime::Instance().Now();
}
void NetTimeDebugClock::Set(DateTime local) {
    // The override lives in NetTime, not in this object, and stays until Clear.
    NetTime::Instance().SetOverride(local);
}
void NetTimeDebugClock::Clear() {
    NetTime::Instance().ClearOverride();
}
bool NetTimeDebugClock::IsSet() const {
    return NetTime::Instance().overridden();
}

void DebugServices::InstallNeutral() {
    InstallNeutralFeatures();
    rank_.InstallNeutral();
    dailyTasks_.InstallNeutral();
    levelPass_.InstallNeutral();
    level_.InstallNeutral();
    clock_.InstallNeutral();
}

// Leaves the rank, daily task, level pass, level and clock slots untouched, so it can run without
// replacing what they hold.
void DebugServices::InstallNeutralFeatures() {
    tips_.InstallNeutral();
    boardGame_.InstallNeutral();
    wands_.InstallNeutral();
    stageMode_.InstallNeutral();
}

void DebugServices::ResetForTests() {
    SetTips(nullptr);
    SetRank(nullptr);
    SetBoardGame(nullptr);
    SetMagicWands(nullptr);
    SetMerge(nullptr);
    SetDailyTasks(nullptr);
    SetLevelPass(nullptr);
    SetStageMode(nullptr);
    SetLevel(nullptr);
    SetClock(nullptr);
    // The neutral objects are reset in place, which drops the calls and state they gathered in
    // earlier tests.
    tips_.neutral() = {};
    rank_.neutral() = {};
    boardGame_.neutral() = {};
    wands_.neutral() = {};
    dailyTasks_.neutral() = {};
    levelPass_.neutral() = {};
    stageMode_.neutral() = {};
    level_.neutral() = {};
}

}  // namespace tessavel
