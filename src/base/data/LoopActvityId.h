#pragma once
// The repeating event of the current period: one runs at a time, in turn.

namespace tessavel {

enum class LoopActvityId : int {
    None = 0,
    Wabao = 1,     // the dig-and-sticker event
    Merge = 2,     // the merge event
    Monopoly = 3,  // the board-game event
};

}  // namespace tessavel
