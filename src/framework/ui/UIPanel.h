#pragma once
// The base of every screen and dialog. A panel is made from the template "Main/" + its name by
// UIManager, which registers it, enters it and later removes it; a derived panel overrides OnEnter
// to read its data and DoKeyBack to react to the back key, and calls CloseCallback or
// BoolCloseCallback from its own closing code.
//
// Life: created (registered, on top) -> entered (effects made, show effect started, on the
// back-key stack) -> exiting (unregistered, hide effect running, off the stack) -> destroyed.
// Enter and exit each happen at most once per instance.
#include <any>
#include <cstdint>
#include <functional>
#include <string>

#include "framework/ui/BaseMonoBehaviour.h"
#include "framework/ui/UIEffect.h"

namespace tessavel {

class IEscKeyBack {
public:
    virtual ~IEscKeyBack() = default;
    // deltaTime: milliseconds since the last delivered back-key press.
    virtual void OnKeyBack(int64_t deltaTime) = 0;
};

class UIPanel : public BaseMonoBehaviour, public IEscKeyBack {
public:
    using Action = std::function<void()>;
    using BoolAction = std::function<void(bool)>;

    bool IsAnim = false;
    UIStyle ShowUIStyle = UIStyle::None;
    UIStyle HideUIStyle = UIStyle::None;
    Action CloseCallback;
    BoolAction BoolCloseCallback;

    // An onComplete that runs at once (no animation, or the None effect) runs before the panel is
    // on the back-key stack.
    virtual void OnEnter(Action onComplete, bool withAnim, const std::any& data, Action closeCallback,
                         BoolAction boolCloseCallback);
    virtual void OnExit(Action onComplete, bool withAnim);
    void ShowUIEffect(Action onComplete, bool withAnim);
    void HideUIEffect(Action onComplete, bool withAnim);

    void OnKeyBack(int64_t deltaTime) override { DoKeyBack(deltaTime); }

    float targetScale() const { return _targetScale; }
    bool entered() const { return _onEnterOver; }
    bool exited() const { return _onExitOver; }
    IUIEffect* showEffect() const { return _showEffect.get(); }
    IUIEffect* hideEffect() const { return _hideEffect.get(); }
    // The name it was opened with; empty for a panel UIManager did not make.
    const std::string& panelName() const { return _panelName; }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    virtual void DoKeyBack(int64_t /*deltaTime*/) {}
    // Derived panels that hold callbacks of their own clear them first, then call this.
    void OnDestroy() override;

    float _targetScale = 1.0f;

private:
    friend class UIManager;
    std::string _panelName;
    engine::Ref<UIEffectBase> _showEffect;
    engine::Ref<UIEffectBase> _hideEffect;
    bool _onEnterOver = false;
    bool _onExitOver = false;
};

// A full-screen touch blocker opened by name ("IgnoreTouchPanel") while a scripted animation or a
// scene change must not be interrupted.
class IgnoreTouchPanel : public UIPanel {};

}  // namespace tessavel
