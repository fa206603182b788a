#pragma once
// The rules of the dice board: throwing a die and walking the ring, the scripted first throws,
// the rule that keeps the first five throws off the mini-game slots, the double card's second
// walk, points and the pass ladder. They change only ChristmasManager's record and the slots,
// and hand the board screen one step record per slot walked. Main thread only.
#include <functional>
#include <vector>

#include "events/board_game/MonopolySlotData.h"

namespace tessavel::GameTools {

// Adds event points and completes as many pass levels as they fill (the last one at most once
// per call, leaving CurLevel at the pass count; the next call steps back onto it first).
void AddMonoPolyMoney(int num);
// The target of `level` (of CurLevel when negative); -1 at or past the pass count.
int GetMonopolyNextTargetNum(int level = -1);
// Whether the player may leave the current slot (false on a game slot with a pending game).
bool CurSlotCanMove();
// Puts the player on `data` (the Back card).
void FlyTo(MonopolyBaseSlotData* data);
// While the player may not leave the current slot, asks it to act again; else nothing.
void ExcuteSlot(const SlotRewardCallback& successCallback);
// Throws one die and walks; false (and `rewards` empty) when no throw was possible.
// `callback` hears the final number of steps before the walk.
bool UseDice(std::vector<MonopolySlotReward>& rewards, const std::function<void(int)>& callback = {});
// The scripted value of the first two throws (4, then 5), else `step`.
int GetGuideStep(int step);
// Walks `num` steps again without a die (the double card) and hands the steps to `callback`.
void UseDoubleCard(int num, const std::function<void(std::vector<MonopolySlotReward>)>& callback);

// The three point amounts of the event cards and the dice of the GetDice card at `level`; past
// the tables' end, their last row.
int EventRewardPoints(int level, MonoPolyEventType type);
int EventRewardDice(int level);

}  // namespace tessavel::GameTools
