#include "persistence/TaskManager.h"

#include <pthread.h>

#include <chrono>
#include <future>
#include <string>

#include <functional>

#include "engine/core/Application.h"
#include "framework/LogUtility.h"

namespace tessavel {

namespace {
thread_local bool t_isWorker = false;

std::string Describe(const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return ex.what();
    } catch (...) {
        return "unknown error";
    }
}
// Queued by Drain: reached once the worker has run everything queued before it.
class DrainBarrier : public TaskBase {
public:
    explicit DrainBarrier(std::function<void()> reached) : reached_(std::move(reached)) {}
    void DoTask() override {
        TaskIsOver = true;
        reached_();
        done.set_value();
    }
    void TaskCallback() override {}
    std::promise<void> done;

private:
    std::function<void()> reached_;
};
}  // namespace

TaskManager::TaskManager() { _subTaskList.reserve(10); }

TaskManager::~TaskManager() { StopWorker(); }

bool TaskManager::IsWorkerThread() { return t_isWorker; }

void TaskManager::Init() {
    std::unique_lock lock(stateLock_);
    if (_initOver) return;
    _isRunning = true;
    ending_ = false;
    lock.unlock();
    StartWorker();
    _initOver = true;
}

void TaskManager::StartWorker() {
    if (_thread.joinable()) _thread.join();
    workerAlive_ = true;
    _thread = std::thread([this] { RunThread(); });
}

void TaskManager::StopWorker() {
    {
        std::lock_guard lock(stateLock_);
        ending_ = true;
        _isRunning = false;
    }
    stateChanged_.notify_all();
    if (_thread.joinable() && _thread.get_id() != std::this_thread::get_id()) _thread.join();
}

void TaskManager::AddThreadTask(std::shared_ptr<TaskBase> task) {
    if (!task) return;
    {
        std::lock_guard lock(subLock_);
        _subTaskList.push_back(std::move(task));
        subCount_.store(_subTaskList.size());
    }
    // Ends the worker's idle rest early. Not under the state lock (a drain queues while holding
    // it); a wake-up missed between the worker's look and its wait costs one idle rest, as before.
    stateChanged_.notify_all();
}

void TaskManager::Update() {
    // In lock step the frame waits for the running worker to finish what is queued, so what a
    // frame sees does not hang on the machine's speed. A task that is still not done after a
    // minute is left running, as without lock step.
    if (engine::Application::Instance().lockstep() && (subCount_.load() != 0 || runningTask_.load()) && Running()) {
        if (Drain(std::chrono::seconds(60)) == DrainResult::TimedOut)
            LogUtility::LogWarning("TaskManager: the worker did not catch up within a minute of lock step");
    }
    if (overCount_.load() == 0) return;
    std::shared_ptr<TaskBase> task;
    {
        std::lock_guard lock(overLock_);
        if (_taskOverList.empty()) return;
        task = std::move(_taskOverList.front());
        _taskOverList.pop_front();
        overCount_.store(_taskOverList.size());
    }
    try {
        task->TaskCallback();
    } catch (...) {
        LogUtility::LogError("Task callback failed: " + Describe(std::current_exception()));
    }
}

bool TaskManager::Running() {
    std::lock_guard lock(stateLock_);
    return _isRunning && workerAlive_.load() && !ending_;
}

void TaskManager::OnApplicationPause(bool pauseStatus) {
    std::unique_lock lock(stateLock_);
    if (!_initOver) return;
    if (pauseStatus) {
        _isRunning = false;
        lock.unlock();
        stateChanged_.notify_all();
        return;
    }
    if (_isRunning) return;
    _isRunning = true;
    // A parked worker wakes; one that has ended (after a quit) is replaced, never doubled.
    bool needNew = !workerAlive_.load();
    ending_ = false;
    if (needNew) workerAlive_ = true;
    lock.unlock();
    stateChanged_.notify_all();
    if (needNew) StartWorker();
}

void TaskManager::OnApplicationQuit() {
    std::lock_guard lock(stateLock_);
    if (!_isRunning && !workerAlive_.load()) return;
    _isRunning = false;
    ending_ = true;
    stateChanged_.notify_all();
}

