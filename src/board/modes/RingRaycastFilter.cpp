/*
 * Maps a screen point into the touch object's own space and accepts it when its distance from the
 * origin lies in the band; a missing rectangle or failed mapping refuses the touch.
 */
#include "board/modes/RingRaycastFilter.h"

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace tessavel {

bool RingRaycastFilter::IsRaycastLocationValid(engine::Vector2 sp, const engine::Camera* eventCamera) const {
    const auto* rect = dynamic_cast<const engine::RectTransform*>(transform());
    if (!rect) return false;
    engine::Vector2 local;
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, sp, eventCamera, local))
        return false;
    return InBand(local.magnitude());
}

}  // namespace tessavel
