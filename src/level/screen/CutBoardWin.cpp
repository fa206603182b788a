/*
 * Listens for the win check only while enabled, and turns the first check that finds the board
 * complete into one end of the level.
 */
#include "level/screen/CutBoardWin.h"

#include "board/core/LevelSignals.h"
#include "framework/EventName.h"

namespace tessavel {

void CutBoardWin::OnEnable() {
    EventManager::Instance().RegisterEvent(EventName::CheckWin, this, &CutBoardWin::OnCheckWin);
}

void CutBoardWin::OnDisable() {
    EventManager::Instance().UnRegisterEvent(EventName::CheckWin, this, &CutBoardWin::OnCheckWin);
}

void CutBoardWin::OnCheckWin(const EventObject&) {
    LevelGameData* level = CurrentLevelGameData();
    if (won_ || !level || !AllComplete(*level)) return;
    // Both flags are set before the signal goes out, so a listener that raises the check again
    // cannot win twice.
    won_ = true;
    level->GameEnd = true;
    LevelSignals::Instance().CutBoardWon.Emit({level->ID, level->ActivityLevelType});
}

}  // namespace tessavel
