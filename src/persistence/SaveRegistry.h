#pragma once
// Every owner of a saved record registers here for as long as it lives, so pause and quit reach
// all of them: none has to be added to a hand-kept flush list. Main thread only.
#include <chrono>
#include <vector>

namespace tessavel {

// What pause and quit ask of a record owner.
class IPendingSave {
public:
    // True while a change waits for its debounce to end.
    virtual bool HasPendingSave() const = 0;
    // Queues the waiting save now; nothing when none waits.
    virtual void FlushPendingSave() = 0;

protected:
    ~IPendingSave() = default;
};

class SaveRegistry {
public:
    // How long a flush waits for the worker to write what was queued.
    static constexpr std::chrono::milliseconds kFlushWait{3000};

    static SaveRegistry& Instance();

    void Add(IPendingSave* owner);
    void Remove(IPendingSave* owner);

    bool HasPendingSaves() const;
    // Queues every waiting save, in the order the owners registered.
    void FlushPendingSaves();
    // Queues every waiting save, then waits (up to `limit`) until the worker has written every
    // task queued so far, waking it for that when a pause has parked it. Logs when the limit
    // passes first.
    void FlushAndWait(std::chrono::milliseconds limit = kFlushWait);
    bool empty() const { return owners_.empty(); }

private:
    std::vector<IPendingSave*> owners_;
};

}  // namespace tessavel
