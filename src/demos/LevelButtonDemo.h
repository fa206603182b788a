#pragma once
// `tessavel --demo level-buttons`: the level buttons' looks side by side once the game's data has
// started: the Normal, Hard and SuperHard looks with their level numbers, the piece badge on the
// two harder ones and an event badge on the last; below them a button that changes from the
// Normal to the Hard look every three seconds, on the shared timeline with its burst.
#include <functional>

namespace tessavel {

void BuildLevelButtonDemo(std::function<bool()> ready);

// `tessavel --demo path-continue`: the path level-complete screen of a player who has just won
// level 15 with the next-level switch on, so the home and next-level buttons arrive (the next
// level's look changes when its difficulty differs); the award panel is closed by the demo.
void BuildPathContinueDemo(std::function<bool()> ready);

}  // namespace tessavel
