#pragma once
// The board save both views make 2 s after the last drop: each drop restarts the countdown, and a
// save still counting down is written at once when asked (pause, quit, leaving the level), so
// those never drop the last moves.
#include <functional>

#include "framework/DelayTaskManager.h"

namespace tessavel {

class BoardSaveTimer {
public:
    static constexpr float kDelay = 2.0f;

    BoardSaveTimer() = default;
    BoardSaveTimer(const BoardSaveTimer&) = delete;
    BoardSaveTimer& operator=(const BoardSaveTimer&) = delete;
    ~BoardSaveTimer() { DelayTaskManager::Instance().CancelAll(this); }

    // `write` runs when the countdown ends.
    void Restart(std::function<void()> write) {
        auto& tasks = DelayTaskManager::Instance();
        write_ = std::move(write);
        // Restarted already with nothing queued after it (join tests of a whole group in one
        // frame): a restart would queue the same wait again.
        if (pending_ && tasks.EndsWithFresh(this, kDelay)) return;
        tasks.CancelAll(this);
        tasks.DelayToDo(kDelay, [this] { Run(); }, this);
        pending_ = true;
    }
    void Flush() {
        if (!pending_) return;
        DelayTaskManager::Instance().CancelAll(this);
        Run();
    }
    void Cancel() {
        DelayTaskManager::Instance().CancelAll(this);
        pending_ = false;
    }
    bool pending() const { return pending_; }

private:
    void Run() {
        pending_ = false;
        if (write_) write_();
    }

    std::function<void()> write_;
    bool pending_ = false;
};

}  // namespace tessavel
