#pragma once
// The board-game event's kinds: the ring's slot types, the card and mini-game kinds as its value
// events and its save record carry them. Stored as 32-bit integers (or as the enum of that name).
#include <cstdint>
#include <string_view>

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

// What a slot of the ring is. Prison has no slot on the ring; Gem and Energy pay nothing.
enum class MonopolySlotType : std::int32_t {
    None = 0,
    MonoPolyMoney = 1,  // event points
    Gold = 2,           // coins
    Gem = 3,
    Energy = 4,
    Prison = 5,
    Event = 6,
    Game = 7,  // a mini game
    StartPos = 8,
    Dice = 9,
    DoubleCard = 10,
};

constexpr std::string_view NrbfEnumName(MonoPolyEventType) {
    return "MonoPolyEventType";
}
constexpr std::string_view NrbfEnumName(MonoPolyGameType) {
    return "MonoPolyGameType";
}
constexpr std::string_view NrbfEnumName(MonopolySlotType) {
    return "MonopolySlotType";
}

}  // namespace tessavel
