#pragma once
// The rules of block levels: which undealt block each empty slot gets, how a slot lays out and
// scales its block, where a hinted block is aimed and how a block placed by a hint or a magnet
// leaves its slot. A block is a pooled list of joined pieces; its first piece's SuggestIndex is
// the designer's deal rank (3 or less: "suggested", negative included). Every function reads the
// level in play unless a level is passed. Main thread only.
#include <vector>

#include "board/core/BoardPlayServices.h"
#include "board/core/Piece.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "base/data/CollectionCaches.h"

namespace tessavel {

class LevelGameData;

using BlockPieces = std::vector<engine::Ref<Piece>>;
// A list of blocks that does not own them (pooled).
using BlockRefList = ListCache::List<BlockPieces*>;
using CellList = ListCache::List<engine::Vector2>;

inline constexpr int kBlockSlotCount = 3;
// A block whose first piece ranks this or lower is dealt before the others.
inline constexpr int kSuggestedRank = 3;

// The slots' tools the board core's drag state and placing rules call, installed by the
// composition root.
class BlockSlotTools final : public IBlockTools {
public:
    bool CheckBlockHaveBlankPosition() override;
    void UpdateBlockSuggestList() override;
    void UpdateBlockShow() override;
};

namespace GameTools {

// The rank of a block: its first piece's SuggestIndex (0 for an empty block).
int BlockRank(const BlockPieces& block);

// The undealt blocks holding a border piece, in dealing order.
BlockRefList GetAllBorderPieces(LevelGameData& level);
// The home cells of the board's locked pieces.
CellList GetAllCompletePieces(const LevelGameData& level);
// For each cell in order its neighbours x - 1, y + 1, x + 1, y - 1 that lie on the grid, are not
// among the cells and are not listed yet.
CellList GetNaberPositions(const LevelGameData& level, const std::vector<engine::Vector2>& cells);
// The undealt blocks with a piece whose home cell is listed, in dealing order.
BlockRefList GetNaberPiecesList(LevelGameData& level, const std::vector<engine::Vector2>& cells);
bool CheckPositionLegitimate(const LevelGameData& level, engine::Vector2 cell);

// The bounding cells of a block: minima start at the column and row counts, maxima at 0.
struct BlockBounds {
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
};
BlockBounds GetBlockBounds(const LevelGameData& level, const BlockPieces& block);
// The cell a hint or a magnet aims a block at: its centre cell when a piece sits there, else the
// fullest column and the fullest row (ties drawn uniformly).
engine::Vector2 GetBlockTargetPos(const LevelGameData& level, const BlockPieces& block);

// A block placed by a hint or a magnet: its pieces go from the block table to the board's table
// (BlockPreCompelteList keeps them), its slot empties and refills, the slots redraw two frames
// later and "CheckWin" is posted 0.5 s after that. The block's list goes back to its pool.
void PlaceBlock(LevelGameData& level, ListCache::List<engine::Ref<Piece>> block);

// Kept for the level designer's tools; nothing in play calls them.
// The first corner block, then the second and the first edge block, moved to the front.
void SortBlockList(LevelGameData& level);
// A uniform shuffle of the undealt blocks.
void ShuffleBlockList(LevelGameData& level);
// Makes sure a corner block is among the ranked ones by swapping ranks with the first unranked
// corner block; the first ranked block goes to the end.
void CheckBlockTopThreeHaveBorder(std::vector<ListCache::List<engine::Ref<Piece>>>& blockBoxList);
// The grid cells touching a cell of the map, in GetNaberPositions' order, not in the map.
std::vector<engine::Vector2> GetNeighborPieces(const OrderedMap<engine::Vector2, engine::Ref<Piece>>& pieceMap,
                                               const LevelDifficultyData& levelDifficultyData);
void CheckAddPos(std::vector<engine::Vector2>& list, engine::Vector2 pos,
                 const OrderedMap<engine::Vector2, engine::Ref<Piece>>& pieceMap,
                 const LevelDifficultyData& levelDifficultyData);

}  // namespace GameTools
}  // namespace tessavel
