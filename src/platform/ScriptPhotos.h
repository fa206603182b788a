#pragma once
// What a script's `photo` line hands the device's photo picker: the answer of the next gallery
// pick, a file or a cancel, so a script picks a photo without a file chooser. The game registers
// the queue in developer builds only; a picker asks it first and answers a queued pick at once.
// Main thread and the picker's thread.
#include <deque>
#include <mutex>
#include <optional>
#include <string>

namespace platform::testing {

struct ScriptPhoto {
    bool cancel = false;
    std::string path;  // the file picked, unless cancelled
};

class IScriptPhotos {
public:
    virtual ~IScriptPhotos() = default;
    virtual void Queue(ScriptPhoto answer) = 0;
    // The oldest queued answer, taken off the queue; none when nothing is queued.
    virtual std::optional<ScriptPhoto> TakeNext() = 0;
};

// The queue the composition registers.
class ScriptPhotoQueue final : public IScriptPhotos {
public:
    void Queue(ScriptPhoto answer) override {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(answer));
    }
    std::optional<ScriptPhoto> TakeNext() override {
        std::lock_guard lock(mutex_);
        if (queue_.empty()) return std::nullopt;
        ScriptPhoto next = std::move(queue_.front());
        queue_.pop_front();
        return next;
    }

private:
    std::mutex mutex_;
    std::deque<ScriptPhoto> queue_;
};

// The registered queue (not owned); null when the game has none (release builds).
void SetScriptPhotos(IScriptPhotos* photos);
IScriptPhotos* ScriptPhotos();

}  // namespace platform::testing
