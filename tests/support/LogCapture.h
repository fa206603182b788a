#pragma once
// Keeps the engine log's lines of the chosen types while it lives, from any thread (record loads and
// downloads log from the worker), and gives the previous sink back when it goes. The sink owns the
// lines, so a worker still inside the old sink after the capture is gone writes to live memory.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Debug.h"

namespace engine::testing {

class LogCapture {
public:
    struct Line {
        LogType type;
        std::string text;
    };

    // Keeps every line `keep` accepts; all lines without one.
    explicit LogCapture(std::function<bool(LogType)> keep = {}) : state_(std::make_shared<State>()) {
        previous_ =
            Debug::SetSink([state = state_, keep = std::move(keep)](LogType type, std::string_view text) {
                if (keep && !keep(type)) return;
                std::lock_guard lock(state->mutex);
                state->lines.push_back({type, std::string(text)});
            });
    }
    ~LogCapture() { Debug::SetSink(std::move(previous_)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Errors and exceptions only.
    static bool ErrorsOnly(LogType type) { return type == LogType::Error || type == LogType::Exception; }

    std::vector<Line> Lines() const {
        std::lock_guard lock(state_->mutex);
        return state_->lines;
    }
    // The texts of the kept lines that contain `part` (all of them for the empty text).
    std::vector<std::string> Texts(std::string_view part = {}) const {
        std::vector<std::string> found;
        for (const Line& l : Lines())
            if (l.text.find(part) != std::string::npos) found.push_back(l.text);
        return found;
    }
    bool Has(std::string_view part) const { return !Texts(part).empty(); }
    void Clear() {
        std::lock_guard lock(state_->mutex);
        state_->lines.clear();
    }

private:
    struct State {
        std::mutex mutex;
        std::vector<Line> lines;
    };
    std::shared_ptr<State> state_;
    Debug::Sink previous_;
};

}  // namespace engine::testing
