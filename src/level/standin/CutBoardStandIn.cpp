/*
 * Listens for CheckWin while enabled and, once AllComplete holds for the level in play, marks the
 * game ended and calls the won option.
 */
#include "level/standin/CutBoardStandIn.h"

#include "framework/EventName.h"

namespace tessavel {

void CutBoardStandIn::OnEnable() {
    EventManager::Instance().RegisterEvent(EventName::CheckWin, this, &CutBoardStandIn::OnCheckWin);
}

void CutBoardStandIn::OnDisable() {
    EventManager::Instance().UnRegisterEvent(EventName::CheckWin, this, &CutBoardStandIn::OnCheckWin);
}

void CutBoardStandIn::OnCheckWin(const EventObject&) {
    LevelGameData* level = CurrentLevelGameData();
    if (won_ || !level || !AllComplete(*level)) return;
    // Set before the callback, so a CheckWin fired from inside it stops at the guard above.
    won_ = true;
    level->GameEnd = true;
    if (options_.won) options_.won();
}

}  // namespace tessavel
