#pragma once
// The start-up machine's steps and the rules it decides by, apart from the machine so that each
// can be checked alone.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace tessavel {

// The start-up steps, in order. Steps 2 to 18 only count the completions of step 1's loads.
enum class LoadingStep : std::int32_t {
    InitData = 0,
    MergeStep,
    LoadDecorationConfig,
    LoadLoopActivityStart,
    LoadActivityData,
    LoadCompAllLevelGamePlayData,
    LoadFunctionUnlockData,
    LoadFragmentData,
    LoadLevelSaveData,
    LoadRankData,
    LoadChristmasData,
    LoadLevelPromotionData,
    InitNotification,
    CheckPackageVersion,
    LoadLevelList,
    LoadDifficultyConfig,
    LoadTukuaiDifficultyConfig,
    LoadRingDifficultyConfig,
    ShaderPreWarm,
    LoadHelpGameData,
    LoadAccountData,
    LoadDailyTaskData,
    SyncAccountData,
    CheckRemoveHelpGameOldRes,
    CheckDownHelpGameNeededRes,
    LoadLoopActivityEnd,
    Over = 26,
};

const char* LoadingStepName(LoadingStep step);

// The analytics label of a memory size in MB.
std::string GetRamRange(int systemMemorySize);

// Whether the device may run the game: 3072 MB or more, or 1536 to 3071 MB with more than 299 MB
// available. The available memory is asked only when it decides; debug builds always pass.
bool PassesMemoryGate(int totalMb, bool debugMode, const std::function<int()>& availableMb);

// The chapter a decoration scene id above 59 is brought back to: the highest chapter from 59 down
// whose level range (start, end) holds `level`. 0 when none does or when `current` needs no correction.
int CorrectedSceneId(int current, int level, const std::function<std::pair<int, int>(int chapter)>& range);

// The clock of the start-up's load limits: real seconds that stop while the game is paused (a
// minimised window parks the worker, so nothing can load then).
class LimitClock {
public:
    void Pause(double realNow) {
        if (pausedAt_ < 0) pausedAt_ = realNow;
    }
    void Resume(double realNow) {
        if (pausedAt_ < 0) return;
        pausedTotal_ += realNow - pausedAt_;
        pausedAt_ = -1;
    }
    // The limits' time at `realNow`: real time less every pause, standing still while paused.
    double Now(double realNow) const { return (pausedAt_ >= 0 ? pausedAt_ : realNow) - pausedTotal_; }

private:
    double pausedAt_ = -1;
    double pausedTotal_ = 0;
};

}  // namespace tessavel
