// The chapter-end photograph of the decoration scene screen: the camera frame, the hand on its
// button in the first chapter, the shutter with its flash, and the story map it opens.
#include "home/scene/HelpGameSceneUI.h"

namespace tessavel {

void HelpGameSceneUI::ShowPhotograph() {}

engine::Routine HelpGameSceneUI::ShowFingerOnFirstShowPhotograph() { co_return; }

void HelpGameSceneUI::ShowFingerAnimi() {}

void HelpGameSceneUI::OnPhotographBtnClick() {}

float HelpGameSceneUI::PhotoFlashSize(float) { return 0; }

}  // namespace tessavel
