/*
 * Awake makes the group transparent, adding one if needed, so the button is already hidden when
 * Start sets off the delayed fade.
 */
#include "framework/ui/CloseBtnAnim.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

namespace tessavel {

void CloseBtnAnim::Awake() {
    _canvasGroup = gameObject()->GetOrAddComponent<engine::CanvasGroup>();
    _canvasGroup->SetAlpha(0.0f);
}

void CloseBtnAnim::Start() {
    if (engine::CanvasGroup* group = _canvasGroup.get())
        engine::Tween::DOFade(group, 1.0f, kFadeTime).SetDelay(kDelay);
}

}  // namespace tessavel
