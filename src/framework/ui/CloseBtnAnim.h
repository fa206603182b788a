#pragma once
// Keeps a close button hidden for 0.7 s after its panel wakes, then fades it in over 0.5 s, so a
// player does not dismiss a dialog before seeing it.
#include "engine/core/Behaviour.h"
#include "engine/ui/CanvasGroup.h"

namespace tessavel {

class CloseBtnAnim : public engine::Behaviour {
public:
    static constexpr float kDelay = 0.7f;
    static constexpr float kFadeTime = 0.5f;

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Ref<engine::CanvasGroup> _canvasGroup;
};

}  // namespace tessavel
