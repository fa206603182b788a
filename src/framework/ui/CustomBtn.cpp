/*
 * Forwards the button's clicks to the stored callback, which is looked up at each click, so it may
 * be set, replaced or cleared after Start.
 */
#include "framework/ui/CustomBtn.h"

namespace tessavel {

void CustomBtn::Awake() {
    _btn = GetComponent<engine::Button>();
}

void CustomBtn::Start() {
    AddButtonClick(_btn.get(), [this] {
        if (_callback) _callback();
    });
}

void CustomBtn::SetInteractable(bool enable) {
    if (!_btn) return;
    _btn->SetTransition(enable ? engine::Selectable::Transition::ColorTint
                               : engine::Selectable::Transition::None);
    _btn->SetInteractable(enable);
}

void CustomBtn::OnDestroy() {
    // Releases whatever the callback captured.
    _callback = nullptr;
    BaseMonoBehaviour::OnDestroy();
}

}  // namespace tessavel
