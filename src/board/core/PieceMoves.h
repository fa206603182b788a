#pragma once
// The target moves both piece kinds make of their rect (their .cpp files only): each piece passes
// its own rect and remembered targets.
#include <functional>

#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

namespace tessavel::piecemoves {

inline void SetTargetScale(engine::RectTransform* rect, float& target, float scale, bool withAnim) {
    if (scale == target) return;
    target = scale;
    if (!rect) return;
    engine::Tween::Kill(rect);
    if (withAnim)
        engine::Tween::DOScale(rect, scale, 0.2f);
    else
        rect->SetLocalScale({scale, scale, scale});
}

inline void SetTargetLocalPosition(engine::RectTransform* rect, engine::Vector3& target,
                                   engine::Vector3 localPosition, float time) {
    if ((localPosition - target).sqrMagnitude() < 1e-10f) return;
    target = localPosition;
    if (!rect) return;
    if (time > 0)
        engine::Tween::DOLocalMove(rect, localPosition, time);
    else
        rect->SetLocalPosition(localPosition);
}

// Moves and scales with an InCirc ease and calls back with the piece, if it still exists, at the end.
template <class P>
void MoveAndScaleWithEase(P* piece, engine::RectTransform* rect, engine::Vector3 localPosition, float scale,
                          float time, std::function<void(P*)> callback) {
    if (!rect) return;
    engine::Tween::Kill(rect);
    if (time > 0) {
        auto move = engine::Tween::DOLocalMove(rect, localPosition, time)->SetEase(engine::Ease::InCirc);
        if (callback)
            move->OnComplete([self = engine::Ref<P>(piece), callback = std::move(callback)] {
                if (P* p = self.get()) callback(p);
            });
        // A piece already at the scale has nothing to ease: its scale stays as it is.
        const engine::Vector3 to(scale, scale, scale);
        const engine::Vector3 now = rect->localScale();
        if (now.x != to.x || now.y != to.y || now.z != to.z)
            engine::Tween::DOScale(rect, scale, time)->SetEase(engine::Ease::InCirc);
    } else {
        rect->SetLocalPosition(localPosition);
        rect->SetLocalScale({scale, scale, scale});
    }
}

}  // namespace tessavel::piecemoves
