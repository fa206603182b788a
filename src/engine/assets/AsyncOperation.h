#pragma once
// Handles of asynchronous asset work: loads, catalogue fetches, download-size queries, downloads.
//
// A handle is a shared view of one operation; copies see the same state. Completion callbacks run
// on the main thread, on a frame after the one they were registered or the operation ended in,
// never inside the call that registers them. A handle is a waitable, so a routine can
// `co_await engine::Wait::For(handle)`. Release() gives the operation's hold back (for loads: the
// store's reference); a released handle is invalid, reads as done and runs no more callbacks.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

enum class AsyncStatus { None, Succeeded, Failed };

namespace detail {

// Runs posted callbacks on a later frame; ticked by the asset store's frame hook.
class CallbackQueue {
public:
    void Post(std::function<void()> fn);
    // Runs what was posted before `frame`; callbacks posted meanwhile wait for the next call.
    void Run(int64_t frame);
    bool empty() const { return items_.empty(); }
    // While set, posts may run in this frame's Run (for work finished in the frame hook itself).
    void SetImmediate(bool on) { immediate_ = on; }
    void Clear() { items_.clear(); }

private:
    struct Item {
        int64_t frame;
        std::function<void()> fn;
    };
    std::vector<Item> items_;
    bool immediate_ = false;
};

}  // namespace detail

class AsyncOperationBase : public IWaitable {
public:
    bool IsDone() const override { return released_ || status_ != AsyncStatus::None; }
    AsyncStatus status() const { return status_; }
    const std::string& error() const { return error_; }
    bool valid() const { return !released_; }
    // 0..1; downloads report their share of bytes received.
    float progress() const { return status_ == AsyncStatus::None ? progress_ : 1.0f; }
    uint64_t bytesDone() const { return bytesDone_; }
    uint64_t bytesTotal() const { return bytesTotal_; }

    // Used by the operation's producer.
    void SetProgress(uint64_t done, uint64_t total);
    void Fail(std::string error);
    void Release();
    // Finishes the work on the spot (for blocking waits).
    std::function<void()> finishNow;
    // Gives back whatever the operation holds; run once, by the first Release().
    std::function<void()> onRelease;

protected:
    explicit AsyncOperationBase(std::weak_ptr<detail::CallbackQueue> queue) : queue_(std::move(queue)) {}
    void Finish(AsyncStatus status);
    void AddCallback(std::function<void()> fn);
    virtual void ClearResult() {}

private:
    void Dispatch(std::function<void()> fn);

    std::weak_ptr<detail::CallbackQueue> queue_;
    std::vector<std::function<void()>> callbacks_;
    AsyncStatus status_ = AsyncStatus::None;
    std::string error_;
    float progress_ = 0.0f;
    uint64_t bytesDone_ = 0;
    uint64_t bytesTotal_ = 0;
    bool released_ = false;
};

template <class T>
class AsyncHandle;

template <class T>
class AsyncOperation : public AsyncOperationBase, public std::enable_shared_from_this<AsyncOperation<T>> {
public:
    explicit AsyncOperation(std::weak_ptr<detail::CallbackQueue> queue)
        : AsyncOperationBase(std::move(queue)) {}

    const T& result() const { return result_; }
    void Succeed(T value) {
        if (IsDone()) return;
        result_ = std::move(value);
        Finish(AsyncStatus::Succeeded);
    }
    void OnCompleted(std::function<void(AsyncHandle<T>)> fn);

protected:
    void ClearResult() override { result_ = T{}; }

private:
    T result_{};
};

template <class T>
class AsyncHandle : public IWaitable {
public:
    AsyncHandle() = default;
    explicit AsyncHandle(std::shared_ptr<AsyncOperation<T>> op) : op_(std::move(op)) {}

    bool IsValid() const { return op_ && op_->valid(); }
    // An empty or released handle reads as done, so a wait on it never hangs.
    bool IsDone() const override { return !op_ || op_->IsDone(); }
    AsyncStatus Status() const { return op_ ? op_->status() : AsyncStatus::None; }
    bool Succeeded() const { return Status() == AsyncStatus::Succeeded; }
    const T& Result() const {
        static const T empty{};
        return op_ ? op_->result() : empty;
    }
    // Why the operation failed; empty while it runs or after success.
    const std::string& Error() const {
        static const std::string none;
        return op_ ? op_->error() : none;
    }
    float PercentComplete() const { return op_ ? op_->progress() : 0.0f; }
    uint64_t BytesDone() const { return op_ ? op_->bytesDone() : 0; }
    uint64_t BytesTotal() const { return op_ ? op_->bytesTotal() : 0; }

    // Registers a completion callback (see the file comment for when it runs).
    void Completed(std::function<void(AsyncHandle<T>)> fn) const {
        if (op_) op_->OnCompleted(std::move(fn));
    }
    // Blocks until the operation ends and returns its result (empty on failure).
    const T& WaitForCompletion() const {
        if (op_ && !op_->IsDone() && op_->finishNow) {
            auto finish = op_->finishNow;
            finish();
        }
        return Result();
    }
    void Release() const {
        if (op_) op_->Release();
    }

    operator std::shared_ptr<IWaitable>() const { return op_; }  // NOLINT: lets Wait::For take a handle
    bool operator==(const AsyncHandle& o) const { return op_ == o.op_; }
    const std::shared_ptr<AsyncOperation<T>>& operation() const { return op_; }

private:
    std::shared_ptr<AsyncOperation<T>> op_;
};

template <class T>
void AsyncOperation<T>::OnCompleted(std::function<void(AsyncHandle<T>)> fn) {
    if (!fn || !valid()) return;
    // Holds the operation until the callback has run, so a handle nobody keeps still calls back.
    AddCallback([self = this->shared_from_this(), fn = std::move(fn)] {
        if (self->valid()) fn(AsyncHandle<T>(self));
    });
}

}  // namespace engine
