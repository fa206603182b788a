// A gallery level's launch on the real game, headless, from the tap on the first picture of My
// Puzzles' Gallery over the home to the first frame the board takes input (the loading screen
// gone). The content folder is the default content with the difficulty dialog's first choice cut
// as a 45 x 45 grid
// (tools/benchcontent), so the start, pressed as soon as the dialog has settled, builds 2,025
// pieces from the 2048 x 2048 picture, downloaded from the content folder. The device reports
// 8 GB (the phones that take the quick grid builder) and a network. Each launch runs on a fresh
// data folder of a returning player (past My Puzzles' unlock, holding the gallery's first picture,
// past the story's entrance guide); the start-up before the tap (the day's task board closed, My
// Puzzles opened on its Gallery tab) is not timed. The label names the longest frame's phase.
//
// Phases: "dialog" tap -> the difficulty dialog open and settled; "start" the press on its start
// button; "loading" -> the loading screen up; "build" -> the in-level screen's hand-over; "reveal"
// -> the loading screen gone. Two runs:
//   BM_LevelLaunch60fps      frames paced to 60 fps in real time, the game clock taking the real
//                            time between frames: per phase the milliseconds and frames, and the
//                            longest frame's own work ("longest_frame_ms"; goal: at most 8, the
//                            120 Hz frame).
//   BM_LevelLaunchWork       the same with frames of 1/60 s of game time run back to back, so the
//                            timed waits (animations, delays, minimum times) cost frames but no
//                            wall time: the milliseconds per phase are the work beyond those
//                            waits ("work_ms" in all; goal: at most 600).
// Both also give the longest frame's phase in the label, with the builder step it fell in during
// "build" (the milestone before it, "a > b" when milestone b came during it), and the process's
// peak memory from the launch's start-up to the board taking input ("peak_rss_MiB", the largest of
// the runs; each run starts the peak again from the memory then in use) and its resident memory
// once the board takes input ("level_rss_MiB", the largest of the runs: a level in play).
// Frames are updated and their draw lists built, not drawn (the headless game rasterises nothing).
// The start-up runs in the tests' lock step; from the tap on, frames run as the game's do, the
// worker's work and the asset decodes beside them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include <unistd.h>

#include "BenchRuns.h"
#include "BuildPhases.h"
#include "app/startup/FirstScene.h"
#include "board/core/LevelFlow.h"
#include "board/core/LevelGameData.h"
#include "engine/core/Application.h"
#include "engine/core/FrameStepper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UISystem.h"
#include "framework/ui/UIManager.h"
#include "level/finish/SelectDifficultyUIPanel.h"
#include "level/screen/GameUIPanel.h"
#include "level/screen/LoadingUIPanel.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"
#include "framework/TimeUtility.h"
#include "platform/DeviceInfo.h"
#include "support/FakeDeviceInfo.h"
#include "support/seed/SeedSaves.h"
#include "level/session/LevelSession.h"

namespace tessavel {
namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kSide = 45;
constexpr const char* kPicture = "UIRoot/MyPuzzleUIPanel/List/Content/Row0/Cell0/VisibleRoot/Btn";
constexpr const char* kTaskBoard = "DailyTaskUIPanel";
constexpr const char* kTaskBoardClose = "UIRoot/DailyTaskUIPanel/Card/CloseBtn";
constexpr const char* kMyPuzzles = "MyPuzzleUIPanel";
constexpr const char* kMyPuzzlesButton = "UIRoot/HelpGameUIPanel/HomeView/FeatureButtons/FunctionBtnMyPuzzle";
constexpr const char* kGalleryTab = "UIRoot/MyPuzzleUIPanel/Tabs/Tab3";
constexpr const char* kStart = "UIRoot/SelectDifficultyUIPanel/AnimiNode/Bg/Start";

enum Phase { kDialog, kStartPress, kLoading, kBuild, kReveal, kPhaseCount };
constexpr std::array<const char*, kPhaseCount> kPhaseNames = {"dialog", "start", "loading", "build", "reveal"};

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

struct PhaseFigures {
    int frames = 0;
    double ms = 0;
};

struct Launch {
    std::array<PhaseFigures, kPhaseCount> phases{};
    double longestFrameMs = 0;
    Phase longestFramePhase = kDialog;
    std::string longestFrameStep;  // the builder's step, for a frame of "build"
    double peakMiB = 0;
    double levelMiB = 0;  // resident with the board taking input
    std::string error;  // empty when the board took input
};

// Open, with its show effect over.
bool PanelUp(const std::string& name) {
    UIPanel* panel = UIManager::Instance().FindPanel(name);
    return panel && panel->entered() && !panel->IsAnim;
}

// Closed, with its hide effect over and its object gone.
bool PanelGone(const std::string& name) {
    return !UIManager::Instance().CheckPanelIsShow(name) && !engine::GameObject::Find("UIRoot/" + name);
}

GameScreenPanel* InLevelScreen() {
    return dynamic_cast<GameScreenPanel*>(UIManager::Instance().FindPanel(GameUIPanel::kPanelName));
}

// One launch on a fresh game; `paced` runs the frames at 60 fps in real time.
class LaunchRun {
public:
    explicit LaunchRun(bool paced) : paced_(paced) {
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        const std::filesystem::path shm = std::filesystem::exists("/dev/shm")
                                              ? std::filesystem::path("/dev/shm")
                                              : std::filesystem::temp_directory_path();
        // One folder per process: another run of the benchmark may be going on at the same time.
        folder_ = (shm / ("tessavel-bench-level-launch-" + std::to_string(::getpid()))).string();
        std::filesystem::remove_all(folder_);
        device_.f.memory = 8192;
        device_.f.reach = platform::NetworkReachability::ReachableViaLocalAreaNetwork;
        platform::Device::Install(&device_);
    }
    ~LaunchRun() {
        engine::Input::Device::SetMouseButton(0, false);
        LevelSession::Instance().Clear();
        ResetStartupForTests();
        platform::Device::Install(nullptr);
        std::filesystem::remove_all(folder_);
    }

