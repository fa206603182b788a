/*
 * Turns a loading mark with an endless tween sequence, an interval followed by a callback that
 * lowers the z angle by one step; the caller keeps the sequence and ends it.
 */
#include "cloud/ui/Spin.h"

#include "cloud/ui/AccountPanelRules.h"

namespace tessavel::accountui {

// Without a mark the returned sequence is empty.
engine::Sequence StartSpin(engine::Transform* mark, engine::Object* owner) {
    if (!mark) return {};
    engine::Ref<engine::Transform> target(mark);
    engine::Sequence spin = engine::Tween::Sequence();
    spin.AppendInterval(kSpinStep)
        .AppendCallback([target] {
            if (!target) return;
            engine::Vector3 angles = target->localEulerAngles();
            // Clockwise on the screen: the angle about the axis out of it falls.
            angles.z -= kSpinAngle;
            target->SetLocalEulerAngles(angles);
        })
        .SetLoops(-1)
        .SetTarget(owner);
    return spin;
}

// Killed first, so no further step can tilt the mark after the reset.
void StopSpin(engine::Sequence& spin, engine::Transform* mark) {
    spin.Kill();
    if (mark) mark->SetLocalEulerAngles({0, 0, 0});
}

}  // namespace tessavel::accountui
