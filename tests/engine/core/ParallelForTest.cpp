/*
 * Checks how ParallelFor splits a range into chunks, which thread runs them, and how errors come
 * back to the caller. The callback receives a half-open range and may run on several threads at
 * once, so shared results go through atomics or a lock.
 */
#include "engine/core/ParallelFor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

TEST(ParallelFor, CoversEveryIndexOnceInChunksOfAtLeastTheMinimum) {
    struct Case {
        int count, minChunk, width;
    };
    const Case cases[] = {{1, 1, 8}, {7, 1, 3}, {100, 16, 8}, {1000, 1, 8}, {33, 16, 8}, {5, 1, 1}};
    for (const Case& c : cases) {
        std::vector<std::atomic<int>> hits(static_cast<size_t>(c.count));
        std::mutex lock;
        std::vector<std::pair<int, int>> chunks;
        engine::ParallelFor(
            c.count,
            [&](int begin, int end) {
                for (int i = begin; i < end; ++i) ++hits[static_cast<size_t>(i)];
                std::lock_guard g(lock);
                chunks.emplace_back(begin, end);
            },
            c.minChunk, c.width);
        for (int i = 0; i < c.count; ++i)
            EXPECT_EQ(hits[static_cast<size_t>(i)].load(), 1) << c.count << ": index " << i;
        EXPECT_LE(int(chunks.size()), c.width);
        // A lone chunk is exempt, since a count below the minimum cannot be split. With 33 items
        // and a minimum of 16, two chunks fit but three would need 48.
        if (chunks.size() > 1) {
            for (auto [b, e] : chunks) EXPECT_GE(e - b, c.minChunk) << c.count;
        }
    }
}

TEST(ParallelFor, RunsSmallWorkOnTheCallersThread) {
    std::set<std::thread::id> threads;
    // Two chunks of 16 would need 32 items, so 20 stay whole and the set needs no lock.
    engine::ParallelFor(
        20, [&](int, int) { threads.insert(std::this_thread::get_id()); }, 16, 8);
    EXPECT_EQ(threads, std::set<std::thread::id>{std::this_thread::get_id()});
}

TEST(ParallelFor, FinishesEveryChunkBeforeRethrowingTheFirstError) {
    std::atomic<int> finished{0};
    try {
        engine::ParallelFor(
            8,
            [&](int begin, int) {
                if (begin == 2) throw std::runtime_error("chunk 2");
                if (begin == 5) throw std::logic_error("chunk 5");
                ++finished;
            },
            1, 8);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        // Chunk 2 must win even if chunk 5 throws earlier in time; a logic_error would slip past
        // this handler and fail the test.
        EXPECT_STREQ(e.what(), "chunk 2");
    }
    EXPECT_EQ(finished.load(), 6);
}

TEST(ParallelFor, WidthIsTheHardwaresCappedAtEight) {
    // The standard lets this return 0 when the count is unknown, which must still give a width of
    // 1.
    const int hw = static_cast<int>(std::thread::hardware_concurrency());
    EXPECT_EQ(engine::ParallelWidth(), hw < 1 ? 1 : hw > 8 ? 8 : hw);
}

}  // namespace