    Launch Run() {
        Launch launch;
        // Each launch's own peak, not that of the runs before it in this process.
        bench::ResetPeakResident();
        if (!StartGame(launch.error)) return launch;
        // In front of the composed game's analytics until the run ends, before the game goes.
        bench::BuildPhaseTap steps;
        // From the tap on, the game's own frames, not the tests' lock step, in which a frame would
        // wait for the worker's compose and the asset decodes and count their time as its own.
        engine::Application::Instance().SetLockstep(false);
        const auto runStart = Clock::now();
        last_ = runStart;
        // The tap on the picture, then frames until the dialog has settled.
        auto phaseStart = runStart;
        int phaseFrames = 0;
        Phase current = kDialog;
        auto close = [&](Phase phase) {
            const auto now = Clock::now();
            launch.phases[phase] = {phaseFrames, Ms(now - phaseStart)};
            phaseStart = now;
            phaseFrames = 0;
            current = Phase(phase + 1);
        };
        auto frame = [&] {
            const std::string step = steps.last();
            const double ms = Frame();
            // TESSAVEL_BENCH_TRACE=<ms> lists every frame longer than that, to see where the time goes,
            // with its start on the monotonic clock (seconds), to find it in a profiler's samples.
            static const char* trace = std::getenv("TESSAVEL_BENCH_TRACE");
            if (trace && ms >= std::atof(trace))
                std::fprintf(stderr, "frame in %s: %.2f ms at %.6f s after %s\n", kPhaseNames[current], ms,
                             std::chrono::duration<double>(frameStart_.time_since_epoch()).count(),
                             steps.FrameName(step).c_str());
            // TESSAVEL_BENCH_MEMORY=<MiB> lists the resident memory whenever it has moved by that
            // much since the last line, to see what is held when.
            static const char* memory = std::getenv("TESSAVEL_BENCH_MEMORY");
            if (memory) {
                static double listed = 0;
                const double rss = bench::ResidentMiB();
                if (std::abs(rss - listed) >= std::atof(memory)) {
                    std::fprintf(stderr, "memory in %s: %.1f MiB after %s\n", kPhaseNames[current], rss,
                                 steps.FrameName(step).c_str());
                    listed = rss;
                }
            }
            if (ms > launch.longestFrameMs) {
                launch.longestFrameMs = ms;
                launch.longestFramePhase = current;
                launch.longestFrameStep = current == kBuild ? steps.FrameName(step) : std::string();
            }
            ++phaseFrames;
        };
        auto until = [&](Phase phase, const std::function<bool()>& done) {
            while (!done()) {
                // Back to back, frames come by the thousand while a worker decodes: only the time
                // bounds a phase there.
                if ((paced_ && phaseFrames > kPhaseFrameLimit) || Clock::now() - runStart > kLaunchLimit) {
                    launch.error = std::string("the \"") + kPhaseNames[phase] + "\" phase did not end; open:";
                    for (const std::string& name : UIManager::Instance().openPanelNames()) {
                        const UIPanel* panel = UIManager::Instance().FindPanel(name);
                        launch.error += " " + name + (panel && panel->IsAnim ? " (animating)" : "");
                    }
                    return false;
                }
                frame();
            }
            close(phase);
            return true;
        };
        auto tap = [&](const char* path) {
            const auto at = CentreOf(path);
            if (!at) {
                launch.error = std::string("there is no active object '") + path + "'";
                return false;
            }
            engine::Input::Device::SetMousePosition(*at);
            engine::Input::Device::SetMouseButton(0, true);
            frame();
            engine::Input::Device::SetMouseButton(0, false);
            frame();
            return true;
        };
        if (!tap(kPicture) || !until(kDialog, [] { return PanelUp(SelectDifficultyUIPanel::kPanelName); }))
            return launch;
        if (!tap(kStart)) return launch;
        close(kStartPress);
        if (!until(kLoading, [] { return PanelUp(LoadingUIPanel::kPanelName); })) return launch;
        if (!until(kBuild, [] {
                const GameScreenPanel* screen = InLevelScreen();
                return screen && screen->handshake().handedOver();
            }))
            return launch;
        if (!until(kReveal, [] {
                return PanelGone(LoadingUIPanel::kPanelName) && InLevelScreen();
            }))
            return launch;
        launch.peakMiB = bench::PeakResidentMiB();
        launch.levelMiB = bench::ResidentMiB();
        const LevelGameData* level = CurrentLevelGameData();
        if (!level || level->LevelDifficultyData.RowCount != kSide || level->LevelDifficultyData.ColumnCount != kSide)
            launch.error = "the level is not the 45 x 45 grid of the bench content";
        else if (const size_t pieces = (level->PieceTable ? level->PieceTable->size() : 0) +
                                       (level->AllInBoxPieceData ? level->AllInBoxPieceData->size() : 0);
                 pieces != size_t(kSide) * kSide)
            launch.error = "the board and its tray hold " + std::to_string(pieces) + " pieces";
        return launch;
    }

private:
    static constexpr int kPhaseFrameLimit = 60 * 120;
    static constexpr std::chrono::seconds kLaunchLimit{120};

