#pragma once
// Buttons that shrink while pressed: ButtonEx to 0.85 of its scale (only buttons without an
// animator and with a visual transition), ButtonEx2 to 0.9 (only buttons without a transition).
#include "engine/core/Vector.h"
#include "engine/ui/Button.h"

namespace tessavel {

// An extra press effect a button may hand its pointer events to.
class IClickEx {
public:
    virtual ~IClickEx() = default;
    virtual void OnPointerDown(engine::PointerEventData& e) = 0;
    virtual void OnPointerUp(engine::PointerEventData& e) = 0;
};

class ButtonEx : public engine::Button {
public:
    static constexpr float kPressScale = 0.85f;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    // Kept for the panels' set-up calls; the texts they named are gone.
    void SetActive_Text1(bool) {}
    void SetActive_Text2(bool) {}
    void SetActive_TextTime(bool) {}

    void SetClickAni(IClickEx* ani) { clickAni = ani; }
    bool isPlayCustomAudio = false;
    bool isPlayCloseAuido = false;

protected:
    void Awake() override;

private:
    engine::Ref<engine::Component> btnAnimation;
    IClickEx* clickAni = nullptr;  // a component of the same object, or null
    engine::Vector3 originalScale{1, 1, 1};
    engine::Ref<engine::Transform> rootTransform;
};

class ButtonEx2 : public engine::Button {
public:
    static constexpr float kPressScale = 0.9f;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

protected:
    void Awake() override;

private:
    engine::Vector3 _originalScale{1, 1, 1};
};

}  // namespace tessavel
