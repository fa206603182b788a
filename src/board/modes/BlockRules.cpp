/*
 * Moves undealt blocks from BlockBoxList into the empty entries of BlockShowMap, lays each one out
 * in its slot's container, and answers the grid questions behind those choices. Dealing sorts by
 * rank, then takes a suggested block or draws among border blocks and blocks next to locked
 * pieces. All steps share the LevelGameData in play: the list and the map own the blocks, while a
 * BlockRefList only points at blocks still in the list. The map has to be filled by
 * UpdateBlockSuggestList before UpdateBlockShow can draw from it.
 */
#include "board/modes/BlockRules.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "board/core/LevelGameData.h"
#include "board/core/MoveExecution.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "framework/LogUtility.h"
#include "framework/RandomU.h"
#include "gamedata/game/GameDataManager.h"

namespace tessavel {

using engine::Vector2;

namespace {

constexpr int kCellListCapacity = 64;

// Cells are whole numbers held in floats, so exact comparison is enough.
bool SameCell(Vector2 a, Vector2 b) {
    return a.x == b.x && a.y == b.y;
}

bool HasCell(const std::vector<Vector2>& cells, Vector2 cell) {
    return std::any_of(cells.begin(), cells.end(), [cell](Vector2 c) { return SameCell(c, cell); });
}

// Empty references are skipped, so the predicate gets a live piece; a block with none answers
// false.
template <class Pred>
bool AnyPiece(const BlockPieces& block, Pred pred) {
    return std::any_of(block.begin(), block.end(), [&](const engine::Ref<Piece>& r) {
        const Piece* p = r.get();
        return p && pred(*p);
    });
}

bool HoldsBorder(const BlockPieces& block) {
    return AnyPiece(block, [](const Piece& p) { return p.TemplateData.IsBorder(); });
}

bool HoldsCorner(const BlockPieces& block) {
    return AnyPiece(block, [](const Piece& p) { return p.TemplateData.IsCorner(); });
}

// The rank is written to each piece that has level data, although BlockRank reads it from the
// first one only.
void SetRank(BlockPieces& block, int rank) {
    for (auto& r : block)
        if (Piece* p = r.get(); p && p->LevelData) p->LevelData->SuggestIndex = rank;
}

// Moves the undealt block at `index` into the slot.
void Deal(LevelGameData& level, size_t index, int slot) {
    auto& list = *level.BlockBoxList;
    (*level.BlockShowMap)[slot] = std::move(list[index]);
    // The handle left behind is empty after the move. Erasing it closes the gap without
    // reordering, so the list stays sorted for the next slot.
    list.erase(list.begin() + std::ptrdiff_t(index));
}

// Finds a block by address, not by content. A miss gives list.size(), which must not be passed to
// Deal; the dealing loop draws its pointer from this same list, so it finds a match.
size_t IndexOf(const LevelGameData& level, const BlockPieces* block) {
    const auto& list = *level.BlockBoxList;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == block) return i;
    return list.size();
}

}  // namespace

// ---- The slots' tools --------------------------------------------------------------------------

bool BlockSlotTools::CheckBlockHaveBlankPosition() {
    // The model's answer is the rule itself.
    return ModelBlockTools().CheckBlockHaveBlankPosition();
}

