#pragma once
// What the game manager asks of the main level path and of the stage mode beyond the game-data
// facade's path queries (the index and the descriptor there): whether the current path level can
// be entered, its entry, and the stage counters the level-open event reports. The main level path
// and the stage mode answer their own questions (no neutral answers). Main thread only.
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

class LaunchServices : public Singleton<LaunchServices> {
public:
    void SetMainPath(ILaunchMainPath* path) { mainPath_.Install(path); }
    void SetStages(ILaunchStages* stages) { stages_.Install(stages); }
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
    Seam<ILaunchStages> stages_{"LaunchServices.stages"};
};

}  // namespace tessavel
