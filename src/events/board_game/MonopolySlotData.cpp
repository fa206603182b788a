/*
 * Applies the effect of each token step and moves slot records between the ring, the pools and
 * save copies. Move builds the step, adds points at once where they are due and returns a reward
 * for the view to show. Event and game slots draw by weight, then correct the draw from the last
 * result and the opening script's roll index, both kept in ChristmasManager. The factory, copy and
 * recycle functions at the end pick the concrete class by SlotType, because the copy and recycle
 * methods are not virtual; type and class must therefore agree.
 */
#include "events/board_game/MonopolySlotData.h"

#include <string>
#include <typeinfo>
#include <vector>

#include "base/const/AppConst.h"
#include "base/data/RecordCaches.h"
#include "base/data/SerializeVector2.h"
#include "events/board_game/BoardGameRules.h"
#include "events/board_game/ChristmasManager.h"
#include "framework/GlobalFunc.h"
#include "framework/RandomU.h"

namespace tessavel {

namespace {

ChristmasManager& Manager() {
    return ChristmasManager::Instance();
}

// Rebuilds the table in the form GlobalFunc takes. Both callers cast the result straight to an
// enum, so the table must hold valid enum numbers.
int WeightedDraw(const std::vector<WeightEntry>& weights) {
    std::vector<SerializeVector2> entries;
    entries.reserve(weights.size());
    for (const WeightEntry& w : weights) entries.emplace_back(w.x, w.y);
    return GlobalFunc::RandomWithWeight(entries);
}

// rewardID and eventType keep their defaults, so eventType carries meaning only in rewards built
// by an event slot.
MonopolyExcuteReward Paid(int num, MonopolySlotType type) {
    MonopolyExcuteReward reward;
    reward.num = num;
    reward.slotType = type;
    return reward;
}

// Records come from a pool and may have been used before, which is why each RecycelData resets its
// class's own fields as well as the base.
template <class S>
std::unique_ptr<S> Pooled() {
    return SaveDataCache::GetFreeData<S>();
}

// The links point into the live ring, so a copy starts without them.
template <class S>
void CopyBase(S& into, const MonopolyBaseSlotData& from) {
    into.Index = from.Index;
    into.SlotType = from.SlotType;
    into.NextSlot = nullptr;
    into.PreSlot = nullptr;
}

}  // namespace

// ---- The base: a plain slot ------------------------------------------------------------------------

MonopolyBaseSlotData::~MonopolyBaseSlotData() = default;

// The row's number is cast unchecked; MakeRingSlot is what turns away types without a ring class.
// Links are left alone, to be set separately.
void MonopolyBaseSlotData::InitData(int index, const MonoPolyMapTableData& row) {
    Index = index;
    SlotType = static_cast<MonopolySlotType>(row.SlotType);
}

// Fills in the index and move state only. The reward stays empty, which means the slot did
// nothing, until a subclass sets it.
MonopolySlotReward MonopolyBaseSlotData::Step(bool isEnd) const {
    MonopolySlotReward step;
    step.index = Index;
    step.moveState = isEnd ? MonoPolyPlayerMoveState::Stop : MonoPolyPlayerMoveState::PassBy;
    return step;
}

MonopolySlotReward MonopolyBaseSlotData::Move(bool isEnd) {
    return Step(isEnd);
}

// A plain slot has nothing pending, so it answers at once with no reward.
void MonopolyBaseSlotData::ExcuteSlot(const SlotRewardCallback& callback) {
    if (callback) callback(std::nullopt);
}

void MonopolyBaseSlotData::ClearBase() {
    Index = 0;
    SlotType = MonopolySlotType::None;
    NextSlot = nullptr;
    PreSlot = nullptr;
}

// Not virtual: called through a base reference it copies the base fields alone. CopySlotForSave
// picks the right subclass version.
std::unique_ptr<MonopolyBaseSlotData> MonopolyBaseSlotData::GetCopyData() const {
    auto copy = Pooled<MonopolyBaseSlotData>();
    CopyBase(*copy, *this);
    return copy;
}

// Takes ownership and clears the record before pooling it, so no stale links wait there for the
// next user.
void MonopolyBaseSlotData::RecycelData(std::unique_ptr<MonopolyBaseSlotData> slot) {
    if (!slot) return;
    slot->ClearBase();
    SaveDataCache::RecycleData(std::move(slot));
}

// ---- Reward slots ----------------------------------------------------------------------------------

void MonopolyNoramlRewardSlotData::InitData(int index, const MonoPolyMapTableData& row) {
    MonopolyBaseSlotData::InitData(index, row);
    RewardNum = row.RewardNum;
}

MonopolySlotReward MonopolyNoramlRewardSlotData::Move(bool isEnd) {
    MonopolySlotReward step = Step(isEnd);
    // Passing over pays nothing. Stopping on a points slot with RewardNum 50 adds 50 and reports
    // 50; on a Gold slot with 50 it only reports.
    if (!isEnd) return step;
    // Only points are added here; the slot's view grants coins, dice and the card as they land.
    if (SlotType == MonopolySlotType::MonoPolyMoney) GameTools::AddMonoPolyMoney(RewardNum);
    step.reward = Paid(RewardNum, SlotType);
    return step;
}

std::unique_ptr<MonopolyNoramlRewardSlotData> MonopolyNoramlRewardSlotData::GetCopyData() const {
    auto copy = Pooled<MonopolyNoramlRewardSlotData>();
    CopyBase(*copy, *this);
    copy->RewardNum = RewardNum;
    return copy;
}

// RewardNum is zeroed as well, since ClearBase knows only the base fields.
void MonopolyNoramlRewardSlotData::RecycelData(std::unique_ptr<MonopolyNoramlRewardSlotData> slot) {
    if (!slot) return;
    slot->ClearBase();
    slot->RewardNum = 0;
    SaveDataCache::RecycleData(std::move(slot));
}

// ---- The start slot --------------------------------------------------------------------------------

void MonopolyStartPosSlotData::InitData(int index, const MonoPolyMapTableData& row) {
    MonopolyBaseSlotData::InitData(index, row);
    RewardNum = row.RewardNum;
}

MonopolySlotReward MonopolyStartPosSlotData::Move(bool isEnd) {
    MonopolySlotReward step = Step(isEnd);
    // There is no test of `isEnd`: a pass and a stop both pay, and only the move state tells them
    // apart.
    step.reward = Paid(RewardNum, SlotType);
    GameTools::AddMonoPolyMoney(RewardNum);
    // Raised on a pass too, because the points have changed either way.
    Manager().NeedShowProgressAnim = true;
    return step;
}

std::unique_ptr<MonopolyStartPosSlotData> MonopolyStartPosSlotData::GetCopyData() const {
    auto copy = Pooled<MonopolyStartPosSlotData>();
    CopyBase(*copy, *this);
    copy->RewardNum = RewardNum;
    return copy;
}

void MonopolyStartPosSlotData::RecycelData(std::unique_ptr<MonopolyStartPosSlotData> slot) {
    if (!slot) return;
    slot->ClearBase();
    slot->RewardNum = 0;
    SaveDataCache::RecycleData(std::move(slot));
}

// ---- Event slots -----------------------------------------------------------------------------------

MonopolySlotReward MonopolyEventSlotData::Move(bool isEnd) {
    MonopolySlotReward step = Step(isEnd);
    // Must be read before Excute, since a Back card uses it to find where to return.
    LastData = Manager().LastSlot();
    if (!isEnd) {
        // Passing over clears the mark left by an earlier Back card.
        hadBack = false;
        return step;
    }
    step.reward = Excute();
    return step;
}

// The raw weighted draw; the rule against repeats and the opening script are applied in Excute.
MonoPolyEventType MonopolyEventSlotData::RandomEvent() {
    return static_cast<MonoPolyEventType>(WeightedDraw(AppConst::MonopolyEventSlotRandomWeights));
}

// The order matters: draw, replace a repeat, let the opening script override, remember the result,
// then apply it. Only the final card reaches HandleEvent, so a replaced one has no effect.
MonopolyExcuteReward MonopolyEventSlotData::Excute() {
    ChristmasManager& manager = Manager();
    MonoPolyEventType type = RandomEvent();
    // The same card never comes twice in a row.
    if (static_cast<int>(type) == manager.LastEventType()) {
        // A repeat moves on by one: 40 to 30, 30 to 20, 20 to Back, Back to dice, and dice to 20.
        // Each replacement differs from the card before, so one move is enough.
        switch (type) {
            case MonoPolyEventType::GetMonoPolyMoney40:
                type = MonoPolyEventType::GetMonoPolyMoney30;
                break;
            case MonoPolyEventType::GetMonoPolyMoney30:
                type = MonoPolyEventType::GetMonoPolyMoney20;
                break;
            case MonoPolyEventType::GetMonoPolyMoney20:
                type = MonoPolyEventType::Back;
                break;
            case MonoPolyEventType::Back:
                type = MonoPolyEventType::GetDice;
                break;
            default:
                type = MonoPolyEventType::GetMonoPolyMoney20;
                break;
        }
    }
    // The opening script: the card after the two scripted throws gives dice.
    if (manager.RollIndex() == 2) {
        // This overrides the repeat rule, so dice may follow dice here. Setting the index to 3
        // keeps the script from firing again on the next card.
        type = MonoPolyEventType::GetDice;
        manager.SetRollIndex(3);
        manager.SetGuideStep(static_cast<int>(ChristmasGuideStep::LongPress));
    }
    // The final card is stored, not the first draw, so the next comparison is with what the player
    // really got.
    manager.SetLastEventType(static_cast<int>(type));
    hadBack = type == MonoPolyEventType::Back;

    MonopolyExcuteReward reward;
    reward.eventType = type;
    reward.slotType = SlotType;
    HandleEvent(type, reward);
    return reward;
}

// Applies the card and writes its number into `reward.num`, whose meaning depends on the type:
// points, a ring index or a dice count. An unknown type leaves it at 0.
void MonopolyEventSlotData::HandleEvent(MonoPolyEventType eventType, MonopolyExcuteReward& reward) {
    ChristmasManager& manager = Manager();
    switch (eventType) {
        case MonoPolyEventType::GetMonoPolyMoney40:
        case MonoPolyEventType::GetMonoPolyMoney30:
        case MonoPolyEventType::GetMonoPolyMoney20: {
            // The amount depends on the current level as well as the card, and the points are
            // added before the view shows anything.
            const int points = GameTools::EventRewardPoints(manager.CurLevel(), eventType);
            GameTools::AddMonoPolyMoney(points);
            reward.num = points;
            break;
        }
        case MonoPolyEventType::Back:
            // Back to where the walk began; nothing is paid for that slot.
            if (LastData) {
                GameTools::FlyTo(LastData);
                reward.num = LastData->Index;
            } else {
                // With no starting slot known there is no flight; the reward names the current
                // slot, or this one if there is none.
                reward.num = manager.CurrSlot() ? manager.CurrSlot()->Index : Index;
            }
            break;
        case MonoPolyEventType::GetDice:
            // Added by the slot's view when the dice flight lands.
            reward.num = GameTools::EventRewardDice(manager.CurLevel());
            break;
        default:
            break;
    }
}

std::unique_ptr<MonopolyEventSlotData> MonopolyEventSlotData::GetCopyData() const {
    auto copy = Pooled<MonopolyEventSlotData>();
    CopyBase(*copy, *this);
    // LastData points into the live ring like the other links, so it is dropped, while hadBack is
    // plain data and is kept.
    copy->LastData = nullptr;
    copy->hadBack = hadBack;
    return copy;
}

void MonopolyEventSlotData::RecycelData(std::unique_ptr<MonopolyEventSlotData> slot) {
    if (!slot) return;
    slot->ClearBase();
    // This class has no InitData of its own, so a reused record relies on these two fields being
    // reset here.
    slot->LastData = nullptr;
    slot->hadBack = false;
    SaveDataCache::RecycleData(std::move(slot));
}

// ---- Game slots ------------------------------------------------------------------------------------

void MonopolyGameSlotData::InitData(int index, const MonoPolyMapTableData& row) {
    MonopolyBaseSlotData::InitData(index, row);
    InGame = false;
}

// Like the event draw, but with two games a repeat simply switches to the other. At roll index 2
// the board flip is forced, even if it was also the last game, and the result is remembered in
// every case.
MonoPolyGameType MonopolyGameSlotData::RandomGame() {
    ChristmasManager& manager = Manager();
    auto game = static_cast<MonoPolyGameType>(WeightedDraw(AppConst::MonopolyGameSlotRandomWeights));
    if (static_cast<int>(game) == manager.LastGameType())
        game = game == MonoPolyGameType::CutFruits ? MonoPolyGameType::FlipBoard : MonoPolyGameType::CutFruits;
    if (manager.RollIndex() == 2) game = MonoPolyGameType::FlipBoard;
    manager.SetLastGameType(static_cast<int>(game));
    return game;
}

MonopolySlotReward MonopolyGameSlotData::Move(bool isEnd) {
    MonopolySlotReward step = Step(isEnd);
    if (!isEnd) return step;
    // From here CanMove is false until GameOver clears the flag.
    InGame = true;
    GameType = RandomGame();
    // The amount field carries the game's type number, not a payment.
    step.reward = Paid(static_cast<int>(GameType), SlotType);
    return step;
}

// Offers the pending game again without a new draw, so asking repeatedly cannot change it.
void MonopolyGameSlotData::ExcuteSlot(const SlotRewardCallback& callback) {
    if (!callback) return;
    if (InGame)
        callback(Paid(static_cast<int>(GameType), SlotType));
    else
        callback(std::nullopt);
}

std::unique_ptr<MonopolyGameSlotData> MonopolyGameSlotData::GetCopyData() const {
    auto copy = Pooled<MonopolyGameSlotData>();
    CopyBase(*copy, *this);
    // The drawn game and its pending flag are copied together, so the copy offers the same game.
    copy->GameType = GameType;
    copy->InGame = InGame;
    return copy;
}

void MonopolyGameSlotData::RecycelData(std::unique_ptr<MonopolyGameSlotData> slot) {
    if (!slot) return;
    slot->ClearBase();
    slot->GameType = MonoPolyGameType::CutFruits;
    slot->InGame = false;
    SaveDataCache::RecycleData(std::move(slot));
}

// ---- The prison ------------------------------------------------------------------------------------

MonopolySlotReward MonopolyPrisonSlotData::Move(bool isEnd) {
    MonopolySlotReward step = Step(isEnd);
    if (!isEnd) return step;
    // Replaces the Stop that Step has set, since the token is held here.
    step.moveState = MonoPolyPlayerMoveState::imprisonment;
    Imprisonment = true;
    ExcuteNum = 0;
    // −1 is no face of a die, so it marks an arrival without a roll.
    step.reward = Paid(-1, SlotType);
    return step;
}

// Each call costs one die, whatever comes of it. ExcuteNum goes 0, 1, 2 for three random tries;
// the fourth call finds 3, reports a certain 6 and frees the token.
void MonopolyPrisonSlotData::ExcuteSlot(const SlotRewardCallback& callback) {
    ChristmasManager& manager = Manager();
    manager.SetDiceCount(manager.DiceCount() - 1);
    manager.SetDiceShowCount(manager.DiceCount());
    if (ExcuteNum < 3) {
        ++ExcuteNum;
        const int roll = RandomU::RangeInt(1, 7);
        // The callback runs before the flags change, so during it CanMove is still false even for
        // a 6.
        if (callback) callback(Paid(roll, SlotType));
        if (roll == 6) {
            Imprisonment = false;
            ExcuteNum = 0;
        }
        return;
    }
    if (callback) callback(Paid(6, SlotType));
    Imprisonment = false;
    ExcuteNum = 0;
}

// ---- By type ---------------------------------------------------------------------------------------

bool IsRingSlotType(int type) {
    // Works on the plain number, so a value from a table can be tested before it is cast. It
    // relies on DoubleCard being the highest ring type.
    return type >= 0 && type <= static_cast<int>(MonopolySlotType::DoubleCard) &&
           type != static_cast<int>(MonopolySlotType::Prison);
}

std::unique_ptr<MonopolyBaseSlotData> MakeRingSlot(int index, const MonoPolyMapTableData& row) {
    // The lambda fills the record through its concrete class and then widens the pointer to the
    // base, so each case only has to name a class.
    auto make = [&](auto slot) -> std::unique_ptr<MonopolyBaseSlotData> {
        slot->InitData(index, row);
        return slot;
    };
    switch (static_cast<MonopolySlotType>(row.SlotType)) {
        case MonopolySlotType::None:
            return make(Pooled<MonopolyBaseSlotData>());
        case MonopolySlotType::MonoPolyMoney:
        case MonopolySlotType::Gold:
        case MonopolySlotType::Gem:
        case MonopolySlotType::Energy:
        case MonopolySlotType::Dice:
        case MonopolySlotType::DoubleCard:
            return make(Pooled<MonopolyNoramlRewardSlotData>());
        case MonopolySlotType::Event:
            return make(Pooled<MonopolyEventSlotData>());
        case MonopolySlotType::Game:
            return make(Pooled<MonopolyGameSlotData>());
        case MonopolySlotType::StartPos:
            return make(Pooled<MonopolyStartPosSlotData>());
        default:
            // Prison and unknown numbers end here, so callers must expect null.
            return nullptr;
    }
}

bool SlotClassMatchesType(const MonopolyBaseSlotData& slot) {
    // `typeid` on a reference to a polymorphic object gives its real class, and the comparison is
    // exact. The casts in CopySlotForSave and RecycleSlot rest on this check.
    const auto& id = typeid(slot);
    switch (slot.SlotType) {
        case MonopolySlotType::None:
            return id == typeid(MonopolyBaseSlotData);
        case MonopolySlotType::MonoPolyMoney:
        case MonopolySlotType::Gold:
        case MonopolySlotType::Gem:
        case MonopolySlotType::Energy:
        case MonopolySlotType::Dice:
        case MonopolySlotType::DoubleCard:
            return id == typeid(MonopolyNoramlRewardSlotData);
        case MonopolySlotType::Event:
            return id == typeid(MonopolyEventSlotData);
        case MonopolySlotType::Game:
            return id == typeid(MonopolyGameSlotData);
        case MonopolySlotType::StartPos:
            return id == typeid(MonopolyStartPosSlotData);
        default:
            return false;
    }
}

std::unique_ptr<MonopolyBaseSlotData> CopySlotForSave(const MonopolyBaseSlotData& slot) {
    if (!SlotClassMatchesType(slot)) return nullptr;
    switch (slot.SlotType) {
        case MonopolySlotType::None:
            return slot.GetCopyData();
        case MonopolySlotType::Event:
            return static_cast<const MonopolyEventSlotData&>(slot).GetCopyData();
        case MonopolySlotType::Game:
            return static_cast<const MonopolyGameSlotData&>(slot).GetCopyData();
        case MonopolySlotType::StartPos:
            return static_cast<const MonopolyStartPosSlotData&>(slot).GetCopyData();
        // Only the reward types are left: the check above has already refused Prison and unknown
        // types.
        default:
            return static_cast<const MonopolyNoramlRewardSlotData&>(slot).GetCopyData();
    }
}

void RecycleSlot(std::unique_ptr<MonopolyBaseSlotData> slot) {
    // A dropped record is freed by its unique_ptr through the virtual destructor instead of going
    // to a pool.
    if (!slot || !SlotClassMatchesType(*slot)) return;  // a foreign record is simply dropped
    // Hands ownership to a pointer of the concrete class, which that class's RecycelData needs. It
    // empties `slot`, so the type is read by the switch first and each branch calls it once.
    auto as = [&slot]<class S>() { return std::unique_ptr<S>(static_cast<S*>(slot.release())); };
    switch (slot->SlotType) {
        case MonopolySlotType::None:
            MonopolyBaseSlotData::RecycelData(std::move(slot));
            break;
        case MonopolySlotType::Event:
            MonopolyEventSlotData::RecycelData(as.template operator()<MonopolyEventSlotData>());
            break;
        case MonopolySlotType::Game:
            MonopolyGameSlotData::RecycelData(as.template operator()<MonopolyGameSlotData>());
            break;
        case MonopolySlotType::StartPos:
            MonopolyStartPosSlotData::RecycelData(as.template operator()<MonopolyStartPosSlotData>());
            break;
        default:
            MonopolyNoramlRewardSlotData::RecycelData(as.template operator()<MonopolyNoramlRewardSlotData>());
            break;
    }
}

}  // namespace tessavel
