#pragma once
// The game manager's rules that need no scene: which board builder a level model takes and the
// launch's time limits. Main thread only.
namespace tessavel {

class LevelGameData;

// The board builders, in the order the choice table tries them.
enum class BuildRoute {
    None,  // a tile level of an unknown shape: no builder
    SquareTukuai,
    RectangleTukuai,
    EquilateralTrangleTukuai,
    Ring,
    Round,
    UnitTemplate,
    NormalQuickly,
    Normal,
};

struct BuildChoice {
    BuildRoute route = BuildRoute::Normal;
    // The tile and ring rows overwrite the record's MaxComboCount on every entry.
    bool setMaxCombo = false;
    int maxComboCount = 0;
};

// Devices with more than this much memory (MB) compose the piece atlas on the worker.
inline constexpr int kQuickBuildMemoryMB = 4095;
// How long a builder waits for the level picture to reach memory, in seconds.
inline constexpr double kGameTextureWaitLimit = 10.0;
// The pause between a failed entry's tip and the way home, in seconds.
inline constexpr float kFailReturnDelay = 1.0f;

// First matching row: tile levels by TukuaiLevelType (0 square, 1 rectangle, 2 triangle, else
// none), ring levels (ActivityLevelType 6 and 21), shaped records, the unit template, a device
// above kQuickBuildMemoryMB, else the plain grid builder.
BuildChoice ChooseBuild(const LevelGameData& level, bool useUnitPieceTemplate, int systemMemoryMB);
const char* BuildRouteName(BuildRoute route);

}  // namespace tessavel
