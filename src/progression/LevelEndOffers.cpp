/*
 * Decides after a won level which automatic offers go into the home pop-up queue; nothing is shown
 * from here. CheckAtStartStep drives the other two checks, and ShowsAndUnlocks is the common
 * feature gate. The old-player offer runs on counters in FragmentData that are changed and saved
 * here, so each call counts as one won level and must not be repeated for the same win. The gift
 * checks keep no state: they read the last show times and leave them unchanged, so a second call
 * could queue a gift again.
 */
#include "progression/LevelEndOffers.h"

#include "gamedata/seams/AppServices.h"
#include "board/core/LevelFlowServices.h"
#include "framework/NetClock.h"
#include "framework/TimeUtility.h"
#include "framework/ui/PopQueueManager.h"
#include "gameui/FunctionUnlcokManager.h"
#include "level/finish/FinishServices.h"
#include "gamedata/game/GameDataManager.h"
#include "progression/ActivityManager.h"
#include "progression/PathEndServices.h"

namespace tessavel::LevelEndOffers {

namespace {

bool ShowsAndUnlocks(FunctionType type) {
    const FunctionUnlcokManager& unlocks = FunctionUnlcokManager::Instance();
    return unlocks.CheckCanShow(type) && unlocks.CheckCanUnlock(type);
}

// The gift's feature shows and is unlocked, and the player's next path level has reached its
// unlock level (never on a finished path).
bool GiftUnlockedAt(FunctionType type, int canPlayIndex) {
    return ShowsAndUnlocks(type) && canPlayIndex != -1 &&
           canPlayIndex >= FunctionUnlcokManager::Instance().GetUnlockLevel(type);
}

}  // namespace

void CheckAtStartStep(CompletePanel panel) {
    IAds& ads = AppServices::Instance().ads();
    ads.CheckLoadBanner();
    ads.CheckLoadInt();
    ads.CheckLoadRv();
    PopQueueManager& pops = PopQueueManager::Instance();
    pops.CheckShowEvaluation();
    pops.CheckCanShowLimitRemoveAd();
    // The gate stands outside the call because the call also counts the level: while the feature
    // is hidden or locked, wins do not shorten the wait for the next offer.
    if (ShowsAndUnlocks(FunctionType::RemoveAd)) CheckCanShowOldPlayerRemoveAd();
    if (panel == CompletePanel::Path) CheckEventGifts();
}

void CheckCanShowOldPlayerRemoveAd() {
    GameDataManager& data = GameDataManager::Instance();
    if (!data.UserData || !data.FragmentData || !data.UserData->ShowAd) return;
    FragmentData& flags = *data.FragmentData;
    // One clock reading feeds both timestamps, so the moment and the day it belongs to agree even
    // around midnight.
    const DateTime clock = NetClock::Instance().Now();
    const int64_t now = TimeUtility::GetTargetDataTimestamp(clock);
    const int64_t today = TimeUtility::GetTargetStartTimeStamp(clock);
    // Only for players whose limited offer has ended.
    if (!(flags.LimitRemoveAdEndTime > 0 && flags.LimitRemoveAdEndTime < now)) return;

    // The count is paid before the day check. On a new day the reset below overwrites it, so
    // yesterday's leftover wait never delays today's first offer.
    if (flags.AutoShowOldPlayerRemoveAdCount > 0 && flags.AudoShowOldPlayerRemoveAdPlayLevelCount > 0) {
        --flags.AudoShowOldPlayerRemoveAdPlayLevelCount;
        data.SaveFragmentData();
    }
    int remaining = 0;
    bool changed = false;
    // Traced through a day: level 1 resets the count to 3 and the wait to 0, then queues an offer,
    // leaving 2 and a wait of 10. Levels 2 to 11 bring the wait to 0, so level 11 queues the
    // second and leaves 1. Level 21 queues the third and leaves 0, after which the check below
    // returns early.
    if (flags.LastAutoShowOldPlayerRemoveAdTime < today) {
        flags.AutoShowOldPlayerRemoveAdCount = kOldPlayerOffersPerDay;
        flags.LastAutoShowOldPlayerRemoveAdTime = today;
        flags.AutoShowOldPlayerRemoveAdDisable = false;
        flags.AudoShowOldPlayerRemoveAdPlayLevelCount = 0;
        remaining = kOldPlayerOffersPerDay - 1;
        changed = true;
    } else {
        if (flags.AutoShowOldPlayerRemoveAdCount < 1) return;
        // Disabling drops the offers left for today only, since the next day's reset clears the
        // flag and refills the count.
        if (flags.AutoShowOldPlayerRemoveAdDisable) {
            flags.AutoShowOldPlayerRemoveAdCount = 0;
            data.SaveFragmentData();
            return;
        }
        remaining = flags.AutoShowOldPlayerRemoveAdCount - 1;
    }
    if (flags.AudoShowOldPlayerRemoveAdPlayLevelCount < 1) {
        flags.AutoShowOldPlayerRemoveAdCount = remaining;
        flags.AudoShowOldPlayerRemoveAdPlayLevelCount = kLevelsBetweenOldPlayerOffers;
        PopQueueManager::Instance().AddPopType(PopType::OldPlayerRemoveAd);
        changed = true;
    }
    // A new day's schedule and a queued offer are saved at once: a kill before the next save of the
    // flags would otherwise hand out the day's offers again.
    if (changed) data.SaveFragmentData();
}

void CheckEventGifts() {
    const LevelFlowServices& flow = LevelFlowServices::Instance();
    const int canPlay = ActivityManager::Instance().GetCurrentCanPlayIndex();
    const DateTime clock = NetClock::Instance().Now();
    const int64_t now = TimeUtility::GetTargetDataTimestamp(clock);
    const int64_t today = TimeUtility::GetTargetStartTimeStamp(clock);
    const bool inLoopWindow = PathEndServices::Instance().loopEventWindow().LoopEventRunsAt(now);
    const int theme = FinishServices::Instance().loopMergeLooks().LoopEventThemeId();
    PopQueueManager& pops = PopQueueManager::Instance();

    // The loop activity has one id at a time, so this gift and the merge gift below exclude each
    // other. A show time before the start of today means the gift was last shown on an earlier
    // day.
    if (GiftUnlockedAt(FunctionType::WaBaoGift, canPlay) &&
        flow.loopMerge().GetLoopActvityId() == LoopActvityId::Wabao && inLoopWindow &&
        flow.dig().AutoShowWaBaoGiftTime() < today && flow.dig().WaBaoIsReady(theme))
        pops.AddPopType(PopType::WaBaoGift);
    if (GiftUnlockedAt(FunctionType::NewMergeGift, canPlay) &&
        flow.loopMerge().GetLoopActvityId() == LoopActvityId::Merge && inLoopWindow &&
        flow.loopMerge().AutoShowNewMergeGiftTime() < today && flow.loopMerge().NewMergeIsReady(theme))
        pops.AddPopType(PopType::NewMergeGift);
    // The Christmas gift has its own open state and ignores the loop window, so it can be queued
    // beside one of the gifts above.
    if (GiftUnlockedAt(FunctionType::ChristmasGift, canPlay) && flow.boardGame().ChristmasIsOpen() &&
        flow.boardGame().AutoShowChristmasGiftTime() < today)
        pops.AddPopType(PopType::ChristmasGift);
}

}  // namespace tessavel::LevelEndOffers