// Fills the slots that have no entry in BlockShowMap and leaves the others alone. It stops early
// when the three keys are present, before the undealt list is reordered. With too few blocks left,
// the remaining slots simply stay without an entry.
void BlockSlotTools::UpdateBlockSuggestList() {
    LevelGameData* level = CurrentLevelGameData();
    if (!level || !level->BlockShowMap || !level->BlockBoxList) return;
    bool allFilled = true;
    for (int slot = 0; slot < kBlockSlotCount; ++slot) allFilled &= level->BlockShowMap->contains(slot);
    if (allFilled) return;

    auto& list = *level->BlockBoxList;
    // Lowest rank first, so the search for a suggested block meets the smallest rank at the front:
    // ranks 7, 2, 5 become 2, 5, 7 and 2 is dealt. The comparison dereferences both handles, so
    // the list must hold no null block here. Blocks of equal rank end up in no guaranteed order.
    std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        return GameTools::BlockRank(*a) < GameTools::BlockRank(*b);
    });
    const bool v2 = GameDataManager::Instance().KeepGameData.BlockOptimizationV2;
    for (int slot = 0; slot < kBlockSlotCount; ++slot) {
        if (level->BlockShowMap->contains(slot)) continue;
        // Without BlockOptimizationV2, ranks up to kSuggestedRank go out in order and the random
        // draw starts only once they have run out. With it, rank never picks a block directly.
        if (!v2) {
            auto ranked = std::find_if(list.begin(), list.end(),
                                       [](const auto& b) { return GameTools::BlockRank(*b) <= kSuggestedRank; });
            if (ranked != list.end()) {
                Deal(*level, size_t(ranked - list.begin()), slot);
                continue;
            }
        }
        if (list.empty()) continue;
        BlockRefList candidates = GameTools::GetAllBorderPieces(*level);
        // With BlockOptimizationV2, border blocks are the whole choice for as long as one is left.
        // In the other cases, blocks that touch a locked piece join the candidates. The find keeps
        // a border block that also touches one from being listed twice, which would double its
        // chance in the draw.
        if (!(v2 && !candidates->empty())) {
            CellList complete = GameTools::GetAllCompletePieces(*level);
            CellList around = GameTools::GetNaberPositions(*level, *complete);
            BlockRefList near = GameTools::GetNaberPiecesList(*level, *around);
            for (BlockPieces* b : *near)
                if (std::find(candidates->begin(), candidates->end(), b) == candidates->end())
                    candidates->push_back(b);
            // These lists come from the pool and are handed back once their contents have been
            // copied into the candidates.
            ListCache::RecycleList(std::move(near));
            ListCache::RecycleList(std::move(around));
            ListCache::RecycleList(std::move(complete));
        }
        // With neither a border block nor a neighbour, each undealt block becomes a candidate. The
        // list was checked as non-empty above, so the draw below has at least one entry.
        if (candidates->empty())
            for (auto& b : list) candidates->push_back(b.get());
        // Both bounds can be drawn, hence size - 1; a single candidate gives the range 0 to 0.
        BlockPieces* chosen = (*candidates)[size_t(RandomU::randomInt(0, int(candidates->size()) - 1))];
        Deal(*level, IndexOf(*level, chosen), slot);
        ListCache::RecycleList(std::move(candidates));
    }
}

// Brings each container in line with its slot: an empty container with a block gets the pieces, a
// container whose slot has emptied is cleared, and the rest stay as they are. Container i belongs
// to slot i.
void BlockSlotTools::UpdateBlockShow() {
    LevelGameData* level = CurrentLevelGameData();
    if (!level || !level->BlockShowItemRootParentlist || !level->BlockShowMap) return;
    const Vector2 size = level->PieceSize;
    const auto& containers = *level->BlockShowItemRootParentlist;
    for (size_t i = 0; i < containers.size(); ++i) {
        engine::RectTransform* c = containers[i].get();
        if (!c) continue;
        auto* shown = level->BlockShowMap->find(int(i));
        const bool filled = shown && *shown;
        // Children in a filled slot count as already drawn, so they are not placed, scaled or
        // faded a second time.
        if (c->childCount() > 0) {
            if (filled) continue;
            // Counting down keeps the lower child indices valid even if a child leaves the parent
            // as it is destroyed.
            for (int k = c->childCount(); k-- > 0;) engine::Destroy(c->GetChild(k)->gameObject());
            continue;
        }
        if (!filled) continue;
        const BlockPieces& block = **shown;
        const GameTools::BlockBounds b = GameTools::GetBlockBounds(*level, block);
        for (const auto& r : block) {
            Piece* p = r.get();
            if (!p) continue;
            p->transform()->SetParent(c, false);
            // Pieces are laid out by home cell around the middle of the block's bounds. With
            // columns 2 and 3 and a piece width of 100, the middle is 2.5 and the pieces sit at x
            // -50 and 50.
            const Vector2 cell = p->TemplateData.Pos;
            p->transform()->SetLocalPosition(
                {(cell.x - (b.minX + b.maxX) / 2) * size.x, (cell.y - (b.minY + b.maxY) / 2) * size.y, 0});
            p->gameObject()->SetActive(true);
        }
        const engine::RectTransform* frame =
            level->BlockShowItemRootlist && i < level->BlockShowItemRootlist->size()
                ? (*level->BlockShowItemRootlist)[i].get()
                : nullptr;
        if (frame && size.x > 0 && size.y > 0) {
            const engine::Rect r = frame->rect();
            // The bounds span max - min + 1 cells, and one more cell is added as margin. Two
            // columns by one row of 100-unit pieces in a 300 by 260 frame give 300 / 300 = 1 and
            // 260 / 200 = 1.3; the smaller, 1, fits both ways.
            const float s = std::min(r.width / ((b.maxX - b.minX + 2) * size.x),
                                     r.height / ((b.maxY - b.minY + 2) * size.y));
            c->SetLocalScale({s, s, s});
        }
        for (const auto& r : block)
            if (Piece* p = r.get()) p->DoFade();
    }
}

