#pragma once
// The persistent root of the first scene: it drives the managers' per-frame steps for the life of
// the process, forwards pause and quit, and runs the start-up machine from the first frame to the
// change to scene "main". A step is entered by firing the value event "LoadingStep"; its work ends
// in ChangeStep or GoNextStep, which fire the next one after a one-frame delay.
//
// Nothing waits for ever: every load and wait the machine starts has a limit in real seconds
// (StartupSettings). A table or resource that runs out is logged by name and counts as done; a
// save record that runs out stops the machine with its error (shown on the splash; a headless run
// exits with kExitStartupFailed) and nothing is written.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/startup/StartupRules.h"
#include "engine/core/Behaviour.h"
#include "engine/routine/Routine.h"
#include "framework/EventManager.h"
#include "framework/Signal.h"
#include "framework/assets/DownloadTaskData.h"

namespace tessavel {

struct StartupSettings {
    // Real seconds a load or a wait of the machine may take. Real time, not game time: a headless
    // run's frames go back to back while the worker reads files. The limits' clock stops while the
    // game is paused (the worker is parked then).
    static inline double LoadTimeLimit = 15.0;
    // Seconds on a monotonic real-time scale; tests install their own.
    static inline std::function<double()> RealTimeForTests;
    static double RealTime();
    // The shader warm-up: variants per frame.
    static constexpr int ShaderBatch = 5;
};

inline constexpr int kExitStartupFailed = 4;

class DonotDestroyOnLoad final : public engine::Behaviour {
public:
    // The one root, while it lives.
    static DonotDestroyOnLoad* Instance();

    void ChangeStep(LoadingStep step);
    void GoNextStep();

    LoadingStep curStep() const { return _curStep; }
    bool canChangeScene() const { return _canChangeScene; }
    bool loopActivityResDownloadOver() const { return _loopActivityResDownloadOver; }
    bool compAllLevelGamePlayResDownloadOver() const { return _compAllLevelGamePlayResDownloadOver; }
    // Set when a save record could not be loaded in time: the machine has stopped.
    const std::string& failure() const { return _failure; }
    // Save records still loading under their time limit.
    int pendingRecordLoads() const;
    // Every "LoadingStep" value this root has handled, in order.
    const std::vector<LoadingStep>& handledSteps() const { return _handled; }

    // The shader collection the warm-up loads (names under "Shaders/"), set by the first scene.
    void SetShaderVariants(std::vector<std::string> names) { _shaderVariants = std::move(names); }

    // The memory the gate reads; the device's by default.
    std::function<int()> totalMemoryMb;
    std::function<int()> availableMemoryMb;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    // The game's shutdown: the ads are taken down.
    void OnApplicationQuit() override;

private:
    enum class LimitKind { Table, Record };
    struct Watch {
        std::string name;
        LimitKind kind;
        double deadline;
        std::shared_ptr<bool> over;
        std::function<void()> done;
    };

    // `done` wrapped so that it runs once: on completion, or at the limit for a table (logged).
    // A save record at the limit stops the machine instead.
    std::function<void()> Limited(std::string name, LimitKind kind, std::function<void()> done);
    void CheckLimits();
    // The limits' time: real seconds, stopped while the game is paused.
    double LimitNow() const { return _limitClock.Now(StartupSettings::RealTime()); }
    void Fail(const std::string& message);

    void OnLoadingStep(const LoadingStep& step);
    void OnRootConfigDownloadSuccess(const DownloadTaskData& data);
    void OnRootConfigDownloadFailed(const DownloadTaskData& data);
    void OnLoadingChangeLanguageOver(const bool& value);
    void CheckAdTimeOut();

    engine::Routine InitDataRoutine(std::function<void()> callback);
    engine::Routine ReqMergeStep();
    engine::Routine ShaderWarm(std::function<void()> callback);
    engine::Routine CheckLoopActivityLogicEnd(std::function<void()> callback);
    engine::Routine EnterMainPanel();
    void LoopActivityLogic(std::function<void()> callback);
    void CheckPackageVersion();
    void AccountFollowUp();
    void CheckRemoveHelpGameOldRes();

    LoadingStep _curStep = LoadingStep::InitData;
    bool _canChangeScene = true;
    bool _loopActivityResDownloadOver = false;
    bool _compAllLevelGamePlayResDownloadOver = false;
    bool _stopped = false;
    std::string _failure;
    std::vector<LoadingStep> _handled;
    std::vector<Watch> _watches;
    LimitClock _limitClock;
    std::function<void()> _packageVersionDone;
    std::vector<std::string> _shaderVariants;
    // The remote list of low-end devices, heard from the start-up of the analytics platform.
    Subscription _specialDevices;
};

}  // namespace tessavel
