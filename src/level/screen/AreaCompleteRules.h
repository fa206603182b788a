#pragma once
// The arithmetic of a finished board area: the flash's waves over the board, the area panel's
// picture size, where each area's mask and picture sit, which burst plays, and the progress band a
// board has reached. Plain functions over plain data, so each rule can be checked alone.
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Vector.h"
#include "gamedata/game/DifficultyTables.h"

namespace tessavel::areacomplete {

// ---- The flash ----------------------------------------------------------------------------------

inline constexpr float kWaveSeconds = 0.03f;
// The start cell counts as the first wave.
inline constexpr int kMaxWaves = 44;
// The pace of the mask loads before the panel opens, and how long they may take at most.
inline constexpr float kPreloadSeconds = 0.5f;
inline constexpr float kPreloadStepSeconds = 1.0f / 30.0f;
inline constexpr float kMaxLoadSeconds = 2.0f;

struct WaveBoard {
    // The cells next to a cell (grid neighbours, or the template's links).
    std::function<std::vector<engine::Vector2>(engine::Vector2)> neighbours;
    // A piece sits on the cell.
    std::function<bool(engine::Vector2)> holds;
    // The cell belongs to the locked area.
    std::function<bool(engine::Vector2)> inLock;
};

// The waves from `start`: the first is the start alone; each next one is every not yet reached
// neighbour, holding a piece, of a cell reached before. The spreading stops after an empty wave
// (not listed), after a wave without a cell of the locked area (listed: it still blinks), or once
// kMaxWaves waves are listed.
std::vector<std::vector<engine::Vector2>> Waves(engine::Vector2 start, const WaveBoard& board);

// The grid's neighbours of a cell, left, right, up and down, inside `columns` x `rows`.
std::vector<engine::Vector2> GridNeighbours(engine::Vector2 cell, int columns, int rows);

// ---- The panel ----------------------------------------------------------------------------------

inline constexpr float kPictureUnits = 620.0f;

// The side of the whole picture in the panel's masks: RowCount x floor(2048 / RowCount).
int PictureSide(int rowCount);

// Where mask `index` (area index + 1) of a difficulty sits in a root of `root` size when its
// own size is `mask`: the pivot both mask and picture take, the mask's offset from the root's
// centre and the picture's offset from the mask's centre. None for a difficulty without a layout.
struct Placement {
    engine::Vector2 pivot;
    engine::Vector2 maskOffset;
    engine::Vector2 pictureOffset;
};
std::optional<Placement> PlacementOf(LevelDifficultyType difficulty, int index, engine::Vector2 root,
                                     engine::Vector2 mask);

// The burst of the high-quality tier for the n-th finished area: (n - 1) mod P with four areas,
// else (n - 1) div P; -1 when that is not one of the P objects.
int BurstIndex(int overCount, int areaCount, int particleCount);

// The band a progress count has reached: the first i with the i-th lower bound <= count and
// (no next bound, or count below it). Lower bounds are the row's piece counts, or on shaped boards
// (total div n) x (i + 1). None below the first bound.
std::optional<int> BandOf(const std::vector<int>& pieceCounts, int count, std::optional<int> shapedTotal);
// The fixed totals of shaped boards (difficulty ids 0, 1, 2); none for the others.
std::optional<int> ShapedTotal(int difficultyId);

}  // namespace tessavel::areacomplete
