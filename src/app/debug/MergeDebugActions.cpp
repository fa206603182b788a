/*
 * Passes the developer panel's merge calls straight to the NewMergeManager singleton, so a count
 * read here is always the manager's current one and nothing is cached.
 */
#include "app/debug/MergeDebugActions.h"

#include "events/loop_merge/NewMergeManager.h"

namespace tessavel {

int MergeDebugActions::Count() const {
    return NewMergeManager::Instance().BoxCount();
}

void MergeDebugActions::SetCount(int value) {
    NewMergeManager::Instance().SetBoxCount(value);
}

void MergeDebugActions::SetShowCount(int value) {
    NewMergeManager::Instance().SetBoxShowCount(value);
}

bool MergeDebugActions::CheckHaveId(int itemId) const {
    return NewMergeManager::Instance().CheckHaveId(itemId);
}

}  // namespace tessavel
