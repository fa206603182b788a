#pragma once
// The features' side of the home pop-up dispatch: what each dispatched type does when its turn
// comes (the update and rating dialogs, the unlock guides, the daily-task board, the leaderboard's
// end, the monthly daily-puzzle notice, the timed events' end, notice, start and gift pop-ups, the
// offers), the daily-task board's check every second, and whether daily-task awards wait.
//
// Every pop-up leaves the queue through its own close (or creation, for the remove-ads offers), and
// at once when it cannot appear: a panel that cannot be opened, a guide nobody listens for, an
// event whose configuration is not ready.
//
// The actions hold nothing of this object in their callbacks: they may finish after it is gone.
#include <cstdint>

#include "home/HomeFeaturePops.h"

namespace tessavel {

class HomePopActions final : public IHomeFeaturePops {
public:
    // Adds the actions of types 1..44 other than the home panel's own (3 to 7 and 9), for the
    // features still to come; each takes its types over when it lands.
    static void AddTo(HomePopActionList& list);
    void CheckAddNewPop() override;
    bool DailyTaskAwardsWaiting() override;

    // The action routines of the types that have one.
    static void ShowVersionCheck();
    static void ShowDailyTaskBoard(PopType type);
    static void ShowRankEnd();
    static void CheckShowDailyNewMonth();
    static void ShowDailyBonusUnlockGuide();
    static void ShowBlack5();
    static void ShowLevelPromotionGuide();
    static void CheckShowEvaluation();
    static void CheckShowLimitRemoveAd();
    static void CheckOldPlayerRemoveAd();
    static void CheckShowWaBaoEnd();
    static void CheckShowNewMergeEnd();
    static void CheckShowChristmasEnd();
    static void CheckShowWaBaoNotice();
    static void CheckShowNewMergeNotice();
    static void CheckShowChristmasNotice();
    static void CheckShowWaBaoOpen();
    static void CheckShowNewMergeOpen();
    static void CheckShowChristmasOpen();
    static void CheckShowWaBaoGiftPop();
    static void CheckShowNewMergeGiftPop();
    static void CheckShowChristmasGiftPop();

    // The guide a type fires (or posts); null for a type without one.
    struct Guide {
        const char* eventName;
        bool post;  // delivered on the next frame
    };
    static const Guide* GuideOf(PopType type);

    // The merge event's end report for a theme, sent after the end notice was declined; nothing
    // for a theme without one.
    static void SendNewMergeEndEvent(int themeId);

    // The start of today by the network clock, in local milliseconds.
    static std::int64_t TodayStart();
};

}  // namespace tessavel
