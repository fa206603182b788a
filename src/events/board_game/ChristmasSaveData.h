#pragma once
// Everything the board-game event remembers between runs: dice, points and pass level, the ring
// of 24 slots with the player's place on it, the guide step, the pop-up marks and the counters of
// dice taken for rewarded ads. Saved whole as "ChristmasSaveData.bin" in the player's folder;
// members keep their stored names and order. The ring travels as a graph: the list owns the
// slots, `CurSlot`, `LastSlot` and the slots' links refer to them, and a load gives back one
// object per slot, linked as it was saved. Times are local milliseconds since 1970.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/nrbf/Nrbf.h"
#include "events/board_game/MonopolySlotData.h"

namespace tessavel {

// Slots on the ring.
inline constexpr int kChristmasRingSize = 24;

struct ChristmasSaveData {
    bool HaveShowNoticePop = false;
    std::int64_t LastShowOpenTime = 0;
    std::int32_t DiceCount = 0;
    std::int32_t DiceShowCount = 0;
    std::int64_t AutoShowChristmasGiftTime = 0;
    bool HaveShowEnd = false;
    std::int32_t CurMonoPolyMoney = 0;
    std::int32_t CurLevel = 0;
    std::optional<std::vector<std::unique_ptr<MonopolyBaseSlotData>>> MapSlotData;
    MonopolyBaseSlotData* CurSlot = nullptr;
    MonopolyBaseSlotData* LastSlot = nullptr;
    std::int32_t GetPassRewardCount = 0;
    std::int32_t LastEventType = 0;
    std::int32_t RollIndex = 0;
    std::int32_t LastGameType = 0;
    std::int32_t MonopolyGetBigReward = 0;
    bool IsMaxLevel = false;
    std::int32_t UseDiceCount = 0;
    bool HaveDoubleCard = false;
    std::int32_t GuideStep = 0;
    std::int64_t LastWatchRvGetDiceDayStartTime = 0;
    std::int64_t LastWatchRvGetDiceLastTime = 0;
    std::int32_t WatchRvGetDiceCount = 0;
    bool CanWatchAdGetDice = false;
    bool EndCanShowIcon = false;
    std::int64_t LastAutoShowBuyDiceTime = 0;
    // The store orders whose dice this record holds, the latest kMaxPaidOrders, oldest first;
    // written with the dice they paid for.
    std::optional<std::vector<std::string>> PaidOrderIds;
    static constexpr size_t kMaxPaidOrders = 200;
    // Pass levels whose rewards were paid, counted as GetPassRewardCount counts completed ones;
    // written with the rewards. -1 in a file saved before it was kept: every completed level
    // counts paid.
    std::int32_t PaidPassLevels = -1;

    static constexpr auto NrbfLayout() {
        using T = ChristmasSaveData;
        return nrbf::Class<T>(
            "ChristmasSaveData", nrbf::Member("HaveShowNoticePop", &T::HaveShowNoticePop),
            nrbf::Member("LastShowOpenTime", &T::LastShowOpenTime), nrbf::Member("DiceCount", &T::DiceCount),
            nrbf::Member("DiceShowCount", &T::DiceShowCount),
            nrbf::Member("AutoShowChristmasGiftTime", &T::AutoShowChristmasGiftTime),
            nrbf::Member("HaveShowEnd", &T::HaveShowEnd), nrbf::Member("CurMonoPolyMoney", &T::CurMonoPolyMoney),
            nrbf::Member("CurLevel", &T::CurLevel), nrbf::Member("MapSlotData", &T::MapSlotData),
            nrbf::Member("CurSlot", &T::CurSlot), nrbf::Member("LastSlot", &T::LastSlot),
            nrbf::Member("GetPassRewardCount", &T::GetPassRewardCount),
            nrbf::Member("LastEventType", &T::LastEventType), nrbf::Member("RollIndex", &T::RollIndex),
            nrbf::Member("LastGameType", &T::LastGameType),
            nrbf::Member("MonopolyGetBigReward", &T::MonopolyGetBigReward),
            nrbf::Member("IsMaxLevel", &T::IsMaxLevel), nrbf::Member("UseDiceCount", &T::UseDiceCount),
            nrbf::Member("HaveDoubleCard", &T::HaveDoubleCard), nrbf::Member("GuideStep", &T::GuideStep),
            nrbf::Member("LastWatchRvGetDiceDayStartTime", &T::LastWatchRvGetDiceDayStartTime),
            nrbf::Member("LastWatchRvGetDiceLastTime", &T::LastWatchRvGetDiceLastTime),
            nrbf::Member("WatchRvGetDiceCount", &T::WatchRvGetDiceCount),
            nrbf::Member("CanWatchAdGetDice", &T::CanWatchAdGetDice),
            nrbf::Member("EndCanShowIcon", &T::EndCanShowIcon),
            nrbf::Member("LastAutoShowBuyDiceTime", &T::LastAutoShowBuyDiceTime),
            nrbf::Member("PaidOrderIds", &T::PaidOrderIds), nrbf::Member("PaidPassLevels", &T::PaidPassLevels));
    }
};

// The ring's place in the record. A record read from a file is outside input: beyond what the
// codec checks, its ring must be 24 slots with the indexes 0 to 23 once each, each slot of the
// class its type calls for, linked as a ring both ways (each `NextSlot` the next index), with
// `CurSlot`, `LastSlot` and every `LastData` on the ring. A record without a ring holds no
// current or last slot. Empty when sound, else what is wrong.
std::string CheckChristmasRing(const ChristmasSaveData& record);

// Every scalar member of `from` into `into`; the ring, `CurSlot` and `LastSlot` are left alone.
void CopyChristmasScalars(ChristmasSaveData& into, const ChristmasSaveData& from);

// A private copy of `live` for the worker, from pooled parts: each slot copied by its own class,
// then linked again by `Index` (neighbours, `LastData`, the current and last slot). It shares no
// object with `live`.
std::unique_ptr<ChristmasSaveData> CopyChristmasForSave(const ChristmasSaveData& live);

// Gives a copy's slots, list and record back to their pools (the save task, once written).
void ReturnToPools(std::unique_ptr<ChristmasSaveData> copy);

}  // namespace tessavel
