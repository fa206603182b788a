#pragma once
// Callbacks delayed by seconds of game time or by frames, optionally tagged with an owner so that
// one component's callbacks can be cancelled together. Main thread only; stepped once per frame.
//
// A time task counts the scaled frame steps down and is due within engine::kTimeTolerance, as
// the engine's waits are: DelayToDo(0.3) runs in the third of three 0.1 s frames.
// A task added during a step (for example by a delayed callback) is visited in that same step.
// A callback that throws is logged and the step goes on. Methods of engine objects are bound
// weakly: a task whose object has been destroyed runs nothing.
#include <functional>
#include <type_traits>
#include <vector>

#include "framework/Callback.h"
#include "framework/Singleton.h"

namespace tessavel {

enum class DelayTaskType { Time = 0, Frame = 1 };

struct DelayTaskBase {
    DelayTaskType Type = DelayTaskType::Time;
    double Time = 0.0;   // seconds left (time tasks)
    int FrameCount = 0;  // frames left (frame tasks)
    std::function<void()> Callback;
    const void* Owner = nullptr;  // compared by identity
};

class DelayTaskManager : public Singleton<DelayTaskManager> {
public:
    void DelayToDo(float time, std::function<void()> callback, const void* owner = nullptr);
    void DelayFrameToDo(int frameCount, std::function<void()> callback, const void* owner = nullptr);
    void DoNextFrame(std::function<void()> callback, const void* owner = nullptr);

    template <class T, class M, class = std::enable_if_t<std::is_member_function_pointer_v<M>>>
    void DelayToDo(float time, T* obj, M method, const void* owner = nullptr) {
        DelayToDo(time, Weak(obj, method), owner);
    }
    template <class T, class M, class = std::enable_if_t<std::is_member_function_pointer_v<M>>>
    void DelayFrameToDo(int frameCount, T* obj, M method, const void* owner = nullptr) {
        DelayFrameToDo(frameCount, Weak(obj, method), owner);
    }
    template <class T, class M, class = std::enable_if_t<std::is_member_function_pointer_v<M>>>
    void DoNextFrame(T* obj, M method, const void* owner = nullptr) {
        DoNextFrame(Weak(obj, method), owner);
    }

    void Update();
    // Removes every task of this owner; CancelAll(nullptr) removes those added without one.
    void CancelAll(const void* owner);
    // Whether the owner's tasks are one time task, the last of the queue, with all of `time` still
    // to wait: cancelling them and queueing that task again would leave the queue as it is.
    bool EndsWithFresh(const void* owner, float time) const;
    void Destroy();

    size_t Count() const { return _taskList.size(); }

private:
    friend class Singleton<DelayTaskManager>;
    DelayTaskManager() { _taskList.reserve(16); }

    template <class T, class M>
    static std::function<void()> Weak(T* obj, M method) {
        tessavel::Callback<> cb(obj, method);
        if (!cb) return {};
        return [cb] { cb(); };
    }

    std::vector<DelayTaskBase> _taskList;
};

}  // namespace tessavel
