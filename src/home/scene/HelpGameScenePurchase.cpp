// The purchase sequence of the decoration scene screen: the stars fly from the counter to the bought
// decoration's button, the decoration is revealed, a light flies to the progress bar, a bubble
// comments, and the next buttons and the tutorial hand follow, or at a chapter's end the reward box
// is handed to the home panel.
#include "home/scene/HelpGameSceneUI.h"

namespace tessavel {

void HelpGameSceneUI::FlyStarToDecorateBtnPosition(const EventObject&) {}

engine::Routine HelpGameSceneUI::FlyStar(EventObject) { co_return; }

float HelpGameSceneUI::FlyOneStarAction(engine::GameObject*, float, engine::Vector3, engine::Vector3, float, int,
                                        engine::Vector3, engine::Vector3, engine::Vector3, engine::Vector3) {
    return 0;
}

float HelpGameSceneUI::FlyEnergyToProgressBar(engine::Vector3, std::function<void()>) { return 0; }

void HelpGameSceneUI::ShowGetRewardLayer() {}

int HelpGameSceneUI::StarCountForPrice(int) { return 0; }

float HelpGameSceneUI::MinHitTime(int) { return 0; }

}  // namespace tessavel
