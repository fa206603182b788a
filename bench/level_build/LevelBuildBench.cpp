// Each grid board builder on a 45 x 45 board (2,025 pieces, continued from a record with every
// piece on the board) of a 2048 x 2048 picture, on the composed game in a memory-backed data
// folder, frames stepped back to back. The board takes the Twenty difficulty's masks ("Mask/4" of
// 3060 for the quick route, "Mask/4_little" of 2040 for the main one) and unit array. The build's
// frames run outside the tests' lock step, as the game's do (the worker's work and the asset
// decodes go on beside the frames instead of being waited for in them). Reported: the
// build's wall time from the routine's start to its hand-over to the in-level panel, the frames it
// took (outside the lock step, also how often the game looked for the worker's work) and the
// longest of them ("longest_ms"; goal: at most 8, the 120 Hz frame), which is what the
// loading screen's animation feels, with the builder step it fell in (the label: the milestone
// before that frame, "a > b" when milestone b came during it), the work of all frames
// ("work_ms", without the time between them) and the process's peak memory ("peak_rss_MiB").
//
// The other builders on the largest boards of the shipped tables, each from a 2048 x 2048 picture:
// the shaped pieces at Ten (64 templates of "MaskForRound/"), the three tile shapes at their
// largest difficulty (16 squares, 18 rectangles, 28 triangles) and the ring level of eight rings,
// new boards as a first entry leaves them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "BenchRuns.h"
#include "BuildPhases.h"
#include "../board_standin/BigBoard.h"
#include "app/compose/ComposeGame.h"
#include "board/core/LevelFlow.h"
#include "board/core/LevelGameData.h"
#include "board/core/PieceStateMachine.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Application.h"
#include "engine/core/FrameStepper.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeapPolicy.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "framework/ui/UIManager.h"
#include "level/launch/GameManager.h"
#include "gamedata/board/tables/RingDifficulty.h"
#include "gamedata/board/tables/TukuaiDifficulty.h"
#include "persistence/SaveFolder.h"
#include "gamedata/game/GameDataManager.h"
#include "platform/DeviceInfo.h"
#include "support/FakeDeviceInfo.h"
#include "level/session/LevelSession.h"

namespace tessavel {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kPictureSide = 2048;

class Game {
public:
    Game() {
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        const std::filesystem::path shm = std::filesystem::exists("/dev/shm")
                                              ? std::filesystem::path("/dev/shm")
                                              : std::filesystem::temp_directory_path();
        folder_ = (shm / "tessavel-bench-level-build").string();
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        platform::Device::Install(&device_);
        std::string error;
        ok_ = SaveFolder::Prepare(folder_, &error);
        engine::Application::Instance().SetPersistentDataPath(folder_);
        engine::UISystem::Instance().Install();
        GameDataManager::ApplyQualityTierEarly();
        ComposeGame({TESSAVEL_SOURCE_DIR "/assets", TESSAVEL_BINARY_DIR "/content"});
        ok_ = ok_ && StepUntil([] { return GameStartUpOver(); });
        auto* canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<UIManagerCanvas>();
        for (auto load : {&GameDataManager::LoadLevelDifficultyConfigData, &GameDataManager::LoadTukuaiDifficultyConfigData,
                          &GameDataManager::LoadRingDifficultyConfigData}) {
            bool over = false;
            (GameDataManager::Instance().*load)([&] { over = true; });
            ok_ = ok_ && StepUntil([&] { return over; });
        }
        picture_ = std::make_unique<engine::Texture2D>(kPictureSide, kPictureSide);
        std::vector<engine::Color32> pixels(size_t(kPictureSide) * kPictureSide);
        for (int y = 0; y < kPictureSide; ++y)
            for (int x = 0; x < kPictureSide; ++x)
                pixels[size_t(y) * kPictureSide + size_t(x)] =
                    engine::Color32(std::uint8_t(x / 8), std::uint8_t(y / 8), std::uint8_t((x + y) / 16), 255);
        picture_->SetPixels32(pixels);
        picture_->Apply(false);
    }
    ~Game() {
        LevelSession::Instance().Clear();
        DecomposeGame();
        ResetComposedSingletonsForTests();
        platform::Device::Install(nullptr);
        std::filesystem::remove_all(folder_);
    }
    bool ok() const { return ok_; }

    bool StepUntil(const std::function<bool()>& done) {
        for (int frame = 0; !done(); ++frame) {
            if (frame > 200000) return false;
            frames_.Step(1.0f / 60.0f);
            std::this_thread::yield();
        }
        return true;
    }

    // A fresh copy of the picture, as the texture cache hands one out.
    std::unique_ptr<engine::Texture2D> Picture() const {
        auto copy = std::make_unique<engine::Texture2D>(kPictureSide, kPictureSide);
        copy->SetPixels32(picture_->GetPixels32());
        copy->Apply(false);
        return copy;
    }

