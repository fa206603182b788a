#pragma once
// The record tests' save folder and worker thread, plus a content folder in the asset store and a
// stepped frame loop running the managers' frame driver with the task queue's step: for tests of
// owners that load tables and save records over several frames.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "RecordTestSupport.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/FrameStepper.h"
#include "framework/DelayTaskManager.h"
#include "framework/ManagerFrameDriver.h"
#include "persistence/FileUtility.h"
#include "persistence/PersistenceFrameSteps.h"

namespace tessavel::testing {

class SteppedContentTest : public RecordFolderTest {
protected:
    void SetUp() override {
        RecordFolderTest::SetUp();
        engine::AssetStore::Instance().ResetForTests();
        engine::AssetStore::Instance().AddRoot(content_.path());
        auto& driver = ManagerFrameDriver::Instance();
        driver.ClearSteps();
        ManagerFrameDriver::AddFrameworkSteps();
        PersistenceFrameSteps::Add();
        driver.Install();
    }
    void TearDown() override {
        auto& driver = ManagerFrameDriver::Instance();
        driver.Uninstall();
        driver.ClearSteps();
        PersistenceFrameSteps::Remove();
        TaskManager::Instance().ResetForTests();
        DelayTaskManager::Instance().Destroy();
        engine::AssetStore::Instance().ResetForTests();
        RecordFolderTest::TearDown();
    }

    // A content file under the asset store's root, e.g. "Config/Levels/LevelList_4.txt".
    void WriteContent(const std::string& relative, const std::string& text) {
        WriteFile(content_ / relative, std::vector<uint8_t>(text.begin(), text.end()));
        engine::AssetStore::Instance().Refresh();
    }

    // Frames of dt until `done`; false once both `frames` frames and `limit` have passed.
    bool StepUntil(const std::function<bool()>& done, float dt = 1.0f / 60.0f,
                   std::chrono::seconds limit = std::chrono::seconds(60), int frames = 3600) {
        return frames_.StepUntil(done, {.frames = frames, .seconds = double(limit.count())}, dt);
    }
    // Until every task queued so far has completed, stepping whole frames that take no game time:
    // how many it takes is the worker's pace, and a rule on game time (a save's quiet second)
    // must see only the time the test steps.
    bool Drain() {
        auto marker = std::make_shared<Marker>();
        TaskManager::Instance().AddThreadTask(marker);
        return StepUntil([&] { return marker->completed; }, 0.0f);
    }

    template <class T>
    static std::unique_ptr<T> ReadRecord(const std::string& path) {
        return FileUtility::DeSerializeBinaryFromFile<T>(path);
    }

    TempFolder content_;
    engine::testing::FrameStepper frames_;
};

}  // namespace tessavel::testing
