#pragma once
// A unit of background work: DoTask runs on the worker thread, TaskCallback later on the main
// thread. A task owns the private copies handed to it until its callback has run; the worker
// touches nothing else.
#include <exception>

namespace tessavel {

class TaskBase {
public:
    virtual ~TaskBase() = default;
    TaskBase(const TaskBase&) = delete;
    TaskBase& operator=(const TaskBase&) = delete;

    // Worker thread. Sets TaskIsOver when the work is complete; a task left unfinished runs again.
    virtual void DoTask() = 0;
    // Main thread, one completion per frame.
    virtual void TaskCallback() = 0;

    bool TaskIsOver = false;
    // Milliseconds the worker rests after this task's work step.
    int SleepTime = 1;

    // What the work step threw, if it threw: the task is then over and its callback still runs.
    const std::exception_ptr& TaskError() const { return taskError_; }

protected:
    TaskBase() = default;

private:
    friend class TaskManager;
    std::exception_ptr taskError_;
};

}  // namespace tessavel