    // The 45 x 45 level made current with its picture, as the loading screen leaves it.
    bool MakeLevel(std::unique_ptr<engine::Texture2D> picture) {
        // The Twenty difficulty's masks and arrays over a 45 x 45 grid: the model is made by hand,
        // since the difficulty row's own grid is 20 x 20.
        auto level = std::make_unique<LevelGameData>();
        level->ID = 4545;
        level->LevelDifficultyData.ID = int(LevelDifficultyType::Twenty);
        level->LevelDifficultyData.RowCount = bench::kSide;
        level->LevelDifficultyData.ColumnCount = bench::kSide;
        level->LevelDifficultyMaskData = bench::Templates45();
        level->LevelGameSaveData = bench::Record45();
        level->LevelGameSaveData->LevelDifficultyType = int(LevelDifficultyType::Twenty);
        level->GameTexture = picture.get();
        picture_in_use_ = std::move(picture);
        LevelSession::Instance().Clear();
        LevelSession::Instance().Begin(std::move(level));
        return true;
    }

    // Runs the builder to its end: wall seconds, frames and the longest frame in seconds.
    struct Run {
        double seconds = 0, longest = 0, work = 0;
        std::string longestPhase;
        int frames = 0;
        bool built = false;
    };
    Run Build(engine::Routine routine) {
        Run run;
        bench::BuildPhaseTap phases;
        // The game's own frames, not the tests' lock step, in which a frame would wait for the
        // worker's compose and the asset decodes and count their time as its own.
        engine::Application& app = engine::Application::Instance();
        const bool lockstep = app.lockstep();
        app.SetLockstep(false);
        const auto start = Clock::now();
        // The in-level screen's pictures start loading with the build, as the launch starts them
        // before it picks the builder; they are let go once the screen has opened.
        std::vector<engine::AssetHandle<engine::Asset>> prefetched;
        for (const auto& [key, type] : GameManager::ScreenPrefetches())
            prefetched.push_back(engine::AssetStore::Instance().LoadAsync(key, type));
        engine::RoutineHandle handle = GameManager::Instance().StartOnBound(std::move(routine));
        // Bounded by time, not frames: outside the lock step, frames run back to back while the
        // worker composes, as many as the machine's load makes that take.
        const auto limit = start + std::chrono::seconds(120);
        while (!handle.IsDone() && Clock::now() < limit) {
            const std::string phase = phases.last();
            const auto before = Clock::now();
            frames_.Step(1.0f / 60.0f);
            const double took = std::chrono::duration<double>(Clock::now() - before).count();
            run.work += took;
            // TESSAVEL_BENCH_TRACE=<ms> lists every frame longer than that, to see where the time goes,
            // with its start on the monotonic clock (seconds), to find it in a profiler's samples.
            static const char* trace = std::getenv("TESSAVEL_BENCH_TRACE");
            if (trace && took * 1000.0 >= std::atof(trace))
                std::fprintf(stderr, "frame %d: %.2f ms at %.6f s after %s\n", run.frames, took * 1000.0,
                             std::chrono::duration<double>(before.time_since_epoch()).count(),
                             phases.FrameName(phase).c_str());
            if (took > run.longest) {
                run.longest = took;
                run.longestPhase = phases.FrameName(phase);
            }
            ++run.frames;
        }
        run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
        for (auto& load : prefetched)
            if (load.IsValid()) load.Release();
        app.SetLockstep(lockstep);
        LevelGameData* level = CurrentLevelGameData();
        run.built = level && ((level->PieceTable && level->PieceTable->size() > 0 && (level->PieceTexture || level->PieceMat)) ||
                              (level->PieceTextureMap && !level->PieceTextureMap->empty()));
        return run;
    }

