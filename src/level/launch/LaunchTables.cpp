/*
 * Picks the board builder for a level from its record, the template switch and the device's
 * memory, and gives each route a printable name. ChooseBuild only reads its arguments and is a
 * chain of early returns, so the order of the tests decides when several would match.
 */
#include "level/launch/LaunchTables.h"

#include "board/core/LevelGameData.h"

namespace tessavel {

BuildChoice ChooseBuild(const LevelGameData& level, bool useUnitPieceTemplate, int systemMemoryMB) {
    switch (level.ActivityLevelType) {
        case ActivityLevelType::Tukuai: {
            // Without save data the shape becomes -1, which matches no case, so the answer is
            // route None rather than a null dereference. The tile count is handed back with it all
            // the same.
            const int shape = level.LevelGameSaveData ? level.LevelGameSaveData->TukuaiLevelType : -1;
            const int count = level.TukuaiDifficultyData.TotalCount;
            switch (shape) {
                case 0:
                    return {BuildRoute::SquareTukuai, true, count};
                case 1:
                    return {BuildRoute::RectangleTukuai, true, count};
                case 2:
                    return {BuildRoute::EquilateralTrangleTukuai, true, count};
                default:
                    return {BuildRoute::None, true, count};
            }
        }
        case ActivityLevelType::Ring:
        case ActivityLevelType::CompAllLevelGamePlayRing:
            return {BuildRoute::Ring, true, level.RingDifficultyData.RingCount};
        default:
            break;
    }
    // Only kinds other than tile and ring get this far. A missing save record counts as a normal
    // one and falls through to the rows below.
    if (level.LevelGameSaveData && level.LevelGameSaveData->GameMode != int(GameMode::Normal))
        return {BuildRoute::Round};
    if (useUnitPieceTemplate) return {BuildRoute::UnitTemplate};
    // The comparison is strict: 4095 MB still takes Normal, 4096 MB takes NormalQuickly.
    if (systemMemoryMB > kQuickBuildMemoryMB) return {BuildRoute::NormalQuickly};
    return {BuildRoute::Normal};
}

const char* BuildRouteName(BuildRoute route) {
    switch (route) {
        case BuildRoute::None:
            return "none";
        case BuildRoute::SquareTukuai:
            return "EnterSquareTukuaiGame";
        case BuildRoute::RectangleTukuai:
            return "EnterRectangleTukuaiGame";
        case BuildRoute::EquilateralTrangleTukuai:
            return "EnterEquilateralTrangleTukuaiGame";
        case BuildRoute::Ring:
            return "EnterRingGame";
        case BuildRoute::Round:
            return "EnterGameForRound";
        case BuildRoute::UnitTemplate:
            return "EnterGameUseUnitTemplate";
        case BuildRoute::NormalQuickly:
            return "EnterGameForNormalQuickly";
        case BuildRoute::Normal:
            return "EnterGame";
    }
    return "unknown";
}

}  // namespace tessavel
