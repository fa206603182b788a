#include "engine/core/DeferredFree.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

namespace engine {

namespace {

struct Block {
    std::unique_ptr<deferred_free::Held> owner;
    size_t bytes = 0;
};

struct State {
    std::mutex lock;
    std::condition_variable work;  // blocks came, a hold ended, or the process exits
    std::condition_variable freed;
    std::deque<Block> queue;
    uint64_t handed = 0;  // blocks handed over so far
    uint64_t done = 0;    // of those, freed
    size_t pending = 0;
    int holds = 0;
    bool closed = false;  // the process exits: blocks are freed where they are handed over
    std::thread thread;
};

void Run(State& s) {
    std::unique_lock lock(s.lock);
    for (;;) {
        s.work.wait(lock, [&] { return s.closed || (!s.queue.empty() && s.holds == 0); });
        if (s.queue.empty()) return;  // closed, nothing left
        std::deque<Block> batch;
        batch.swap(s.queue);
        lock.unlock();
        size_t bytes = 0;
        for (Block& block : batch) {
            block.owner.reset();
            bytes += block.bytes;
        }
        lock.lock();
        s.pending -= bytes;
        s.done += batch.size();
        s.freed.notify_all();
    }
}

// At exit: the thread finishes what is queued and is joined; later blocks are freed on the spot.
struct Closer {
    State& s;
    ~Closer() {
        {
            std::lock_guard guard(s.lock);
            s.closed = true;
        }
        s.work.notify_all();
        if (s.thread.joinable()) s.thread.join();
    }
};

// Never destroyed: a static destroyed after the Closer still finds the state, closed.
State& TheState() {
    static State* const state = new State;
    static Closer closer{*state};
    return *state;
}

}  // namespace

namespace deferred_free {

void Hand(std::unique_ptr<Held> block, size_t bytes) {
    State& s = TheState();
    {
        std::unique_lock lock(s.lock);
        if (!s.closed && !s.thread.joinable()) {
            try {
                s.thread = std::thread(Run, std::ref(s));
            } catch (const std::system_error&) {
                // No thread to be had: freed here.
            }
        }
        if (!s.closed && s.thread.joinable()) {
            s.queue.push_back({std::move(block), bytes});
            s.pending += bytes;
            ++s.handed;
        }
    }
    if (block) {
        block.reset();
        return;
    }
    s.work.notify_one();
}

}  // namespace deferred_free

void WaitForDeferredFrees() {
    State& s = TheState();
    std::unique_lock lock(s.lock);
    const uint64_t target = s.handed;
    s.freed.wait(lock, [&] { return s.done >= target; });
}

size_t DeferredFreeBytes() {
    State& s = TheState();
    std::lock_guard guard(s.lock);
    return s.pending;
}

namespace testing {

HoldDeferredFrees::HoldDeferredFrees() {
    State& s = TheState();
    std::lock_guard guard(s.lock);
    ++s.holds;
}

HoldDeferredFrees::~HoldDeferredFrees() {
    State& s = TheState();
    {
        std::lock_guard guard(s.lock);
        --s.holds;
    }
    s.work.notify_all();
}

}  // namespace testing

}  // namespace engine
