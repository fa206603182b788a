#pragma once
// The guides' code-built templates: "Main/GameForceGuideUIPanel" (three spotlights, the hand, the
// spare holder, the character holder with the guide character, the blocker),
// "Main/HelpGameForceGuideUIPanel" (circle, button and rectangle spotlights, the hand, the character
// holder, the blocker), "Main/FirstLevelHandGuideUIPanel" (the touch filter, the blocker and the
// hand) and "Main/SingleHandGuideUIPanel" (nine spotlights, the lifted elements' holder, the hand,
// the darkening, the touch filter, the tip bubble, the character, the blocker, the confirm button).
namespace engine {
class AssetStore;
class RectTransform;
class Transform;
}  // namespace engine

namespace tessavel {

class GuideNode;
class SpriteKeeper;

// The parts other guide templates are made of: the guide character (its bubble, head and skip
// button) and the animated hand (its skeleton started on `starting`, its pivot at the fingertip).
GuideNode* BuildGuideCharacter(engine::Transform* parent, SpriteKeeper* keeper);
engine::RectTransform* BuildGuideHand(const char* name, engine::Transform* parent, const char* starting);

void RegisterGuideComponents();
void RegisterGuideTemplates(engine::AssetStore& store);

}  // namespace tessavel
