/*
 * Finds the in-level panel by name and passes the question on to its combo counter.
 */
#include "level/screen/InLevelScreensAnswer.h"

#include "framework/ui/UIManager.h"
#include "level/screen/ComboCounter.h"
#include "level/screen/GameUIPanel.h"

namespace tessavel {

bool InLevelScreensAnswer::CanShowAreaComplete() const {
    UIManager& ui = UIManager::Instance();
    const char* name = ui.CheckPanelIsShow(GameUIPanel::kPanelName) ? GameUIPanel::kPanelName
                                                                     : GameForRoundUIPanel::kPanelName;
    // Casting a missing panel gives null, so a panel that is absent or of another type answers no.
    const auto* screen = dynamic_cast<const GameScreenPanel*>(ui.FindPanel(name));
    if (!screen) return false;
    // No combo display: no combo count waits or shows.
    const ComboCounter* combo = screen->views().combo;
    return !combo || combo->CanShowAreaComplete();
}

}  // namespace tessavel