    // Starts the real game on the data folder and steps it back to back until the home takes taps.
    bool StartGame(std::string& error) {
        // A returning player: a new player's first visit covers the home with the story's
        // entrance guide.
        testseed::ReturningPlayer player;
        player.pathIndex = 11;
        // My Puzzles' and the leaderboard's unlocks seen; the picture owned.
        player.seen = {int(FunctionType::MyPuzzle), int(FunctionType::Rank)};
        player.gallery = {1};
        // Inside a merge window the event was met at an earlier start, its guide and notice seen.
        if (auto underway = testseed::UnderwayMergeEvent(
                TESSAVEL_LAUNCH_BENCH_CONTENT_DIR "/Config/LoopActivity/LoopActivity.json", TimeUtility::GetTimestamp())) {
            player.merge = *underway;
            player.bundleFolder = TESSAVEL_LAUNCH_BENCH_CONTENT_DIR "/Tessavel/AssetBundle/Release/1";
        }
        if (!testseed::WriteReturningPlayer(folder_, player, &error)) return false;
        engine::Application::Instance().SetPersistentDataPath(folder_);
        engine::Application::Instance().SetHeadless(true);
        engine::UISystem::Instance().Install();
        GameDataManager::ApplyQualityTierEarly();
        BuildFirstScene({TESSAVEL_SOURCE_DIR "/assets", TESSAVEL_LAUNCH_BENCH_CONTENT_DIR});
        const auto limit = Clock::now() + std::chrono::seconds(120);
        auto stepUntil = [&](const std::function<bool()>& done, const char* what) {
            while (!done()) {
                if (Clock::now() > limit) {
                    error = std::string(what) + "; open:";
                    for (const std::string& name : UIManager::Instance().openPanelNames()) error += " " + name;
                    return false;
                }
                frames_.Step(float(kFrameSeconds));
                std::this_thread::yield();
            }
            return true;
        };
        auto touchFree = [] { return !UIManager::Instance().CheckPanelIsShow("IgnoreTouchPanel"); };
        auto homeUp = [&] {
            return engine::SceneManager::activeSceneName() == "main" && PanelUp("HelpGameUIPanel") &&
                   !engine::GameObject::Find("Launch") && touchFree();
        };
        // The task board opens by itself on the day's first start; closed once its rows have come in.
        if (!stepUntil(homeUp, "the home did not come up") ||
            !stepUntil([] { return PanelUp(kTaskBoard); }, "the task board did not open"))
            return false;
        frames_.StepFrames(180);
        if (!TapNow(kTaskBoardClose, error) ||
            !stepUntil([&] { return PanelGone(kTaskBoard) && touchFree(); }, "the task board did not close"))
            return false;
        // The home's own entrance animations end; My Puzzles, on its Gallery tab.
        frames_.StepFrames(120);
        if (!TapNow(kMyPuzzlesButton, error) ||
            !stepUntil([] { return PanelUp(kMyPuzzles); }, "My Puzzles did not open"))
            return false;
        frames_.StepFrames(60);
        if (!TapNow(kGalleryTab, error)) return false;
        frames_.StepFrames(60);
        return true;
    }

