// The game's start from the first scene to the first frame of scene "main", headless, with frames
// of 1/60 s of game time run back to back (the way a headless run with a frame count goes), so the
// machine's timed waits cost frames, not wall time. Cold: an empty save folder; warm: the folder a
// first start left. Reported: frames and wall milliseconds.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include <unistd.h>

#include "BenchRuns.h"
#include "HeadlessStart.h"
#include "app/startup/FirstScene.h"
#include "engine/core/FrameStepper.h"
#include "engine/core/Scene.h"

namespace {

using namespace tessavel;

struct Run {
    int frames = 0;
    double wallMs = 0;
    bool reached = false;
};

Run StartOnce(const std::string& folder) {
    engine::testing::FrameStepper frames;
    bench::PrepareHeadlessStart(folder);
    Run run;
    const auto start = std::chrono::steady_clock::now();
    BuildFirstScene({TESSAVEL_SOURCE_DIR "/assets", TESSAVEL_BINARY_DIR "/content"});
    const auto limit = start + std::chrono::seconds(60);
    while (engine::SceneManager::activeSceneName() != "main" && std::chrono::steady_clock::now() < limit) {
        frames.Step(1.0f / 60.0f);
        ++run.frames;
    }
    run.reached = engine::SceneManager::activeSceneName() == "main";
    run.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    ResetStartupForTests();
    return run;
}

std::string FreshFolder() {
    // One folder per process: another run of the benchmark may be going on at the same time.
    auto path =
        std::filesystem::temp_directory_path() / ("tessavel-bench-app-startup-" + std::to_string(::getpid()));
    std::filesystem::remove_all(path);
    return path.string();
}

void Report(benchmark::State& state, const Run& run) {
    if (!run.reached) state.SkipWithError("scene \"main\" was not reached");
    state.counters["frames"] = run.frames;
    state.counters["wall_ms"] = run.wallMs;
}

void BM_ColdStart(benchmark::State& state) {
    Run last;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string folder = FreshFolder();
        state.ResumeTiming();
        last = StartOnce(folder);
    }
    std::filesystem::remove_all(FreshFolder());
    Report(state, last);
}
BENCHMARK(BM_ColdStart)->Unit(benchmark::kMillisecond)->Iterations(BenchRuns(5));

void BM_WarmStart(benchmark::State& state) {
    const std::string folder = FreshFolder();
    StartOnce(folder);  // the saves a first start leaves
    Run last;
    for (auto _ : state) last = StartOnce(folder);
    std::filesystem::remove_all(folder);
    Report(state, last);
}
BENCHMARK(BM_WarmStart)->Unit(benchmark::kMillisecond)->Iterations(BenchRuns(5));

}  // namespace
