#pragma once
#include "framework/Composition.h"

namespace tessavel {

// The dig event: its manager's frame step, start-up load and root, its home buttons, and its
// answers to the schedule's, the level's, the home's, the finish panels', the stage board's, the
// reward views', the app shell's and the profile's seams.
void RegisterDig(Composition& c);

}  // namespace tessavel
