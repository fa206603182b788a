#pragma once
// Press feedback, long presses and touch callbacks for a button on the same object.
//
// ButtonClick shrinks its scale target to 0.9 while pressed (growing the hit area by a tenth of
// the graphic's size on every side, so the finger does not slip off the smaller button) and runs
// its long-press action after the press has lasted `_longPressTime` seconds. ButtonClickEvent
// reports touch down and up and a long press, without feedback.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vector.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventData.h"

namespace tessavel {

// Payload of "UpdateClickFit": the pressed button's object and the width its bar should make up.
struct ClickFitData {
    engine::Ref<engine::GameObject> Target;
    float Width = 0.0f;
};

class ButtonClick : public engine::Behaviour,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler {
public:
    static constexpr float kPressScale = 0.9f;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void SetLongPressAction(std::function<void()> action, float time);
    // Re-reads the target's scale as its rest scale, for targets resized by code.
    void UpdateSrcScale();
    void PointerUp();

    // Set-up before the object wakes.
    void SetScaleTarget(engine::Transform* t) { mScaleTarget = t; }
    void SetSendFit(bool v) { mSendFit = v; }
    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    void OnLongPress();

    engine::Ref<engine::Button> _btn;
    engine::Ref<engine::Transform> mScaleTarget;
    engine::Vector3 _srcScale{1, 1, 1};
    engine::Vector4 _raycastPadding;
    bool mSendFit = false;
    std::function<void()> _longPressAction;
    float _longPressTime = 0.3f;
};

class ButtonClickEvent : public engine::Behaviour,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler {
public:
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void SetLongPressAction(std::function<void()> action, float time);
    void SetTouchDownAction(std::function<void()> action) { _touchDownAction = std::move(action); }
    void SetTouchUpAction(std::function<void()> action) { _touchUpAction = std::move(action); }
    void PointerUp();

protected:
    void Awake() override;

private:
    void OnLongPress();

    engine::Ref<engine::Button> _btn;
    std::function<void()> _longPressAction;
    float _longPressTime = 0.3f;
    std::function<void()> _touchDownAction;
    std::function<void()> _touchUpAction;
};

}  // namespace tessavel
