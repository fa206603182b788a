/*
 * Puts the five seams behind the home pop-ups into their neutral or test state.
 */
#include "home/HomePopServices.h"

namespace tessavel {

namespace {
const SeamOwner kHomePopSeams([] { HomePopServices::Instance(); });
}  // namespace

void HomePopServices::InstallNeutral() {
    dailyTasks_.InstallNeutral();
    digEvent_.InstallNeutral();
    mergeEvent_.InstallNeutral();
    boardGameEvent_.InstallNeutral();
    loopEventEnd_.InstallNeutral();
}

void HomePopServices::ResetForTests() {
    SetDailyTasks(nullptr);
    SetDigEvent(nullptr);
    SetMergeEvent(nullptr);
    SetBoardGameEvent(nullptr);
    SetLoopEventEnd(nullptr);
    // Uninstalling alone would leave what the neutral objects recorded; a fresh one also restores
    // defaults, such as maxLevel back to 12.
    dailyTasks_.neutral() = {};
    digEvent_.neutral() = {};
    mergeEvent_.neutral() = {};
    boardGameEvent_.neutral() = {};
    loopEventEnd_.neutral() = {};
}

}  // namespace tessavel
