#pragma once
// My Puzzles: the library's panel, its delete dialog and the home button.
namespace tessavel {

class Composition;

void RegisterMyPuzzle(Composition& c);

}  // namespace tessavel
