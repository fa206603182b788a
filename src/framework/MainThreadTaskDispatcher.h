#pragma once
// The queue through which other threads hand actions to the main thread, which runs one per frame.
// ExecuteInUpdate may be called from any thread; the lock is never held while an action runs, so
// an action may queue further actions.
#include <atomic>
#include <deque>
#include <functional>
#include <mutex>

#include "framework/Singleton.h"

namespace tessavel {

class MainThreadTaskDispatcher : public Singleton<MainThreadTaskDispatcher> {
public:
    void ExecuteInUpdate(std::function<void()> action);
    // Main thread, once per frame: runs the oldest queued action.
    void Update();

    size_t Count() const { return count_.load(std::memory_order_acquire); }
    void ResetForTests();

private:
    friend class Singleton<MainThreadTaskDispatcher>;
    MainThreadTaskDispatcher() = default;

    std::mutex lock_;
    std::deque<std::function<void()>> _actionList;
    std::atomic<size_t> count_{0};  // read without the lock
};

}  // namespace tessavel
