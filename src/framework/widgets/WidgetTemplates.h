#pragma once
// The widgets' part of the game's content that is built in code: the component names prefabs and
// labels find them by ("CircleOutline", the fitters, the image kinds), and the templates of the
// loading spinner ("Widgets/LoadingState") and the padlock ("Widgets/LockAnim").
#include "engine/assets/AssetStore.h"

namespace tessavel {

// Registers the widgets' components with the engine's registry; repeated calls are harmless.
void RegisterWidgetComponents();
void RegisterWidgetTemplates(engine::AssetStore& store);

// The padlock's animator states: "Idle" (loops), "Shake" (after "Lock"), "Open" (after "Unlock",
// holds open), every one left for "Idle" by "Init".
extern const char* const kLockAnimController;

}  // namespace tessavel
