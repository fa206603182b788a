/*
 * Holds the start-up's decisions as plain functions without state of their own. Anything costly or
 * outside, such as the available memory or a chapter's level range, comes in as a callback that is
 * called only when the answer depends on it. The functions change nothing; acting on the result is
 * left to the caller.
 */
#include "app/startup/StartupRules.h"

#include <array>

namespace tessavel {

const char* LoadingStepName(LoadingStep step) {
    // Indexed by the step's value, so the order has to follow the enum; a step added there needs
    // its name at the same place here.
    static constexpr std::array<const char*, 27> kNames = {"InitData",
                                                           "MergeStep",
                                                           "LoadDecorationConfig",
                                                           "LoadLoopActivityStart",
                                                           "LoadActivityData",
                                                           "LoadCompAllLevelGamePlayData",
                                                           "LoadFunctionUnlockData",
                                                           "LoadFragmentData",
                                                           "LoadLevelSaveData",
                                                           "LoadRankData",
                                                           "LoadChristmasData",
                                                           "LoadLevelPromotionData",
                                                           "InitNotification",
                                                           "CheckPackageVersion",
                                                           "LoadLevelList",
                                                           "LoadDifficultyConfig",
                                                           "LoadTukuaiDifficultyConfig",
                                                           "LoadRingDifficultyConfig",
                                                           "ShaderPreWarm",
                                                           "LoadHelpGameData",
                                                           "LoadAccountData",
                                                           "LoadDailyTaskData",
                                                           "SyncAccountData",
                                                           "CheckRemoveHelpGameOldRes",
                                                           "CheckDownHelpGameNeededRes",
                                                           "LoadLoopActivityEnd",
                                                           "Over"};
    // A negative step becomes a huge unsigned number, so this one comparison catches both ends.
    auto i = static_cast<size_t>(step);
    return i < kNames.size() ? kNames[i] : "Unknown";
}

std::string GetRamRange(int mb) {
    struct Band {
        int upTo;
        const char* label;
    };
    // Rising order matters, since the first band that reaches `mb` wins: 6000 passes over 5120 and
    // gets "(5, 6]".
    static constexpr Band kBands[] = {
        {1536, "(0, 1.5]"}, {2048, "(1.5, 2]"}, {3072, "(2, 3]"},   {4096, "(3, 4]"},    {5120, "(4, 5]"},
        {6144, "(5, 6]"},   {8192, "(6, 8]"},   {10240, "(8, 10]"}, {12288, "(10, 12]"}, {16384, "(12, 16]"}};
    for (const Band& band : kBands)
        if (mb <= band.upTo) return band.label;
    // The literal is split because a hex escape takes every hex digit that follows: unsplit,
    // "\x9E16" would be read as one escape.
    return "\xEF\xBC\x9E"
           "16";  // a full-width greater-than sign
}

bool PassesMemoryGate(int totalMb, bool debugMode, const std::function<int()>& availableMb) {
    if (debugMode) return true;
    if (totalMb <= 1535) return false;
    if (totalMb >= 3072) return true;
    // Reached only from 1536 to 3071 MB: with 2048 in total, 300 available passes and 299 fails.
    // An empty callback would throw here.
    return availableMb() > 299;
}

int CorrectedSceneId(int current, int level, const std::function<std::pair<int, int>(int)>& range) {
    if (current <= 59) return 0;
    // Both ends of a range count. With chapter 8 at (121, 140), level 140 gives 8 unless a higher
    // chapter holds it too.
    for (int id = 59; id >= 1; --id) {
        auto [start, end] = range(id);
        if (start <= level && level <= end) return id;
    }
    return 0;
}

}  // namespace tessavel
