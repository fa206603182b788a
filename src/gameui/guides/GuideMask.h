#pragma once
// A tutorial graphic: it darkens its whole rectangle except a rectangular hole around a target
// element, shrinks the hole from its own size onto the target's, lets taps through the hole (or
// catches them all), shows a "tap to continue" text and a finger that taps or drags.
//
//   mask->_target = button;            // the hole follows the button's rectangle
//   mask->DoShow(false, true);         // the hole shrinks in 0.8 s, the dark fades in
//   mask->ShowFinger(false, at, at, {0, 0, 0}, {});   // a tapping finger on the button
//
// Mesh: eight vertices, the outer corners and the hole's, joined by the four bands around the hole;
// with no hole (both stored corners zero) the plain rectangle.
#include <functional>
#include <vector>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/text/Text.h"

namespace tessavel {

class GuideMask : public engine::Graphic {
public:
    static constexpr float kHoleSeconds = 0.8f;
    static constexpr float kDarkDelay = 0.6f;
    static constexpr float kDarkSeconds = 0.2f;
    static constexpr const char* kFingerTap = "play";
    static constexpr const char* kFingerDrag = "stop";

    engine::Ref<engine::RectTransform> _target;
    engine::Ref<engine::Text> mClickToContinue;
    engine::Vector3 _targetBoundsMin{0, 0, 0};
    engine::Vector3 _targetBoundsMax{0, 0, 0};
    engine::Color TargetColor{0, 0, 0, 0.72f};
    engine::Color OriginalColor{0, 0, 0, 0};
    engine::Ref<engine::Graphic> targetGraphic;
    engine::Ref<engine::Button> mBtn;
    engine::Ref<engine::SkeletonGraphic> mFinger;
    bool CanClickUnCover = false;
    engine::Sequence targetSeq;
    engine::Color TipTextColor{1, 1, 1, 1};
    engine::Color TipOriginalTextColor{1, 1, 1, 0};
    engine::Sequence mFingerSeq;
    engine::Vector3 fingerOffset{10, 0, 0};
    engine::Vector3 FilpScale{-1, 1, 1};
    engine::Color TransparentColor{1, 1, 1, 0};

    // Inside the mask: catches the touch everywhere when CanClickUnCover, else only outside the
    // target's rectangle.
    bool IsRaycastLocationValid(engine::Vector2 screenPoint, const engine::Camera* eventCamera) const override;

    void DoShow(bool raycast, bool showDark);
    void DoShow(bool raycast, bool showDark, engine::Color color, float during);
    void DoShowImmde();
    void DoHide(float during, bool Close);
    void ResetUI();
    void ShowContinueTip(engine::Vector3 pos);
    void HideContinueTip();
    void ShowFinger(bool isDrag, engine::Vector3 startPos, engine::Vector3 endPos, engine::Vector3 offset,
                    engine::Quaternion rotate);
    void ShowFinger(const std::vector<engine::Vector2>& posList, engine::Vector3 endPos);
    void HideFinger();
    bool IsFingerShowing() const;
    void AddClickListener(std::function<void()> action);
    void ClearBtnListener();

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void OnPopulateMesh(engine::VertexHelper& vh) override;
    void OnDestroy() override;

private:
    // The mask and its companion graphic to `color`, at once or in `seconds`.
    void Colour(engine::Color color);
    engine::Tweener FadeTo(engine::Graphic* graphic, engine::Color color, float seconds);
    void FingerColour(engine::Color color);
    engine::Tweener FingerFade(engine::Color color, float seconds);
    void FingerLoop(const char* animation);

    engine::Tweener _darkFade;
    engine::Tweener _companionFade;
};

}  // namespace tessavel
