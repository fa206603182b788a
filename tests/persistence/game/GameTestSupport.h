#pragma once
// A save folder of its own, the real worker thread and a stepped frame loop with the managers'
// frame driver, for the level-save and game-data tests.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "app/const/AppConst.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Application.h"
#include "engine/core/FrameStepper.h"
#include "framework/DelayTaskManager.h"
#include "framework/EventManager.h"
#include "framework/ManagerFrameDriver.h"
#include "persistence/FileConfig.h"
#include "persistence/FileUtility.h"
#include "persistence/PersistenceFrameSteps.h"
#include "persistence/TaskManager.h"
#include "persistence/base/CollectionCaches.h"
#include "persistence/base/RecordCaches.h"
#include "persistence/game/NeighbourServices.h"
#include "persistence/records/LevelBoardSave.h"
#include "persistence/records/RecordServices.h"
#include "../FileTestSupport.h"

namespace tessavel::testing {

struct MarkerTask : TaskBase {
    void DoTask() override { TaskIsOver = true; }
    void TaskCallback() override { completed = true; }
    bool completed = false;
};

class GameFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousPath_ = engine::Application::Instance().persistentDataPath();
        engine::Application::Instance().SetPersistentDataPath(folder_.path());
        FileConfig::ResetForTests();
        TaskManager::Instance().ResetForTests();
        TaskManager::Instance().Init();
        LevelSaveWriteGate::Instance().ResetForTests();
        RecordServices::Instance().ResetForTests();
        FunctionUnlcokManager::Instance().ResetForTests();
        ActivityManager::Instance().ResetForTests();
        CompAllLevelGamePlayManager::Instance().ResetForTests();
        ListCache::Clear();
        DictionaryCache::Clear();
        SaveDataCache::Clear();
        AppConst::DebugMode = false;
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
        engine::Application::Instance().SetPersistentDataPath(previousPath_);
        FileConfig::ResetForTests();
        ListCache::Clear();
        DictionaryCache::Clear();
        SaveDataCache::Clear();
    }

    // A content file under the asset store's root, e.g. "Config/Levels/LevelList_4.txt".
    void WriteContent(const std::string& relative, const std::string& text) {
        std::vector<uint8_t> bytes(text.begin(), text.end());
        WriteFile(content_ / relative, bytes);
        engine::AssetStore::Instance().Refresh();
    }

    // Frames of dt (sleeping a little for the worker) until `done`; false after five seconds.
    bool StepUntil(const std::function<bool()>& done, float dt = 1.0f / 60.0f) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            frames_.Step(dt);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Until every task queued so far has completed.
    bool Drain() {
        auto marker = std::make_shared<MarkerTask>();
        TaskManager::Instance().AddThreadTask(marker);
        return StepUntil([&] { return marker->completed; });
    }
    static void ParkWorker(bool parked) { TaskManager::Instance().OnApplicationPause(parked); }
    static size_t Queued() { return TaskManager::Instance().PendingCount(); }

    template <class T>
    static std::unique_ptr<T> ReadRecord(const std::string& path) {
        return FileUtility::DeSerializeBinaryFromFile<T>(path);
    }

    TempFolder folder_;
    TempFolder content_;
    std::string previousPath_;
    engine::testing::FrameStepper frames_;
};

}  // namespace tessavel::testing
