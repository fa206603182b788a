/*
 * Checks a record's ring, copies the record for saving and takes such a copy apart again. The
 * links between slots are plain pointers into the list, which is why a copy rebuilds them by Index
 * instead of taking them over. What CopyChristmasForSave builds comes from pools and goes back to
 * them through ReturnToPools. The ring check changes nothing and reports the first problem it
 * meets.
 */
#include "events/board_game/ChristmasSaveData.h"

#include <unordered_map>
#include <utility>

#include "base/data/CollectionCaches.h"
#include "base/data/RecordCaches.h"

namespace tessavel {

namespace {

using Ring = std::vector<std::unique_ptr<MonopolyBaseSlotData>>;

// The room the copy's list and index map are lent with.
constexpr int kCopyRoom = 64;

// Compares addresses only and never follows `slot`, so it can be asked about a pointer before that
// pointer is read; null counts as off the ring.
bool OnRing(const Ring& ring, const MonopolyBaseSlotData* slot) {
    if (!slot) return false;
    for (const auto& s : ring)
        if (s.get() == slot) return true;
    return false;
}

}  // namespace

std::string CheckChristmasRing(const ChristmasSaveData& record) {
    if (!record.MapSlotData) {
        if (record.CurSlot || record.LastSlot) return "a current or last slot without a ring";
        return {};
    }
    const Ring& ring = *record.MapSlotData;
    if (ring.size() != static_cast<size_t>(kChristmasRingSize))
        return "a ring of " + std::to_string(ring.size()) + " slots";
    // With 24 slots, indexes kept within 0 to 23 and none twice, every index is there exactly
    // once.
    std::vector<bool> seen(kChristmasRingSize, false);
    for (const auto& slot : ring) {
        if (!slot) return "an empty place on the ring";
        if (slot->Index < 0 || slot->Index >= kChristmasRingSize) return "slot index " + std::to_string(slot->Index);
        if (seen[static_cast<size_t>(slot->Index)]) return "slot index " + std::to_string(slot->Index) + " twice";
        seen[static_cast<size_t>(slot->Index)] = true;
        if (!SlotClassMatchesType(*slot))
            return "slot " + std::to_string(slot->Index) + " of type " +
                   std::to_string(static_cast<int>(slot->SlotType)) + " in another class";
    }
    // Runs after the class check above, which the cast to the event slot relies on. `next` is read
    // only once it is known to be on the ring. Index 23 must lead to (23 + 1) % 24 = 0, and
    // checking each next slot's PreSlot covers every backward link too.
    for (const auto& slot : ring) {
        const MonopolyBaseSlotData* next = slot->NextSlot;
        if (!OnRing(ring, next) || next->Index != (slot->Index + 1) % kChristmasRingSize || next->PreSlot != slot.get())
            return "slot " + std::to_string(slot->Index) + " not linked to the next index both ways";
        if (slot->SlotType == MonopolySlotType::Event) {
            const auto* last = static_cast<const MonopolyEventSlotData&>(*slot).LastData;
            if (last && !OnRing(ring, last)) return "an event slot's last slot off the ring";
        }
    }
    // With a ring present both slots must be set, since OnRing turns null down; an event slot's
    // LastData may be null.
    if (!OnRing(ring, record.CurSlot)) return "the current slot off the ring";
    if (!OnRing(ring, record.LastSlot)) return "the last slot off the ring";
    return {};
}

// The target may be a pooled record, so a new scalar member has to be added here by hand, or the
// saved copy would carry whatever the pooled record held. PaidOrderIds is copied with all its
// strings.
void CopyChristmasScalars(ChristmasSaveData& into, const ChristmasSaveData& from) {
    into.HaveShowNoticePop = from.HaveShowNoticePop;
    into.LastShowOpenTime = from.LastShowOpenTime;
    into.DiceCount = from.DiceCount;
    into.DiceShowCount = from.DiceShowCount;
    into.AutoShowChristmasGiftTime = from.AutoShowChristmasGiftTime;
    into.HaveShowEnd = from.HaveShowEnd;
    into.CurMonoPolyMoney = from.CurMonoPolyMoney;
    into.CurLevel = from.CurLevel;
    into.GetPassRewardCount = from.GetPassRewardCount;
    into.LastEventType = from.LastEventType;
    into.RollIndex = from.RollIndex;
    into.LastGameType = from.LastGameType;
    into.MonopolyGetBigReward = from.MonopolyGetBigReward;
    into.IsMaxLevel = from.IsMaxLevel;
    into.UseDiceCount = from.UseDiceCount;
    into.HaveDoubleCard = from.HaveDoubleCard;
    into.GuideStep = from.GuideStep;
    into.LastWatchRvGetDiceDayStartTime = from.LastWatchRvGetDiceDayStartTime;
    into.LastWatchRvGetDiceLastTime = from.LastWatchRvGetDiceLastTime;
    into.WatchRvGetDiceCount = from.WatchRvGetDiceCount;
    into.CanWatchAdGetDice = from.CanWatchAdGetDice;
    into.EndCanShowIcon = from.EndCanShowIcon;
    into.LastAutoShowBuyDiceTime = from.LastAutoShowBuyDiceTime;
    into.PaidOrderIds = from.PaidOrderIds;
    into.PaidPassLevels = from.PaidPassLevels;
}

std::unique_ptr<ChristmasSaveData> CopyChristmasForSave(const ChristmasSaveData& live) {
    auto copy = SaveDataCache::GetFreeData<ChristmasSaveData>();
    CopyChristmasScalars(*copy, live);
    copy->CurSlot = nullptr;
    copy->LastSlot = nullptr;
    copy->MapSlotData.reset();
    if (!live.MapSlotData) return copy;

    // First pass: each slot by its own class, under its index; second: the links by index.
    auto byIndex = DictionaryCache::GetFreeDictionary<int, MonopolyBaseSlotData*>(kCopyRoom);
    copy->MapSlotData.emplace(std::move(*ListCache::GetFreeList<std::unique_ptr<MonopolyBaseSlotData>>(kCopyRoom)));
    Ring& slots = *copy->MapSlotData;
    for (const auto& slot : *live.MapSlotData) {
        if (!slot) continue;
        std::unique_ptr<MonopolyBaseSlotData> one = CopySlotForSave(*slot);
        if (!one || byIndex->contains(one->Index)) {
            RecycleSlot(std::move(one));
            continue;
        }
        (*byIndex)[one->Index] = one.get();
        // The map takes its pointer before this move empties `one`; the slot object itself stays
        // where it is when the list grows.
        slots.push_back(std::move(one));
    }
    auto at = [&byIndex](const MonopolyBaseSlotData* slot) -> MonopolyBaseSlotData* {
        if (!slot) return nullptr;
        auto it = byIndex->find(slot->Index);
        return it == byIndex->end() ? nullptr : it->second;
    };
    // Links wait for this second pass because a neighbour may not be copied yet in the first: slot
    // 5 points on to slot 6. A link to an index without a copy becomes null.
    for (const auto& slot : *live.MapSlotData) {
        if (!slot) continue;
        MonopolyBaseSlotData* one = at(slot.get());
        if (!one) continue;
        one->PreSlot = at(slot->PreSlot);
        one->NextSlot = at(slot->NextSlot);
        if (one->SlotType == MonopolySlotType::Event)
            static_cast<MonopolyEventSlotData*>(one)->LastData =
                at(static_cast<const MonopolyEventSlotData&>(*slot).LastData);
    }
    copy->CurSlot = at(live.CurSlot);
    copy->LastSlot = at(live.LastSlot);
    // The map points into the copy, so it is emptied before it goes back to its pool.
    byIndex->clear();
    DictionaryCache::RecycleDictionary(std::move(byIndex));
    return copy;
}

void ReturnToPools(std::unique_ptr<ChristmasSaveData> copy) {
    if (!copy) return;
    copy->CurSlot = nullptr;
    copy->LastSlot = nullptr;
    if (copy->MapSlotData) {
        auto list = std::make_unique<Ring>(std::move(*copy->MapSlotData));
        for (auto& slot : *list) RecycleSlot(std::move(slot));
        ListCache::RecycleList(std::move(list));
        // Moving the list out leaves the optional still set, with an emptied list inside, so it is
        // reset before the record goes back.
        copy->MapSlotData.reset();
    }
    SaveDataCache::RecycleData(std::move(copy));
}

}  // namespace tessavel