    // A tap in the start-up's lock step.
    bool TapNow(const char* path, std::string& error) {
        const auto at = CentreOf(path);
        if (!at) {
            error = std::string("there is no active object '") + path + "'";
            return false;
        }
        engine::Input::Device::SetMousePosition(*at);
        engine::Input::Device::SetMouseButton(0, true);
        frames_.Step(float(kFrameSeconds));
        engine::Input::Device::SetMouseButton(0, false);
        frames_.Step(float(kFrameSeconds));
        return true;
    }

    // One frame; its own work in milliseconds. Paced, it starts 1/60 s after the previous one
    // started (at once when that one overran) and the clock advances by the real time between.
    double Frame() {
        float dt = float(kFrameSeconds);
        if (paced_) {
            std::this_thread::sleep_until(last_ + std::chrono::duration_cast<Clock::duration>(
                                                      std::chrono::duration<double>(kFrameSeconds)));
            const auto now = Clock::now();
            dt = float(std::chrono::duration<double>(now - last_).count());
            last_ = now;
        }
        frameStart_ = Clock::now();
        frames_.Step(dt);
        return Ms(Clock::now() - frameStart_);
    }

    std::optional<engine::Vector2> CentreOf(const char* path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        auto* rt = go ? dynamic_cast<engine::RectTransform*>(go->transform()) : nullptr;
        if (!rt) return std::nullopt;
        engine::UISystem::Instance().UpdateLayout();
        engine::Canvas* canvas = go->GetComponentInParent<engine::Canvas>();
        return engine::RectTransformUtility::ScreenRect(rt, canvas ? canvas->eventCamera() : nullptr).center();
    }

    bool paced_;
    std::string folder_;
    platform::testing::FakeDeviceInfo device_;
    engine::testing::FrameStepper frames_;
    Clock::time_point last_;
    Clock::time_point frameStart_;  // the start of the frame Frame() ran last
};

void BenchLaunch(benchmark::State& state, bool paced) {
    std::array<PhaseFigures, kPhaseCount> sum{};
    double longest = 0, peak = 0, level = 0;
    Phase longestPhase = kDialog;
    std::string longestStep;
    int runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Launch launch;
        {
            LaunchRun run(paced);
            state.ResumeTiming();
            launch = run.Run();
            state.PauseTiming();
        }
        if (!launch.error.empty()) {
            state.SkipWithError(launch.error.c_str());
            return;
        }
        for (int p = 0; p < kPhaseCount; ++p) {
            sum[p].frames += launch.phases[p].frames;
            sum[p].ms += launch.phases[p].ms;
        }
        if (launch.longestFrameMs > longest) {
            longest = launch.longestFrameMs;
            longestPhase = launch.longestFramePhase;
            longestStep = launch.longestFrameStep;
        }
        peak = std::max(peak, launch.peakMiB);
        level = std::max(level, launch.levelMiB);
        ++runs;
        state.ResumeTiming();
    }
    if (runs == 0) return;
    // Back to back, the frames of a phase count how often the game looked for work done in real
    // time on the worker, not what a player sees: only the paced run reports them.
    double totalMs = 0, totalFrames = 0;
    for (int p = 0; p < kPhaseCount; ++p) {
        const std::string name = kPhaseNames[p];
        const double ms = sum[p].ms / runs, frames = double(sum[p].frames) / runs;
        totalMs += ms;
        totalFrames += frames;
        state.counters[name + (paced ? "_ms" : "_work_ms")] = ms;
        if (paced) state.counters[name + "_frames"] = frames;
    }
    if (paced) {
        state.counters["total_ms"] = totalMs;
        state.counters["total_frames"] = totalFrames;
    } else {
        state.counters["work_ms"] = totalMs;
    }
    state.counters["longest_frame_ms"] = longest;
    state.counters["peak_rss_MiB"] = peak;
    state.counters["level_rss_MiB"] = level;
    state.SetLabel(std::string("longest frame in ") + kPhaseNames[longestPhase] +
                   (longestStep.empty() ? "" : " (" + longestStep + ")"));
}

void BM_LevelLaunch60fps(benchmark::State& state) {
    BenchLaunch(state, true);
}
void BM_LevelLaunchWork(benchmark::State& state) {
    BenchLaunch(state, false);
}
BENCHMARK(BM_LevelLaunch60fps)->Unit(benchmark::kMillisecond)->Iterations(BenchRuns(3));
BENCHMARK(BM_LevelLaunchWork)->Unit(benchmark::kMillisecond)->Iterations(BenchRuns(3));

}  // namespace
}  // namespace tessavel
