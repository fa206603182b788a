// The home screen of a returning player whose chapter scene is fully decorated, headless on the
// null backend, with frames of 1/60 s of game time run back to back (the machine's timed waits cost
// frames, not wall time).
//
// The save: chapter 6, the last chapter the content server has a scene for, with its decorations
// bought, finished and its reward granted, its scene downloaded, thirty path levels won. Start-up
// opens chapter 7, whose scene cannot be had, so the home keeps chapter 6's room with every
// decoration in its bought look.
//
// BM_HomeFrame: one frame of that screen at rest. BM_ColdStartToDecoratedHome: a fresh copy of
// the save folder to the frame that first draws the scene; its counters split the time into the
// composition, the start-up machine's steps (summed into a few groups), the change to scene
// "main" and the home's chapter scene load.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "BenchRuns.h"
#include "HeadlessStart.h"
#include "app/startup/FirstScene.h"
#include "app/startup/StartupRules.h"
#include "engine/core/FrameStepper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/UISystem.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "home/scene/HGSingleDecoration.h"
#include "support/seed/SeedSaves.h"

namespace {

using namespace tessavel;
using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

std::string Folder() {
    // One folder per process: another run of the benchmark may be going on at the same time.
    return (std::filesystem::temp_directory_path() / ("tessavel-bench-home-" + std::to_string(::getpid())))
        .string();
}

// A fresh save folder of the returning player described above; false when it cannot be written.
bool SeedDecoratedHome(const std::string& folder, std::string* error) {
    std::filesystem::remove_all(folder);
    testseed::ReturningPlayer player;
    player.pathIndex = 30;
    player.stars = 0;
    player.chapter = 6;
    player.decorated = {6001, 6002, 6003};
    player.chapterRewarded = true;
    player.scenesOnDevice = {6};
    player.bundleFolder = TESSAVEL_BINARY_DIR "/content/Tessavel/AssetBundle/Release/1";
    return testseed::WriteReturningPlayer(folder, player, error);
}

// Times the start-up machine's steps and the home's scene arrival as their events pass.
class Probe {
public:
    Probe() {
        EventManager& e = EventManager::Instance();
        e.RegisterEvent(EventName::LoadingStep, this, &Probe::OnStep);
        e.RegisterEvent(EventName::HelpGameChangeBgSuccess, this, &Probe::OnSceneShown);
    }
    ~Probe() {
        EventManager& e = EventManager::Instance();
        e.UnRegisterEvent(EventName::LoadingStep, this, &Probe::OnStep);
        e.UnRegisterEvent(EventName::HelpGameChangeBgSuccess, this, &Probe::OnSceneShown);
    }
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;

    struct Mark {
        LoadingStep step;
        Clock::time_point at;
        int frame;
    };
    const int* frames = nullptr;  // the frame count, read as the events pass
    std::vector<Mark> steps;
    bool sceneShown = false;
    Clock::time_point sceneShownAt{};

private:
    void OnStep(const LoadingStep& step) { steps.push_back({step, Clock::now(), frames ? *frames : 0}); }
    void OnSceneShown(const EventObject&) {
        if (sceneShown) return;
        sceneShown = true;
        sceneShownAt = Clock::now();
    }
};

// One start of the game on a seeded folder, left running on the home screen.
class DecoratedHome {
public:
    explicit DecoratedHome(const std::string& folder) {
        probe_.frames = &frames_;
        bench::PrepareHeadlessStart(folder);
    }
    ~DecoratedHome() { ResetStartupForTests(); }
    DecoratedHome(const DecoratedHome&) = delete;
    DecoratedHome& operator=(const DecoratedHome&) = delete;

    // Starts the game and steps frames until the frame after the home's chapter scene arrived has
    // been drawn. False (with the reason) when it did not get there within a minute.
    bool Start(std::string* error) {
        start_ = Clock::now();
        BuildFirstScene({TESSAVEL_SOURCE_DIR "/assets", TESSAVEL_BINARY_DIR "/content"});
        composed_ = Clock::now();
        const Clock::time_point limit = start_ + std::chrono::seconds(60);
        while (!probe_.sceneShown && Clock::now() < limit) {
            Step();
            if (!mainFrame_ && engine::SceneManager::activeSceneName() == "main") {
                mainFrame_ = frames_;
                mainAt_ = Clock::now();
            }
        }
        if (!probe_.sceneShown) {
            *error = mainFrame_ ? "the home's chapter scene never arrived" : "scene \"main\" was not reached";
            return false;
        }
        shownFrame_ = frames_;
        Step();  // the frame that draws it
        drawnAt_ = Clock::now();
        return FullyDecorated(error);
    }

    void Step() {
        frames_stepper_.Step(1.0f / 60.0f);
        ++frames_;
    }
    void StepSeconds(float seconds) {
        for (int i = 0; i < int(seconds * 60.0f); ++i) Step();
    }

    double wallMs() const { return Ms(created_, drawnAt_); }

