/*
 * Computes how many buckets a dictionary with a given entry count ends up with when it grows from
 * empty by doubling. DictionaryHashSize drives the growth, and each step below the cap asks
 * GetPrime for a prime at or above the doubled size.
 */
#include "base/nrbf/Nrbf.h"

namespace tessavel::nrbf::detail {

namespace {

// The runtime's table of bucket counts.
constexpr std::int32_t kPrimes[] = {
    3,       7,       11,      17,      23,      29,      37,      47,      59,      71,      89,      107,
    131,     163,     197,     239,     293,     353,     431,     521,     631,     761,     919,     1103,
    1327,    1597,    1931,    2333,    2801,    3371,    4049,    4861,    5839,    7013,    8419,    10103,
    12143,   14591,   17519,   21023,   25229,   30293,   36353,   43627,   52361,   62851,   75431,   90523,
    108631,  130363,  156437,  187751,  225307,  270371,  324449,  389357,  467237,  560689,  672827,  807403,
    968897,  1162687, 1395263, 1674319, 2009191, 2411033, 2893249, 3471899, 4166287, 4999559, 5999471, 7199369};

bool IsPrime(std::int64_t n) {
    if ((n & 1) == 0) return n == 2;
    for (std::int64_t d = 3; d * d <= n; d += 2)
        if (n % d == 0) return false;
    return true;
}

std::int64_t GetPrime(std::int64_t min) {
    for (std::int32_t p : kPrimes)
        if (p >= min) return p;
    // Reached only when min exceeds the last table entry. `min | 1` makes the start odd, so steps
    // of two skip the even numbers.
    for (std::int64_t i = min | 1; i < 0x7FFFFFFF; i += 2)
        if (IsPrime(i) && (i - 1) % 101 != 0) return i;
    return min;
}

}  // namespace

std::int32_t DictionaryHashSize(std::size_t count) {
    if (count == 0) return 0;
    std::int64_t size = 3;
    // For 8 entries size goes from 3 to 7 (first prime from 6 up), then to 17 (first table entry
    // from 14 up).
    while (size < static_cast<std::int64_t>(count)) {
        std::int64_t doubled = 2 * size;
        size = doubled > 0x7FEFFFFD ? 0x7FEFFFFD : GetPrime(doubled);
    }
    return static_cast<std::int32_t>(size);
}

}  // namespace tessavel::nrbf::detail