namespace GameTools {

// A first piece that is null or lacks level data also ranks 0, which counts as suggested because
// it is below kSuggestedRank.
int BlockRank(const BlockPieces& block) {
    const Piece* first = block.empty() ? nullptr : block.front().get();
    return first && first->LevelData ? first->LevelData->SuggestIndex : 0;
}

// The result borrows its pointers from BlockBoxList, so it must not be used for a block that has
// since been destroyed. The caller hands the list back to the pool.
BlockRefList GetAllBorderPieces(LevelGameData& level) {
    BlockRefList out = ListCache::GetFreeList<BlockPieces*>(LevelGameData::BlockBoxCapacity);
    if (level.BlockBoxList)
        for (auto& b : *level.BlockBoxList)
            if (b && HoldsBorder(*b)) out->push_back(b.get());
    return out;
}

CellList GetAllCompletePieces(const LevelGameData& level) {
    CellList out = ListCache::GetFreeList<Vector2>(kCellListCapacity);
    if (level.PieceTable)
        for (const auto& [cell, r] : *level.PieceTable)
            if (const Piece* p = r.get(); p && p->LevelData && p->LevelData->PieceState == int(PieceStateID::Complete))
                out->push_back(p->TemplateData.Pos);
    return out;
}

// On a 3 by 3 grid, the cells (0,0) and (1,0) give (0,1), (1,1), (2,0): the rest are off the grid
// or among the input cells.
CellList GetNaberPositions(const LevelGameData& level, const std::vector<Vector2>& cells) {
    CellList out = ListCache::GetFreeList<Vector2>(kCellListCapacity);
    for (Vector2 c : cells)
        for (Vector2 n : {Vector2(c.x - 1, c.y), Vector2(c.x, c.y + 1), Vector2(c.x + 1, c.y), Vector2(c.x, c.y - 1)})
            if (CheckPositionLegitimate(level, n) && !HasCell(cells, n) && !HasCell(*out, n)) out->push_back(n);
    return out;
}

// A block is added once however many of its pieces match, since the test stops at the first match.
BlockRefList GetNaberPiecesList(LevelGameData& level, const std::vector<Vector2>& cells) {
    BlockRefList out = ListCache::GetFreeList<BlockPieces*>(LevelGameData::BlockBoxCapacity);
    if (level.BlockBoxList)
        for (auto& b : *level.BlockBoxList)
            if (b && AnyPiece(*b, [&](const Piece& p) { return HasCell(cells, p.TemplateData.Pos); }))
                out->push_back(b.get());
    return out;
}

// Cells count from 0 and the upper limits are excluded: with 5 columns, x = 4 passes and x = 5
// does not.
bool CheckPositionLegitimate(const LevelGameData& level, Vector2 cell) {
    return cell.x >= 0 && cell.x < float(level.LevelDifficultyData.ColumnCount) && cell.y >= 0 &&
           cell.y < float(level.LevelDifficultyData.RowCount);
}

// A block with no live piece keeps the starting values, so its minima lie above its maxima on any
// grid that has cells.
BlockBounds GetBlockBounds(const LevelGameData& level, const BlockPieces& block) {
    BlockBounds b{float(level.LevelDifficultyData.ColumnCount), 0, float(level.LevelDifficultyData.RowCount), 0};
    for (const auto& r : block)
        if (const Piece* p = r.get()) {
            const Vector2 cell = p->TemplateData.Pos;
            b.minX = std::min(b.minX, cell.x);
            b.maxX = std::max(b.maxX, cell.x);
            b.minY = std::min(b.minY, cell.y);
            b.maxY = std::max(b.maxY, cell.y);
        }
    return b;
}

Vector2 GetBlockTargetPos(const LevelGameData& level, const BlockPieces& block) {
    const BlockBounds b = GetBlockBounds(level, block);
    // Truncation gives a whole cell: columns 2 to 5 have their middle at 3.5 and yield 3.
    const Vector2 centre(std::trunc((b.minX + b.maxX) / 2), std::trunc((b.minY + b.maxY) / 2));
    if (AnyPiece(block, [&](const Piece& p) { return SameCell(p.TemplateData.Pos, centre); })) return centre;
    std::map<int, int> columns, rows;
    for (const auto& r : block)
        if (const Piece* p = r.get()) {
            ++columns[int(p->TemplateData.Pos.x)];
            ++rows[int(p->TemplateData.Pos.y)];
        }
    // Returns a key with the highest count, drawing among equals, or 0 when nothing was counted.
    // For the L-shaped cells (0,0), (0,1), (0,2), (1,2), (2,2) the centre (1,1) is vacant; column
    // 0 and row 2 hold three pieces each, so the target is (0,2).
    auto pick = [](const std::map<int, int>& counts) {
        int most = 0;
        for (auto [k, n] : counts) most = std::max(most, n);
        std::vector<int> best;
        for (auto [k, n] : counts)
            if (n == most) best.push_back(k);
        return best.empty() ? 0 : best[size_t(RandomU::randomInt(0, int(best.size()) - 1))];
    };
    // Separate statements fix the order of the random draws, columns before rows.
    const int x = pick(columns);
    const int y = pick(rows);
    return {float(x), float(y)};
}

// Takes over the block's list. A null handle returns before BlockPreCompelteList is cleared, so
// the earlier entries survive that call.
void PlaceBlock(LevelGameData& level, ListCache::List<engine::Ref<Piece>> block) {
    if (!block) return;
    if (level.BlockPreCompelteList) level.BlockPreCompelteList->clear();
    // Holds its own references, because the slots are released after the block's list has gone
    // back to the pool.
    std::vector<engine::Ref<Piece>> placed;
    for (const auto& r : *block) {
        Piece* p = r.get();
        if (!p) continue;
        const Vector2 cell = p->TemplateData.Pos;
        if (level.BlockPieceTable) level.BlockPieceTable->erase(cell);
        // A piece already recorded for the cell is kept; the new one still counts as placed.
        if (level.PieceTable && !level.PieceTable->contains(cell)) (*level.PieceTable)[cell] = r;
        if (level.BlockPreCompelteList) level.BlockPreCompelteList->push_back(r);
        placed.push_back(r);
    }
    ListCache::RecycleList(std::move(block));
    ReleaseBlockSlots(level, placed);
}

// ---- Without callers ---------------------------------------------------------------------------

void SortBlockList(LevelGameData& level) {
    if (!level.BlockBoxList) return;
    auto& list = *level.BlockBoxList;
    ListCache::List<engine::Ref<Piece>> corner;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] && HoldsCorner(*list[i])) {
            corner = std::move(list[i]);
            list.erase(list.begin() + std::ptrdiff_t(i));
            break;
        }
    std::vector<ListCache::List<engine::Ref<Piece>>> edges;
    // The index moves on only when nothing was erased, since erasing shifts the next block into
    // position i. The blocks E1, X, C, E2, with C the corner and E1 and E2 edges, end as C, E2,
    // E1, X.
    for (size_t i = 0; i < list.size() && edges.size() < 2;) {
        if (list[i] && HoldsBorder(*list[i]) && !HoldsCorner(*list[i])) {
            edges.push_back(std::move(list[i]));
            list.erase(list.begin() + std::ptrdiff_t(i));
        } else {
            ++i;
        }
    }
    // Each goes in at the front: the first edge block, then the second, then the corner block.
    for (auto& e : edges) list.insert(list.begin(), std::move(e));
    if (corner) list.insert(list.begin(), std::move(corner));
}

