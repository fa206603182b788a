#pragma once
// The level's division into areas and its area lock. Areas are numbered from 1; 0, or any number
// without cells, means no area. Large grid boards are split by difficulty (AreaSplit.h); a shaped
// board splits its templates in two by id; tile-swap and ring boards have no areas. The lock's
// geometry (zoom, scroll fractions, drag margins, cover) is what the board zoom and view read.
#include <cstdint>
#include <vector>

#include "board/core/AreaSplit.h"
#include "board/core/LevelHandle.h"
#include "board/core/OrderedMap.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector.h"
#include "base/data/CollectionCaches.h"
#include "gamedata/game/DifficultyTables.h"

namespace tessavel {

class AreaData {
public:
    // Builds the split of the level as it stands (its difficulty row, kind and templates).
    explicit AreaData(LevelHandle level);
    ~AreaData();
    AreaData(const AreaData&) = delete;
    AreaData& operator=(const AreaData&) = delete;

    // Play is restricted to one area; mirrored into the board record.
    bool LockArea() const { return lockArea_; }
    void SetLockArea(bool lock);
    int GetLockAreaIndex() const { return lockAreaIndex_; }
    // Chooses the area, sets its scroll fractions and stores it as the board record's preselected
    // area; with `withNotify` the zoom hears "UpdateLockTouchState" (a lock) on the next frame.
    void SetLockAreaIndex(int areaIndex, bool withAnim = false, bool withNotify = false,
                          bool forceWithAnim = false, bool forceNoAnim = false);

    // The cells of one area (home cells on grid boards, image cells on shaped boards), replacing
    // any it had.
    void SetAreaPoses(int areaIndex, const std::vector<engine::Vector2>& cells);
    // The cells of the locked area; empty when that number is not an area. The stored list: read it,
    // do not change it.
    const std::vector<engine::Vector2>& CurrentAreaPoses() const {
        return GetTargetAreaPoses(lockAreaIndex_);
    }
    const std::vector<engine::Vector2>& GetTargetAreaPoses(int areaIndex) const;
    // Areas that hold cells.
    int AreaCount() const { return areas_ ? static_cast<int>(areas_->size()) : 0; }
    // The split's area rows times columns; 0 for a level without areas.
    int GetAreaCount() const { return rowColumn_.x * rowColumn_.y; }
    // Rows (x) and columns (y) of the split.
    engine::Vector2Int RowColumn() const { return rowColumn_; }
    // An area's size in pieces: x rows, y columns; (0, 0) for a number that is no area.
    engine::Vector2Int AreaPieceCount(int areaIndex) const;

    // Every cell of the area holds a piece of the board's piece table that is Complete; an area
    // without cells is complete.
    bool CheckAreaComplete(int areaIndex) const;
    // The lowest-numbered area that is not complete; 0 when all are, or without areas.
    int GetUnCompleteAreaIndex() const;

    // Scroll fractions of the chosen area (x 0 left … 1 right, y 0 bottom … 1 top), the zoom pivot.
    engine::Vector2 LockHorVerPercent() const { return lockHorVerPercent_; }
    // The zoom that fits the locked area with a piece of margin; 1 without one. Kept as well.
    float LockScale();
    float RealLockScale() const;
    // The drag margins around the zoomed area (x, y, width, height); zero without a locked area.
    engine::Rect GetLockMoveRect();
    // Where the dark cover goes (the board view's local space); zero without a locked area.
    engine::Vector3 GetLockMaskLocalPosition();

    // Gives the lists back to their pools and drops the level; the areas are gone.
    void Clear();

private:
    bool IsArea(int areaIndex) const { return AreaPieceCount(areaIndex).x > 0; }
    void SplitGrid();
    void SplitShaped();
    area::LockInputs Inputs(float scale) const;

    engine::Vector2Int rowColumn_;
    bool lockArea_ = false;
    OrderedMapCache::Map<int, engine::Vector2Int> pieceCount_;
    OrderedMapCache::Map<int, ListCache::List<engine::Vector2>> areas_;
    int lockAreaIndex_ = 0;
    engine::Vector2 lockHorVerPercent_{0.5f, 0.5f};
    float lockScale_ = 1.0f;
    // By handle: the area data never keeps the level past its teardown.
    LevelHandle level_;
    LevelDifficultyData difficulty_;
};

}  // namespace tessavel
