#pragma once
// The ring's slot records and what a step onto them does. Each class decides what happens when
// the token passes over a slot or stops on it: reward slots pay points (coins, dice and the double
// card are granted by the slot's view when its flight lands), the start slot pays on every lap,
// event slots draw a card and game slots a mini game. The ring list owns the records; the links
// (`NextSlot`, `PreSlot`, an event slot's `LastData`) only refer to them. Members keep their
// stored names and order (a subclass's own members first), since they are the save file's
// layout. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "base/data/MonoPolyType.h"
#include "base/nrbf/Nrbf.h"
#include "events/board_game/BoardGameTables.h"

namespace tessavel {

enum class MonoPolyPlayerMoveState : std::int32_t { NonExistent = 0, Stop = 1, PassBy = 2, imprisonment = 3 };

// How far the board's opening guide has gone.
enum class ChristmasGuideStep : std::int32_t { Help = 0, ClickDice = 1, Progress = 2, Decoration = 3, LongPress = 4, Max = 5 };

// What a slot paid or started for one step.
struct MonopolyExcuteReward {
    int num = 0;  // the amount; a Back card's ring index; a game slot's MonoPolyGameType
    int rewardID = 0;
    MonoPolyEventType eventType = MonoPolyEventType::GetMonoPolyMoney40;
    MonopolySlotType slotType = MonopolySlotType::None;

    bool operator==(const MonopolyExcuteReward&) const = default;
};

// One step of a walk.
struct MonopolySlotReward {
    int index = 0;
    MonoPolyPlayerMoveState moveState = MonoPolyPlayerMoveState::NonExistent;
    std::optional<MonopolyExcuteReward> reward;  // none when the slot did nothing
};

using SlotRewardCallback = std::function<void(const std::optional<MonopolyExcuteReward>&)>;

// A plain slot (type None) and the base of every slot.
class MonopolyBaseSlotData {
public:
    std::int32_t Index = 0;
    MonopolySlotType SlotType = MonopolySlotType::None;
    MonopolyBaseSlotData* NextSlot = nullptr;
    MonopolyBaseSlotData* PreSlot = nullptr;

    MonopolyBaseSlotData() = default;
    MonopolyBaseSlotData(int index, const MonoPolyMapTableData& row) { MonopolyBaseSlotData::InitData(index, row); }
    virtual ~MonopolyBaseSlotData();

    virtual void InitData(int index, const MonoPolyMapTableData& row);
    virtual bool CanMove() const { return true; }
    // The step onto this slot; `isEnd` for the last step of the walk.
    virtual MonopolySlotReward Move(bool isEnd);
    // Asked again while the player may not leave this slot.
    virtual void ExcuteSlot(const SlotRewardCallback& callback);

    void SetNextSlot(MonopolyBaseSlotData* slot) { NextSlot = slot; }
    void SetPreSlot(MonopolyBaseSlotData* slot) { PreSlot = slot; }

    // A pooled copy with the same index, type and own fields, links empty.
    std::unique_ptr<MonopolyBaseSlotData> GetCopyData() const;
    // Clears the record and gives it back to its pool.
    static void RecycelData(std::unique_ptr<MonopolyBaseSlotData> slot);

    static constexpr auto NrbfLayout() {
        using S = MonopolyBaseSlotData;
        return nrbf::Class<S>("MonopolyBaseSlotData", nrbf::Member("Index", &S::Index),
                              nrbf::Member("SlotType", &S::SlotType), nrbf::Member("NextSlot", &S::NextSlot),
                              nrbf::Member("PreSlot", &S::PreSlot));
    }

protected:
    MonopolySlotReward Step(bool isEnd) const;
    void ClearBase();
};

// Points, coins, gems, energy, dice and the double card.
class MonopolyNoramlRewardSlotData final : public MonopolyBaseSlotData {
public:
    std::int32_t RewardNum = 0;

    MonopolyNoramlRewardSlotData() = default;
    MonopolyNoramlRewardSlotData(int index, const MonoPolyMapTableData& row) { InitData(index, row); }
    void InitData(int index, const MonoPolyMapTableData& row) override;
    MonopolySlotReward Move(bool isEnd) override;

    std::unique_ptr<MonopolyNoramlRewardSlotData> GetCopyData() const;
    static void RecycelData(std::unique_ptr<MonopolyNoramlRewardSlotData> slot);

    static constexpr auto NrbfLayout() {
        using S = MonopolyNoramlRewardSlotData;
        return nrbf::Class<S>("MonopolyNoramlRewardSlotData", nrbf::Member("RewardNum", &S::RewardNum),
                              nrbf::Member("Index", &S::Index), nrbf::Member("SlotType", &S::SlotType),
                              nrbf::Member("NextSlot", &S::NextSlot), nrbf::Member("PreSlot", &S::PreSlot));
    }
};

// The start slot: pays its points whether passed or stopped on.
class MonopolyStartPosSlotData final : public MonopolyBaseSlotData {
public:
    std::int32_t RewardNum = 0;

    MonopolyStartPosSlotData() = default;
    MonopolyStartPosSlotData(int index, const MonoPolyMapTableData& row) { InitData(index, row); }
    void InitData(int index, const MonoPolyMapTableData& row) override;
    MonopolySlotReward Move(bool isEnd) override;

