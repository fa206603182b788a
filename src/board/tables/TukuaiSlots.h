#pragma once
// The fixed slot layouts of tile-swap levels: for each shape, difficulty ID and layout variant,
// the lower-left corner of every slot box in board-layer units (pixels of the picture scaled to
// 1024 x 1024, origin at the picture's centre, y up). A slot's box is its template's
// ImageSizeWidth x ImageSizeHeight. Combinations outside the tables give a fallback no level uses.
#include "board/tables/TukuaiDifficulty.h"
#include "engine/core/Vector.h"

namespace tessavel::GameTools {

// Corner of square slot `index` (template 0's size).
engine::Vector2Int GetSquareTukuaiTargetLocalPosition(const TukuaiDifficultyData& data, int index);
// Corner of slot `index` of template `templateIndex` (that template's size).
engine::Vector2Int GetRectangleTukuaiTargetLocalPosition(const TukuaiDifficultyData& data, int templateIndex,
                                                         int index);
engine::Vector2Int GetEquilateralTriangleTukuaiTargetLocalPosition(const TukuaiDifficultyData& data,
                                                                   int templateIndex, int index);

}  // namespace tessavel::GameTools
