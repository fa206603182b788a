#pragma once
// The guides' code-built templates: "Main/GameForceGuideUIPanel" (three spotlights, the hand, the
// spare holder, the character holder with the guide character, the blocker),
// "Main/HelpGameForceGuideUIPanel" (circle, button and rectangle spotlights, the hand, the character
// holder, the blocker) and "Main/FirstLevelHandGuideUIPanel" (the touch filter, the blocker and the
// hand).
namespace engine {
class AssetStore;
}

namespace tessavel {

void RegisterGuideComponents();
void RegisterGuideTemplates(engine::AssetStore& store);

}  // namespace tessavel
