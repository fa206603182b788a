/*
 * Keeps waiting callbacks in one vector in the order they were added. Update walks it, counts
 * frame tasks down by one and time tasks by the frame's seconds, and runs those that are due. The
 * owner pointer serves only to pick out tasks in CancelAll and EndsWithFresh.
 */
#include "framework/DelayTaskManager.h"

#include "engine/core/Time.h"
#include "framework/DueTime.h"
#include "framework/LogUtility.h"

namespace tessavel {

void DelayTaskManager::DelayToDo(float time, std::function<void()> callback, const void* owner) {
    _taskList.push_back(DelayTaskBase{DelayTaskType::Time, time, 0, std::move(callback), owner});
}

void DelayTaskManager::DelayFrameToDo(int frameCount, std::function<void()> callback, const void* owner) {
    _taskList.push_back(DelayTaskBase{DelayTaskType::Frame, 0.0, frameCount, std::move(callback), owner});
}

void DelayTaskManager::DoNextFrame(std::function<void()> callback, const void* owner) {
    DelayFrameToDo(1, std::move(callback), owner);
}

void DelayTaskManager::Update() {
    const double dt = engine::Time::deltaTimeAsDouble();
    size_t i = 0;
    // The length is read again each step: callbacks add and cancel tasks while we walk.
    while (i < _taskList.size()) {
        DelayTaskBase& task = _taskList[i];
        bool due = false;
        if (task.Type == DelayTaskType::Frame) {
            // Counted down before the test, so a count of 1 or 0 is due at the first step that
            // visits it, and 3 at the third.
            due = --task.FrameCount <= 0;
        } else if (task.Type == DelayTaskType::Time) {
            due = CountDown(task.Time, dt);
        }
        if (!due) {
            ++i;
            continue;
        }
        // Moved out and erased before the call, because a callback that adds a task can reallocate
        // the vector and leave `task` dangling. The index stays, as the next task has moved into
        // this slot.
        std::function<void()> callback = std::move(task.Callback);
        _taskList.erase(_taskList.begin() + static_cast<std::ptrdiff_t>(i));
        if (!callback) continue;
        try {
            callback();
        } catch (const std::exception& e) {
            LogUtility::LogError(std::string("Delayed task failed: ") + e.what());
        } catch (...) {
            LogUtility::LogError("Delayed task failed");
        }
    }
}

void DelayTaskManager::CancelAll(const void* owner) {
    // Walking backwards keeps the indices still to be visited valid after an erase.
    for (size_t i = _taskList.size(); i-- > 0;)
        if (_taskList[i].Owner == owner) _taskList.erase(_taskList.begin() + static_cast<std::ptrdiff_t>(i));
}

bool DelayTaskManager::EndsWithFresh(const void* owner, float time) const {
    if (_taskList.empty()) return false;
    const DelayTaskBase& last = _taskList.back();
    // Exact equality works because DelayToDo widened the same float; a step that took time off
    // makes it differ.
    if (last.Owner != owner || last.Type != DelayTaskType::Time || last.Time != double(time)) return false;
    for (size_t i = 0; i + 1 < _taskList.size(); ++i)
        if (_taskList[i].Owner == owner) return false;
    return true;
}

void DelayTaskManager::Destroy() { _taskList.clear(); }

}  // namespace tessavel
