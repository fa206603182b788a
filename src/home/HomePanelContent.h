#pragma once
// The code-built home screen "Main/HelpGameUIPanel": the backdrop, the coin bar and the piece
// counter at the top, the settings button, the decoration entrance, the home level button at the
// bottom, the feature buttons' icon targets, "TalkShowLayer" and the cloud transition between the
// home view and the decoration module.
#include <functional>

#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"

namespace tessavel {

inline constexpr const char* kHomePanelTemplate = "Main/HelpGameUIPanel";
inline constexpr const char* kHomeBackdropSprite = "Sprites/Home/Backdrop";
inline constexpr const char* kHomeCloudSprite = "Sprites/Home/Cloud";

// Builds the panel under `parent`.
engine::GameObject* BuildHelpGameUIPanel(engine::Transform* parent);

// Registers the template; `extras` (may be empty) adds to every panel made, after its own widgets.
void RegisterHomePanelTemplate(engine::AssetStore& store, std::function<void(engine::GameObject*)> extras = {});

}  // namespace tessavel
