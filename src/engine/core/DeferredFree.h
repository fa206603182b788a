#pragma once
// Large blocks given back on the main thread are unmapped on the spot (HeapPolicy.h), and unmapping
// tens of megabytes, the home's pictures as a level's loading screen comes up, costs that frame
// milliseconds. Their owners hand such blocks here instead: a thread of its own frees them in the
// order they came, while frames go on. Blocks under kOwnMappingBytes are freed at once, where that
// is cheaper than the hand-over.
//
// The thread starts with the first block handed over and is joined when the process exits (the
// blocks still queued freed then); a block handed over after that, by a static destroyed late, is
// freed on the spot. Any thread may hand blocks over.
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/HeapPolicy.h"

namespace engine {

namespace deferred_free {
// What the freeing thread destroys: a block's owner moved out of its old home.
struct Held {
    virtual ~Held() = default;
};
template <class Owner>
struct HeldOwner final : Held {
    explicit HeldOwner(Owner&& owner) : owner(std::move(owner)) {}
    Owner owner;
};
// Queues the block (freed on the spot when the thread cannot be had or is gone).
void Hand(std::unique_ptr<Held> block, size_t bytes);
}  // namespace deferred_free

// Leaves `buffer` empty: its storage freed here when under kOwnMappingBytes, else on the freeing
// thread (its elements destroyed there too).
template <class T, class Allocator>
void FreeLater(std::vector<T, Allocator>& buffer) {
    const size_t bytes = buffer.capacity() * sizeof(T);
    if (bytes < kOwnMappingBytes) {
        std::vector<T, Allocator>(buffer.get_allocator()).swap(buffer);
        return;
    }
    std::vector<T, Allocator> moved(buffer.get_allocator());
    moved.swap(buffer);
    deferred_free::Hand(std::make_unique<deferred_free::HeldOwner<std::vector<T, Allocator>>>(std::move(moved)),
                        bytes);
}

// The same for a block of `bytes` bytes owned by a unique_ptr (a calloc'ed page with its free as
// the deleter, say); `block` is left null.
template <class T, class Deleter>
void FreeLater(std::unique_ptr<T, Deleter>& block, size_t bytes) {
    if (!block) return;
    if (bytes < kOwnMappingBytes) {
        block.reset();
        return;
    }
    deferred_free::Hand(std::make_unique<deferred_free::HeldOwner<std::unique_ptr<T, Deleter>>>(std::move(block)),
                        bytes);
}

// Waits until every block handed over before the call has been freed (memory figures, tests).
void WaitForDeferredFrees();
// The bytes handed over and not yet freed.
size_t DeferredFreeBytes();

namespace testing {
// While one lives, the freeing thread frees nothing (the blocks queue up), so that a test can see
// what was handed over; its end lets the thread go on.
class HoldDeferredFrees {
public:
    HoldDeferredFrees();
    ~HoldDeferredFrees();
    HoldDeferredFrees(const HoldDeferredFrees&) = delete;
    HoldDeferredFrees& operator=(const HoldDeferredFrees&) = delete;
};
}  // namespace testing

}  // namespace engine