    std::unique_ptr<MonopolyStartPosSlotData> GetCopyData() const;
    static void RecycelData(std::unique_ptr<MonopolyStartPosSlotData> slot);

    static constexpr auto NrbfLayout() {
        using S = MonopolyStartPosSlotData;
        return nrbf::Class<S>("MonopolyStartPosSlotData", nrbf::Member("RewardNum", &S::RewardNum),
                              nrbf::Member("Index", &S::Index), nrbf::Member("SlotType", &S::SlotType),
                              nrbf::Member("NextSlot", &S::NextSlot), nrbf::Member("PreSlot", &S::PreSlot));
    }
};

// Draws an event card when stopped on.
class MonopolyEventSlotData final : public MonopolyBaseSlotData {
public:
    MonopolyBaseSlotData* LastData = nullptr;  // where the current walk began
    bool hadBack = false;

    MonopolyEventSlotData() = default;
    MonopolyEventSlotData(int index, const MonoPolyMapTableData& row) { InitData(index, row); }
    MonopolySlotReward Move(bool isEnd) override;

    // The draw and its effect.
    MonopolyExcuteReward Excute();
    static MonoPolyEventType RandomEvent();
    void HandleEvent(MonoPolyEventType eventType, MonopolyExcuteReward& reward);

    std::unique_ptr<MonopolyEventSlotData> GetCopyData() const;
    static void RecycelData(std::unique_ptr<MonopolyEventSlotData> slot);

    static constexpr auto NrbfLayout() {
        using S = MonopolyEventSlotData;
        return nrbf::Class<S>("MonopolyEventSlotData", nrbf::Member("LastData", &S::LastData),
                              nrbf::Member("hadBack", &S::hadBack), nrbf::Member("Index", &S::Index),
                              nrbf::Member("SlotType", &S::SlotType), nrbf::Member("NextSlot", &S::NextSlot),
                              nrbf::Member("PreSlot", &S::PreSlot));
    }
};

// Draws a mini game when stopped on, and holds the player there until the game begins.
class MonopolyGameSlotData final : public MonopolyBaseSlotData {
public:
    MonoPolyGameType GameType = MonoPolyGameType::CutFruits;
    bool InGame = false;  // a drawn game is pending

    MonopolyGameSlotData() = default;
    MonopolyGameSlotData(int index, const MonoPolyMapTableData& row) { InitData(index, row); }
    void InitData(int index, const MonoPolyMapTableData& row) override;
    bool CanMove() const override { return !InGame; }
    MonopolySlotReward Move(bool isEnd) override;
    void ExcuteSlot(const SlotRewardCallback& callback) override;
    void GameOver() { InGame = false; }

    static MonoPolyGameType RandomGame();

    std::unique_ptr<MonopolyGameSlotData> GetCopyData() const;
    static void RecycelData(std::unique_ptr<MonopolyGameSlotData> slot);

    static constexpr auto NrbfLayout() {
        using S = MonopolyGameSlotData;
        return nrbf::Class<S>("MonopolyGameSlotData", nrbf::Member("GameType", &S::GameType),
                              nrbf::Member("InGame", &S::InGame), nrbf::Member("Index", &S::Index),
                              nrbf::Member("SlotType", &S::SlotType), nrbf::Member("NextSlot", &S::NextSlot),
                              nrbf::Member("PreSlot", &S::PreSlot));
    }
};

// A prison holds the token until a 6 or the fourth try. No map places one on the ring (its rows
// become plain slots), so no save holds one either.
class MonopolyPrisonSlotData final : public MonopolyBaseSlotData {
public:
    bool Imprisonment = false;
    std::int32_t ExcuteNum = 0;  // tries used in prison

    MonopolyPrisonSlotData() = default;
    MonopolyPrisonSlotData(int index, const MonoPolyMapTableData& row) { InitData(index, row); }
    bool CanMove() const override { return !Imprisonment; }
    MonopolySlotReward Move(bool isEnd) override;
    void ExcuteSlot(const SlotRewardCallback& callback) override;
};

constexpr nrbf::Subclasses<MonopolyNoramlRewardSlotData, MonopolyStartPosSlotData, MonopolyEventSlotData,
                           MonopolyGameSlotData>
NrbfSubclasses(nrbf::ClassTag<MonopolyBaseSlotData>) {
    return {};
}

// Whether `type` has a slot on the ring (every type but Prison, up to DoubleCard).
bool IsRingSlotType(int type);
// A new record of the class `row`'s type calls for, from the pools, set from the row; null for
// a type without a slot on the ring.
std::unique_ptr<MonopolyBaseSlotData> MakeRingSlot(int index, const MonoPolyMapTableData& row);
// Whether `slot`'s class is the one its `SlotType` calls for.
bool SlotClassMatchesType(const MonopolyBaseSlotData& slot);
// The copy of `slot` made by its own class (by `SlotType`); null for a type without a slot.
std::unique_ptr<MonopolyBaseSlotData> CopySlotForSave(const MonopolyBaseSlotData& slot);
// Clears `slot` and gives it back to its class's pool.
void RecycleSlot(std::unique_ptr<MonopolyBaseSlotData> slot);

}  // namespace tessavel