    // A shaped-piece level at `difficulty`, a new board with the shipped templates.
    bool MakeShapedLevel(LevelDifficultyType difficulty, std::unique_ptr<engine::Texture2D> picture) {
        LevelSetup setup;
        setup.ID = kOtherLevelId;
        setup.Difficulty = difficulty;
        setup.Info = std::make_shared<LevelInfoBaseData>(LevelInfoBaseData{.ID = kOtherLevelId, .LevelType = int(LevelType::Others)});
        bool loaded = false;
        GameManager::Instance().BindBehaviour()->StartCoroutine(GameDataManager::GetLevelDifficultyMaskForRoundConfig(
            difficulty, [&](std::unique_ptr<PieceMaskTableForRound> t) {
                setup.TemplatesForRound = std::move(t);
                loaded = true;
            }));
        if (!StepUntil([&] { return loaded; }) || !setup.TemplatesForRound) return false;
        setup.Record = GameDataManager::Instance().CreateNewLevelSaveData(kOtherLevelId, difficulty, false,
                                                                          LevelType::Others, GameMode::Round);
        if (!setup.Record) return false;
        setup.Record->GameMode = int(GameMode::Round);
        return Begin(std::move(setup), std::move(picture));
    }
    // A tile level of `shape` at the table's row (tiles shuffled on the board), or a ring level of
    // `ring` (its rings in the tray).
    bool MakeTileLevel(TukuaiType shape, TukuaiDifficultyType difficulty, std::unique_ptr<engine::Texture2D> picture) {
        const std::optional<TukuaiDifficultyData> row =
            GameDataManager::Instance().GetTukuaiDifficultyData(shape, difficulty, 0);
        if (!row) return false;
        LevelSetup setup;
        setup.ID = kOtherLevelId;
        setup.Type = ActivityLevelType::Tukuai;
        setup.Info = std::make_shared<LevelInfoBaseData>(LevelInfoBaseData{.ID = kOtherLevelId, .LevelType = int(LevelType::Activity)});
        // Tiles lie on the board, each one slot on from its own.
        setup.Record = Record(row->TotalCount, PieceStateID::Normal, 1);
        setup.Record->TukuaiLevelType = int(shape);
        setup.Record->MaxComboCount = row->TotalCount;
        setup.Record->ActivityLevelType = int(ActivityLevelType::Tukuai);
        if (!Begin(std::move(setup), std::move(picture))) return false;
        CurrentLevelGameData()->TukuaiDifficultyData = *row;
        return true;
    }
    bool MakeRingLevel(RingType ring, std::unique_ptr<engine::Texture2D> picture) {
        const std::optional<RingDifficultyData> row = GameDataManager::Instance().GetRingDifficultyData(ring);
        if (!row) return false;
        LevelSetup setup;
        setup.ID = kOtherLevelId;
        setup.Type = ActivityLevelType::Ring;
        setup.Info = std::make_shared<LevelInfoBaseData>(LevelInfoBaseData{.ID = kOtherLevelId, .LevelType = int(LevelType::Activity)});
        setup.Record = Record(row->RingCount, PieceStateID::InBox, 0);
        setup.Record->LevelDifficultyType = int(ring);
        setup.Record->MaxComboCount = row->RingCount;
        setup.Record->ActivityLevelType = int(ActivityLevelType::Ring);
        if (!Begin(std::move(setup), std::move(picture))) return false;
        CurrentLevelGameData()->RingDifficultyData = *row;
        return true;
    }

    void Leave() {
        LevelSession::Instance().Clear();
        UIManager::Instance().RemovePanel("GameForRoundUIPanel", {}, false);
        UIManager::Instance().RemovePanel("GameUIPanel", {}, false);
        frames_.Step(1.0f / 60.0f);
        picture_in_use_.reset();
    }

private:
    static constexpr int kOtherLevelId = 905601;

    // Records (i, i) for `count` pieces in `state`, piece i at slot (i + shift) mod count.
    static std::unique_ptr<LevelGameSaveData> Record(int count, PieceStateID state, int shift) {
        auto record = std::make_unique<LevelGameSaveData>();
        record->PieceDataMap = DictionaryCache::GetFreeDictionary<engine::Vector2, PieceGameData>(count);
        for (int i = 0; i < count; ++i) {
            PieceGameData d;
            const int slot = (i + shift) % count;
            d.Position = {float(slot), float(slot)};
            d.PieceState = int(state);
            (*record->PieceDataMap)[engine::Vector2(float(i), float(i))] = std::move(d);
        }
        return record;
    }
    bool Begin(LevelSetup setup, std::unique_ptr<engine::Texture2D> picture) {
        std::string error;
        auto level = LevelGameData::Create(std::move(setup), error);
        if (!level) {
            std::fprintf(stderr, "the level was refused: %s\n", error.c_str());
            return false;
        }
        level->GameTexture = picture.get();
        picture_in_use_ = std::move(picture);
        LevelGameData& ref = *level;
        LevelSession::Instance().Clear();
        LevelSession::Instance().Begin(std::move(level));
        ref.MakeAreaData();
        return true;
    }

