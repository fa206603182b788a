#pragma once
// `tessavel --demo stage-continue`: the stage level-complete screen of a player who has just won
// a stage level while the board-game event runs: no award panel, the combo step by itself, then
// the home and next-level buttons with the stage shine and the event item icon.
// `tessavel --demo stage-notices`: the stage mode's dialogs one after another, each opened as its
// opener does: the new-content notice of a run with progress, the stage-open notice, then a won
// stage level enlarged from where its cell stood; each opens once the one before has closed.
#include <functional>

namespace tessavel {

void BuildStageContinueDemo(std::function<bool()> ready);
void BuildStageNoticesDemo(std::function<bool()> ready);

}  // namespace tessavel
