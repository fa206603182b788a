#pragma once
#include "framework/Composition.h"

namespace tessavel {

// The merge event's home screen parts: its feature button, its theme icons, the box arrival panel
// and the notice and opening pop-ups, registered by their template keys.
void RegisterNewMergeUi(Composition& c);

}  // namespace tessavel