    std::string folder_;
    bool ok_ = false;
    platform::testing::FakeDeviceInfo device_;
    engine::testing::FrameStepper frames_;
    std::unique_ptr<engine::Texture2D> picture_;
    std::unique_ptr<engine::Texture2D> picture_in_use_;
};

// Made by the first benchmark and ended by main before the process's own singletons go: a static
// game would outlive the managers its teardown still calls.
std::unique_ptr<Game>& GameSlot() {
    static std::unique_ptr<Game> game;
    return game;
}

Game& TheGame() {
    std::unique_ptr<Game>& game = GameSlot();
    if (!game) game = std::make_unique<Game>();
    return *game;
}

template <class Make, class Start>
void BenchRoute(benchmark::State& state, Make make, Start start) {
    Game& game = TheGame();
    if (!game.ok()) {
        state.SkipWithError("the composed game did not start");
        return;
    }
    double frames = 0, longest = 0, work = 0;
    std::string longestPhase;
    int runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!make(game)) {
            state.SkipWithError("the level was refused");
            return;
        }
        state.ResumeTiming();
        const Game::Run run = game.Build(start());
        state.PauseTiming();
        if (!run.built) {
            state.SkipWithError("the board was not built");
            return;
        }
        frames += run.frames;
        work += run.work;
        if (run.longest > longest) {
            longest = run.longest;
            longestPhase = run.longestPhase;
        }
        ++runs;
        game.Leave();
        state.ResumeTiming();
    }
    state.counters["frames"] = runs ? frames / runs : 0;
    state.counters["longest_ms"] = longest * 1000.0;
    state.counters["work_ms"] = runs ? work / runs * 1000.0 : 0;
    state.counters["peak_rss_MiB"] = bench::PeakResidentMiB();
    state.SetLabel("longest frame after " + longestPhase);
}

bool GridLevel(Game& game) { return game.MakeLevel(game.Picture()); }

void BM_EnterGame(benchmark::State& state) {
    BenchRoute(state, GridLevel, [] { return GameManager::Instance().EnterGame(false); });
}
void BM_EnterGameForNormalQuickly(benchmark::State& state) {
    BenchRoute(state, GridLevel, [] { return GameManager::Instance().EnterGameForNormalQuickly(false); });
}
void BM_EnterGameUseUnitTemplate(benchmark::State& state) {
    BenchRoute(state, GridLevel, [] { return GameManager::Instance().EnterGameUseUnitTemplate(false); });
}
void BM_EnterGameForRound(benchmark::State& state) {
    BenchRoute(
        state, [](Game& game) { return game.MakeShapedLevel(LevelDifficultyType::Ten, game.Picture()); },
        [] { return GameManager::Instance().EnterGameForRound(false); });
}
void BM_EnterSquareTukuaiGame(benchmark::State& state) {
    BenchRoute(
        state, [](Game& game) { return game.MakeTileLevel(TukuaiType::Square, TukuaiDifficultyType::Index10, game.Picture()); },
        [] { return GameManager::Instance().EnterSquareTukuaiGame(false); });
}
void BM_EnterRectangleTukuaiGame(benchmark::State& state) {
    BenchRoute(
        state, [](Game& game) { return game.MakeTileLevel(TukuaiType::Rectangle, TukuaiDifficultyType::Index7, game.Picture()); },
        [] { return GameManager::Instance().EnterRectangleTukuaiGame(false); });
}
void BM_EnterEquilateralTrangleTukuaiGame(benchmark::State& state) {
    BenchRoute(
        state,
        [](Game& game) {
            return game.MakeTileLevel(TukuaiType::EquilateralTriangle, TukuaiDifficultyType::Index12, game.Picture());
        },
        [] { return GameManager::Instance().EnterEquilateralTrangleTukuaiGame(false); });
}
void BM_EnterRingGame(benchmark::State& state) {
    BenchRoute(
        state, [](Game& game) { return game.MakeRingLevel(RingType::Ring7, game.Picture()); },
        [] { return GameManager::Instance().EnterRingGame(false); });
}

BENCHMARK(BM_EnterGame)->Unit(benchmark::kMillisecond)->Iterations(BenchRuns(3));
BENCHMARK(BM_EnterGameForNormalQuickly)->Unit(benchmark::kMillisecond)->Iterations(BenchRuns(3));
BENCHMARK(BM_EnterGameUseUnitTemplate)->Unit(benchmark::kMillisecond)->Iterations(BenchRuns(3));
BENCHMARK(BM_EnterGameForRound)->Unit(benchmark::kMillisecond)->Iterations(BenchRuns(3));
BENCHMARK(BM_EnterSquareTukuaiGame)->Unit(benchmark::kMillisecond)->Iterations(BenchRuns(3));
BENCHMARK(BM_EnterRectangleTukuaiGame)->Unit(benchmark::kMillisecond)->Iterations(BenchRuns(3));
BENCHMARK(BM_EnterEquilateralTrangleTukuaiGame)->Unit(benchmark::kMillisecond)->Iterations(BenchRuns(3));
BENCHMARK(BM_EnterRingGame)->Unit(benchmark::kMillisecond)->Iterations(BenchRuns(3));

}  // namespace
}  // namespace tessavel

int main(int argc, char** argv) {
    // The game's heap policy, which its first scene sets: large blocks in mappings of their own,
    // so the builders' fresh buffers cost the page faults they cost the player.
    engine::ReturnLargeBlocksToSystem();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    tessavel::GameSlot().reset();
    benchmark::Shutdown();
    return 0;
}
