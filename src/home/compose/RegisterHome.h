#pragma once
// The home screen and the decoration story: the home panel with its scene screen, the decoration
// widgets, the chapter scenes, the story map, and the home's feature pop-ups.
namespace tessavel {

class Composition;

void RegisterHome(Composition& c);

}  // namespace tessavel
