// Saving and loading the board of a 45 x 45 level (2,025 pieces, a third locked home in rows, the
// rest loose) in a memory-backed data folder. The save is the board's own save: the pieces written
// into the record and its copy queued on the main thread (SaveLevelData(true)), then the worker's
// encoding and write, waited for; "main_us" is the main thread's part. Off the clock, as the
// game's next frames do, the finished task's completion returns the copy to the pools
// ("return_us"), so every save starts from the pools a running game has. The load is what entering
// the level again costs: the file read and converted on the worker, the level model, the pieces
// built from the pool and loaded, and the group walk.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "../board_standin/BigBoard.h"
#include "board/core/LevelGameData.h"
#include "board/core/Piece.h"
#include "level/standin/BoardStandInBuilder.h"
#include "level/standin/BoardViewStandIn.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Application.h"
#include "engine/core/FrameStepper.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/ManagerFrameDriver.h"
#include "framework/assets/ObjectPoolManager.h"
#include "persistence/FileConfig.h"
#include "persistence/PersistenceFrameSteps.h"
#include "persistence/SaveRegistry.h"
#include "persistence/TaskManager.h"
#include "gamedata/game/GameDataFrameSteps.h"
#include "gamedata/game/GameDataManager.h"
#include "level/session/LevelSession.h"

namespace tessavel {
namespace {

constexpr int kLevelId = 4545;
using Clock = std::chrono::steady_clock;
using bench::kSide;
using bench::Record45;
using bench::Templates45;

// The game data started on a memory-backed folder, with its worker; the difficulty row of the
// 45 x 45 board beside the shipped ones.
class Game {
public:
    Game() {
        const std::filesystem::path shm = std::filesystem::exists("/dev/shm")
                                              ? std::filesystem::path("/dev/shm")
                                              : std::filesystem::temp_directory_path();
        folder_ = (shm / "tessavel-bench-board-save").string();
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        engine::Application::Instance().SetPersistentDataPath(folder_);
        FileConfig::ResetForTests();
        auto& driver = ManagerFrameDriver::Instance();
        driver.ClearSteps();
        ManagerFrameDriver::AddFrameworkSteps();
        PersistenceFrameSteps::Add();
        GameDataFrameSteps::Add();
        driver.Install();
        TaskManager::Instance().Init();
        GameDataManager& data = GameDataManager::Instance();
        bool over = false;
        data.LoadLocalConfig([&] { over = true; });
        StepUntil([&] { return over; });
        over = false;
        data.InitData([&] { over = true; });
        StepUntil([&] { return over; });
        data.KeepGameData.UseUnitPieceTemplate = true;
        RegisterPieceTemplates(engine::AssetStore::Instance());
        auto* canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas_ = canvas->transform();
    }
    ~Game() {
        Leave();
        auto& driver = ManagerFrameDriver::Instance();
        driver.Uninstall();
        driver.ClearSteps();
        TaskManager::Instance().ResetForTests();
        std::filesystem::remove_all(folder_);
    }

    void StepUntil(const std::function<bool()>& done) {
        for (int frame = 0; !done() && frame < 100000; ++frame) {
            frames_.Step(1.0f / 60.0f);
            std::this_thread::yield();
        }
    }

    // Builds the level in play from the record; false when the board was refused.
    bool Enter(std::unique_ptr<LevelGameSaveData> record) {
        auto level = std::make_unique<LevelGameData>();
        level->ID = kLevelId;
        level->LevelDifficultyData.ID = 99;
        level->LevelDifficultyData.RowCount = kSide;
        level->LevelDifficultyData.ColumnCount = kSide;
        level->LevelDifficultyMaskData = Templates45();
        level->LevelGameSaveData = std::move(record);
        LevelGameData& ref = *level;
        LevelSession::Instance().Begin(std::move(level));
        view_ = BoardViewStandIn::Create(canvas_, ref, {2048, 2048});
        view_->LoadGameView();
        if (!BoardStandInBuilder::Build(ref, 1).empty()) return false;
        BoardViewStandIn::LoadPieces(ref);
        return ref.PieceTable->size() == size_t(kSide * kSide);
    }
    void Leave() {
        if (LevelGameData* level = CurrentLevelGameData()) level->ExitGame();
        LevelSession::Instance().ResetForTests();
        if (view_) engine::DestroyImmediate(view_->gameObject());
        view_ = nullptr;
    }
    // Reads the board file back through the facade (the worker reads and converts it).
    std::unique_ptr<LevelGameSaveData> Read() {
        std::unique_ptr<LevelGameSaveData> record;
        bool read = false;
        GameDataManager::Instance().LoadLevelSaveData(kLevelId, [&](std::unique_ptr<LevelGameSaveData> r) {
            record = std::move(r);
            read = true;
        });
        StepUntil([&] { return read; });
        return record;
    }

private:
    engine::testing::FrameStepper frames_;
    std::string folder_;
    engine::Transform* canvas_ = nullptr;
    BoardViewStandIn* view_ = nullptr;
};

void BM_SaveBoard45(benchmark::State& state) {
    Game game;
    if (!game.Enter(Record45())) {
        state.SkipWithError("the board was not built");
        return;
    }
    double mainSeconds = 0, positionSeconds = 0, returnSeconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        GameDataManager::Instance().SaveLevelData(true);
        mainSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        SaveRegistry::Instance().FlushAndWait();
        state.PauseTiming();
        // The completions the next frames run.
        const auto completions = Clock::now();
        while (TaskManager::Instance().FinishedCount() > 0) TaskManager::Instance().Update();
        returnSeconds += std::chrono::duration<double>(Clock::now() - completions).count();
        // The pieces' part of the main thread's share, measured apart.
        const auto positions = Clock::now();
        GameDataManager::Instance().SaveLevelPiecePos();
        positionSeconds += std::chrono::duration<double>(Clock::now() - positions).count();
        state.ResumeTiming();
    }
    state.counters["main_us"] = benchmark::Counter(mainSeconds * 1e6 / double(state.iterations()));
    state.counters["positions_us"] = benchmark::Counter(positionSeconds * 1e6 / double(state.iterations()));
    state.counters["return_us"] = benchmark::Counter(returnSeconds * 1e6 / double(state.iterations()));
    state.counters["pieces"] = double(kSide * kSide);
}
BENCHMARK(BM_SaveBoard45)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadBoard45(benchmark::State& state) {
    Game game;
    if (!game.Enter(Record45())) {
        state.SkipWithError("the board was not built");
        return;
    }
    GameDataManager::Instance().SaveLevelData(true);
    SaveRegistry::Instance().FlushAndWait();
    game.Leave();
    for (auto _ : state) {
        auto record = game.Read();
        if (!record || !game.Enter(std::move(record))) {
            state.SkipWithError("the board did not load");
            return;
        }
        state.PauseTiming();
        game.Leave();
        state.ResumeTiming();
    }
    state.counters["pieces"] = double(kSide * kSide);
}
BENCHMARK(BM_LoadBoard45)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tessavel
