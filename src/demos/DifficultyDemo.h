#pragma once
// `tessavel --demo difficulty`: a gallery picture on screen with the difficulty dialog over it,
// opened for that picture's level once the game's data has started; start goes through
// LevelSession::WaitEnterGame.
#include <functional>

namespace tessavel {

struct DifficultyDemoOptions {
    // The gallery level whose picture is shown.
    int levelId = 1;
    // Whether the data start-up is over (the dialog opens then).
    std::function<bool()> ready;
};

void BuildDifficultyDemo(DifficultyDemoOptions options);

}  // namespace tessavel
