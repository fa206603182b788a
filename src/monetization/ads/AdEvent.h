#pragma once
// An event of the ad classes: any number of handlers, added and removed by id. A native ad raises
// its events on the platform's thread while the main thread subscribes and unsubscribes, so the
// list is guarded; handlers run outside the lock, on the raising thread.
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace tessavel {

template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;

    int Add(Handler handler) {
        std::lock_guard lock(mutex_);
        handlers_.emplace_back(++lastId_, std::move(handler));
        return lastId_;
    }
    void Remove(int id) {
        std::lock_guard lock(mutex_);
        std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        handlers_.clear();
    }
    // With no handler it does nothing.
    void Raise(Args... args) const {
        std::vector<std::pair<int, Handler>> copy;
        {
            std::lock_guard lock(mutex_);
            copy = handlers_;
        }
        for (auto& [id, handler] : copy)
            if (handler) handler(args...);
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<int, Handler>> handlers_;
    int lastId_ = 0;
};

}  // namespace tessavel
