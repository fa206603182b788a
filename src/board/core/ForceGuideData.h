#pragma once
// Payload of "NotifyGuidePositionAndSize": a spotlight target for the forced guide.
#include "engine/core/Vector.h"

namespace tessavel {

// Its centre on the screen (pixels), its width and height (UI units) and a scale the sender may
// use (0 here).
struct GameForceGuideData {
    engine::Vector2 ScreenPosition{0, 0};
    engine::Vector2 Size{0, 0};
    float Scale = 0.0f;
};

}  // namespace tessavel
