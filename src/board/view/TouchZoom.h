#pragma once
// The board's pinch zoom and one-finger pan. The board view sets the zoom limits when a level
// loads and opens it fully zoomed out with SetScale(MinScale).
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace tessavel {

class TouchZoom : public engine::Behaviour {
public:
    // The zoomed rectangle: the board's scaling root, or the picture being cropped.
    engine::Ref<engine::RectTransform> target;
    float MaxScale = 6.0f;
    float MinScale = 0.6f;

    // Records the scale and sets the target to it on all three axes at once.
    void SetScale(float scale);
    float CurrScale() const { return _tarCurScale; }

private:
    float _tarCurScale = 1.0f;
};

}  // namespace tessavel
