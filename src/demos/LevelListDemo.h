#pragma once
// `tessavel --demo level-list`: the shipped gallery as a picture list, rows of level cells in a
// vertical recycling list over a plain page. Once the game's data has started, level 1 is recorded
// finished at Six (35 of 36 in a row), level 2 finished with a perfect combo and level 3 in
// progress on a board with half its pieces home; a tap on a cell starts its level.
#include <functional>

namespace tessavel {

struct LevelListDemoOptions {
    // Whether the data start-up is over (the list fills then).
    std::function<bool()> ready;
};

void BuildLevelListDemo(LevelListDemoOptions options);

}  // namespace tessavel
