// The facade's full start-up load over a save folder with 500 completed levels and 50 board saves,
// at 60 frames per second (frames are stepped with 1/60 s and the loop sleeps out the rest of each
// frame), reported in frames and milliseconds. A second case loads the 50 board saves.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "BenchRuns.h"
#include "engine/core/Application.h"
#include "engine/core/FrameStepper.h"
#include "framework/ManagerFrameDriver.h"
#include "persistence/FileConfig.h"
#include "persistence/FileUtility.h"
#include "persistence/PersistenceFrameSteps.h"
#include "persistence/TaskManager.h"
#include "gamedata/game/GameDataFrameSteps.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameTestSupport.h"
#include "gamedata/records/LevelBoardSave.h"

namespace {

using namespace tessavel;

// Writes a set of save files to a temporary folder, then times GameDataManager and
// LevelSaveDataMgr loading them back through callbacks while frames are stepped. SaveFolder makes
// the files in its constructor and deletes them in its destructor, so it has to outlive the timed
// loop. Install puts the frame steps in place before the first load, and StepUntil then drives and
// counts the frames. The frame driver is shared by both cases, so each one removes its steps and
// uninstalls the driver when it ends.
struct SaveFolder {
    SaveFolder() {
        path = (std::filesystem::temp_directory_path() / "tessavel-bench-startup").string();
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        // Set before FileConfig is asked for a path, so that the files below land in this folder.
        engine::Application::Instance().SetPersistentDataPath(path);
        FileConfig::ResetForTests();
        std::vector<LevelGameSimpleData> complete;
        // Entry i = 8 is {1008, 1, 1, true, 68, 1700000000008, 0}. The ids run from 1000 to 1499
        // without a repeat, and the unlocked list below holds the same ids.
        for (int i = 0; i < 500; ++i) complete.push_back({1000 + i, 1, i % 7, i % 2 == 0, 60 + i, 1700000000000 + i, 0});
        FileUtility::SerializeBinaryToFile(complete, FileConfig::GetCompleteLevelListFilePersistentPath(true));
        std::vector<int> unlocked;
        for (int i = 0; i < 500; ++i) unlocked.push_back(1000 + i);
        FileUtility::SerializeBinaryToFile(unlocked, FileConfig::GetUnlockLevelListFilePersistentPath(true));
        TaskManager::Instance().Init();
        // Board ids run from 2000 to 2049, clear of the completed levels' 1000 to 1499.
        for (int level = 0; level < 50; ++level) {
            LevelGameSaveData board;
            board.PieceDataMap = std::make_unique<PieceGameDataMap>();
            // Gives 100 pieces keyed by grid cell: cell (3, 4) gets the position {4.5, 10}.
            for (int x = 0; x < 10; ++x)
                for (int y = 0; y < 10; ++y) (*board.PieceDataMap)[engine::Vector2(float(x), float(y))].Position = {x * 1.5f, y * 2.5f};
            LevelBoardSave::SaveLevelDataInSubThread(2000 + level, &board);
        }
        while (TaskManager::Instance().PendingCount() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ~SaveFolder() { std::filesystem::remove_all(path); }
    std::string path;
};

// Steps frames at 60 per second until `done` (at most a minute of frames); gives the frame count.
long StepUntil(engine::testing::FrameStepper& frames, const std::function<bool()>& done) {
    // The condition is tested before the first step, so one that already holds costs no frame. A
    // result of 3600 does not say whether it held in the end; the caller has to look at its own
    // state.
    long count = 0;
    while (!done() && count < 3600) {
        // Taken before the step, so the step's work counts against the frame: after 5 ms of work
        // the sleep is about 11.7 ms, after 20 ms there is none. A late frame is not caught up,
        // because the next deadline starts from the clock again.
        const auto next = std::chrono::steady_clock::now() + std::chrono::microseconds(16667);
        frames.Step(1.0f / 60.0f);
        ++count;
        std::this_thread::sleep_until(next);
    }
    return count;
}

void Install() {
    auto& driver = ManagerFrameDriver::Instance();
    // Clearing first keeps steps from an earlier case in the same process from running twice.
    driver.ClearSteps();
    ManagerFrameDriver::AddFrameworkSteps();
    PersistenceFrameSteps::Add();
    GameDataFrameSteps::Add();
    driver.Install();
}

void BM_StartUpLoad(benchmark::State& state) {
    SaveFolder folder;
    engine::testing::FrameStepper frames;
    Install();
    // The facade's neighbours above it (the main path, the unlock table, the cloud save), as the
    // facade's own tests answer them.
    tessavel::testing::TestGameDataServices neighbours;
    neighbours.Install();
    long totalFrames = 0;
    for (auto _ : state) {
        auto& g = GameDataManager::Instance();
        // Done in each iteration, so that it does not start from what the previous one loaded.
        g.ResetForTests();
        int pending = 0;
        auto count = [&] { --pending; };
        auto start = [&](void (GameDataManager::*load)(std::function<void()>)) {
            // Raised before the call, so a load that calls back at once takes the count from 1 to
            // 0, not to -1.
            ++pending;
            (g.*load)(count);
        };
        start(&GameDataManager::LoadLocalConfig);
        totalFrames += StepUntil(frames, [&] { return pending == 0; });
        bool initOver = false;
        g.InitData([&] { initOver = true; });
        totalFrames += StepUntil(frames, [&] { return initOver; });
        using Load = void (GameDataManager::*)(std::function<void()>);
        for (Load load : {&GameDataManager::LoadDecorationConfig, &GameDataManager::LoadActivityData,
                          &GameDataManager::LoadFragmentData, &GameDataManager::LoadLevelSaveData,
                          &GameDataManager::LoadLevelListData, &GameDataManager::LoadLevelDifficultyConfigData,
                          &GameDataManager::LoadTukuaiDifficultyConfigData,
                          &GameDataManager::LoadRingDifficultyConfigData}) {
            start(load);
            // One frame passes between starts, so the eight loads overlap. These frames bypass
            // StepUntil and are counted by hand.
            frames.Step(1.0f / 60.0f);
            ++totalFrames;
        }
        totalFrames += StepUntil(frames, [&] { return pending == 0; });
        // Started only when the overlapping loads have all called back; the account data in turn
        // waits for this one.
        start(&GameDataManager::LoadHelpGameData);
        totalFrames += StepUntil(frames, [&] { return pending == 0; });
        start(&GameDataManager::LoadAccountData);
        totalFrames += StepUntil(frames, [&] { return pending == 0; });
        // StepUntil gives up silently, so the result is checked against the 500 entries SaveFolder
        // wrote.
        if (g.GetLevelCompleteList().size() != 500) state.SkipWithError("completed list not loaded");
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(totalFrames), benchmark::Counter::kAvgIterations);
    // Steps and driver go while `frames` and `folder` still exist; those are destroyed at the
    // closing brace.
    GameDataFrameSteps::Remove();
    PersistenceFrameSteps::Remove();
    ManagerFrameDriver::Instance().Uninstall();
    GameDataManager::Instance().ResetForTests();
    tessavel::testing::TestGameDataServices::Uninstall();
}
// Wall time is used because the thread sleeps through much of each frame, which CPU time would
// leave out.
BENCHMARK(BM_StartUpLoad)->Unit(benchmark::kMillisecond)->Iterations(BenchRuns(5))->UseRealTime();

void BM_LoadBoardSaves(benchmark::State& state) {
    SaveFolder folder;
    engine::testing::FrameStepper frames;
    Install();
    LevelSaveDataMgr levels;
    long totalFrames = 0;
    for (auto _ : state) {
        // A null board is not counted, so a single failed load keeps the wait below going to
        // StepUntil's limit of 3600 frames.
        int loaded = 0;
        for (int level = 0; level < 50; ++level)
            levels.LoadLevelSaveData(2000 + level, [&](std::unique_ptr<LevelGameSaveData> board) { loaded += board ? 1 : 0; });
        totalFrames += StepUntil(frames, [&] { return loaded == 50; });
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(totalFrames), benchmark::Counter::kAvgIterations);
    GameDataFrameSteps::Remove();
    PersistenceFrameSteps::Remove();
    ManagerFrameDriver::Instance().Uninstall();
}
BENCHMARK(BM_LoadBoardSaves)->Unit(benchmark::kMillisecond)->Iterations(BenchRuns(3))->UseRealTime();

}  // namespace
