#pragma once
// The block demo's preset board, and the blocks of a block level built from its loose pieces
// for boards made without the in-level screen (tests).
#include <memory>
#include <vector>

#include "engine/core/Vector.h"

namespace engine {
class Transform;
}

namespace tessavel {

class LevelGameData;
struct LevelGameSaveData;

namespace BlockStandIn {

// Every Normal piece not yet in a block table, with the pieces joined to it, becomes one block
// of BlockBoxList, its pieces hidden under `poolRoot` and moved from PieceTable to
// BlockPieceTable: how many were made.
int BuildBlocks(LevelGameData& level, engine::Transform* poolRoot);

// The block demo's board record over `cells` from the preset board "Config/Levels/BlockDemoBoard":
// joint flags, ranks and placed blocks; a cell the preset does not list is a block of its own.
// Null when the preset cannot be read.
std::unique_ptr<LevelGameSaveData> PresetRecord(int difficulty, const std::vector<engine::Vector2>& cells);

inline constexpr const char* kPresetKey = "Config/Levels/BlockDemoBoard";

}  // namespace BlockStandIn
}  // namespace tessavel
