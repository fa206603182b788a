#include "persistence/SaveRegistry.h"

#include <algorithm>

#include "framework/LogUtility.h"
#include "persistence/TaskManager.h"

namespace tessavel {

SaveRegistry& SaveRegistry::Instance() {
    static SaveRegistry registry;
    return registry;
}

void SaveRegistry::Add(IPendingSave* owner) {
    if (owner && std::find(owners_.begin(), owners_.end(), owner) == owners_.end()) owners_.push_back(owner);
}

void SaveRegistry::Remove(IPendingSave* owner) {
    owners_.erase(std::remove(owners_.begin(), owners_.end(), owner), owners_.end());
}

bool SaveRegistry::HasPendingSaves() const {
    return std::any_of(owners_.begin(), owners_.end(),
                       [](const IPendingSave* o) { return o->HasPendingSave(); });
}

void SaveRegistry::FlushPendingSaves() {
    // A flush may make or drop owners (a save callback could); walk a snapshot of the list.
    const std::vector<IPendingSave*> owners = owners_;
    for (IPendingSave* owner : owners)
        if (std::find(owners_.begin(), owners_.end(), owner) != owners_.end()) owner->FlushPendingSave();
}

void SaveRegistry::FlushAndWait(std::chrono::milliseconds limit) {
    FlushPendingSaves();
    // The worker is drained even when the pause has parked it: frames go on in a background
    // window, so saves can be queued while paused, and quit would otherwise drop them.
    if (TaskManager::Instance().Drain(limit) == TaskManager::DrainResult::TimedOut)
        LogUtility::LogError("保存未能在退出前完成");
}

}  // namespace tessavel
