#pragma once
// The in-level screen's block share until level play's screen lands: the slot strip under the
// board in place of the tray, the blocks built from the board's loose pieces, the slots dealt
// and, a frame later, laid out; buttons standing for the top bar's hint, the combo bar's magnet
// and the first-level guide; and the "won" banner once "CheckWin" finds every piece home.
#include <memory>
#include <vector>

#include "engine/core/Vector.h"

namespace engine {
class Transform;
}

namespace tessavel {

class BlockBox;
class LevelGameData;
struct LevelGameSaveData;

namespace BlockStandIn {

// Under `parent` (the in-level panel) for the block level in play; null when the strip cannot be
// made. Every Normal piece not yet in a block table, with the pieces joined to it, becomes one
// block of BlockBoxList, its pieces hidden under BlockBoxPoolRoot and moved from PieceTable to
// BlockPieceTable.
BlockBox* Add(engine::Transform* parent, LevelGameData& level);

// Builds the blocks of the level as Add does (exposed for tests): how many were made.
int BuildBlocks(LevelGameData& level, engine::Transform* poolRoot);

// The block demo's board record over `cells` from the preset board "Config/Levels/BlockDemoBoard":
// joint flags, ranks and placed blocks; a cell the preset does not list is a block of its own.
// Null when the preset cannot be read.
std::unique_ptr<LevelGameSaveData> PresetRecord(int difficulty, const std::vector<engine::Vector2>& cells);

inline constexpr const char* kPresetKey = "Config/Levels/BlockDemoBoard";

}  // namespace BlockStandIn
}  // namespace tessavel
