#pragma once
// The board-game event's two tables: the board maps ("Config/Christmas/ChristmasMap", a list of
// maps, one per pass level, each a list of rows by slot index) and the pass ladder
// ("Config/Christmas/ChristmasPass", one row per level). Keys are the tables' own.
#include <cstdint>
#include <optional>
#include <vector>

#include "base/nrbf/Nrbf.h"
#include "gamedata/records/ItemUtil.h"

namespace tessavel {

// One slot of a map: where it is on the ring, what it is and what it pays.
struct MonoPolyMapTableData {
    std::int32_t SlotIndex = 0;  // 0 to 23
    std::int32_t SlotType = 0;   // a MonopolySlotType
    std::int32_t RewardNum = 0;  // points, coins or dice; ignored by the other types

    bool operator==(const MonoPolyMapTableData&) const = default;
    static constexpr auto NrbfLayout() {
        using T = MonoPolyMapTableData;
        return nrbf::Class<T>("MonoPolyMapTableData", nrbf::Member("SlotIndex", &T::SlotIndex),
                              nrbf::Member("SlotType", &T::SlotType), nrbf::Member("RewardNum", &T::RewardNum));
    }
};

// One level of the pass ladder: the points it needs and what completing it pays.
struct MonoPolyPassTableData {
    std::int32_t TargetNum = 0;
    std::optional<std::vector<ItemData>> Rewards;

    bool operator==(const MonoPolyPassTableData&) const = default;
    static constexpr auto NrbfLayout() {
        using T = MonoPolyPassTableData;
        return nrbf::Struct<T>("MonoPolyPassTableData", nrbf::Member("TargetNum", &T::TargetNum),
                               nrbf::Member("Rewards", &T::Rewards));
    }
};

}  // namespace tessavel
