#pragma once
// The code-built home screen "Main/HelpGameUIPanel": the backdrop, the coin bar and the piece
// counter at the top, the settings button, the decoration entrance, the home level button at the
// bottom, the feature buttons every feature registered ("Home/FunctionBtn/<type>"), "TalkShowLayer" and the cloud transition between the
// home view and the decoration module.
#include <functional>

#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "home/HomePanelServices.h"

namespace tessavel {

inline constexpr const char* kHomePanelTemplate = "Main/HelpGameUIPanel";
inline constexpr const char* kHomeBackdropSprite = "Sprites/Home/Backdrop";
inline constexpr const char* kHomeCloudSprite = "Sprites/Home/Cloud";

// Makes the decoration scene screen under the panel's object, behind the home view's widgets.
using HomeSceneScreenBuilder = std::function<IHomeSceneScreen*(engine::Transform* panel)>;

// Builds the panel under `parent`; `sceneScreen` (may be empty) adds the decoration scene screen.
engine::GameObject* BuildHelpGameUIPanel(engine::Transform* parent, const HomeSceneScreenBuilder& sceneScreen = {});

class HelpGameUIPanel;

// Places the registered feature buttons in the view's two columns, "FeatureButtons" at the left
// and "FeatureIcons" at the right, in their fixed order (a type without a template is skipped), and
// sets the panel's button references and fly targets from them. A column shows kFeatureColumnRows
// buttons top down; the ones past them stand in a second column towards the screen's middle.
inline constexpr int kFeatureColumnRows = 5;
void PlaceHomeFeatureButtons(HelpGameUIPanel* panel, engine::Transform* view);

// Registers the template; `extras` (may be empty) adds to every panel made, after its own widgets;
// `sceneScreen` (may be empty) makes the scene screen of every panel made.
void RegisterHomePanelTemplate(engine::AssetStore& store, std::function<void(engine::GameObject*)> extras = {},
                               HomeSceneScreenBuilder sceneScreen = {});

}  // namespace tessavel
