#pragma once
// The behaviour of the board view's area-choice overlay: while it is active the tray, the item
// buttons and the zoom are masked ("ShowTouchMask" true one frame after it turns on, false one
// frame after it turns off), and its first-use tip "FirstTip" shows as "UpdateFirstTipShow" says.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace tessavel {

class AreaSelect : public engine::Behaviour {
public:
    void OnUpdateFirstTipShow(const bool& show);
    engine::GameObject* firstTip() const { return _firstTip.get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::GameObject> _firstTip;
};

}  // namespace tessavel
