// Round trip of trivial tasks through the queue: work on the worker, completion on the main
// thread, one completion per frame. Arguments: task count, frames per second (0: no frame limit).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <thread>

#include "BenchRuns.h"
#include "engine/core/Application.h"
#include "framework/ManagerFrameDriver.h"
#include "persistence/PersistenceFrameSteps.h"
#include "persistence/TaskManager.h"

namespace {

using tessavel::TaskManager;

// Counts its own completion through a pointer into the benchmark's loop, so that counter must
// outlive the task's callback.
class TrivialTask : public tessavel::TaskBase {
public:
    explicit TrivialTask(long* done) : done_(done) {}
    void DoTask() override { TaskIsOver = true; }
    // A plain increment is enough because callbacks run on the main thread, the same one that
    // reads the count.
    void TaskCallback() override { ++*done_; }

private:
    long* done_;
};

void BM_TaskRoundTrip(benchmark::State& state) {
    const long count = state.range(0);
    const int fps = static_cast<int>(state.range(1));
    auto& app = engine::Application::Instance();
    auto& tm = TaskManager::Instance();
    tm.ResetForTests();
    tessavel::PersistenceFrameSteps::Add();
    tessavel::ManagerFrameDriver::Instance().Install();
    tm.Init();
    long frames = 0;
    for (auto _ : state) {
        long done = 0;
        for (long i = 0; i < count; ++i) tm.AddThreadTask(std::make_shared<TrivialTask>(&done));
        auto next = std::chrono::steady_clock::now();
        // Leaving only when every callback has run also keeps `done` alive for the tasks pointing
        // at it.
        while (done < count) {
            app.RunFrame();
            ++frames;
            if (fps > 0) {
                // Deadlines add up from the start, 16666 µs apart at 60, so a late frame shortens
                // the next sleep instead of shifting the schedule.
                next += std::chrono::microseconds(1000000 / fps);
                std::this_thread::sleep_until(next);
            }
        }
    }
    state.counters["tasks_per_second"] = benchmark::Counter(static_cast<double>(count) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["frames"] = static_cast<double>(frames);
    tessavel::ManagerFrameDriver::Instance().Uninstall();
    tessavel::PersistenceFrameSteps::Remove();
    tm.ResetForTests();
}
// Wall time is needed because the paced run mostly sleeps: at one completion per frame, 120 tasks
// at 60 take about 2 s.
BENCHMARK(BM_TaskRoundTrip)->Args({BenchSize(10000, 120), 0})->Args({BenchSize(10000, 120), 60})->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
