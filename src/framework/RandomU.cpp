/*
 * Draws numbers through the standard distributions from one shared generator, made and seeded on
 * first use. GetIndexRandomNum is the exception: it keeps a generator of its own, which Seed does
 * not reach.
 */
#include "framework/RandomU.h"

#include <chrono>
#include <cstdlib>

namespace tessavel {

RandomU::Generator& RandomU::random() {
    static Generator rng(static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    return rng;
}

int RandomU::randomInt(int start, int end) {
    if (end < start) std::swap(start, end);
    return std::uniform_int_distribution<int>(start, end)(random());
}

double RandomU::randomPercent() { return std::uniform_real_distribution<double>(0.0, 1.0)(random()); }

int RandomU::RangeInt(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the minus one; the check above keeps it from
    // underflowing.
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(random());
}

float RandomU::Range01() {
    // 2^24 + 1 steps, so that both 0 and 1 can come out.
    constexpr uint32_t kSteps = 1u << 24;
    // A float holds every integer up to 2^24 exactly, so n = 0 gives exactly 0 and n = kSteps
    // exactly 1.
    uint32_t n = std::uniform_int_distribution<uint32_t>(0, kSteps)(random());
    return static_cast<float>(n) / static_cast<float>(kSteps);
}

std::vector<int> RandomU::GetIndexRandomNum(int minValue, int maxValue) {
    static std::mt19937 rng(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    // Widened first, because the difference of two ints may not fit in an int.
    const int64_t count = static_cast<int64_t>(maxValue) - minValue;
    const size_t length = static_cast<size_t>(count < 0 ? -count : count);
    std::vector<int> a(length, 0), result(length, 0);
    if (minValue < maxValue)
        for (size_t i = 0; i < length; ++i) a[i] = minValue + static_cast<int>(i);
    int64_t last = static_cast<int64_t>(length) - 1;
    for (size_t i = 0; i < length; ++i) {
        // The drawn slot is refilled from the last open one. For (0, 3), k is 0 or 1 at first,
        // then 0 twice, so only 0,2,1 and 1,0,2 can come out.
        int64_t k = last > 0 ? std::uniform_int_distribution<int64_t>(0, last - 1)(rng) : 0;
        result[i] = a[static_cast<size_t>(k)];
        a[static_cast<size_t>(k)] = a[static_cast<size_t>(last < 0 ? 0 : last)];
        --last;
    }
    return result;
}

}  // namespace tessavel
