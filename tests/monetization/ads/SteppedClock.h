#pragma once
// Delayed work of the ad tests on a stepped clock: an action posted for a later frame runs at the
// same time after the current one, a delayed one at its time; RunAll runs until nothing is left,
// RunFor for a stretch of time.
#include <algorithm>
#include <functional>
#include <vector>

namespace tessavel::testing {

class SteppedClock {
public:
    double now = 0;
    void At(double seconds, std::function<void()> fn) { queue_.push_back({now + seconds, seq_++, std::move(fn)}); }
    void RunAll() {
        while (!queue_.empty()) {
            auto it = std::min_element(queue_.begin(), queue_.end(), [](const auto& a, const auto& b) {
                return a.time != b.time ? a.time < b.time : a.seq < b.seq;
            });
            auto item = std::move(*it);
            queue_.erase(it);
            now = item.time;
            item.fn();
        }
    }

    // Runs what falls due up to `seconds` from now, then stands there.
    void RunFor(double seconds) {
        const double end = now + seconds;
        for (;;) {
            auto it = std::min_element(queue_.begin(), queue_.end(), [](const auto& a, const auto& b) {
                return a.time != b.time ? a.time < b.time : a.seq < b.seq;
            });
            if (it == queue_.end() || it->time > end + 1e-9) break;
            auto item = std::move(*it);
            queue_.erase(it);
            now = item.time;
            item.fn();
        }
        now = end;
    }

private:
    struct Item {
        double time;
        int seq;
        std::function<void()> fn;
    };
    std::vector<Item> queue_;
    int seq_ = 0;
};

}  // namespace tessavel::testing
