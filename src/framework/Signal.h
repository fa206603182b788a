#pragma once
// A typed announcement. Lower code tells what happened (`LevelWon.Emit(result)`); any number of
// subsystems above subscribe and act on it, and the lower code never names them. Handlers run in
// the order they subscribed, on the emitting thread; one may subscribe or unsubscribe others (or
// itself) while it runs: an emission calls the handlers subscribed when it began that are still
// subscribed. A subscription lasts as long as its Subscription object.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tessavel {

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> end) : end_(std::move(end)) {}
    ~Subscription() { Reset(); }
    Subscription(Subscription&& other) noexcept : end_(std::exchange(other.end_, {})) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            end_ = std::exchange(other.end_, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    // Ends the subscription now; nothing is called from then on.
    void Reset() {
        if (auto end = std::exchange(end_, {})) end();
    }
    explicit operator bool() const { return static_cast<bool>(end_); }

private:
    std::function<void()> end_;
};

template <class... Args>
class Signal {
public:
    using Handler = std::function<void(const Args&...)>;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        auto entry = std::make_shared<Entry>(Entry{std::move(handler), true});
        entries_.push_back(entry);
        // The signal may go first (a singleton's at exit): the subscription only marks its entry.
        std::weak_ptr<Entry> weak = entry;
        return Subscription([weak] {
            if (auto e = weak.lock()) e->live = false;
        });
    }

    void Emit(const Args&... args) {
        std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) { return !e->live; });
        const std::vector<std::shared_ptr<Entry>> now = entries_;
        for (const auto& e : now)
            if (e->live) e->handler(args...);
    }

    size_t subscriberCount() const {
        size_t n = 0;
        for (const auto& e : entries_) n += e->live ? 1 : 0;
        return n;
    }

private:
    struct Entry {
        Handler handler;
        bool live;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace tessavel
