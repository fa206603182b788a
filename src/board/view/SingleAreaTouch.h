#pragma once
// One board area's button on the area-selection overlay: a tap spends a free area pick when the
// player holds one and locks play to the area, so the board zooms onto it. A complete area has
// nothing left to play, so a tap on it does nothing at all.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace tessavel {

class SingleAreaTouch : public engine::Behaviour {
public:
    // The board area the button stands for (from 1); set by the overlay.
    int Index = 0;

    void OnClick();
    engine::Button* button() const { return _btn.get(); }

protected:
    void Awake() override;

private:
    engine::Ref<engine::Button> _btn;
};

}  // namespace tessavel
