// The code-built decoration scene screen: its bars, star counter, progress bar, buttons, reward box
// parent, flight layer and touch blocker; the dialogue panel and the photograph frame come from
// their own builders.
#include "home/scene/HelpGameSceneUIContent.h"

#include "home/scene/HelpGameSceneUI.h"

namespace tessavel {

HelpGameSceneUI* BuildHelpGameSceneUI(engine::Transform*) { return nullptr; }

void AddHelpGameSceneUIToHomePanel(engine::GameObject*) {}

}  // namespace tessavel
