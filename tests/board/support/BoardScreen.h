#pragma once
// Test support: where a board point of the level in play is drawn on a screen `height` pixels
// tall, in whole pixels from the top left (the board lies wherever the in-level screen put it).
#include <cmath>
#include <utility>

#include "board/core/LevelGameData.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransformUtility.h"

namespace tessavel::testing {

inline std::pair<int, int> BoardPixel(engine::Vector2 p, int height) {
    const LevelGameData* level = CurrentLevelGameData();
    const engine::Transform* board = level ? level->ScaleRoot.get() : nullptr;
    const engine::Vector3 world = board ? board->TransformPoint({p.x, p.y, 0}) : engine::Vector3{p.x, p.y, 0};
    const engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(nullptr, world);
    return {int(std::floor(screen.x)), int(std::floor(float(height) - screen.y))};
}

}  // namespace tessavel::testing
