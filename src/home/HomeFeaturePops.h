#pragma once
// What the home panel's pop-up dispatch asks of the features' own pop-ups. The panel runs the
// receive animations and the stage mode's and first chapter's pop-ups itself; every other type's
// action (guides, notices, event and offer panels, the daily-task board) is the action its owner
// added to the list, and the daily-task board answers the board's own two questions.
#include <functional>
#include <map>

#include "framework/ui/PopQueueManager.h"

namespace tessavel {

// The pop-up types' actions, each added by the subsystem that owns the type.
class HomePopActionList {
public:
    using Action = std::function<void(PopType)>;
    // A later action of a type replaces the earlier one.
    void Add(PopType type, Action action) { actions_[type] = std::move(action); }
    // Runs the type's action; false when no owner added one.
    bool Run(PopType type) const {
        auto it = actions_.find(type);
        if (it == actions_.end() || !it->second) return false;
        it->second(type);
        return true;
    }
    void Clear() { actions_.clear(); }

private:
    std::map<PopType, Action> actions_;
};

class IHomeFeaturePops {
public:
    virtual ~IHomeFeaturePops() = default;
    // The daily-task board's check: at the panel's first frame and then every second.
    virtual void CheckAddNewPop() = 0;
    // Whether finished daily tasks wait for their award (the board is queued on "BackToMain").
    virtual bool DailyTaskAwardsWaiting() = 0;
};

}  // namespace tessavel