TaskManager::DrainResult TaskManager::Drain(std::chrono::milliseconds limit) {
    if (IsWorkerThread()) return DrainResult::NoWorker;
    auto barrier = std::make_shared<DrainBarrier>([this] {
        {
            std::lock_guard lock(stateLock_);
            if (draining_ > 0) --draining_;
        }
        stateChanged_.notify_all();
    });
    std::future<void> done = barrier->done.get_future();
    {
        std::lock_guard lock(stateLock_);
        if (!workerAlive_.load() || ending_) return DrainResult::NoWorker;
        // Queued under the state lock, so that a quit cannot end the worker in between unseen.
        AddThreadTask(barrier);
        ++draining_;
    }
    stateChanged_.notify_all();
    if (done.wait_for(limit) != std::future_status::ready) return DrainResult::TimedOut;
    try {
        done.get();
    } catch (const std::future_error&) {
        // The barrier was dropped unrun: the queue was reset or the worker ended.
        return DrainResult::NoWorker;
    }
    return DrainResult::Drained;
}

std::shared_ptr<TaskBase> TaskManager::TakeFirst() {
    std::lock_guard lock(subLock_);
    if (_subTaskList.empty()) return nullptr;
    std::shared_ptr<TaskBase> task = std::move(_subTaskList.front());
    _subTaskList.erase(_subTaskList.begin());
    subCount_.store(_subTaskList.size());
    return task;
}

void TaskManager::Rest(int ms, bool untilTask) {
    std::unique_lock lock(stateLock_);
    stateChanged_.wait_for(lock, std::chrono::milliseconds(ms > 0 ? ms : 0), [this, untilTask] {
        // A drain waits for the queue: the rest between tasks ends when one begins.
        return !_isRunning || ending_ || draining_ > 0 || (untilTask && subCount_.load() != 0);
    });
}

void TaskManager::RunThread() {
    t_isWorker = true;
    // Named from inside, before the first task; Linux keeps at most 15 characters.
    std::string osName(WorkerName.substr(0, 15));
    pthread_setname_np(pthread_self(), osName.c_str());
    for (;;) {
        std::shared_ptr<TaskBase> task;
        {
            std::unique_lock lock(stateLock_);
            stateChanged_.wait(lock, [this] { return _isRunning || ending_ || draining_ > 0; });
            if (ending_) {
                // Under the lock, so that a resume sees either a live worker or none.
                workerAlive_ = false;
                return;
            }
            // Taken under the state lock too: once a pause has returned, no task queued after it
            // starts before the resume (or a drain).
            if (subCount_.load() != 0) task = TakeFirst();
            if (task) runningTask_ = true;
        }
        if (!task) {
            Rest(100, true);
            continue;
        }
        const int sleep = task->SleepTime;
        if (!task->TaskIsOver) {
            try {
                task->DoTask();
            } catch (...) {
                task->taskError_ = std::current_exception();
                task->TaskIsOver = true;
                LogUtility::LogError("Background task failed: " + Describe(task->taskError_));
            }
        }
        if (task->TaskIsOver) {
            std::lock_guard lock(overLock_);
            _taskOverList.push_back(std::move(task));
            overCount_.store(_taskOverList.size());
        } else {
            std::lock_guard lock(subLock_);
            _subTaskList.insert(_subTaskList.begin(), std::move(task));
            subCount_.store(_subTaskList.size());
        }
        // Cleared only once the task is counted in a list again, so a look at the counts never
        // finds the worker idle while a task's result is still on its way.
        runningTask_ = false;
        Rest(sleep);
    }
}

void TaskManager::ResetForTests() {
    StopWorker();
    {
        std::lock_guard lock(subLock_);
        _subTaskList.clear();
        subCount_ = 0;
    }
    {
        std::lock_guard lock(overLock_);
        _taskOverList.clear();
        overCount_ = 0;
    }
    std::lock_guard lock(stateLock_);
    _isRunning = false;
    ending_ = false;
    draining_ = 0;
    _initOver = false;
}

}  // namespace tessavel
