#pragma once
// Small hand-made pictures and masks, arrays rows from the bottom, and the task queue the atlas
// tests run on.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

#include "engine/core/Color.h"
#include "persistence/TaskManager.h"

namespace atlastest {

using engine::Color32;
using Pixels = std::vector<Color32>;

// Every pixel names its own place: (x, y, 7) from the bottom left.
inline Pixels CoordinatePicture(int side) {
    Pixels p(static_cast<size_t>(side) * side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            p[static_cast<size_t>(y) * side + x] = Color32(uint8_t(x), uint8_t(y), 7, 99);
    return p;
}

inline Pixels Filled(int side, Color32 c) {
    return Pixels(static_cast<size_t>(side) * side, c);
}

// Reproducible noise: every channel varies, about a third of the pixels are not piece pixels.
inline Pixels Noise(int side, uint32_t seed) {
    Pixels p(static_cast<size_t>(side) * side);
    uint32_t s = seed;
    for (Color32& c : p) {
        s = s * 1664525u + 1013904223u;
        c = Color32(uint8_t(s >> 24), uint8_t(s >> 16), uint8_t(s >> 8), uint8_t(s));
    }
    return p;
}

// A fresh task queue with its worker for each test.
class TaskQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        tm.ResetForTests();
        tm.Init();
    }
    void TearDown() override { tm.ResetForTests(); }
    // Runs finished callbacks until `done` holds; false after a generous bound.
    bool PumpUntil(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            tm.Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    tessavel::TaskManager& tm = tessavel::TaskManager::Instance();
};

}  // namespace atlastest
