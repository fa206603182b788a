#pragma once
// The shared game UI: the toast and its tips, the feature-unlock rules, the reward views and the
// gift box, the guide overlays and the not-enough-pieces dialog.
namespace tessavel {

class Composition;

void RegisterGameUi(Composition& c);

}  // namespace tessavel
