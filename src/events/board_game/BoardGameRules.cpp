/*
 * Moves the player along the NextSlot links by changing ChristmasManager's current slot, and
 * collects one reward record per slot entered. UseDice pays a die, settles the step count and runs
 * Walk; UseDoubleCard runs the same Walk with a given count and pays nothing. AddMonoPolyMoney
 * turns points into pass levels. The functions hold no state of their own, so a throw needs the
 * manager loaded and its current slot set first.
 */
#include "events/board_game/BoardGameRules.h"

#include <string>

#include "base/const/AppConst.h"
#include "events/board_game/ChristmasManager.h"
#include "framework/LogUtility.h"
#include "framework/RandomU.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel::GameTools {

namespace {

ChristmasManager& Manager() {
    return ChristmasManager::Instance();
}

// The walk itself: one step per slot along NextSlot, the last one a stop.
std::vector<MonopolySlotReward> Walk(int steps) {
    ChristmasManager& manager = Manager();
    std::vector<MonopolySlotReward> rewards;
    rewards.reserve(static_cast<size_t>(steps > 0 ? steps : 0));
    for (int i = 1; i <= steps; ++i) {
        MonopolyBaseSlotData* next = manager.CurrSlot() ? manager.CurrSlot()->NextSlot : nullptr;
        // A missing link ends the walk early: the list is then shorter than `steps`, and no slot
        // was told it is the stop.
        if (!next) break;
        manager.SetCurrSlot(next);
        rewards.push_back(next->Move(i == steps));
    }
    return rewards;
}

// An exact match wins, else the nearer end: with rows 0 to 4, level 9 reads row 4 and -1 reads row
// 0. The table must not be empty, since its end rows are dereferenced.
template <class V>
const V& RowAt(const std::map<int, V>& table, int level) {
    auto it = table.find(level);
    if (it != table.end()) return it->second;
    // Past the table's end (or below its start), its last (or first) row.
    return level < table.begin()->first ? table.begin()->second : table.rbegin()->second;
}

}  // namespace

int EventRewardPoints(int level, MonoPolyEventType type) {
    const std::vector<int>& row = RowAt(AppConst::MonopolyEventRewardMap, level);
    switch (type) {
        case MonoPolyEventType::GetMonoPolyMoney40:
            return row.at(2);
        case MonoPolyEventType::GetMonoPolyMoney30:
            return row.at(1);
        case MonoPolyEventType::GetMonoPolyMoney20:
            return row.at(0);
        default:
            return 0;
    }
}

int EventRewardDice(int level) {
    return RowAt(AppConst::MonopolyDiceRewardMap, level);
}

void AddMonoPolyMoney(int num) {
    ChristmasManager& manager = Manager();
    const int passCount = manager.GetPassCount();
    // A finished ladder leaves the level at passCount, which has no row. With 10 levels, 10
    // becomes 9 here, so new points fill the last level again.
    if (passCount > 0 && manager.CurLevel() >= passCount) manager.SetCurLevel(passCount - 1);
    manager.SetCurMonoPolyMoney(manager.CurMonoPolyMoney() + num);
    if (passCount <= 0) return;
    while (true) {
        // Reread on each turn because the level has risen. With targets 50, 80 and 100, 140 points
        // at level 0 leave 10 points at level 2 and two more rewards to collect.
        const int target = manager.GetPassData(manager.CurLevel()).TargetNum;
        if (manager.CurMonoPolyMoney() < target) break;
        manager.SetCurMonoPolyMoney(manager.CurMonoPolyMoney() - target);
        manager.SetCurLevel(manager.CurLevel() + 1);
        manager.SetGetPassRewardCount(manager.GetPassRewardCount() + 1);
        if (AppConst::LogOpen) LogUtility::Log("升级到了" + std::to_string(manager.CurLevel()) + "级");
        if (manager.CurLevel() >= passCount) {
            manager.SetIsMaxLevel(true);
            break;
        }
    }
}

int GetMonopolyNextTargetNum(int level) {
    ChristmasManager& manager = Manager();
    if (level < 0) level = manager.CurLevel();
    if (level >= manager.GetPassCount()) return -1;
    return manager.GetPassData(level).TargetNum;
}

bool CurSlotCanMove() {
    const MonopolyBaseSlotData* slot = Manager().CurrSlot();
    return slot && slot->CanMove();
}

void FlyTo(MonopolyBaseSlotData* data) {
    if (data) Manager().SetCurrSlot(data);
}

void ExcuteSlot(const SlotRewardCallback& successCallback) {
    MonopolyBaseSlotData* slot = Manager().CurrSlot();
    if (!slot || slot->CanMove()) return;
    slot->ExcuteSlot(successCallback);
}

int GetGuideStep(int step) {
    ChristmasManager& manager = Manager();
    // Each call uses up a scripted value (RollIndex goes 0, 1, 2 and stays there), so don't call
    // this just to look.
    if (manager.RollIndex() == 0) {
        manager.SetRollIndex(1);
        return 4;
    }
    if (manager.RollIndex() == 1) {
        manager.SetRollIndex(2);
        return 5;
    }
    return step;
}

bool UseDice(std::vector<MonopolySlotReward>& rewards, const std::function<void(int)>& callback) {
    rewards.clear();
    ChristmasManager& manager = Manager();
    // Tested before anything changes, so a refused throw costs no die.
    if (!manager.loaded() || !CurSlotCanMove() || manager.DiceCount() < 1) return false;
    manager.SetUseDiceCount(manager.UseDiceCount() + 1);
    manager.SetDiceCount(manager.DiceCount() - 1);
    manager.SetDiceShowCount(manager.DiceCount());
    manager.SetLastSlot(manager.CurrSlot());

    // Drawn even when the script replaces it.
    int n = GetGuideStep(RandomU::RangeInt(1, 7));
    // A forced throw is a developer's tool only.
    if (AppConst::DebugMode) {
        int& forced = GameDataManager::Instance().KeepGameData.MonopolyNextDiceNum;
        if (forced >= 1 && forced <= 6) n = forced;
        forced = 0;
    }
    // The first five throws keep off the mini-game slots.
    if (manager.UseDiceCount() <= 5) {
        const MonopolyBaseSlotData* landing = manager.CurrSlot();
        // Looks ahead over the links without calling Move, so the slots stay untouched.
        for (int i = 0; i < n && landing; ++i) landing = landing->NextSlot;
        if (landing && landing->SlotType == MonopolySlotType::Game) {
            // One step shorter, 4 to 3; a 1 can't shrink to 0, so it becomes 2. The new landing
            // isn't tested again, which relies on game slots not being neighbours.
            n = n >= 2 ? n - 1 : 2;
            if (AppConst::LogOpen) LogUtility::Log("检测到将要进入到游戏格子，走的步数调整为：" + std::to_string(n));
        }
    }
    if (callback) callback(n);
    rewards = Walk(n);
    return true;
}

void UseDoubleCard(int num, const std::function<void(std::vector<MonopolySlotReward>)>& callback) {
    ChristmasManager& manager = Manager();
    if (!manager.loaded() || !manager.CurrSlot()) {
        // The callback is answered with an empty list too, so a waiting caller can go on.
        if (callback) callback({});
        return;
    }
    manager.SetLastSlot(manager.CurrSlot());
    std::vector<MonopolySlotReward> rewards = Walk(num);
    if (callback) callback(std::move(rewards));
}

}  // namespace tessavel::GameTools
