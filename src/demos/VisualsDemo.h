#pragma once
// The widgets showcase (`tessavel --demo visuals`): a mirrored image, a grey image, a blurred level
// picture, the padlock and the spinner from their pools, under a top bar fitted below the notch of
// the simulated safe area.
#include "engine/core/GameObject.h"

namespace tessavel {

engine::GameObject* BuildVisualsDemo();

}  // namespace tessavel
