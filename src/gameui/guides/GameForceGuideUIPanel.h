#pragma once
// The forced guide: the screen darkens except for one element, a spotlight closes onto it, a hand
// points at it and, in some modes, the guide character speaks. Opened by name, then fed by one of
// its mode events:
//   "NotifyGuidePositionAndSize"        a circle onto a target (GameForceGuideData);
//   "NotifyHelpGameEntranceGuideData"   a home button, its element lifted above the darkening,
//                                       with or without the character (HelpEntranceGuideData);
//   "NotifyWaBaoGuidePositionAndSize"   the dig event's grid, with speech and skip;
//   "NotifyFunctionUnlockGuideData"     the level-complete screen's home button.
// The element lifted from a home button goes back to its parent, where it was on the screen, on
// "NotifyHelpGameEntranceGuideResetData" or, at the latest, when the panel goes.
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "framework/ui/UIPanel.h"
#include "framework/widgets/GameToolsUi.h"
#include "gameui/guides/GuideNode.h"
#include "gameui/guides/GuideSpotlight.h"
#include "gameui/guides/GuideTypes.h"

namespace tessavel {

class GameForceGuideUIPanel : public UIPanel {
public:
    static constexpr float kMoveSeconds = 0.5f;
    static constexpr float kCircleMargin = 68.0f;
    static constexpr float kEntranceScale = 1.05f;
    static constexpr float kEntranceStartScale = 10.0f;
    static constexpr float kHandStartDelay = 0.7f;
    static constexpr float kHandRepeat = 2.05f;
    static constexpr float kPulseWait = 1.0f;
    static constexpr float kRoleRise = 400.0f;
    static constexpr float kWaBaoRoleRise = 250.0f;

    engine::Ref<GuideSpotlight> _circleMask;
    engine::Ref<GuideSpotlight> _helpGameEntranceMask;
    engine::Ref<GuideSpotlight> _waBaoGuideMask;
    engine::Ref<engine::RectTransform> _handAnim;
    engine::Ref<engine::SkeletonGraphic> _handSpineAnim;
    engine::Ref<engine::RectTransform> _helpGameGuideNodeTransform;
    engine::Ref<GuideNode> _helpGameGuideNode;
    engine::Ref<engine::GameObject> _forbidTouch;
    engine::Ref<engine::RectTransform> _tempNode;

    void OnNotifyGuidePositionAndSize(const GameForceGuideData& data);
    void OnNotifyHelpGameEntranceGuideData(const HelpEntranceGuideData& data);
    void OnNotifyHelpGameEntranceGuideResetData(const EventObject& data);
    void OnHelpGameEntranceGuideAnimSync(const EventObject& data);
    void OnNotifyWaBaoGuidePositionAndSize(const GameForceGuideData& data);
    void OnNotifyFunctionUnlockGuideData(const HelpEntranceGuideData& data);
    void OnFunctionUnlcokGuideAnimSync(const EventObject& data);
    // Shows the hand and plays its tap once.
    void PlayStartAnim();

    // The element taken from a home button, and the parent it came from.
    engine::Transform* helpSpine() const { return _helpSpine.get(); }
    engine::Transform* helpSpinePreParent() const { return _helpSpinePreParent.get(); }
    // What carries the lifted element above the darkening: beside the panel, following the panel,
    // the entrance spotlight or the spare holder.
    engine::Transform* liftHolder() const { return _lift.get(); }
    bool pulsing() const { return static_cast<bool>(_bubbleAnimData.TotalSequence); }
    bool tempNodePulsing() const { return static_cast<bool>(_tempNodebubbleAnimData.TotalSequence); }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnExit(Action onComplete, bool withAnim) override;
    void OnDestroy() override;

private:
    // A screen point in the spotlights' parent.
    engine::Vector2 LocalPoint(engine::Vector2 screenPoint) const;
    void ShowForbid(bool shown);
    void ShowOnly(GuideSpotlight* light);
    void HideHandAt(engine::Vector2 local);
    void ShowHand();
    void NewSequence();
    void PlaceEntrance(const HelpEntranceGuideData& data);
    void StartPulse(bool onTempNode);
    void StopPulses();
    // Moves the lifted element onto `anchor`'s holder, keeping its place on the screen.
    void CarryLifted(engine::Transform* anchor);
    void ReturnLifted();

    engine::Ref<engine::Transform> _helpSpine;
    engine::Ref<engine::Transform> _helpSpinePreParent;
    engine::Ref<engine::Transform> _lift;
    engine::Ref<engine::Transform> _liftAnchor;
    engine::Sequence _sequence;
    BubbleAnimData _bubbleAnimData;
    BubbleAnimData _tempNodebubbleAnimData;
    engine::Ref<engine::Transform> _tempPulsed;
};

}  // namespace tessavel
