#pragma once
// The board-game event's card and mini-game kinds, as its value events carry them.
namespace tessavel {

enum class MonoPolyEventType : int {
    GetMonoPolyMoney40 = 1,
    GetMonoPolyMoney30 = 2,
    GetMonoPolyMoney20 = 3,
    Back = 4,
    GetDice = 5,
    Max = 6
};
enum class MonoPolyGameType : int { CutFruits = 1, FlipBoard = 2, Max = 3 };

}  // namespace tessavel
