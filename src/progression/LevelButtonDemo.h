#pragma once
// `tessavel --demo level-buttons`: the level buttons' looks side by side once the game's data has
// started: the Normal, Hard and SuperHard looks with their level numbers, the piece badge on the
// two harder ones and an event badge on the last; below them a button that changes from the
// Normal to the Hard look every three seconds, on the shared timeline with its burst.
#include <functional>

namespace tessavel {

void BuildLevelButtonDemo(std::function<bool()> ready);

}  // namespace tessavel
