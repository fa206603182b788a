/*
 * Listens, while enabled, for the end of the entry and for win checks. The first runs what the
 * show left in onEntryOver_, the second asks the derived class whether every piece is complete.
 */
#include "board/standin/CutBoardStandIn.h"

#include "board/standin/LevelEntryGuides.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"

namespace tessavel {

void CutBoardStandIn::OnEnable() {
    EventManager::Instance().RegisterEvent(EventName::CheckWin, this, &CutBoardStandIn::OnCheckWin);
    EventManager::Instance().RegisterEvent(EventName::LoadingOver, this, &CutBoardStandIn::OnLoadingOver);
}

void CutBoardStandIn::OnDisable() {
    EventManager::Instance().UnRegisterEvent(EventName::CheckWin, this, &CutBoardStandIn::OnCheckWin);
    EventManager::Instance().UnRegisterEvent(EventName::LoadingOver, this, &CutBoardStandIn::OnLoadingOver);
}

void CutBoardStandIn::OnLoadingOver(const bool&) {
    auto entryOver = std::move(onEntryOver_);
    // Cleared before the call, so a second LoadingOver, even one raised by the callback itself,
    // finds nothing to run. Moving alone does not promise an empty std::function.
    onEntryOver_ = nullptr;
    if (entryOver) LevelEntryGuides::ShowThen(std::move(entryOver));
}

void CutBoardStandIn::Refused(const char* board, const std::string& error, CutBoardOptions& options) {
    LogUtility::LogError(std::string(board) + ": " + error);
    if (options.built) options.built(false);
}

void CutBoardStandIn::OnCheckWin(const EventObject&) {
    LevelGameData* level = CurrentLevelGameData();
    if (won_ || !level || !AllComplete(*level)) return;
    // Set before the callback, so a CheckWin raised from within won() stops at the test above.
    won_ = true;
    level->GameEnd = true;
    if (options_.won) options_.won();
}

}  // namespace tessavel
