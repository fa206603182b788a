#pragma once
// What the decoration entrance asks of the home level button: the element its stage-mode guide
// lifts above the darkening, the pop-ups the button must skip while that guide shows, and the
// button's rectangle (its screen point, its size, and what the entrance's bubble animation scales
// while the stage mode is in play). The home level button implements it; the home panel hands it
// to the entrance.
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace tessavel {

class IHomeLevelButton {
public:
    virtual ~IHomeLevelButton() = default;
    virtual engine::Transform* GetRewardRoot() = 0;
    virtual void SetIgnorePopTypes() = 0;
    virtual engine::RectTransform* GetButtonRect() = 0;
};

}  // namespace tessavel
