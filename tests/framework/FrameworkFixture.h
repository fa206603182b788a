/*
 * Gives each test a reset set of framework singletons, a frame loop stepped by hand and a record
 * of what was logged. SetUp clears the singletons, adds the framework's steps and installs the
 * driver; TearDown uninstalls the driver before clearing again, so no state passes to the next
 * test. LogCapture swaps the engine's process-wide log sink for one that stores lines, and puts
 * the old one back when it ends. Captures may nest if they end in reverse order.
 */
#pragma once
// A fresh world, empty managers and the framework's frame steps hooked into the frame loop; the
// engine's log is captured.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/FrameStepper.h"
#include "framework/DelayTaskManager.h"
#include "framework/DeviceClock.h"
#include "framework/EventManager.h"
#include "framework/LogUtility.h"
#include "framework/MainThreadTaskDispatcher.h"
#include "framework/ManagerFrameDriver.h"

namespace frameworktest {

struct LogCapture {
    std::mutex lock;
    std::vector<std::pair<engine::LogType, std::string>> lines;
    engine::Debug::Sink previous;

    LogCapture() {
        // The sink holds this object's address, so the capture must stay in place until its
        // destructor hands the sink back.
        previous = engine::Debug::SetSink([this](engine::LogType t, std::string_view m) {
            std::lock_guard g(lock);
            lines.emplace_back(t, std::string(m));
        });
    }
    ~LogCapture() { engine::Debug::SetSink(previous); }

    size_t Count(engine::LogType type) {
        // Messages may arrive from other threads, so every access to lines takes the lock; it
        // isn't recursive, so don't call Count or Joined while holding it.
        std::lock_guard g(lock);
        size_t n = 0;
        for (auto& l : lines) n += l.first == type;
        return n;
    }
    std::string Joined() {
        std::lock_guard g(lock);
        std::string out;
        for (auto& l : lines) out += l.second + "\n";
        return out;
    }
};

class FrameworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Reset clears the driver's steps, so it has to come before AddFrameworkSteps.
        Reset();
        tessavel::LogUtility::Level = tessavel::LogLevel::Normal;
        tessavel::ManagerFrameDriver::AddFrameworkSteps();
        tessavel::ManagerFrameDriver::Instance().Install();
    }
    void TearDown() override {
        tessavel::ManagerFrameDriver::Instance().Uninstall();
        Reset();
    }
    static void Reset() {
        tessavel::ManagerFrameDriver::Instance().ClearSteps();
        tessavel::EventManager::Instance().Destroy();
        tessavel::DelayTaskManager::Instance().Destroy();
        tessavel::MainThreadTaskDispatcher::Instance().ResetForTests();
        tessavel::DeviceClock::Instance().ResetForTests();
    }

    // Declared first so the world is reset before anything else.
    engine::testing::FrameStepper frames;
    LogCapture log;
};

}  // namespace frameworktest
