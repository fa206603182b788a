#pragma once
// `tessavel --demo scene-parts`: a small code-built chapter scene once the game's data has started:
// a window picture filling in from the left with its done burst, a cat skeleton appearing and then
// idling, a lamp's glow and a rug shown by their binders, and the chapter's progress bar above. The
// scene is built anew every four seconds, so the fill and the appearance repeat. While a fill runs
// the demo's root has a child "FillStarted".
#include <functional>

namespace tessavel {

void BuildScenePartsDemo(std::function<bool()> ready);

}  // namespace tessavel
