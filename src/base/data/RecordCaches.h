#pragma once
// Pools of records. SaveDataCache lends save and reward records for the private copies handed to
// the worker thread: a record comes back exactly as its last user left it, so the taker sets every
// field it relies on. DownloadTaskCache lends download tasks with their data record reset.
#include <cstddef>
#include <memory>

#include "base/data/FreeStack.h"

namespace tessavel {

class SaveDataCache {
public:
    template <class T>
    using Data = std::unique_ptr<T>;

    // A pooled record as it was left, or a new one with every field at its default.
    template <class T>
    static Data<T> GetFreeData() {
        using Stack = pools::FreeStack<SaveDataCache, Data<T>>;
        if (Stack::Empty()) return std::make_unique<T>();
        return Stack::Pop();
    }
    // Nothing is reset and nothing is limited.
    template <class T>
    static void RecycleData(Data<T> data) {
        using Stack = pools::FreeStack<SaveDataCache, Data<T>>;
        if (!data || Stack::Holds(data.get())) return;
        Stack::Items().push_back(std::move(data));
    }
    // The room a record's free-stack is made with.
    template <class T>
    static void Reserve(size_t room) {
        pools::FreeStack<SaveDataCache, Data<T>>::Items().reserve(room);
    }
    template <class T>
    static size_t PooledCount() {
        return pools::FreeStack<SaveDataCache, Data<T>>::Count();
    }
    static void Clear() { pools::Registry<SaveDataCache>::ClearAll(); }
    static void Init() {}
};

// Task is a download task with ResetDownloadData(), which empties its data record and leaves its
// sleep time. Tasks are shared: the task queue holds them while they run.
class DownloadTaskCache {
public:
    template <class Task>
    static std::shared_ptr<Task> GetFreeTask() {
        using Stack = pools::FreeStack<DownloadTaskCache, std::shared_ptr<Task>>;
        if (Stack::Empty()) return std::make_shared<Task>();
        std::shared_ptr<Task> task = Stack::Pop();
        ResetDownloadBaseTask(*task);
        return task;
    }
    template <class Task>
    static void RecycleTask(std::shared_ptr<Task> task) {
        using Stack = pools::FreeStack<DownloadTaskCache, std::shared_ptr<Task>>;
        if (!task) return;
        ResetDownloadBaseTask(*task);
        if (Stack::Holds(task.get())) return;
        Stack::Items().push_back(std::move(task));
    }
    template <class Task>
    static void ResetDownloadBaseTask(Task& task) {
        task.ResetDownloadData();
    }
    static void Clear() { pools::Registry<DownloadTaskCache>::ClearAll(); }
    static void Init() {}
};

}  // namespace tessavel
