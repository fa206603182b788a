#pragma once
// What a stage board cell tells the completed-level dialog ("CompShowCompleteLevelWithId"): the
// level and the cell's world position; and what the dialog asks of the copy of the cell it shows.
#include "engine/core/Vector.h"

namespace tessavel {

struct CompShowCompleteLevelData {
    int LevelId = 0;
    engine::Vector3 Position;
};

// The stage level cell the completed-level dialog shows on its own: set to a level as the stage
// board shows it, made not clickable, and its shine started (again every 5 s).
class IStageLevelCell {
public:
    virtual ~IStageLevelCell() = default;
    virtual void SetLevelId(int curIndex, int levelId) = 0;
    virtual void ForbidTouch() = 0;
    virtual void PlayLoopSaoGuang() = 0;
};

}  // namespace tessavel
