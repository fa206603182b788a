#pragma once
// The background task queue and its one worker thread, "TessavelSubThread".
//
// The main thread appends tasks under the pending-list lock; the worker takes the first, runs its
// work step and moves it to the finished queue under a second lock (an unfinished task goes back
// to the head), resting the task's SleepTime, or 100 ms when there is nothing to do. The
// per-frame step runs exactly one finished task's callback. While the application is paused the
// worker is parked, except while Drain asks it to catch up; on quit it ends. Tasks still pending
// at quit are dropped with the process, so whoever must not lose them drains first.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "framework/Singleton.h"
#include "persistence/TaskBase.h"

namespace tessavel {

class TaskManager : public Singleton<TaskManager> {
public:
    static constexpr std::string_view WorkerName = "TessavelSubThread";

    ~TaskManager();

    // Starts the worker. Called once by the app shell; later calls do nothing.
    void Init();
    // Any thread. A null task is ignored. Tasks queued before Init or while paused wait.
    void AddThreadTask(std::shared_ptr<TaskBase> task);
    // Main thread, once per frame: runs the callback of the oldest finished task. In the engine's
    // lock step, the worker first runs what is queued.
    void Update();
    void OnApplicationPause(bool pauseStatus);
    void OnApplicationQuit();

    enum class DrainResult {
        Drained,   // every task queued before the call has run
        NoWorker,  // none started, it has ended or is ending, or the caller is the worker itself
        TimedOut,  // `limit` passed first; the worker still catches up
    };
    // Any thread but the worker's. Blocks until the worker has run every task queued before this
    // call, waking a parked worker for that much and no more.
    DrainResult Drain(std::chrono::milliseconds limit);

    // True on the worker thread.
    static bool IsWorkerThread();
    bool IsWorkerAlive() const { return workerAlive_.load(); }
    size_t PendingCount() const { return subCount_.load(); }
    size_t FinishedCount() const { return overCount_.load(); }
    // True while the worker runs a task's work step (it is in neither list then).
    bool IsRunningTask() const { return runningTask_.load(); }

    // Test support: ends the worker (after its current task), drops every task, forgets Init.
    void ResetForTests();

private:
    friend class Singleton<TaskManager>;
    TaskManager();
    // The worker is started, not parked and not ending.
    bool Running();

    void StartWorker();
    void StopWorker();
    void RunThread();
    std::shared_ptr<TaskBase> TakeFirst();
    // Rests up to `ms`, waking early when paused or told to end.
    // A task queued meanwhile ends the rest early when untilTask is set (the idle rest).
    void Rest(int ms, bool untilTask = false);

    std::mutex subLock_;
    std::vector<std::shared_ptr<TaskBase>> _subTaskList;
    std::atomic<size_t> subCount_{0};

    std::mutex overLock_;
    std::deque<std::shared_ptr<TaskBase>> _taskOverList;
    std::atomic<size_t> overCount_{0};
    // Set while a task taken off the pending list is running, cleared once it is in a list again.
    std::atomic<bool> runningTask_{false};

    // Worker state: running, parked (paused) or ending.
    std::mutex stateLock_;
    std::condition_variable stateChanged_;
    bool _isRunning = false;
    bool ending_ = false;
    // Drains not yet reached by the worker: while any is, a paused worker still runs tasks.
    int draining_ = 0;
    std::atomic<bool> workerAlive_{false};
    bool _initOver = false;
    std::thread _thread;
};

}  // namespace tessavel
