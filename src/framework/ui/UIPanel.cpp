/*
 * Carries a panel from entry to destruction. Entering stores the close callbacks, fetches the
 * effects, starts the show effect and then registers for the back key; exiting starts the hide
 * effect and then unregisters. Destruction drops effects and callbacks and reports the panel's
 * name to UIManager.
 */
#include "framework/ui/UIPanel.h"

#include "framework/ui/UIManager.h"

namespace tessavel {

void UIPanel::OnEnter(Action onComplete, bool withAnim, const std::any& /*data*/, Action closeCallback,
                      BoolAction boolCloseCallback) {
    if (_onEnterOver) return;
    CloseCallback = std::move(closeCallback);
    BoolCloseCallback = std::move(boolCloseCallback);
    // The cast gives null when the factory's result is no UIEffectBase; ShowUIEffect then
    // completes as if withAnim were false.
    if (!_showEffect)
        _showEffect = dynamic_cast<UIEffectBase*>(UIEffectFactory::GetUIEffect(this, ShowUIStyle));
    if (!_hideEffect)
        _hideEffect = dynamic_cast<UIEffectBase*>(UIEffectFactory::GetUIEffect(this, HideUIStyle));
    ShowUIEffect(std::move(onComplete), withAnim);
    _onEnterOver = true;
    UIManager::Instance().RegisterOnKeyBack(this);
}

void UIPanel::OnExit(Action onComplete, bool withAnim) {
    if (_onExitOver) return;
    HideUIEffect(std::move(onComplete), withAnim);
    _onExitOver = true;
    UIManager::Instance().UnRegisterOnKeyBack(this);
}

void UIPanel::ShowUIEffect(Action onComplete, bool withAnim) {
    // Without an effect to play, onComplete runs inside this call, so before OnEnter has returned
    // to its caller.
    if (withAnim && _showEffect) {
        _showEffect->Show(this, std::move(onComplete), _targetScale);
    } else if (onComplete) {
        onComplete();
    }
}

void UIPanel::HideUIEffect(Action onComplete, bool withAnim) {
    if (withAnim && _hideEffect) {
        _hideEffect->Hide(this, std::move(onComplete), _targetScale);
    } else if (onComplete) {
        onComplete();
    }
}

void UIPanel::VisitFields(engine::FieldVisitor& v) {
    BaseMonoBehaviour::VisitFields(v);
    v.Field("ShowUIStyle", ShowUIStyle);
    v.Field("HideUIStyle", HideUIStyle);
    v.Field("_targetScale", _targetScale);
}

void UIPanel::OnDestroy() {
    _showEffect.reset();
    _hideEffect.reset();
    // The callbacks are dropped uncalled, which also frees whatever they captured.
    CloseCallback = nullptr;
    BoolCloseCallback = nullptr;
    UIManager::Instance().OnPanelDestroyed(this, _panelName);
    BaseMonoBehaviour::OnDestroy();
}

}  // namespace tessavel
