/*
 * Answers the pop-up queue's questions afresh from the facade's records on every call, holding no
 * state of its own. While a record is not there, its questions get false or a time of 0, and a
 * flag meant for it is dropped without a word. Setting a waiting flag is a plain assignment;
 * SaveFragmentData is the separate call that asks for the save.
 */
#include "gamedata/game/GameDataPopQueue.h"

#include "framework/NetClock.h"
#include "framework/TimeUtility.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

namespace {
GameDataManager& Data() {
    return GameDataManager::Instance();
}
}  // namespace

bool GameDataPopQueue::FunctionShowsAndUnlocks(int functionType) {
    IFeatureUnlocks& unlocks = GameDataServices::Instance().featureUnlocks();
    auto type = static_cast<FunctionType>(functionType);
    // Showing is asked first: a feature that may not show is refused without asking about its
    // unlock.
    return unlocks.CheckCanShow(type) && unlocks.CheckCanUnlock(type);
}

bool GameDataPopQueue::EvaluationCanShow() {
    if (!Data().UserData || !Data().UserData->EvaluationData) return false;
    return Data().UserData->EvaluationData->CanShow(TodayStartMilliseconds());
}

bool GameDataPopQueue::UserShowAd() {
    return Data().UserData && Data().UserData->ShowAd;
}

int64_t GameDataPopQueue::LimitRemoveAdEndTime() {
    // Without the flags record the end time is 0, which any present-day clock reading has already
    // passed.
    return Data().FragmentData ? Data().FragmentData->LimitRemoveAdEndTime : 0;
}

int64_t GameDataPopQueue::LastAutoShowLimitRemoveAdTime() {
    return Data().FragmentData ? Data().FragmentData->LastAutoShowLimitRemoveAdTime : 0;
}

int64_t GameDataPopQueue::NetNowMilliseconds() {
    return TimeUtility::GetTargetDataTimestamp(NetClock::Instance().Now());
}

int64_t GameDataPopQueue::TodayStartMilliseconds() {
    return TimeUtility::GetTargetStartTimeStamp(NetClock::Instance().Now());
}

void GameDataPopQueue::SetWaitShowEvaluation() {
    if (Data().FragmentData) Data().FragmentData->WaitShowEvaluation = true;
}

void GameDataPopQueue::SetWaitShowLimitRemoveAd() {
    if (Data().FragmentData) Data().FragmentData->WaitShowLimitRemoveAd = true;
}

void GameDataPopQueue::SaveFragmentData() {
    Data().SaveFragmentData();
}

}  // namespace tessavel
