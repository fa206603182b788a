#pragma once
// The piece templates a level model is made with, loaded for the loading screens' entries.
#include <chrono>

#include "board/core/LevelGameData.h"
#include "engine/routine/Routine.h"

namespace tessavel {

// A loading routine's wait for the worker's answer, a frame at a time: it goes on for `frameLimit`
// frames and at least kSeconds of real time, so that frames run back to back (headless runs,
// tests) do not give up on a worker that is only slow.
class AnswerWait {
public:
    static constexpr std::chrono::seconds kSeconds{20};
    explicit AnswerWait(int frameLimit)
        : frameLimit_(frameLimit), until_(std::chrono::steady_clock::now() + kSeconds) {}
    // Counts one more frame of waiting; false once both limits have passed.
    bool Next() { return ++frames_ <= frameLimit_ || std::chrono::steady_clock::now() < until_; }

private:
    int frameLimit_;
    int frames_ = 0;
    std::chrono::steady_clock::time_point until_;
};

// Loads the grid templates of `difficulty` (with `round`, the shaped ones) into `setup` through the
// facade's loaders, waiting for them as `AnswerWait(frameLimit)` does (none: the templates stay empty).
engine::Routine LoadSetupTemplates(LevelSetup& setup, LevelDifficultyType difficulty, bool round,
                                   int frameLimit = 3600);

}  // namespace tessavel
