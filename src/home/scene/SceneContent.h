#pragma once
// A chapter scene's effect templates and the components scenes are made of.
//
// The templates: the done particle ("…/Total/DecorateDoneParticle", a burst the renderers size to
// their element), both tiers of the full-screen flash, both tiers of "RoleParticle", and the binders'
// particle and skeleton pieces of chapters 1 and 2 under "Assets/Res/Prefabs/UI/HelpScene/HelpSceneRes/"
// (their pictures, skeletons, the picture animator and the fill material are generated content).
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"

namespace tessavel {

// Every component of this library under its class name, with the engine pieces scenes use.
void RegisterHelpSceneComponents();
void RegisterHelpSceneEffectTemplates(engine::AssetStore& store);

namespace helpscene {
// The binder pieces the templates provide, as "HelpScene_<id>/<grandparent>_<name>[_high|_low]".
struct BinderPiece {
    const char* key;  // below the binder's prefix
    bool skeleton;    // else a particle effect
};
const std::vector<BinderPiece>& BinderPieces();
}  // namespace helpscene

}  // namespace tessavel
