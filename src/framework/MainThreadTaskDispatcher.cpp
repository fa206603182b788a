/*
 * Passes callables between threads through a locked deque and mirrors its size in an atomic.
 * Update takes one from the front per call, so three actions queued together need three calls.
 */
#include "framework/MainThreadTaskDispatcher.h"

#include "framework/LogUtility.h"

namespace tessavel {

void MainThreadTaskDispatcher::ExecuteInUpdate(std::function<void()> action) {
    std::lock_guard guard(lock_);
    _actionList.push_back(std::move(action));
    count_.store(_actionList.size(), std::memory_order_release);
}

void MainThreadTaskDispatcher::Update() {
    // The atomic lets an idle frame skip the mutex; an action queued just after this read waits
    // for the next call.
    if (count_.load(std::memory_order_acquire) == 0) return;
    std::function<void()> action;
    {
        std::lock_guard guard(lock_);
        if (_actionList.empty()) return;
        action = std::move(_actionList.front());
        _actionList.pop_front();
        // Lowered before the action runs, so Count() read inside an action leaves that action out.
        count_.store(_actionList.size(), std::memory_order_release);
    }
    if (!action) return;
    try {
        action();
    } catch (const std::exception& e) {
        LogUtility::LogError(std::string("Main-thread action failed: ") + e.what());
    } catch (...) {
        LogUtility::LogError("Main-thread action failed");
    }
}

void MainThreadTaskDispatcher::ResetForTests() {
    std::lock_guard guard(lock_);
    _actionList.clear();
    count_.store(0, std::memory_order_release);
}

}  // namespace tessavel
