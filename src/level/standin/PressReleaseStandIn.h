#pragma once
// The in-level screen's end of a press on a locked piece, until that screen lands: once no finger
// touches, the press is forgotten and every locked piece is drawn opaque again. It acts only after
// a press was recorded, so an idle board costs nothing per frame.
#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
}

namespace tessavel {

class PressReleaseStandIn : public engine::Behaviour {
public:
    // The release on an object of its own under `parent`, and an event system when the scene has
    // none, so presses reach the pieces.
    static PressReleaseStandIn* Create(engine::Transform* parent);

protected:
    void Update() override;

private:
    // A press was seen while a finger was down; its piece may be gone by the release.
    bool pressed_ = false;
};

}  // namespace tessavel
