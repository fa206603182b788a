/*
 * Takes an operation from pending to ended and hands its callbacks to a shared queue, so they
 * never run inside the call that ends it. Callbacks wait on the operation until Finish, then go
 * through Dispatch to Post, and a later Run calls them. Release ends the operation another way,
 * dropping the waiting callbacks and the result.
 */
#include "engine/assets/AsyncOperation.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace engine {

namespace detail {

// In frame 10 a normal post is stamped 10 and runs at Run(11); an immediate one is stamped 9, so
// Run(10) takes it.
void CallbackQueue::Post(std::function<void()> fn) {
    // Stamped with the frame it was posted in; Run skips it until a later frame.
    items_.push_back({Time::frameCount() - (immediate_ ? 1 : 0), std::move(fn)});
}

void CallbackQueue::Run(int64_t frame) {
    std::vector<Item> ready;
    std::vector<Item> later;
    for (auto& item : items_) (item.frame < frame ? ready : later).push_back(std::move(item));
    // Replaced before the callbacks run, so what they post joins the new list and isn't lost.
    items_ = std::move(later);
    for (auto& item : ready) {
        try {
            item.fn();
        } catch (...) {
            Debug::LogException(std::current_exception(), "asset callback");
        }
    }
}

}  // namespace detail

void AsyncOperationBase::SetProgress(uint64_t done, uint64_t total) {
    bytesDone_ = done;
    bytesTotal_ = total;
    progress_ = total > 0 ? static_cast<float>(static_cast<double>(done) / static_cast<double>(total)) : 0.0f;
    if (progress_ > 1.0f) progress_ = 1.0f;
}

void AsyncOperationBase::Fail(std::string error) {
    if (IsDone()) return;
    error_ = std::move(error);
    Finish(AsyncStatus::Failed);
}

void AsyncOperationBase::Finish(AsyncStatus status) {
    status_ = status;
    finishNow = nullptr;
    auto callbacks = std::move(callbacks_);
    callbacks_.clear();
    for (auto& fn : callbacks) Dispatch(std::move(fn));
}

void AsyncOperationBase::AddCallback(std::function<void()> fn) {
    if (status_ != AsyncStatus::None)
        Dispatch(std::move(fn));
    else
        callbacks_.push_back(std::move(fn));
}

void AsyncOperationBase::Dispatch(std::function<void()> fn) {
    auto queue = queue_.lock();
    if (!queue) return;
    queue->Post(std::move(fn));
}

void AsyncOperationBase::Release() {
    if (released_) return;
    // Set first, so a second Release made from inside onRelease returns at once.
    released_ = true;
    callbacks_.clear();
    finishNow = nullptr;
    ClearResult();
    if (auto give = std::move(onRelease)) {
        onRelease = nullptr;
        give();
    }
}

}  // namespace engine
