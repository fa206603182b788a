// The chapter dialogues of the decoration scene screen: the opening and end dialogues on the talk
// panel, typed line by line, and the scene's speech bubbles commenting on a purchase or talking at
// random while an earlier chapter is reviewed.
#include "home/scene/HelpGameSceneUI.h"

namespace tessavel {

bool HelpGameSceneUI::ShowTalk(int) { return false; }

void HelpGameSceneUI::OpenTalk(int, const std::string&, const std::string&, const std::string&) {}

// Until the dialogues are built the end dialogue goes straight to the photograph.
void HelpGameSceneUI::ShowEndTalk() { ShowPhotograph(); }

engine::Routine HelpGameSceneUI::ShowTalkContent(float) { co_return; }

void HelpGameSceneUI::OnNextTalkBtnClick() {}

void HelpGameSceneUI::OnSkipTalkBtnClick() {}

void HelpGameSceneUI::FinishStartTalk() {}

void HelpGameSceneUI::FinishEndTalk() {}

void HelpGameSceneUI::ResetTalks() {}

void HelpGameSceneUI::ShowBubbleTalk(int) {}

void HelpGameSceneUI::RandomClickTalk() {}

}  // namespace tessavel
