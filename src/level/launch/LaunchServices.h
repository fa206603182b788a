#pragma once
// What the game manager asks of the main level path and of the stage mode beyond the game-data
// facade's path queries (the index and the descriptor there): whether the current path level can
// be entered, its entry, and the stage counters the level-open event reports. The main level path
// answers its own questions (no neutral answer); the stage mode has not landed, and the composition
// root installs its neutral answer. Main thread only.
#include "framework/Seam.h"
#include "framework/Singleton.h"

namespace tessavel {

class ILaunchMainPath {
public:
    virtual ~ILaunchMainPath() = default;
    // A current path level exists and can be opened now (online, or its files are on the device);
    // a refusal for missing files while offline shows the network tip itself.
    virtual bool CheckCanEnterNextLevel() = 0;
    // Opens the current path level (its checks and its loading screen); nothing once the path is done.
    virtual void EnterNextLevel() = 0;
};

class ILaunchStages {
public:
    virtual ~ILaunchStages() = default;
    virtual int CurrStage() const = 0;
    // Levels won over all stages.
    virtual int GetAllStageCompleteLevelCount() const = 0;
};

// No stage mode: stage 0, nothing won.
class NoStageProgress final : public ILaunchStages {
public:
    int CurrStage() const override { return 0; }
    int GetAllStageCompleteLevelCount() const override { return 0; }
};

class LaunchServices : public Singleton<LaunchServices> {
public:
    void SetMainPath(ILaunchMainPath* path) { mainPath_.Install(path); }
    void SetStages(ILaunchStages* stages) { stages_.Install(stages); }
    void InstallNeutral() { stages_.InstallNeutral(); }
    ILaunchMainPath& mainPath() const { return mainPath_.get(); }
    ILaunchStages& stages() const { return stages_.get(); }

    void ResetForTests() {
        mainPath_.Install(nullptr);
        stages_.Install(nullptr);
    }

private:
    friend class Singleton<LaunchServices>;
    LaunchServices() = default;

    Seam<ILaunchMainPath> mainPath_{"LaunchServices.mainPath"};
    Seam<ILaunchStages, NoStageProgress> stages_{"LaunchServices.stages"};
};

}  // namespace tessavel
