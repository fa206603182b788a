/*
 * Cuts [0, count) into nearly equal chunks, starts a thread for each but the first, runs that one
 * on the caller, then joins before reporting errors.
 */
#include "engine/core/ParallelFor.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace engine {

int ParallelWidth() {
    const unsigned hw = std::thread::hardware_concurrency();
    // The standard lets hardware_concurrency return 0 when unknown, hence the lower bound.
    return std::clamp(static_cast<int>(hw), 1, 8);
}

void ParallelFor(int count, const std::function<void(int begin, int end)>& body, int minChunk, int width) {
    if (count <= 0) return;
    if (width <= 0) width = ParallelWidth();
    minChunk = std::max(minChunk, 1);
    // Rounding down keeps chunks at minChunk or more: 10 items with minChunk 4 make 2 chunks of 5.
    const int chunks = std::clamp(count / minChunk, 1, width);
    if (chunks == 1) {
        body(0, count);
        return;
    }
    // One slot per chunk, so threads store exceptions without a lock.
    std::vector<std::exception_ptr> errors(static_cast<size_t>(chunks));
    auto run = [&](int c) {
        // Widened so the product cannot overflow. 10 items in 3 chunks give 0-3, 3-6 and 6-10.
        const int begin = static_cast<int>(static_cast<long long>(count) * c / chunks);
        const int end = static_cast<int>(static_cast<long long>(count) * (c + 1) / chunks);
        try {
            body(begin, end);
        } catch (...) {
            errors[static_cast<size_t>(c)] = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    threads.reserve(static_cast<size_t>(chunks - 1));
    for (int c = 1; c < chunks; ++c) {
        try {
            threads.emplace_back(run, c);
        } catch (const std::system_error&) {
            run(c);  // no thread to be had: the caller does this chunk itself
        }
    }
    run(0);
    // Join before rethrowing: the threads use this frame's locals by reference.
    for (std::thread& t : threads) t.join();
    for (const std::exception_ptr& e : errors)
        if (e) std::rethrow_exception(e);
}

}  // namespace engine
