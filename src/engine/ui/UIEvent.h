#pragma once
// A list of listeners the UI calls (onClick, onValueChanged). Listeners added by code can be removed
// one at a time by the id AddListener returns, or all at once.
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"

namespace engine {

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    int AddListener(Listener fn) {
        int id = nextId_++;
        listeners_.push_back({id, std::move(fn)});
        return id;
    }
    void RemoveListener(int id) {
        for (auto& l : listeners_)
            if (l.id == id) l.fn = nullptr;
    }
    void RemoveAllListeners() {
        for (auto& l : listeners_) l.fn = nullptr;
    }
    int listenerCount() const {
        int n = 0;
        for (auto& l : listeners_) n += l.fn ? 1 : 0;
        return n;
    }
    // Listeners added during the call run from the next call; removed ones do not run. An error in
    // one listener is logged and the others still run.
    void Invoke(Args... args) {
        size_t count = listeners_.size();
        ++depth_;
        for (size_t i = 0; i < count && i < listeners_.size(); ++i) {
            Listener fn = listeners_[i].fn;
            if (!fn) continue;
            try {
                fn(args...);
            } catch (...) {
                Debug::LogException(std::current_exception(), "UI event listener");
            }
        }
        if (--depth_ == 0) std::erase_if(listeners_, [](const Entry& e) { return !e.fn; });
    }

private:
    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
    int depth_ = 0;
};

}  // namespace engine
