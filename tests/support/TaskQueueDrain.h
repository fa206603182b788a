#pragma once
// Runs the task queue's completions until every task queued so far has run its own: a marker task
// queued last reports back. False when that takes longer than `limit`.
#include <chrono>
#include <memory>
#include <thread>

#include "persistence/TaskManager.h"

namespace tessavel::testing {

inline bool DrainTaskQueue(std::chrono::seconds limit = std::chrono::seconds(60)) {
    struct Marker : TaskBase {
        void DoTask() override { TaskIsOver = true; }
        void TaskCallback() override { *done = true; }
        std::shared_ptr<bool> done = std::make_shared<bool>(false);
    };
    auto marker = std::make_shared<Marker>();
    auto done = marker->done;
    TaskManager::Instance().AddThreadTask(marker);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!*done) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        TaskManager::Instance().Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace tessavel::testing
