#pragma once
// What a stage board cell tells the completed-level dialog ("CompShowCompleteLevelWithId"): the
// level and the cell's world position.
#include "engine/core/Vector.h"

namespace tessavel {

struct CompShowCompleteLevelData {
    int LevelId = 0;
    engine::Vector3 Position;
};

}  // namespace tessavel