    // The figures of the start, into the benchmark's counters.
    void Report(benchmark::State& state) const {
        state.counters["frames"] = frames_;
        state.counters["frames_to_main"] = mainFrame_;
        state.counters["frames_to_scene"] = shownFrame_;
        state.counters["wall_ms"] = wallMs();
        state.counters["setup_ms"] = Ms(created_, start_);
        state.counters["compose_ms"] = Ms(start_, composed_);
        // The start-up machine from its first step to the last one before scene "main", by group.
        for (const auto& [group, ms] : StepGroups()) state.counters["step_" + group + "_ms"] = ms;
        const Clock::time_point lastStep = probe_.steps.empty() ? composed_ : probe_.steps.back().at;
        state.counters["to_main_ms"] = Ms(lastStep, mainAt_);
        state.counters["scene_load_ms"] = Ms(mainAt_, probe_.sceneShownAt);
        state.counters["draw_ms"] = Ms(probe_.sceneShownAt, drawnAt_);
    }

    // Every step's time, one line each, for the breakdown.
    void PrintSteps() const {
        Clock::time_point from = composed_;
        int fromFrame = 0;
        std::fprintf(stderr, "set-up %.1f ms, composition %.1f ms\n", Ms(created_, start_), Ms(start_, composed_));
        auto line = [&](const std::string& what, Clock::time_point at, int frame) {
            std::fprintf(stderr, "  %-36s %7.1f ms %5d frames\n", what.c_str(), Ms(from, at), frame - fromFrame);
            from = at;
            fromFrame = frame;
        };
        for (const Probe::Mark& mark : probe_.steps)
            line(std::string("until step ") + LoadingStepName(mark.step), mark.at, mark.frame);
        line("until scene \"main\"", mainAt_, mainFrame_);
        line("until the chapter scene arrived", probe_.sceneShownAt, shownFrame_);
        line("the frame that draws it", drawnAt_, frames_);
    }

private:
    // Each decoration of the shown scene in its bought look, and at least one of them.
    static bool FullyDecorated(std::string* error) {
        const std::vector<HGSingleDecoration*> decorations =
            engine::GameObject::FindObjectsOfType<HGSingleDecoration>(true);
        int bought = 0;
        for (const HGSingleDecoration* decoration : decorations) bought += decoration->IsDecorated() ? 1 : 0;
        if (!decorations.empty() && bought == int(decorations.size())) return true;
        *error = "the home's scene shows " + std::to_string(bought) + " of " + std::to_string(decorations.size()) +
                 " decorations bought";
        return false;
    }

    // A step's time runs from the event that entered it to the next one.
    std::map<std::string, double> StepGroups() const {
        std::map<std::string, double> groups;
        for (size_t i = 0; i + 1 < probe_.steps.size(); ++i) {
            const LoadingStep step = probe_.steps[i].step;
            const double ms = Ms(probe_.steps[i].at, probe_.steps[i + 1].at);
            const char* group = step == LoadingStep::ShaderPreWarm              ? "shaders"
                                : step == LoadingStep::LoadDecorationConfig ||
                                          step == LoadingStep::LoadHelpGameData ? "decoration"
                                : step == LoadingStep::LoadLevelList || step == LoadingStep::LoadDifficultyConfig ||
                                          step == LoadingStep::LoadTukuaiDifficultyConfig ||
                                          step == LoadingStep::LoadRingDifficultyConfig
                                    ? "tables"
                                    : "records";
            groups[group] += ms;
        }
        return groups;
    }

    Clock::time_point created_ = Clock::now();  // first: the start counts from here
    engine::testing::FrameStepper frames_stepper_;
    Probe probe_;
    int frames_ = 0;
    int mainFrame_ = 0;
    int shownFrame_ = 0;
    Clock::time_point start_{}, composed_{}, mainAt_{}, drawnAt_{};
};

void BM_ColdStartToDecoratedHome(benchmark::State& state) {
    const std::string folder = Folder();
    std::string error;
    std::optional<DecoratedHome> home;
    std::vector<double> walls;
    for (auto _ : state) {
        // The reset after the last start and the seeding are not part of a start.
        state.PauseTiming();
        home.reset();
        if (!SeedDecoratedHome(folder, &error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        state.ResumeTiming();
        home.emplace(folder);
        if (!home->Start(&error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        walls.push_back(home->wallMs());
    }
    if (home && !state.error_occurred()) {
        // The phases are the last start's; the first start in a process also pays one-time set-ups.
        home->Report(state);
        home->PrintSteps();
        state.counters["first_wall_ms"] = walls.front();
        std::string all;
        for (double ms : walls) all += " " + std::to_string(int(ms + 0.5));
        std::fprintf(stderr, "each start, ms:%s\n", all.c_str());
    }
    home.reset();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ColdStartToDecoratedHome)->Unit(benchmark::kMillisecond)->Iterations(BenchRuns(5));

void BM_HomeFrame(benchmark::State& state) {
    const std::string folder = Folder();
    std::string error;
    if (!SeedDecoratedHome(folder, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    {
        DecoratedHome home(folder);
        if (!home.Start(&error)) {
            state.SkipWithError(error.c_str());
        } else {
            // The home's arrival animations and the first pop-up checks are over.
            home.StepSeconds(10.0f);
            for (auto _ : state) home.Step();
            state.counters["draw_commands"] = double(engine::UISystem::Instance().lastDrawList().commands().size());
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_HomeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
