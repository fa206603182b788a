#pragma once
// A save folder of its own and the real worker thread, for the record tests.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "base/const/AppConst.h"
#include "engine/core/Application.h"
#include "persistence/FileConfig.h"
#include "persistence/TaskManager.h"
#include "base/data/CollectionCaches.h"
#include "base/data/RecordCaches.h"
#include "gamedata/records/LevelBoardSave.h"
#include "gamedata/records/RecordServices.h"
#include "persistence/FileTestSupport.h"

namespace tessavel::testing {

struct Marker : TaskBase {
    void DoTask() override { TaskIsOver = true; }
    void TaskCallback() override { completed = true; }
    bool completed = false;
};

class RecordFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousPath_ = engine::Application::Instance().persistentDataPath();
        engine::Application::Instance().SetPersistentDataPath(folder_.path());
        FileConfig::ResetForTests();
        TaskManager::Instance().ResetForTests();
        TaskManager::Instance().Init();
        LevelSaveWriteGate::Instance().ResetForTests();
        RecordServices::Instance().ResetForTests();
        ListCache::Clear();
        DictionaryCache::Clear();
        SaveDataCache::Clear();
        AppConst::DebugMode = false;
    }
    void TearDown() override {
        TaskManager::Instance().ResetForTests();
        AppConst::DebugMode = false;
        engine::Application::Instance().SetPersistentDataPath(previousPath_);
        FileConfig::ResetForTests();
        ListCache::Clear();
        DictionaryCache::Clear();
        SaveDataCache::Clear();
    }

    // Steps the task queue's completions until `done`; false after a minute of the worker's pace.
    static bool PumpUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            TaskManager::Instance().Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Until every task queued so far has run its completion: the queue keeps its order, so a
    // marker queued last completes last.
    static bool Drain() {
        auto marker = std::make_shared<Marker>();
        TaskManager::Instance().AddThreadTask(marker);
        return PumpUntil([&] { return marker->completed; });
    }

    TempFolder folder_;
    std::string previousPath_;
};

}  // namespace tessavel::testing
