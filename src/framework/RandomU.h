#pragma once
// The process's shared random generator, seeded from the clock on first use, and the helpers the
// game draws with. Main thread only. Tests fix the sequence with Seed.
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace tessavel {

class RandomU {
public:
    using Generator = std::mt19937;

    // Uniform in [0, end], both ends included.
    static int randomInt(int end) { return randomInt(0, end); }
    // Uniform in [start, end], both ends included; reversed bounds are taken in order.
    static int randomInt(int start, int end);
    // Uniform in [0, 1).
    static double randomPercent();
    static bool RandomBool() { return randomPercent() < 0.5; }

    template <class T>
    static void Shuffle(std::vector<T>& list) {
        Shuffle(list, random());
    }
    template <class T>
    static void Shuffle(std::vector<T>& list, int seed) {
        Generator rng(static_cast<uint32_t>(seed));
        Shuffle(list, rng);
    }
    template <class T>
    static void Shuffle(std::vector<T>& list, Generator& rng) {
        size_t n = list.size();
        while (n > 1) {
            size_t k = std::uniform_int_distribution<size_t>(0, n - 1)(rng);
            --n;
            std::swap(list[k], list[n]);
        }
    }

    // A permutation of [minValue, maxValue) by a draw that never picks the last open slot in its
    // own step, so not every order can come out.
    static std::vector<int> GetIndexRandomNum(int minValue, int maxValue);

    // The draws the game makes through the engine's random source: an integer in [min, max) (min
    // when the range is empty) and a float in [0, 1], both ends possible.
    static int RangeInt(int minInclusive, int maxExclusive);
    static float Range01();

    static Generator& random();
    static void Seed(uint32_t seed) { random().seed(seed); }
};

}  // namespace tessavel
