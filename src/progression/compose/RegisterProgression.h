#pragma once
// The main level path and the stage mode: their loading and complete screens, the stage board and
// its dialogs, the picture lists' rows, and their answers to level play, the guides and the facade.
namespace tessavel {

class Composition;

void RegisterProgression(Composition& c);

}  // namespace tessavel
