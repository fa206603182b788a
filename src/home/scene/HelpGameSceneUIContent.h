#pragma once
// The code-built decoration scene screen inside the home panel: the screen's own part (the top and
// bottom bars with the star counter, the chapter progress bar, the story-map, reward-box, exit and
// review buttons, the reward box's parent, the flight layer and the touch blocker), the dialogue
// panel and the photograph frame.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace tessavel {

class HelpGameSceneUI;

// Builds the whole screen under `parent` (the home panel's object) and answers it.
HelpGameSceneUI* BuildHelpGameSceneUI(engine::Transform* parent);

// The dialogue panel under `parent`; sets the screen's talk fields.
void BuildSceneTalkPanel(engine::Transform* parent, HelpGameSceneUI& screen);

// The photograph frame under `parent`; sets the screen's photograph fields.
void BuildScenePhotograph(engine::Transform* parent, HelpGameSceneUI& screen);

// The home panel template's extra: builds the screen into a made home panel and hands it to the
// panel's `_helpGameSceneUI`.
void AddHelpGameSceneUIToHomePanel(engine::GameObject* homePanel);

}  // namespace tessavel
