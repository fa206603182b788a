/*
 * Checks when, and on which thread, memory passed to engine::FreeLater is given back. Vectors use
 * an allocator that records each deallocation with its thread, and owned pointers use a deleter
 * that notes the thread. The tests hand blocks over, call WaitForDeferredFrees and then read the
 * records, because blocks from kOwnMappingBytes up are freed on another thread.
 */
#include "engine/core/DeferredFree.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Where and when each block went back.
struct Frees {
    // The freeing thread appends to the list while a test may be searching it.
    std::mutex lock;
    std::vector<std::pair<const void*, std::thread::id>> seen;
    // Finds the first entry for the address and writes the thread only on a match. An address can
    // be reused after a free, so a record should cover one block when it is searched this way.
    bool Freed(const void* p, std::thread::id* on = nullptr) {
        std::lock_guard guard(lock);
        for (auto& [block, thread] : seen)
            if (block == p) {
                if (on) *on = thread;
                return true;
            }
        return false;
    }
};

template <class T>
struct RecordingAllocator {
    using value_type = T;
    // Not owned. The record has to outlive the deferred free, not just the vector, which is why
    // the tests wait before it goes out of scope.
    Frees* frees;
    explicit RecordingAllocator(Frees* f) : frees(f) {}
    template <class U>
    RecordingAllocator(const RecordingAllocator<U>& other) : frees(other.frees) {}  // NOLINT
    T* allocate(size_t n) { return std::allocator<T>().allocate(n); }
    void deallocate(T* p, size_t n) {
        {
            // Recorded before the memory is released, while no other allocation can yet get the
            // same address.
            std::lock_guard guard(frees->lock);
            frees->seen.emplace_back(p, std::this_thread::get_id());
        }
        std::allocator<T>().deallocate(p, n);
    }
    template <class U>
    bool operator==(const RecordingAllocator<U>& other) const {
        return frees == other.frees;
    }
};

using Bytes = std::vector<uint8_t, RecordingAllocator<uint8_t>>;

TEST(DeferredFree, LargeBlocksGoOnTheFreeingThreadAndSmallOnesAtOnce) {
    struct Case {
        size_t bytes;
        bool deferred;
    };
    // The first two cases sit on either side of the limit: one byte less is freed at once, the
    // exact size is deferred.
    const Case cases[] = {{engine::kOwnMappingBytes - 1, false}, {engine::kOwnMappingBytes, true},
                          {size_t{8} << 20, true}, {16, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        Frees frees;
        Bytes buffer(c.bytes, uint8_t(0x5a), RecordingAllocator<uint8_t>(&frees));
        // Taken now because FreeLater empties the vector; it is compared, not dereferenced.
        const void* block = buffer.data();
        const size_t before = engine::DeferredFreeBytes();
        {
            // Keeps deferred blocks pending, so the checks in this scope do not race with the
            // freeing thread. The hold ends before the wait below.
            engine::testing::HoldDeferredFrees hold;
            engine::FreeLater(buffer);
            EXPECT_TRUE(buffer.empty());
            EXPECT_EQ(buffer.capacity(), 0u);
            EXPECT_EQ(frees.Freed(block), !c.deferred);
            EXPECT_EQ(engine::DeferredFreeBytes(), before + (c.deferred ? c.bytes : 0));
        }
        engine::WaitForDeferredFrees();
        std::thread::id on;
        ASSERT_TRUE(frees.Freed(block, &on));
        EXPECT_EQ(on == std::this_thread::get_id(), !c.deferred);
        EXPECT_EQ(engine::DeferredFreeBytes(), before);
    }
}

TEST(DeferredFree, OwnedBlocksGoWithTheirDeleterAndNullIsNothing) {
    // Static because a local class cannot use the automatic variables of its function.
    static std::thread::id freedOn;
    struct Free {
        void operator()(uint8_t* p) const {
            freedOn = std::this_thread::get_id();
            std::free(p);
        }
    };
    std::unique_ptr<uint8_t, Free> page(static_cast<uint8_t*>(std::calloc(engine::kOwnMappingBytes, 1)));
    ASSERT_TRUE(page);
    // A default id stands for no thread, so any other value shows that the deleter ran.
    freedOn = {};
    engine::FreeLater(page, engine::kOwnMappingBytes);
    EXPECT_FALSE(page);
    engine::WaitForDeferredFrees();
    EXPECT_NE(freedOn, std::thread::id());
    EXPECT_NE(freedOn, std::this_thread::get_id());

    std::unique_ptr<uint8_t, Free> none;
    freedOn = {};
    // With a null pointer the deleter must not run, which leaves the id at its default.
    engine::FreeLater(none, engine::kOwnMappingBytes);
    engine::WaitForDeferredFrees();
    EXPECT_EQ(freedOn, std::thread::id());
}

TEST(DeferredFree, BlocksHandedOverFromManyThreadsAreEachFreedOnce) {
    Frees frees;
    constexpr int kThreads = 4, kEach = 8;
    {
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&frees, t] {
                for (int i = 0; i < kEach; ++i) {
                    // Sizes run from the limit to the limit plus 3, so every block is deferred.
                    Bytes buffer(engine::kOwnMappingBytes + size_t(t), 0, RecordingAllocator<uint8_t>(&frees));
                    engine::FreeLater(buffer);
                }
            });
        for (std::thread& t : threads) t.join();
    }
    engine::WaitForDeferredFrees();
    // 4 threads times 8 blocks make 32 entries; a lost or doubled free would change the count. No
    // lock is needed after the joins and the wait.
    EXPECT_EQ(frees.seen.size(), size_t(kThreads * kEach));
    EXPECT_EQ(engine::DeferredFreeBytes(), 0u);
}

}  // namespace