void ShuffleBlockList(LevelGameData& level) {
    if (!level.BlockBoxList) return;
    auto& list = *level.BlockBoxList;
    std::vector<ListCache::List<engine::Ref<Piece>>> drawn;
    // Each draw is uniform over the blocks still left, and handles are moved, so no block is lost
    // or duplicated.
    while (!list.empty()) {
        const size_t at = size_t(RandomU::randomInt(0, int(list.size()) - 1));
        drawn.push_back(std::move(list[at]));
        list.erase(list.begin() + std::ptrdiff_t(at));
    }
    while (!drawn.empty()) {
        list.push_back(std::move(drawn.back()));
        drawn.pop_back();
    }
}

void CheckBlockTopThreeHaveBorder(std::vector<ListCache::List<engine::Ref<Piece>>>& blockBoxList) {
    auto ranked = [](const auto& b) { return b && BlockRank(*b) <= kSuggestedRank; };
    for (const auto& b : blockBoxList)
        if (ranked(b) && HoldsCorner(*b)) {
            LogUtility::Log("Block deal: a ranked block holds a corner");
            return;
        }
    auto first = std::find_if(blockBoxList.begin(), blockBoxList.end(), ranked);
    if (first == blockBoxList.end()) {
        LogUtility::Log("Block deal: no ranked block");
        return;
    }
    // Taken out before the second search, because erasing would invalidate an iterator found
    // earlier.
    ListCache::List<engine::Ref<Piece>> top = std::move(*first);
    blockBoxList.erase(first);
    LogUtility::Log("Block deal: no ranked block holds a corner, rank " + std::to_string(BlockRank(*top)) + " taken out");
    auto found = std::find_if(blockBoxList.begin(), blockBoxList.end(),
                              [&](const auto& b) { return b && !ranked(b) && HoldsCorner(*b); });
    if (found != blockBoxList.end()) {
        ListCache::List<engine::Ref<Piece>> corner = std::move(*found);
        blockBoxList.erase(found);
        // Both ranks are read before either is overwritten. A top block of rank 1 and a corner
        // block of rank 9 swap to 9 and 1.
        const int topRank = BlockRank(*top), cornerRank = BlockRank(*corner);
        SetRank(*top, cornerRank);
        SetRank(*corner, topRank);
        LogUtility::Log("Block deal: a corner block takes rank " + std::to_string(topRank) + ", the other " +
                            std::to_string(cornerRank));
        blockBoxList.insert(blockBoxList.begin(), std::move(corner));
    } else {
        LogUtility::Log("Block deal: no unranked corner block either");
    }
    blockBoxList.push_back(std::move(top));
}

std::vector<Vector2> GetNeighborPieces(const OrderedMap<Vector2, engine::Ref<Piece>>& pieceMap,
                                       const LevelDifficultyData& levelDifficultyData) {
    std::vector<Vector2> out;
    for (const auto& [c, r] : pieceMap)
        for (Vector2 n : {Vector2(c.x - 1, c.y), Vector2(c.x, c.y + 1), Vector2(c.x + 1, c.y), Vector2(c.x, c.y - 1)})
            CheckAddPos(out, n, pieceMap, levelDifficultyData);
    return out;
}

// Appends the cell only if it is on the grid, absent from the map and not yet listed, so one
// output list can be passed through repeated calls without duplicates.
void CheckAddPos(std::vector<Vector2>& list, Vector2 pos, const OrderedMap<Vector2, engine::Ref<Piece>>& pieceMap,
                 const LevelDifficultyData& levelDifficultyData) {
    const bool onGrid = pos.x >= 0 && pos.x < float(levelDifficultyData.ColumnCount) && pos.y >= 0 &&
                        pos.y < float(levelDifficultyData.RowCount);
    if (onGrid && !pieceMap.contains(pos) && !HasCell(list, pos)) list.push_back(pos);
}

}  // namespace GameTools
}  // namespace tessavel
