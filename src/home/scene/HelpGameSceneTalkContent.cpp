// The code-built dialogue panel and photograph frame of the decoration scene screen.
#include "home/scene/HelpGameSceneUI.h"
#include "home/scene/HelpGameSceneUIContent.h"

namespace tessavel {

void BuildSceneTalkPanel(engine::Transform*, HelpGameSceneUI&) {}

void BuildScenePhotograph(engine::Transform*, HelpGameSceneUI&) {}

}  // namespace tessavel
