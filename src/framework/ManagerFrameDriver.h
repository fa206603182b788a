#pragma once
// Calls the managers' per-frame steps once per frame, in the game's fixed order. It stands in for
// the app shell's root object until that lands: each library puts its managers' steps in their
// slots, and Install() hooks the whole sequence into the engine's Update phase (before any
// behaviour's Update, so that a post from a behaviour is delivered in the next frame).
#include <array>
#include <functional>

#include "engine/core/Application.h"
#include "framework/Singleton.h"

namespace tessavel {

// The per-frame order of the managers.
enum class ManagerSlot {
    GoogleSDKManager,
    GameManager,
    AppsFlyerManager,
    EventManager,
    DelayTaskManager,
    TaskManager,
    DownloadSimpleManager,
    TextureLoadManager,
    UIManager,
    MainThreadTaskDispatcher,
    AudioManager,
    NetTime,
    GameDataManager,
    ActivityManager,
    DailyTaskManager,
    LoopActivityManager,
    RankManager,
    WaBaoManager,
    NewMergeManager,
    ChristmasManager,
    PopQueueManager,
    LevelPromotionManager,
    SyncDataManager,
    CompAllLevelGamePlayManager,
    AccountLoginManager,
    Count
};

// A manager's pause and quit listeners on the application, added once and removed together.
class AppLifecycleListeners {
public:
    // Adds whichever of the two is not registered yet; an empty function is skipped.
    void Add(std::function<void(bool)> onPause, std::function<void()> onQuit);
    void Remove();

private:
    engine::Application::HookId pause_ = 0;
    engine::Application::HookId quit_ = 0;
};

class ManagerFrameDriver : public Singleton<ManagerFrameDriver> {
public:
    // Replaces the step of a slot; an empty function clears it.
    void SetStep(ManagerSlot slot, std::function<void()> step);
    // One frame's steps in slot order; a step that throws is logged and the next one runs.
    void RunSteps();

    void Install();
    void Uninstall();
    bool installed() const { return hook_ != 0; }
    void ClearSteps();

    // Puts EventManager, DelayTaskManager and MainThreadTaskDispatcher in their slots.
    static void AddFrameworkSteps();

private:
    friend class Singleton<ManagerFrameDriver>;
    ManagerFrameDriver() = default;

    std::array<std::function<void()>, static_cast<size_t>(ManagerSlot::Count)> steps_;
    engine::Application::HookId hook_ = 0;
};

}  // namespace tessavel
