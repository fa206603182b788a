#pragma once
// What the home panel's pop-up dispatch asks of the features' own pop-ups. The panel runs the
// receive animations and the stage mode's and first chapter's pop-ups itself; every other type's
// action (guides, notices, event and offer panels, the daily-task board) is answered here.
#include "framework/ui/PopQueueManager.h"

namespace tessavel {

class IHomeFeaturePops {
public:
    virtual ~IHomeFeaturePops() = default;
    // Runs the action of a dispatched type the panel does not run itself.
    virtual void RunPop(PopType type) = 0;
    // The daily-task board's check: at the panel's first frame and then every second.
    virtual void CheckAddNewPop() = 0;
    // Whether finished daily tasks wait for their award (the board is queued on "BackToMain").
    virtual bool DailyTaskAwardsWaiting() = 0;
};

}  // namespace tessavel
