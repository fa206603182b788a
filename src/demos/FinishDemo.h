#pragma once
// `tessavel --demo finish-award` and `--demo finish-picture`: the gallery picture of level 1 behind
// the coin-award panel of that level won at Eight, or behind its finished-picture panel (the level
// recorded complete at Eight with every combo made), once the game's data has started.
#include <functional>

namespace tessavel {

struct FinishDemoOptions {
    // The award panel, else the finished-picture panel.
    bool award = true;
    int levelId = 1;
    // Whether the data start-up is over (the panel opens then).
    std::function<bool()> ready;
};

void BuildFinishDemo(FinishDemoOptions options);

}  // namespace tessavel
