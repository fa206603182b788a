#pragma once
// The level's division into areas and its area lock. Areas are numbered from 1; 0, or any number
// without cells, means no area. The split itself (by difficulty, and the lock's zoom geometry)
// comes with level play's board areas; until then a level has no areas unless its areas are set.
#include <cstdint>
#include <vector>

#include "board/core/LevelHandle.h"
#include "board/core/OrderedMap.h"
#include "engine/core/Vector.h"
#include "persistence/base/CollectionCaches.h"

namespace tessavel {

class AreaData {
public:
    explicit AreaData(LevelHandle level);
    ~AreaData();
    AreaData(const AreaData&) = delete;
    AreaData& operator=(const AreaData&) = delete;

    // Play is restricted to one area; mirrored into the board record.
    bool LockArea() const { return lockArea_; }
    void SetLockArea(bool lock);
    int GetLockAreaIndex() const { return lockAreaIndex_; }
    // Chooses the area and stores it as the board record's preselected area.
    void SetLockAreaIndex(int areaIndex);

    // The cells of one area (home cells on grid boards, image cells on shaped boards), replacing
    // any it had.
    void SetAreaPoses(int areaIndex, const std::vector<engine::Vector2>& cells);
    // The cells of the locked area; empty when that number is not an area. The stored list: read it,
    // do not change it.
    const std::vector<engine::Vector2>& CurrentAreaPoses() const {
        return GetTargetAreaPoses(lockAreaIndex_);
    }
    const std::vector<engine::Vector2>& GetTargetAreaPoses(int areaIndex) const;
    int AreaCount() const { return areas_ ? static_cast<int>(areas_->size()) : 0; }

    // Every cell of the area holds a piece of the board's piece table that is Complete; an area
    // without cells is complete.
    bool CheckAreaComplete(int areaIndex) const;

    // Gives the lists back to their pools and drops the level; the areas are gone.
    void Clear();

private:
    bool lockArea_ = false;
    int lockAreaIndex_ = 0;
    OrderedMapCache::Map<int, ListCache::List<engine::Vector2>> areas_;
    // By handle: the area data never keeps the level past its teardown.
    LevelHandle level_;
};

}  // namespace tessavel
